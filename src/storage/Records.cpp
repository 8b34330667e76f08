#include "storage/Records.h"

#include "core/AppState.h"
#include "core/Guard.h"
#include "core/Notices.h"
#include "platform/Clock.h"
#include "platform/DataProtector.h"
#include "platform/SettingsStore.h"
#include "storage/BallOptions.h"
#include "storage/RecordLine.h"
#include "storage/RegistryValue.h"
#include "storage/UsageRules.h"

#include <QCryptographicHash>

#include <cmath>

namespace {

const QString kRead = QStringLiteral("read");

// Halves go to the even neighbour, as the counters were always rounded.
qint64 roundEven(double v) { return qint64(std::nearbyint(v)); }

// A piece of the counters line counts only when it is a whole number from 0 to its cap; no run of ours
// writes anything else (a negative work time would show as such on the ball and hold the reminders
// off, a huge exercise count would overflow at the next exercise), so anything else counts as 0.
int counter(const QString& piece, int cap)
{
    bool ok = false;
    const int n = piece.toInt(&ok);
    return ok && n >= 0 && n <= cap ? n : 0;
}

const QString kWriteFailedNotice = QStringLiteral("设置无法保存，请检查磁盘空间和文件夹权限。");

}  // namespace

Records::Records(AppState& state, SettingsStore& store, Clock& clock, DataProtector& protector, QString programPath)
    : st_(state), store_(store), clock_(clock), protector_(protector), programPath_(std::move(programPath))
{
}

QString Records::readLine(const QString& prefix, int line) const
{
    return RegistryValue(store_, prefix + QString::number(line), kRead);
}

bool Records::writeLines(const QString& prefix, const QStringList& lines)
{
    SettingsStore::Values values;
    for (int i = 0; i < lines.size(); ++i)
        values.append({prefix + QString::number(i), encodeRecordLine(lines[i])});
    const bool written = store_.setValues(values);
    if (!written)
        reportWriteFailure();
    return written;
}

// A store that cannot be written (a read-only folder, a full disk) mostly stays so for a while, and the
// record is saved every minute: the user hears of it once a run, while every later write is tried anew.
void Records::reportWriteFailure()
{
    if (writeFailureReported_)
        return;
    writeFailureReported_ = true;
    qWarning("Records: the settings store cannot be written; the records are kept in memory and written "
             "again at the next save");
    if (notices_)
        notices_->showNotice(Notices::kTitle, kWriteFailedNotice);
}

void Records::readSettings(const QString& caption)
{
    // From here on saves are allowed, whatever this reading makes of the record.
    settingsRead_ = true;
    guarded("Records.readSettings", [&] {
        const qint64 uptimeMs = clock_.uptimeMs();
        const qint64 uptimeSeconds = roundEven(uptimeMs / 1000.0);
        const qint64 uptimeHours = roundEven(uptimeMs / 1000.0 / 3600.0);

        // A program path shorter than this was never written by a run of ours.
        if (readLine(kSettingsPrefix, 1).size() < 4) {
            // First run: the work so far is the time since the machine started, unless that is a day
            // or more (then it says nothing about today).
            st_.UseEyeSeconds = uptimeHours < 12 ? int(uptimeSeconds) : 0;
            fillSettings(caption, st_.SavedMobile, st_.SavedPassword);
            settings_[7].clear();
            settings_[8].clear();
            writeLines(kSettingsPrefix, settings_);
        } else {
            QStringList lines;
            for (int i = 0; i < kSettingsLines; ++i)
                lines << decodeRecordLine(readLine(kSettingsPrefix, i));
            settings_ = lines;

            st_.AutoStart = lines[6] == QLatin1String("1") ? 1 : 0;
            if (lines[9].size() > 5)
                readLogin(lines[9]);

            // A save time that is no number counts as now.
            const double now = toDayNumber(clock_.now());
            const double saved = parseDayNumber(lines[2]).value_or(now);
            const qint64 hoursSinceSave = qint64(std::llround(std::fabs(now - saved) * 86400000.0)) / 3600000;
            readCounters(lines[3], hoursSinceSave <= 8, uptimeSeconds, uptimeHours);
        }
        st_.UseEyeHours = st_.UseEyeSeconds / usage::kSecondsPerHour;
        st_.MoistEyeHours = st_.MoistEyeSeconds / usage::kSecondsPerHour;
        st_.BallFrame = usage::ballFrameFor(st_.MoistStatusSeconds);
    });
}

// The counters of the last run carry over only when it ended recently; the work time is at least the
// time since the machine started as long as that is under half a day. Every counter read lies within
// its cap, so none needs cutting down afterwards.
void Records::readCounters(const QString& line, bool recent, qint64 uptimeSeconds, qint64 uptimeHours)
{
    const QStringList pieces = line.split(u'_');
    if (pieces.size() != 4)
        return;
    const int first = counter(pieces[0], usage::kDayCap);
    if (uptimeHours < 12 && first < uptimeSeconds) {
        st_.UseEyeSeconds = int(uptimeSeconds);
    } else if (recent) {
        st_.UseEyeSeconds = first;
    } else {
        st_.UseEyeSeconds = st_.MoistEyeSeconds = st_.MoistStatusSeconds = st_.ExerciseCount = 0;
        return;
    }
    auto carried = [&](const QString& piece, int cap) { return recent ? counter(piece, cap) : 0; };
    st_.MoistEyeSeconds = carried(pieces[1], usage::kDayCap);
    st_.MoistStatusSeconds = carried(pieces[2], usage::kStatusCap);
    st_.ExerciseCount = carried(pieces[3], usage::kExerciseCap);
}

// "mobile_password": every "_" separates, so the password is the second piece. A piece that is not in
// the protected form is a plain password as earlier versions wrote it; it is written protected at the
// next save.
void Records::readLogin(const QString& line)
{
    const QStringList pieces = line.split(u'_');
    st_.SavedMobile = pieces.value(0);
    st_.SavedPassword.clear();
    const QString part = pieces.value(1);
    if (part.isEmpty())
        return;
    const auto sealed = QByteArray::fromBase64Encoding(part.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sealed || !protector_.hasProtectedForm(*sealed)) {
        st_.SavedPassword = part;
        return;
    }
    if (const std::optional<QByteArray> plain = protector_.unprotect(*sealed)) {
        st_.SavedPassword = QString::fromUtf8(*plain);
        return;
    }
    // Protected, but not with the key there is now: the key file is unreadable, damaged, lost or
    // replaced. The part is no password to send, and dropping it would lose it for good should the
    // key come back, so the line stays as it is until a login brings a password of its own.
    keptLogin_ = line;
    qWarning("Records: the remembered password does not open with this user's key; it is kept as it is "
             "and there is no automatic login");
}

// The password never goes into the record in the clear: when it cannot be protected, the line keeps
// only the mobile number and the password has to be typed at the next login.
QString Records::loginLine(const QString& mobile, const QString& password)
{
    if (password.isEmpty())
        return mobile + u'_';
    const QByteArray sealed = protector_.protect(password.toUtf8());
    if (sealed.isEmpty())
        return mobile + u'_';
    return mobile + u'_' + QString::fromLatin1(sealed.toBase64());
}

void Records::fillSettings(const QString& caption, const QString& mobile, const QString& password)
{
    while (settings_.size() < kSettingsLines)
        settings_.append(QString());
    settings_[0] = st_.AppVersion;
    settings_[1] = programPath_;
    settings_[2] = dayNumberText(clock_.now());
    settings_[3] = QStringLiteral("%1_%2_%3_%4")
                       .arg(st_.UseEyeSeconds)
                       .arg(st_.MoistEyeSeconds)
                       .arg(st_.MoistStatusSeconds)
                       .arg(st_.ExerciseCount);
    if (caption != kNoBoxCaption)
        settings_[4] = caption;
    settings_[5] = st_.ModeIndex;
    settings_[6] = st_.AutoStart == 1 ? QStringLiteral("1") : QStringLiteral("0");
    settings_[7] = st_.LastModeName;
    settings_[8] = st_.LastModeId;
    if (!password.isEmpty())
        keptLogin_.reset();
    settings_[9] = keptLogin_ ? *keptLogin_ : loginLine(mobile, password);
}

bool Records::Save_ini(const QString& caption, const QString& mobile, const QString& password)
{
    if (!settingsRead_)
        return false;
    bool written = false;
    guarded("Records.Save_ini", [&] {
        fillSettings(caption, mobile, password);
        QStringList same = settings_;
        same[2].clear();
        same[9] = mobile + QChar(0) + password;
        const QByteArray digest = QCryptographicHash::hash(same.join(QChar(0x1e)).toUtf8(), QCryptographicHash::Sha256);
        const QDateTime now = clock_.now();
        if (digest == writtenDigest_ && writtenAt_.isValid() && writtenAt_ <= now && writtenAt_.secsTo(now) < 60) {
            settings_ = writtenLines_;
            written = true;
            return;
        }
        written = writeLines(kSettingsPrefix, settings_);
        if (written) {
            writtenLines_ = settings_;
            writtenDigest_ = digest;
            writtenAt_ = now;
        }
    });
    return written;
}

QStringList Records::readBallOptions()
{
    guarded("Records.readBallOptions", [&] {
        if (readLine(kOptionsPrefix, 1).size() < 4) {
            options_ = BallOptions::defaultLines();
            writeLines(kOptionsPrefix, options_);
            return;
        }
        QStringList lines;
        for (int i = 0; i < kOptionLines; ++i)
            lines << decodeRecordLine(readLine(kOptionsPrefix, i));
        options_ = lines;
    });
    return options_;
}

bool Records::save_record(const QStringList& options)
{
    bool written = false;
    guarded("Records.save_record", [&] {
        options_ = options;
        written = writeLines(kOptionsPrefix, options_);
    });
    return written;
}
