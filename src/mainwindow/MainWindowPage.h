#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class PageHost;
struct AppContext;

// One page of the main window's TabControl1. A page builds its named controls and holds their
// handlers; it reaches the frame and the other pages through its PageHost only.
class MainWindowPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 855;
    static constexpr int kHeight = 519;

    // `title` is the page's name in the tab list. A page that is not built out yet shows it as its
    // heading; a built page has headings of its own.
    MainWindowPage(PageHost& host, const QString& name, const QString& title, bool titleAsHeading = true);

protected:
    PageHost& host_;
    AppContext& ctx_;
    QLabel* heading_ = nullptr;   // nullptr for an untitled page or a built one
};
