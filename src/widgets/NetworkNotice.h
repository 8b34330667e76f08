#pragma once

class QLabel;
class QWidget;

// A page that only the service can fill: while the program works without the service and the page's
// request got nothing, one plain notice covers the page instead of its empty frames. It stays until a
// request of the page is answered; failing again does not show it again, it is simply still there.
namespace networknotice {

inline constexpr const char* kName = "network_notice";

// After the page's request: `answered` hides the notice; otherwise it is shown while `offline`.
void follow(QWidget* page, bool answered, bool offline);
// The page's notice, or null while it has never been needed.
QLabel* of(QWidget* page);

}  // namespace networknotice
