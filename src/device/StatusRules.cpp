/*
 * Turns one decoded status of the box into an Outcome, a set of changes for the caller to carry
 * out; nothing is remembered between calls. apply tests its cases in order (universal key, lit
 * programme, other working modes, off) and returns at the first match. Its captions come from
 * modeName or the header's constants, and panelMessage compares with two of those same constants.
 */
#include "device/StatusRules.h"

#include <array>

namespace StatusRules {

const QString& modeName(int id)
{
    // Index 0 is a filler so that an id is its own index: 5 gives 程序工作者. Both objects are static
    // because the function returns a reference to them.
    static const std::array<QString, 14> names{
        QString(),
        QStringLiteral("色彩工作者"),
        QStringLiteral("文字工作者"),
        QStringLiteral("20岁以下"),
        QStringLiteral("21-30岁"),
        QStringLiteral("程序工作者"),
        QStringLiteral("财会工作者"),
        QStringLiteral("动态工作者"),
        QStringLiteral("多边工作者"),
        QString(),
        QStringLiteral("综合工作者"),
        QStringLiteral("31-40岁"),
        QStringLiteral("41-50岁"),
        QStringLiteral("50岁以上"),
    };
    static const QString none;
    return id >= kFirstModeId && id <= kLastModeId ? names[size_t(id)] : none;
}

std::optional<PanelMessage> panelMessage(const QString& caption)
{
    if (caption == kOffCaption)
        return PanelMessage{QStringLiteral("光盒处于关闭状态，请选择模"), QStringLiteral("式，开始润眼")};
    if (caption == kStaticCaption)
        return PanelMessage{QStringLiteral("静态光源无润眼效果，请尽快"), QStringLiteral("下拉或到光源库选择润眼模式")};
    return std::nullopt;
}

Outcome apply(const BoxStatus& s, const QString& modeIndex)
{
    const QString zero = QStringLiteral("0");
    Outcome o;

    // The universal mode counts as eye care whatever the other fields say.
    if (s.key == 1) {
        o.caption = kUniversalCaption;
        o.eyeCareCounting = true;
        o.modeIndex = zero;
        o.saveSettings = true;
        return o;
    }

    if ((s.levelA > 0 || s.levelB > 0) && (s.mode == 1 || s.mode == 2)) {
        o.eyeCareCounting = true;
        // A mode id without a caption (0, or above 13) leaves the caption shown before.
        bool ok = false;
        const int id = modeIndex.toInt(&ok);
        if (ok && id >= kFirstModeId && id <= kLastModeId)
            o.caption = modeName(id);
        o.saveSettings = true;
        return o;
    }

    // Mode 1 or 2 with both levels 0 also lands here: counting stops, but caption and ModeIndex
    // stay and no save is asked for.
    if (s.mode != 0) {
        o.eyeCareCounting = false;
        if (s.mode == 3) {
            o.caption = kStaticCaption;
            o.modeIndex = zero;
            o.saveSettings = true;
            o.reportModePeriod = modeIndex != zero;
        }
        return o;
    }

    o.eyeCareCounting = false;
    o.caption = kOffCaption;
    o.modeIndex = zero;
    o.saveSettings = true;
    // With modeIndex "5" a report is asked for, with "0" it is not.
    o.reportModePeriod = modeIndex != zero;
    return o;
}

}  // namespace StatusRules
