/*
 * Takes a picture from a suggested name to a finished JPEG file. save() runs the steps in order:
 * it refuses a null picture, cleans the name, lets the given callback choose a file, settles the
 * suffix and writes. The callback keeps the dialog out of save(), so another way of choosing can
 * take its place.
 */
#include "widgets/PictureSave.h"

#include "core/AppState.h"
#include "core/ShowMessages.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace picturesave {

QString askWithDialog(QWidget* parent, const QString& folder, const QString& name)
{
    QFileDialog dialog(parent, QStringLiteral("另存为"), QDir(folder).filePath(name), QStringLiteral("图片文件 (*.jpg)"));
    dialog.setObjectName(QStringLiteral("TReport_save"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString plainName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const QChar::Category kind = c.category();
        if (kind != QChar::Other_Control && kind != QChar::Separator_Line && kind != QChar::Separator_Paragraph)
            out += c;
    }
    // Either separator: a name meant for another system must not climb out of the folder here either.
    out = out.mid(qMax(out.lastIndexOf(u'/'), out.lastIndexOf(u'\\')) + 1);
    // Dots and blanks are skipped together, as they may alternate. "promo/../.gift 1.jpg" has
    // become ".gift 1.jpg" by now and ends as "gift 1.jpg".
    qsizetype lead = 0;
    while (lead < out.size() && (out[lead] == u'.' || out[lead].isSpace()))
        ++lead;
    out = out.mid(lead).trimmed();
    // The limit counts UTF-16 units. If the cut would fall between the halves of a surrogate pair,
    // the first half goes too, leaving 63.
    if (out.size() > kLongestName)
        out.truncate(out[kLongestName - 1].isHighSurrogate() ? kLongestName - 1 : kLongestName);
    return out.isEmpty() ? QStringLiteral("图片") : out;
}

QString fileFor(const QString& chosen)
{
    // Only the part after the last dot counts: "a.JPEG" stays as it is, "a.png" becomes
    // "a.png.jpg".
    const QString suffix = QFileInfo(chosen).suffix();
    if (suffix.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0)
        return chosen;
    return chosen + QStringLiteral(".jpg");
}

bool writeJpeg(const QImage& picture, const QString& file)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves an existing file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!picture.save(&out, "JPEG")) {
        out.cancelWriting();
        return false;
    }
    // Also false when an earlier write failed, for example on a full disk.
    return out.commit();
}

Outcome save(AppState& state, Windows& windows, const QImage& picture, QWidget* parent, const QString& folder,
             const QString& name, const ChooseFile& choose, BoxMode messageMode)
{
    // showmessages takes no mode, so the mode is put into the shared state just before the call.
    auto tell = [&](const QString& text) {
        state.MessageBoxMode = messageMode;
        showmessages(state, windows, text);
    };
    if (picture.isNull()) {
        tell(QStringLiteral("图片暂不可用！"));
        return Outcome::Unavailable;
    }
    // An empty callback counts as a cancel, since calling an empty std::function would throw.
    const QString chosen = choose ? choose(parent, folder, plainName(name)) : QString();
    if (chosen.isEmpty())
        return Outcome::Cancelled;
    if (!writeJpeg(picture, fileFor(chosen))) {
        tell(QStringLiteral("图片保存失败！"));
        return Outcome::Failed;
    }
    return Outcome::Saved;
}

}  // namespace picturesave
