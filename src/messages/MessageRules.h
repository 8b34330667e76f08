#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

// The rules of the messages, help and feedback pages that need no widget.
namespace messagerules {

// The text of a notice row: its kind in front of its content. Kind 1 is the service's own notice,
// every other kind an eye-care notice.
QString noticeText(int type, const QString& content);

// A value of a reply that must be a whole number (a count, a kind), as its text; anything else ends the
// handler that reads it (an exception).
int wholeNumber(const nlohmann::ordered_json& value, const char* what);

// Whether an article's address may be handed to the desktop: only a plain http:// or https:// address.
// Any other text (one that merely contains those letters included) opens nothing.
bool isArticleAddress(const QString& address);

// Whether an uploaded picture's address, as the service returned it, can go into the feedback request
// unencoded: an http(s) address with nothing in it that would change where the request goes or what it
// says (no query, fragment, back-slash, blank, control character or dot segment).
bool isSendablePictureAddress(const QString& address);

struct FeedbackPicture {
    int slot = 0;         // 1 … 5
    QString address;
};

// The parameters of the feedback request after the user id: the description and the number
// percent-encoded, then each picture's address as the service returned it, in slot order.
//   "/question/" + description + "/phone/" + number + "/pic_url1/" + address …
QString feedbackParameters(const QString& description, const QString& phone, const QList<FeedbackPicture>& pictures);

}  // namespace messagerules
