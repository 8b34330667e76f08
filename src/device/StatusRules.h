#pragma once

#include <QString>
#include <optional>

// What a status report of the box means for the program: the mode caption on the ball, the current
// mode id, eye-care counting and whether a finished mode period is reported. No I/O.
namespace StatusRules {

// Captions of the mode ids 1 to 13 (id 9 has an empty one).
const QString& modeName(int id);
inline constexpr int kFirstModeId = 1;
inline constexpr int kLastModeId = 13;

// Captions for states rather than modes.
inline const QString kUniversalCaption = QStringLiteral("普适模式");         // the box's own key chose its universal mode
inline const QString kStaticCaption = QStringLiteral("静态调光模式");        // static light from manual dimming
inline const QString kOffCaption = QStringLiteral("选择模式启动光盒");       // the box is off (also the caption at start)
inline const QString kNotConnectedCaption = QStringLiteral("请连接后选择");  // no box identified

// The two lines the ball's strip shows in place of the hour lines for the off and static captions
// (while a box is identified); nullopt for every other caption.
struct PanelMessage {
    QString first;    // Work_s
    QString second;   // Eye_s
};
std::optional<PanelMessage> panelMessage(const QString& caption);

// A decoded status report, levels already in percent.
struct BoxStatus {
    quint16 mode = 0;     // 0 off, 1 and 2 a programme, 3 static light
    quint16 levelA = 0;
    quint16 levelB = 0;
    quint16 key = 0;      // 1: universal mode
};

struct Outcome {
    bool eyeCareCounting = false;            // Timer5 on or off
    std::optional<QString> caption;          // new mode caption; nullopt keeps the shown one
    std::optional<QString> modeIndex;        // new ModeIndex; nullopt keeps it
    bool saveSettings = false;               // Save_ini
    bool reportModePeriod = false;           // getModeRecord
};

// `modeIndex` is ModeIndex as the report left it (the mode id just reported).
Outcome apply(const BoxStatus& status, const QString& modeIndex);

}  // namespace StatusRules
