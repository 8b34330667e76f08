#pragma once

#include <QString>

// Percent-encodes one path value: UTF-8, every byte outside RFC 3986's unreserved set
// (letters, digits, "-", ".", "_", "~") as %XX. Plain digits and letters come out unchanged.
QString encodePathValue(const QString& value);

// Builds a request text of path segments: the controller and action, then names and values, all
// joined by "/". Every value goes through encodePathValue unless the caller has encoded it already.
//   RequestText("user/userConn").add("user_id", id).add("device_code", serial).text()
//   == "user/userConn/user_id/" + id + "/device_code/" + serial        (for plain values)
class RequestText {
public:
    explicit RequestText(const QString& action) : text_(action) {}

    RequestText& add(const QString& name, const QString& value)
    {
        return addEncoded(name, encodePathValue(value));
    }
    RequestText& add(const QString& name, qint64 value) { return addEncoded(name, QString::number(value)); }
    // For values that a caller encodes its own way.
    RequestText& addEncoded(const QString& name, const QString& encodedValue)
    {
        text_ += u'/' + name + u'/' + encodedValue;
        return *this;
    }
    // Some requests end with a "/" after the last value.
    RequestText& trailingSlash()
    {
        text_ += u'/';
        return *this;
    }

    QString text() const { return text_; }
    operator QString() const { return text_; }

private:
    QString text_;
};
