/*
 * Works out values and wording for the points pages without touching a widget or the service: bar
 * heights, the total to show, header positions and the messages for adding a friend. The functions
 * are independent of one another.
 */
#include "points/PointsRules.h"

#include "service/ReplyValue.h"

#include <algorithm>
#include <cmath>

namespace points {

int barHeight(long long weeklyPoints)
{
    // Negative points give height 0, and anything above kBarFullPoints the full height.
    const long long capped = std::clamp<long long>(weeklyPoints, 0, kBarFullPoints);
    return int(std::lround(double(capped) / kBarFullPoints * kBarFullHeight));
}

QString shownTotal(const QString& total)
{
    return replyvalue::number(total) ? total : QStringLiteral("0");
}

const HeaderLayout& headerLayout(bool exchange)
{
    // Static, so the returned reference stays valid after the call.
    static const HeaderLayout kExchange{{161, 30}, {161, 52}, {377, 78}, {338, 35}, 34.5, true, {427, 84}};
    static const HeaderLayout kProducts{{193, 46}, {193, 68}, {501, 47}, {554, 43}, 40, false, {515, 76}};
    return exchange ? kExchange : kProducts;
}

QString friendNumberError(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return QStringLiteral("请输入手机号码！");
    // Checks the untrimmed length only, not that the characters are digits.
    if (typed.size() != 11)
        return QStringLiteral("手机号码输入错误！");
    return QString();
}

InviteAnswer inviteAnswer(const QString& errorCode)
{
    if (errorCode == QLatin1String("0"))
        return {QStringLiteral("加入成功！"), BoxMode::Undim};
    if (errorCode == QLatin1String("1024"))
        return {QStringLiteral("该用户不存在，请重新输入！"), BoxMode::Plain};
    if (errorCode == QLatin1String("1032"))
        return {QStringLiteral("该好友已存在，请勿重复添加！"), BoxMode::Plain};
    if (errorCode == QLatin1String("1044"))
        return {QStringLiteral("该好友已加入其他排行榜，无法添加！"), BoxMode::Plain};
    // An unlisted code gives an empty answer.
    return {};
}

}  // namespace points
