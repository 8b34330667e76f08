#pragma once

#include "messages/HelpPage.h"
#include "messages/MessagesPage.h"
#include "messages/TPWrite.h"
#include "ProgramRig.h"
#include "widgets/PictureSlot.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

// A ball after its start with the program's own windows, talking to a real local web service; the
// message box records what it is asked to show unless `windows.realBox` is set.
struct MessagesProgram : ProgramRig {
    QTemporaryDir files;

    MessagesProgram()
    {
        start();
        web.clearRequests();
    }

    TLightSource* main() { return ProgramRig::main(true); }
    MessagesPage* messages() { return main()->messagesPage(); }
    HelpPage* help() { return main()->helpPage(); }
    TPWrite* writing() { return dynamic_cast<TPWrite*>(windows.writingDialog(true)); }

    void reply(const QString& path, const QString& json) { web.reply(path, {json.toUtf8()}); }
    QStringList& messagesShown() { return windows.box.shown; }

    // A picture file of this size to choose in a file dialog.
    QString pictureFile(const QString& name, QSize size = QSize(60, 40))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = files.filePath(name);
        image.save(path);
        return path;
    }
};
