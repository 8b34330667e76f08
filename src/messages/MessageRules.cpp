/*
 * Turns reply values into checked numbers and texts, and decides which picture addresses may go
 * into the path that a feedback post appends to its request.
 */
#include "messages/MessageRules.h"

#include "service/ReplyValues.h"
#include "service/RequestText.h"

#include <stdexcept>

namespace messagerules {

int wholeNumber(const nlohmann::ordered_json& value, const char* what)
{
    bool ok = false;
    const int n = replyText(value).toInt(&ok);
    // Throwing keeps a bad value such as "1.5" from passing as 0, which toInt returns on failure.
    if (!ok)
        throw std::runtime_error(std::string("no whole number in ") + what);
    return n;
}

QString noticeText(int type, const QString& content)
{
    return (type == 1 ? QStringLiteral("系统通知：") : QStringLiteral("健眼通知：")) + content;
}

bool isArticleAddress(const QString& address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool isSendablePictureAddress(const QString& address)
{
    constexpr int kLongest = 2048;
    if (!isArticleAddress(address) || address.size() > kLongest)
        return false;
    // feedbackParameters appends the address without encoding, so characters that would end or
    // split the path are refused here.
    for (QChar c : address)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F || c == u'?' || c == u'#' || c == u'\\')
            return false;
    const qsizetype pathStart = address.indexOf(u'/', address.indexOf(QLatin1String("//")) + 2);
    if (pathStart < 0)
        return true;
    for (QStringView segment : QStringView(address).mid(pathStart + 1).split(u'/'))
        if (segment == u"." || segment == u"..")
            return false;
    return true;
}

QString feedbackParameters(const QString& description, const QString& phone, const QList<FeedbackPicture>& pictures)
{
    QString text = QStringLiteral("/question/") + encodePathValue(description) + QStringLiteral("/phone/") + encodePathValue(phone);
    for (const FeedbackPicture& p : pictures)
        text += QStringLiteral("/pic_url%1/").arg(p.slot) + p.address;
    return text;
}

}  // namespace messagerules
