#pragma once

#include "device/StatusRules.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

struct AppState;
class SettingsStore;
class Clock;
class DataProtector;
class Notices;

// The two records kept between runs in the user's store, one value per line, each line encoded with
// encodeRecordLine:
//   settings record "iniQorvex_0".."iniQorvex_9": version, program path, save time (day number), the
//     day's counters "use_moist_status_count", mode caption, mode id, start with the session "1"/"0",
//     last mode name, last mode id, remembered login "mobile_password" (the password protected);
//   ball options record "inirecord_0".."inirecord_3": hide the ball, dock at the edge, double-Ctrl hot
//     key (17 off, 18 on), transparency in percent.
// Every write of a record is one SettingsStore::setValues call, so a crash leaves the old record or the
// new one, never a mix.
class Records {
public:
    Records(AppState& state, SettingsStore& store, Clock& clock, DataProtector& protector, QString programPath);

    static constexpr int kSettingsLines = 10;
    static constexpr int kOptionLines = 4;
    static inline const QString kSettingsPrefix = QStringLiteral("iniQorvex_");
    static inline const QString kOptionsPrefix = QStringLiteral("inirecord_");
    // The caption shown while no box is identified; it is never saved as the mode caption.
    static inline const QString& kNoBoxCaption = StatusRules::kNotConnectedCaption;

    // At start: on the first run writes a fresh settings record, otherwise reads the saved one and
    // carries the day's counters over (see the rules in the source). Restores the counters, AutoStart,
    // SavedMobile and SavedPassword and recomputes UseEyeHours, MoistEyeHours and BallFrame. `caption` is
    // the mode caption shown now (used by a first run). A remembered password that is protected but does
    // not open leaves SavedPassword empty (so there is no automatic login) and its line unchanged
    // through every save until one brings a password.
    void readSettings(const QString& caption);

    // Writes all ten lines. `caption` is the ball's mode caption; `mobile` and `password` are the login
    // dialog's fields. Nothing is written before readSettings has run, so an early save cannot replace
    // the saved counters with zeros. A save that would change nothing but the save time, within a
    // minute of the last write, is left out: the box reports its status every few seconds and each
    // report saves. Returns whether the store holds the record. A failed write is logged and told
    // (setNotices) the first time in a run.
    bool Save_ini(const QString& caption, const QString& mobile, const QString& password);

    // At start: the ball options lines, read, or written as defaults when there is no record yet.
    QStringList readBallOptions();
    // Writes all four ball options lines (the menus' switch pictures and transparency, as text).
    bool save_record(const QStringList& options);

    // Where a failed write is told to the user, once a run (it is always logged); nullptr: nowhere.
    void setNotices(Notices* notices) { notices_ = notices; }

    // The remembered password read at start is protected but does not open with this user's key.
    bool rememberedPasswordLost() const { return keptLogin_.has_value(); }

    // The lines in memory, decoded.
    const QStringList& settingsLines() const { return settings_; }
    const QStringList& ballOptions() const { return options_; }

private:
    QString readLine(const QString& prefix, int line) const;
    bool writeLines(const QString& prefix, const QStringList& lines);
    QString loginLine(const QString& mobile, const QString& password);
    void readLogin(const QString& line);
    void readCounters(const QString& line, bool recent, qint64 uptimeSeconds, qint64 uptimeHours);
    void fillSettings(const QString& caption, const QString& mobile, const QString& password);
    void reportWriteFailure();

    AppState& st_;
    SettingsStore& store_;
    Clock& clock_;
    DataProtector& protector_;
    QString programPath_;
    QStringList settings_;
    QStringList options_;
    bool settingsRead_ = false;
    // The login line as read, while its password part is protected but does not open.
    std::optional<QString> keptLogin_;
    Notices* notices_ = nullptr;
    bool writeFailureReported_ = false;
    // What the store holds since the last write: the lines as written, and a digest of the same lines
    // without the save time and with the login in plain text (its protected form differs every time).
    QStringList writtenLines_;
    QByteArray writtenDigest_;
    QDateTime writtenAt_;
};
