/*
 * Holds the text rules for the login, the profile and code requests as free functions that read
 * only their arguments and fixed tables. The function parameters builds one path of name/value
 * pairs, encoding names and free texts with encodeValue and the other variable values with
 * encodePathValue. The two eye functions convert between six ticks and one text, and classify
 * turns a raw reply into the value that CodeDialogs switches on.
 */
#include "account/AccountRules.h"

#include "service/RequestText.h"

namespace login {

QString inputError(const QString& mobile, const QString& password)
{
    if (mobile.isEmpty())
        return QStringLiteral("手机号码不能为空！");
    if (mobile.size() != 11)
        return QStringLiteral("手机号码输入有误！");
    if (password.isEmpty())
        return QStringLiteral("密码不能为空！");
    return QString();
}

}  // namespace login

namespace profile {

QString encodeValue(const QString& text)
{
    static const QByteArray kKept = "!$'()*-.@_";
    static const char kHex[] = "0123456789ABCDEF";
    QString out;
    for (const char c : text.toUtf8()) {
        // Unsigned, because a plain char may be negative above 0x7F and would then index kHex out
        // of range. The byte 0xE4 gives "%E4": 0xE4 >> 4 is 14, "E", and 0xE4 & 0x0F is 4.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || kKept.contains(c)) {
            out += QLatin1Char(c);
        } else if (b == ' ') {
            out += u'+';
        } else {
            out += u'%';
            out += QLatin1Char(kHex[b >> 4]);
            out += QLatin1Char(kHex[b & 0x0F]);
        }
    }
    return out;
}

// The values the service takes as typed (mobile, password, mail, the numbers) still go through the
// path encoding of every request, so that a "/" or "?" typed into them cannot change the request.
QString parameters(const Fields& f)
{
    QString t = QStringLiteral("user_id/") + encodePathValue(f.userId);
    auto add = [&t](const char* name, const QString& encoded) {
        t += u'/' + QLatin1String(name) + u'/' + encoded;
    };
    if (!f.nickname.isEmpty())
        add("nickname", encodeValue(f.nickname));
    add("mobile", encodePathValue(f.mobile));
    add("password", encodePathValue(f.password));
    add("sex", f.male ? QStringLiteral("1") : QStringLiteral("2"));
    if (f.avatarUploaded)
        add("head_url", QStringLiteral("1"));
    add("birth_year", encodePathValue(f.birthYear));
    add("birth_month", encodePathValue(f.birthMonth));
    if (!f.eyeStatus.isEmpty())
        add("eye_status", encodeValue(f.eyeStatus));
    if (!f.province.isEmpty())
        add("province", encodeValue(f.province));
    if (!f.city.isEmpty())
        add("city", encodeValue(f.city));
    if (!f.area.isEmpty())
        add("area", encodeValue(f.area));
    if (!f.mail.isEmpty())
        add("mail", encodePathValue(f.mail));
    return t + u'/';
}

QStringList birthYears(int currentYear)
{
    QStringList years;
    // With 2024 the last entry is 2018; a current year below 1956 gives an empty list.
    for (int y = 1950; y <= currentYear - 6; ++y)
        years << QString::number(y);
    return years;
}

QString eyeConditionsText(const std::array<bool, 6>& ticked)
{
    QStringList parts;
    // Starts at 1, so box 0 never reaches the text: ticks 1 and 3 give "老花,远视", box 0 alone gives
    // an empty text.
    for (size_t i = 1; i < kEyeCaptions.size(); ++i)
        if (ticked[i])
            parts << kEyeCaptions[i];
    return parts.join(u',');
}

std::array<bool, 6> eyeBoxesFor(const QString& text)
{
    std::array<bool, 6> ticked{};
    for (size_t i = 0; i < kEyeCaptions.size(); ++i)
        ticked[i] = text.contains(kEyeCaptions[i]);
    return ticked;
}

}  // namespace profile

namespace codes {

Reply classify(const QString& reply)
{
    // Only the length is tested here, and an empty reply falls through to Ignored.
    if (reply.size() == 6)
        return Reply::Code;
    if (reply == QLatin1String("0"))
        return Reply::Refused;
    if (reply == QLatin1String("1"))
        return Reply::BadFormat;
    return Reply::Ignored;
}

}  // namespace codes
