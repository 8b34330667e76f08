#pragma once

#include <QString>

#include <functional>

struct AppState;
class Service;
class QImage;

// Uploads the picture `file` to the request text `request` (a text, not a complete address) as the
// form field "user_id" (the logged-in user) and the file part "image" ("image/jpg"). Returns the reply
// text, empty on any failure. A failure outside the exchange, such as a file that cannot be read, is
// handed to `messerror` with its own message; failures of the exchange are not reported. A file past
// the upload cap (uploads::kCapBytes) is refused unread, and one that grows past it is not read on.
QString postpicture(AppState& state, Service& service, const QString& file, const QString& request,
                    const std::function<void(const QString&)>& messerror);

// Downloads the picture at the complete address `address` into `image`. Any failure (no reply, an
// error status, a picture past its cap, data that is no picture) leaves `image` unchanged and returns
// false.
bool savepics(Service& service, const QString& address, QImage& image);
