#pragma once

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

// Answers the next save dialog with `path`, or cancels it when `path` is empty. `proposed` (when given)
// receives the file name the dialog offered.
inline void answerSaveDialog(const QString& path, bool* seen = nullptr, QString* proposed = nullptr, int attempts = 1000)
{
    QTimer::singleShot(5, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (attempts > 0)
                answerSaveDialog(path, seen, proposed, attempts - 1);
            return;
        }
        if (seen)
            *seen = true;
        if (proposed && !dialog->selectedFiles().isEmpty())
            *proposed = QFileInfo(dialog->selectedFiles().constFirst()).fileName();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// The files under `dir`, by their path below it.
inline QStringList filesUnder(const QString& dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    return out;
}

// A JPEG file by its first bytes, whatever its name says.
inline bool isJpeg(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(3) == QByteArray("\xFF\xD8\xFF", 3);
}
