// The left panel: its buttons, the pointer watch that keeps it out while the pointer is on it, and
// the page switches of its buttons and of the frame's menu entries.

#include "mainwindow/TLightSource.h"

#include "account/AccountPage.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "light/DimmingPage.h"
#include "light/LightLibraryPage.h"
#include "mainwindow/AgreementPage.h"
#include "mainwindow/SettingsPage.h"
#include "messages/HelpPage.h"
#include "messages/MessagesPage.h"
#include "points/PointsHomePage.h"
#include "reports/ReportPage.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "widgets/PageControls.h"
#include "widgets/RectButton.h"
#include "widgets/SvgPicture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <algorithm>
#include <array>
#include <functional>

namespace {

// The left-panel buttons' position codes (source_left1 ... source_left6). A button's normal picture is
// the left-panel picture at its code, its selected picture the one after it.
constexpr std::array<int, 6> kPositionCodes = {0, 2, 4, 6, 8, 10};
constexpr int kLeftButtonWidth = 91;
constexpr int kLeftButtonHeight = 62;
constexpr int kLeftButtonsTop = 84;
constexpr int kLeftButtonStep = 66;
const char* const kTagProperty = "Tag";

// Hears the pointer move over any part of one window. Moves over controls that do not track the
// pointer reach the application's filters only, hence a filter on the application.
class PointerMoves : public QObject {
public:
    PointerMoves(QWidget* window, std::function<void(QPoint)> moved)
        : QObject(window), window_(window), moved_(std::move(moved)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove) {
            const auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->window() == window_)
                moved_(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void(QPoint)> moved_;
};

}  // namespace


void TLightSource::buildLeftPanel()
{
    left_panel = makeArea(ScaledLayout1, QStringLiteral("left_panel"), QRect(0, 0, kLeftPanelWidth, kHeight));
    left_panel_bg = new SvgPicture(left_panel, QStringLiteral("left_panel_bg"), QStringLiteral(":/mainwindow/leftPanel.svg"),
                                   QRect(0, 0, kLeftPanelWidth, kHeight));
    QLabel** named[] = {&source_left1, &source_left2, &source_left3, &source_left4, &source_left5, &source_left6};
    for (int i = 0; i < 6; ++i) {
        auto* b = new QLabel(left_panel);
        b->setObjectName(QStringLiteral("source_left%1").arg(i + 1));
        b->setGeometry(0, kLeftButtonsTop + i * kLeftButtonStep, kLeftButtonWidth, kLeftButtonHeight);
        b->setCursor(Qt::PointingHandCursor);
        b->setProperty(kTagProperty, kPositionCodes[size_t(i)]);
        *named[i] = b;
        leftButtons_[size_t(i)] = b;
    }
    source_left7 = new SvgPicture(left_panel, QStringLiteral("source_left7"), QStringLiteral(":/mainwindow/leftSettings.svg"),
                                  QRect(28, 512, 34, 34));
    source_left7->setCursor(Qt::PointingHandCursor);
    source_left7->setToolTip(QStringLiteral("设置"));

    for (QWidget* w : {left_panel, static_cast<QWidget*>(left_panel_bg), static_cast<QWidget*>(source_left7)})
        w->installEventFilter(this);
    for (QLabel* b : leftButtons_)
        b->installEventFilter(this);
}

const PictureList& TLightSource::leftPictures()
{
    if (leftPictures_.count() == 0)
        leftPictures_ = PictureList(QStringLiteral(":/mainwindow/left%1.svg"), 0, 12,
                                    QSize(kLeftButtonWidth, kLeftButtonHeight), devicePixelRatioF());
    return leftPictures_;
}

// ---------------------------------------------------------------------------------------------------
// Left panel and pages

void TLightSource::showPage(PageIndex page)
{
    if (QWidget* shown = this->page(page))
        TabControl1->setCurrentWidget(shown);
}

PageIndex TLightSource::currentPage() const { return PageIndex(TabControl1->currentIndex()); }

void TLightSource::clickLeftButton(LeftButton button) { source_left1Click(int(button)); }

int TLightSource::leftPanelWidth() const { return left_panel ? left_panel->width() : 0; }

void TLightSource::source_left1Click(int tag)
{
    if (tag >= 1 && tag <= 6)
        source_left1Click(leftButtons_[size_t(tag - 1)]);
    else if (tag == 7)
        source_left7Click();
}

void TLightSource::source_left1Click(QLabel* button)
{
    guarded("TLightSource.source_left1Click", [&] {
        const PictureList& pictures = leftPictures();
        for (QLabel* b : leftButtons_)
            b->setPixmap(pictures.at(b->property(kTagProperty).toInt()));
        const int code = button->property(kTagProperty).toInt();
        button->setPixmap(pictures.at(code + 1));
        st_.CurrentPosition = code;

        switch (code) {
        case 0:
            showPage(PageIndex::Library);
            libraryPage()->openFromLeftPanel();
            break;
        case 2:
            dimmingPage()->openFromLeftPanel();
            showPage(PageIndex::Dimming);
            break;
        case 4:
            showPage(PageIndex::PointsHome);
            pointsHomePage()->jifen_show();
            break;
        case 6:
            showPage(PageIndex::Report);
            reportPage()->openFromLeftPanel();
            break;
        case 8:
            showPage(PageIndex::Messages);
            messagesPage()->openFromLeftPanel();
            break;
        case 10:
            showPage(PageIndex::Account);
            accountPage()->showLayout(!st_.UserId.isEmpty());
            break;
        default:
            break;
        }

        // Every switch of a logged-in user is counted, also to the page already shown.
        if (!st_.UserId.isEmpty() && ctx_.service)
            st_.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("integral/clickRecord"))
                                                         .add(QStringLiteral("user_id"), st_.UserId)
                                                         .add(QStringLiteral("position"), code));
    });
}

void TLightSource::source_left7Click()
{
    guarded("TLightSource.source_left7Click", [&] {
        close_bg();
        showPage(PageIndex::Settings);
        settingsPage()->set_setsetup->setChecked(st_.AutoStart == 1);
    });
}

// A settings page not built yet ticks its box from AutoStart when it is.
void TLightSource::setAutoStartChecked(bool on)
{
    if (auto* settings = builtPage<SettingsPage>(PageIndex::Settings))
        settings->set_setsetup->setChecked(on);
}

void TLightSource::showLeftPanel()
{
    if (currentPage() == PageIndex::Help || !left_panel->isHidden())
        return;
    const PictureList& pictures = leftPictures();
    for (QLabel* b : leftButtons_)
        if (b->pixmap().isNull())
            b->setPixmap(pictures.at(b->property(kTagProperty).toInt()));
    left_panel->show();
}

// While the left panel is hidden its strip of the window lets the pointer and clicks through. While it
// is out, every move of the pointer over the window checks that the pointer is still on it: the Leave of
// the strip or of the panel does not come when the pointer jumps past them into the page.
void TLightSource::leftPanelChanged()
{
    if (!leftPanelWatch_)
        leftPanelWatch_ = new PointerMoves(this, [this](QPoint global) { hideLeftPanelOutside(global); });
    if (left_panel->isHidden()) {
        setMask(QRegion(kLeftPanelWidth, 0, kInfoWidth, kHeight));
        qApp->removeEventFilter(leftPanelWatch_);
    } else {
        clearMask();
        qApp->installEventFilter(leftPanelWatch_);
    }
}

void TLightSource::hideLeftPanelOutside(QPoint global)
{
    if (left_panel->isHidden())
        return;
    const QRect panel(left_panel->mapToGlobal(QPoint(0, 0)), left_panel->size());
    const QRect strip(left_panel_over->mapToGlobal(QPoint(0, 0)), left_panel_over->size());
    if (!panel.contains(global) && !strip.contains(global))
        left_panel->hide();
}

bool TLightSource::isLeftButton(QObject* o) const
{
    return o == source_left7 || std::find(leftButtons_.begin(), leftButtons_.end(), o) != leftButtons_.end();
}

bool TLightSource::isLeftPanelPart(QObject* o) const { return o == left_panel || o == left_panel_bg || isLeftButton(o); }

void TLightSource::menu1Click()
{
    guarded("TLightSource.menu1Click", [&] {
        if (isHidden())
            showWindow();
        close_bg();
        showPage(PageIndex::Help);
        helpPage()->showAnswerTab();
    });
}

void TLightSource::menu4Click()
{
    guarded("TLightSource.menu4Click", [&] {
        close_bg();
        agreementPage()->my_user_agreement_btn->hide();
        showPage(PageIndex::Agreement);
    });
}
