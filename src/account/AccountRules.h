#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The account's rules that need no window: what the login accepts, what the profile sends, how the
// eye status reads, what a code request answered.

namespace login {
// The message for fields the login refuses, or an empty text when they may be sent.
QString inputError(const QString& mobile, const QString& password);
}

namespace profile {

// The profile's own encoding of names and texts: UTF-8; letters, digits and ! $ ' ( ) * - . @ _ kept,
// a space as "+", every other byte as "%XX" in upper case.
QString encodeValue(const QString& text);

// What the profile save sends, as the user left the edit layout.
struct Fields {
    QString userId;
    QString nickname;
    QString mobile;
    QString password;
    bool male = true;
    bool avatarUploaded = false;   // PictureUrl set since the window was shown
    QString birthYear;
    QString birthMonth;
    QString eyeStatus;
    // Only what is selected in each list; empty when nothing is.
    QString province;
    QString city;
    QString area;
    QString mail;
};

// The parameter text after "user/updateUserInfo/", in the service's order, ending in "/".
QString parameters(const Fields& f);

// The years of the birth-year list: 1950 to `currentYear` - 6.
QStringList birthYears(int currentYear);

// The six eye-status boxes, in their order: "视力良好" first, the five conditions after it.
inline const std::array<QString, 6> kEyeCaptions = {
    QStringLiteral("视力良好"), QStringLiteral("老花"), QStringLiteral("近视"),
    QStringLiteral("远视"),     QStringLiteral("散光"), QStringLiteral("其他眼科疾病")};
// The text of the ticked conditions (boxes 2 to 6) in their order, joined by ",".
QString eyeConditionsText(const std::array<bool, 6>& ticked);
// The boxes whose caption occurs in a stored text.
std::array<bool, 6> eyeBoxesFor(const QString& text);

}  // namespace profile

namespace codes {

// What a code request's plain-text reply means.
enum class Reply { Code, Refused, BadFormat, Ignored };
Reply classify(const QString& reply);

}  // namespace codes
