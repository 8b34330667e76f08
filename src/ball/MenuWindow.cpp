/*
 * Builds the ball's menu and runs what its looks have in common: a header with the account, a page
 * of tiles (Layout1) and a page of settings (Layout2), of which one is shown at a time. The
 * constructor makes the controls without most of their pictures; the first show renders those
 * through ensureArtwork. Options, avatar and account may be set before that, so the setters keep
 * what they were given until it can be drawn. Hover and panel presses come together in
 * eventFilter, while clicks reach their handlers through signals. The Look passed in decides
 * sizes, texts and whether captions are separate labels.
 */
#include "ball/MenuWindow.h"

#include "ball/MenuRect.h"
#include "ball/TMain.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/MainWindowPort.h"
#include "core/Offline.h"
#include "core/Windows.h"
#include "storage/BallOptions.h"
#include "widgets/AvatarPicture.h"
#include "widgets/MakePicture.h"
#include "widgets/PageControls.h"
#include "widgets/PictureList.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The menus' labels take their colour in the palette: the nickname's hover tint changes it there.
LabelColour inPalette(const QColor& colour) { return LabelColour::paletteColour(colour); }

// The dynamic property on a switch's label that holds its state; setGlyph writes it and glyphIndex
// reads it.
const char* const kImageIndex = "ImageIndex";
const QColor kNickHover(78, 206, 251);

// Tile positions within Layout1: three columns, two rows.
QRect tileRect(int index) { return QRect(12 + (index % 3) * 66, 16 + (index / 3) * 112, 64, 92); }

// Rows of the settings page within Layout2.
constexpr int kRowTop[] = {8, 52, 96};
// One row step of 44 below the last switch row at 96.
constexpr int kStepperTop = 140;
}  // namespace

// The window has no parent widget, so Qt does not delete it along with the ball. It keeps
// references to the context and the ball, and both must outlive it.
MenuWindow::MenuWindow(AppContext& ctx, TMain& ball, const Look& look)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ctx_(ctx), st_(ctx.state), ball_(ball), look_(look)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(look.size);
    setFont(pixelFont(font(), 13));

    ScaledLayout1 = new QWidget(this);
    ScaledLayout1->setObjectName(QStringLiteral("ScaledLayout1"));
    ScaledLayout1->setGeometry(rect());

    Menu_Layout = new QWidget(ScaledLayout1);
    Menu_Layout->setObjectName(QStringLiteral("Menu_Layout"));
    Menu_Layout->setGeometry(QRect(QPoint(0, 0), look.panel));
    // The panel holds everything else, so the pointer leaves it only when it leaves the menu.
    Menu_BG = makePicture(Menu_Layout, "Menu_BG", Menu_Layout->rect());
    // With tracking on, moves arrive without a button held, and eventFilter counts them as the
    // pointer being on the panel.
    Menu_BG->setMouseTracking(true);
    Menu_BG->installEventFilter(this);

    buildLayout1();
    buildLayout2();
    buildHeader();
}

// Hover is handled in eventFilter, so a MenuRect that is not bound here neither lights up nor
// reports the pointer.
void MenuWindow::bindHover(MenuRect* r)
{
    r->installEventFilter(this);
}

void MenuWindow::buildHeader()
{
    login_title = makePicture(Menu_BG, "login_title", at(16, 14, 42, 42));
    login_title->setCursor(Qt::PointingHandCursor);
    login_title->installEventFilter(this);
    login_title_ = makeLabel(Menu_BG, QStringLiteral("login_title_"), QStringLiteral("登录后可查看更多内容"), 13,
                             at(68, 15, 140, 22), Qt::AlignLeft | Qt::AlignVCenter, inPalette(Qt::white));
    login_jifen_ = makeLabel(Menu_BG, QStringLiteral("login_jifen_"), look_.pointsText, 12, at(68, 39, 56, 18),
                             Qt::AlignLeft | Qt::AlignVCenter, inPalette(QColor(0x0B, 0xCD, 0xBE)));
    login_tag_ = makeLabel(Menu_BG, QStringLiteral("login_tag_"), QStringLiteral("双眼迷蒙"), 12, at(124, 39, 50, 18),
                           Qt::AlignLeft | Qt::AlignVCenter, inPalette(QColor(0x8F, 0xC3, 0xFF)));
    login_img_ = makePicture(Menu_BG, "login_img_", at(172, 10, 44, 41));
    // Nobody is logged in at start; the right click shows the badge once somebody is.
    login_tag_->hide();
    login_img_->hide();
    login_offline_ = makeLabel(Menu_BG, QStringLiteral("login_offline_"), QString(), 11, at(68, 56, 150, 14),
                               Qt::AlignLeft | Qt::AlignVCenter, inPalette(QColor(0xFF, 0xE0, 0x8A)));
    // Takes the caption from the current state, since the service may already be offline when the
    // menu is built.
    showOffline(offlineCaption(st_));

    // Lies over the nickname label and is created after it: later siblings stack on top, so this
    // control gets the pointer and the label only shows the text.
    Glyphtitle_label = new MenuRect(Menu_BG, "Glyphtitle_label", at(66, 13, 142, 26));
    Glyphtitle_label->setHighlight(Qt::white);
    bindHover(Glyphtitle_label);
    // Bound to pressed, not clicked, so the login starts as the button goes down.
    connect(Glyphtitle_label, &MenuRect::pressed, this, &MenuWindow::Glyphtitle_labelMouseDown);
}

void MenuWindow::buildLayout1()
{
    // Layout2 gets the same geometry; the two pages take turns in this place below the header.
    Layout1 = makePicture(Menu_BG, "Layout1", at(0, 70, kPanelWidth, kPanelHeight - 70));
    MenuRect** rects[] = {&Rectangle1, &Rectangle2, &Rectangle3, &Rectangle4, &Rectangle5, &Rectangle6};
    static const char* const names[] = {"Rectangle1", "Rectangle2", "Rectangle3", "Rectangle4", "Rectangle5", "Rectangle6"};
    static const char* const texts[] = {"光源库", "调光", "积分中心", "健眼报告", "消息", "我的"};
    // Tile i = 4 falls in column 1, row 1, so it sits at (78, 128) and carries tag 5. Each
    // MenuRect is made after its picture and caption, so that it lies above them and takes the
    // pointer.
    for (int i = 0; i < 6; ++i) {
        const QRect r = tileRect(i);
        // When the look has its labels in the picture, neither tile pictures nor captions are
        // made; tilePictures_ stays empty and the loop over it in ensureArtwork does nothing.
        if (!look_.labelsInPicture) {
            tilePictures_ << makePicture(Layout1, nullptr, QRect(r.x() + 10, r.y() + 10, 44, 44));
            makeLabel(Layout1, QString(), QString::fromUtf8(texts[i]), 13, QRect(r.x() - 4, r.y() + 60, r.width() + 8, 22),
                      Qt::AlignCenter, inPalette(Qt::white));
        }
        *rects[i] = new MenuRect(Layout1, names[i], r, i + 1);
        (*rects[i])->setRadius(12);
        bindHover(*rects[i]);
        connect(*rects[i], &MenuRect::clicked, this, [this, tag = i + 1] { Rectangle1Click(tag); });
    }

    if (!look_.labelsInPicture) {
        // The exit picture goes in first and the settings picture second; ensureArtwork pairs them
        // with its icon list by that order.
        barPictures_ << makePicture(Layout1, nullptr, QRect(24, 266, 20, 20));
        makeLabel(Layout1, QString(), QStringLiteral("退出    v"), 13, QRect(48, 256, 56, 40),
                  Qt::AlignLeft | Qt::AlignVCenter, inPalette(Qt::white));
        barPictures_ << makePicture(Layout1, nullptr, QRect(134, 266, 20, 20));
        makeLabel(Layout1, QString(), QStringLiteral("设置"), 13, QRect(158, 256, 40, 40),
                  Qt::AlignLeft | Qt::AlignVCenter, inPalette(Qt::white));
    }
    login_7b = new MenuRect(Layout1, "login_7b", QRect(12, 256, 96, 40));
    // Carries tag 7 but is not one of tiles(), and its click turns to the settings page instead of
    // calling Rectangle1Click.
    Rectangle8 = new MenuRect(Layout1, "Rectangle8", QRect(112, 256, 96, 40), 7);
    for (MenuRect* r : {login_7b, Rectangle8})
        bindHover(r);
    connect(login_7b, &MenuRect::clicked, this, &MenuWindow::login_7bClick);
    connect(Rectangle8, &MenuRect::clicked, this, &MenuWindow::Rectangle8Click);

    // The exit choices open just above the bar, from y = 166 to 250, over part of the lower tile
    // row. They are created after the tiles so that they cover them.
    Exit_BG = makePicture(Layout1, "Exit_BG", QRect(12, 166, 112, 84));
    Exit_BG->setMouseTracking(true);
    Exit_BG->installEventFilter(this);
    Tray_B = new MenuRect(Exit_BG, "Tray_B", QRect(4, 4, 104, 36), 0, look_.trayText);
    Exit_b = new MenuRect(Exit_BG, "Exit_b", QRect(4, 44, 104, 36), 0, QStringLiteral("直接退出"));
    for (MenuRect* r : {Tray_B, Exit_b})
        bindHover(r);
    connect(Tray_B, &MenuRect::clicked, this, [this] { Tray_BClick(); });
    connect(Exit_b, &MenuRect::clicked, this, &MenuWindow::Exit_bClick);
    Exit_BG->hide();
}

void MenuWindow::buildLayout2()
{
    // Starts hidden at the end of this method, leaving Layout1 as the first page.
    Layout2 = makePicture(Menu_BG, "Layout2", at(0, 70, kPanelWidth, kPanelHeight - 70));
    if (!look_.labelsInPicture) {
        makeLabel(Layout2, QString(), QStringLiteral("隐 藏 润 眼 球"), 13, QRect(22, kRowTop[0], 120, 44),
                  Qt::AlignLeft | Qt::AlignVCenter, inPalette(Qt::white));
        makeLabel(Layout2, QString(), QStringLiteral("自 动 贴 边"), 13, QRect(22, kRowTop[1], 120, 44),
                  Qt::AlignLeft | Qt::AlignVCenter, inPalette(Qt::white));
        makeLabel(Layout2, QString(), QStringLiteral("快 捷 键"), 13, QRect(22, kRowTop[2] + 4, 120, 20),
                  Qt::AlignLeft | Qt::AlignVCenter, inPalette(Qt::white));
        makeLabel(Layout2, QString(), QStringLiteral("双 击 Ctrl"), 11, QRect(22, kRowTop[2] + 23, 120, 16),
                  Qt::AlignLeft | Qt::AlignVCenter, inPalette(QColor(0x8F, 0xA3, 0xB8)));
        makeLabel(Layout2, QString(), QStringLiteral("透 明 度"), 13, QRect(22, kStepperTop, 90, 44),
                  Qt::AlignLeft | Qt::AlignVCenter, inPalette(Qt::white));
    }
    QLabel** glyphs[] = {&Glyph8, &Glyph9, &Glyph10};
    MenuRect** areas[] = {&Glyph8_, &Glyph9_, &Glyph10_};
    static const char* const glyphNames[] = {"Glyph8", "Glyph9", "Glyph10"};
    static const char* const areaNames[] = {"Glyph8_", "Glyph9_", "Glyph10_"};
    // The state of the three switches until showOptions brings stored values: ball not hidden,
    // docking on, hot key on.
    static const int initial[] = {BallOptions::kOff, BallOptions::kOn, BallOptions::kOn};
    // The click area is larger than the switch it covers: 36 by 20 grows by 8 at the left and
    // right and by 6 above and below, which gives 52 by 32.
    for (int i = 0; i < 3; ++i) {
        *glyphs[i] = makePicture(Layout2, glyphNames[i], QRect(166, kRowTop[i] + 12, 36, 20));
        // No picture exists yet, so this only stores the state; ensureArtwork draws it later.
        setGlyph(*glyphs[i], initial[i]);
        *areas[i] = new MenuRect(Layout2, areaNames[i], QRect(158, kRowTop[i] + 6, 52, 32));
        bindHover(*areas[i]);
    }
    connect(Glyph8_, &MenuRect::clicked, this, [this] { Glyph8_Click(); });
    connect(Glyph9_, &MenuRect::clicked, this, [this] { Glyph9_Click(); });
    connect(Glyph10_, &MenuRect::clicked, this, [this] { Glyph10_Click(); });

    menu_btn3 = new MenuRect(Layout2, "menu_btn3", QRect(112, kStepperTop + 10, 24, 24), 0, QStringLiteral("−"));
    // The label's text is itself the stored transparency value: optionLines reads it back from
    // here, so it must hold nothing but the number.
    opacity_tag = makeLabel(Layout2, QStringLiteral("opacity_tag"), QStringLiteral("0"), 14, QRect(138, kStepperTop, 36, 44),
                            Qt::AlignCenter, inPalette(Qt::white));
    menu_btn4 = new MenuRect(Layout2, "menu_btn4", QRect(176, kStepperTop + 10, 24, 24), 0, QStringLiteral("+"));
    menu_btn1 = new MenuRect(Layout2, "menu_btn1", QRect(12, 256, 96, 40), 0, QStringLiteral("         反馈"));
    menu_btn2 = new MenuRect(Layout2, "menu_btn2", QRect(112, 256, 96, 40), 0, QStringLiteral("         返回"));
    // A radius of 12 on a control 24 square makes it a circle.
    for (MenuRect* r : {menu_btn3, menu_btn4}) {
        r->setRadius(12);
        r->setFont(pixelFont(font(), 16));
    }
    for (MenuRect* r : {menu_btn1, menu_btn2, menu_btn3, menu_btn4})
        bindHover(r);
    connect(menu_btn1, &MenuRect::clicked, this, [this] { menu_btn1Click(); });
    connect(menu_btn2, &MenuRect::clicked, this, &MenuWindow::menu_btn2Click);
    connect(menu_btn3, &MenuRect::clicked, this, [this] { menu_btn3Click(); });
    connect(menu_btn4, &MenuRect::clicked, this, [this] { menu_btn4Click(); });
    Layout2->hide();
}

// In tag order, so the tile with tag t is at index t - 1.
QList<MenuRect*> MenuWindow::tiles() const
{
    return {Rectangle1, Rectangle2, Rectangle3, Rectangle4, Rectangle5, Rectangle6};
}

// ---------------------------------------------------------------------------------------------------
// Pictures

void MenuWindow::showEvent(QShowEvent* e)
{
    // Before the base call, so the pictures are in place when the window is first painted.
    ensureArtwork();
    QWidget::showEvent(e);   // the layout keeps its design scale (1 / UiScaleX, which is 1)
}

void MenuWindow::ensureArtwork()
{
    if (artworkReady_)
        return;
    // Set before the drawing, because setGlyph and showAvatar below draw only when it is true. It
    // also means that a run that fails partway is not repeated at the next show.
    artworkReady_ = true;
    guarded("MenuWindow.artwork", [&] {
        const qreal dpr = devicePixelRatioF();
        switchPictures_[0] = PictureList::render(QStringLiteral(":/menu/switchOff.svg"), QSize(36, 20), dpr);
        switchPictures_[1] = PictureList::render(QStringLiteral(":/menu/switchOn.svg"), QSize(36, 20), dpr);
        // Gives each switch the state it already has, this time with a picture to go with it.
        for (QLabel* g : {Glyph8, Glyph9, Glyph10})
            setGlyph(g, glyphIndex(g));
        // No avatar has been set, so the default picture, which showAvatar could not draw earlier,
        // is drawn now. A user's own avatar is left as it is.
        if (defaultAvatar_)
            showAvatar(QImage());
        // A login before the first show has put the user's crown there already.
        if (login_img_->pixmap().isNull())
            login_img_->setPixmap(PictureList::render(QStringLiteral(":/menu/logo_tag1.svg"), login_img_->size(), dpr));
        Exit_BG->setPixmap(PictureList::render(QStringLiteral(":/menu/exitBg.svg"), Exit_BG->size(), dpr));
        menu_btn1->setPicture(PictureList::render(QStringLiteral(":/menu/menu8.svg"), QSize(20, 20), dpr));
        menu_btn2->setPicture(PictureList::render(QStringLiteral(":/menu/menuBack.svg"), QSize(20, 20), dpr));
        // A tile is its disc with the page's icon on it.
        const QPixmap disc = PictureList::render(QStringLiteral(":/menu/tileDisc.svg"), QSize(44, 44), dpr);
        // Each tile paints on its own copy of the disc; the shared pixmap detaches when the
        // painter opens it, so the icons do not pile up on one disc. An icon of 28 on a disc of 44
        // leaves (44 - 28) / 2 = 8 on each side. Painting ends before the label takes the pixmap.
        for (int i = 0; i < tilePictures_.size(); ++i) {
            QPixmap tile = disc;
            QPainter p(&tile);
            p.drawPixmap(QPointF(8, 8), PictureList::render(QStringLiteral(":/menu/menu%1.svg").arg(i + 1), QSize(28, 28), dpr));
            p.end();
            tilePictures_[i]->setPixmap(tile);
        }
        // The exit and settings icons of the bottom bar.
        static const char* const barIcons[] = {":/menu/menu9.svg", ":/menu/menu7.svg"};
        for (int i = 0; i < barPictures_.size(); ++i)
            barPictures_[i]->setPixmap(PictureList::render(QString::fromLatin1(barIcons[i]), QSize(20, 20), dpr));
        // Runs last, once the pictures above are in place.
        renderArtwork(dpr);
    });
}

// A label without the property reads as 0.
int MenuWindow::glyphIndex(const QLabel* glyph) const { return glyph->property(kImageIndex).toInt(); }

// Keeps the index exactly as given, so optionLines returns the same value, but draws every index
// other than kOn as off. Before the artwork is ready only the index is kept.
void MenuWindow::setGlyph(QLabel* glyph, int index)
{
    glyph->setProperty(kImageIndex, index);
    if (artworkReady_)
        glyph->setPixmap(switchPictures_[index == BallOptions::kOn ? 1 : 0]);
}

// An option without a value leaves its control as it is, so a partial set of options changes just
// the ones it holds.
void MenuWindow::showOptions(const BallOptions& options)
{
    if (options.hideBall)
        setGlyph(Glyph8, *options.hideBall);
    if (options.dockAtEdge)
        setGlyph(Glyph9, *options.dockAtEdge);
    if (options.hotKey)
        setGlyph(Glyph10, *options.hotKey);
    if (options.transparency)
        opacity_tag->setText(QString::number(*options.transparency));
}

// Reads the options back from the controls, which hold the current values. The order is fixed:
// hide ball, dock at edge, hot key, transparency.
QStringList MenuWindow::optionLines() const
{
    return {QString::number(glyphIndex(Glyph8)), QString::number(glyphIndex(Glyph9)), QString::number(glyphIndex(Glyph10)),
            opacity_tag->text()};
}

// A null image means the default picture. A real avatar is drawn at once, even before the first
// show, and clears defaultAvatar_ so that ensureArtwork does not draw over it. The default needs
// the artwork to be ready; until then only the flag is kept.
void MenuWindow::showAvatar(const QImage& avatar)
{
    defaultAvatar_ = avatar.isNull();
    if (!defaultAvatar_) {
        login_title->setPixmap(roundAvatar(avatar, login_title->size(), devicePixelRatioF()));
    } else if (artworkReady_) {
        login_title->setPixmap(PictureList::render(QStringLiteral(":/menu/logo_main.svg"), login_title->size(),
                                                   devicePixelRatioF()));
    }
}

// ---------------------------------------------------------------------------------------------------
// Handlers

MainWindowPort* MenuWindow::mainWindow(bool create) { return ctx_.windows.mainWindow(create); }

// Opens the two exit choices instead of ending anything. A press on the panel or a turn to the
// settings page closes them again.
void MenuWindow::login_7bClick()
{
    guarded("MenuWindow.login_7bClick", [&] { Exit_BG->show(); });
}

void MenuWindow::Rectangle8Click()
{
    guarded("MenuWindow.Rectangle8Click", [&] {
        // Hiding Layout1 would take the exit choices out of sight too, but they would come back
        // with it when menu_btn2Click returns to the tiles, so they are hidden themselves.
        Exit_BG->hide();
        Layout1->hide();
        Layout2->show();
    });
}

void MenuWindow::menu_btn2Click()
{
    guarded("MenuWindow.menu_btn2Click", [&] {
        Layout2->hide();
        Layout1->show();
    });
}

// Closing the ball window ends the program. The hidden window is left to its end, which tells the box
// that the session is over, as every other end of the program does.
void MenuWindow::Exit_bClick()
{
    guarded("MenuWindow.Exit_bClick", [&] {
        close();
        ball_.close();
    });
}

void MenuWindow::login_titleClick()
{
    // The avatar does the same as the sixth tile.
    guarded("MenuWindow.login_titleClick", [&] { Rectangle1Click(6); });
}

void MenuWindow::Glyphtitle_labelMouseDown()
{
    guarded("MenuWindow.Glyphtitle_labelMouseDown", [&] {
        // Set before the calls below, so whatever they run already finds the new position.
        st_.LoginPosition = 14;
        Rectangle1Click(6);
        // Asks for the main window with create set, and still skips the login step when there is
        // none.
        if (MainWindowPort* mw = mainWindow(true))
            mw->userlgoinClick();
    });
}

// Changes just the text colour in a copy of the label's palette and sets it back, leaving the rest
// of the palette alone.
void MenuWindow::Glyphtitle_labelMouseEnter()
{
    QPalette pal = login_title_->palette();
    pal.setColor(QPalette::WindowText, kNickHover);
    login_title_->setPalette(pal);
}

void MenuWindow::Glyphtitle_labelMouseLeave()
{
    QPalette pal = login_title_->palette();
    // The same white that buildHeader gives the nickname; a new resting colour has to be changed
    // in both places.
    pal.setColor(QPalette::WindowText, Qt::white);
    login_title_->setPalette(pal);
}

// Watches the panels, the avatar and each bound MenuRect. It returns false on every path, so the
// watched widgets still handle their own events and a button's click works as usual.
bool MenuWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == Menu_BG || watched == Exit_BG) {
        if (type == QEvent::Enter || type == QEvent::MouseMove)
            pointerOnPanel();
        // Only Menu_BG counts here: a pointer that leaves the exit choices may still be on the
        // menu.
        if (watched == Menu_BG && type == QEvent::Leave)
            pointerLeftPanel();
        // Any button closes the exit choices; a right press on the panel then goes on to
        // rightPressOnPanel. Presses on a MenuRect do not come this way, as it accepts them
        // itself.
        if (type == QEvent::MouseButtonPress) {
            Exit_BG->hide();
            if (watched == Menu_BG && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                rightPressOnPanel();
        }
        return false;
    }
    if (watched == login_title) {
        if (type == QEvent::Enter)
            pointerOnControl();
        // The avatar is a plain picture without a click signal, so a left release on it stands for
        // the click.
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            login_titleClick();
        return false;
    }
    if (auto* r = qobject_cast<MenuRect*>(watched)) {
        // The choice goes by object name: "Glyph9_" and "Glyphtitle_label" light up only if the
        // look has hoverGlyphs, "menu_btn3" in either case. Renaming a control can therefore
        // change its hover.
        const bool lights = look_.hoverGlyphs || !r->objectName().contains(QLatin1String("Glyph"));
        if (type == QEvent::Enter) {
            pointerOnControl();
            if (lights)
                r->setOpacity(look_.hoverOpacity);
            // The nickname's tint changes with the pointer even in a look where this control does
            // not light up.
            if (r == Glyphtitle_label)
                Glyphtitle_labelMouseEnter();
        } else if (type == QEvent::Leave) {
            if (lights)
                r->setOpacity(MenuRect::kRestOpacity);
            if (r == Glyphtitle_label)
                Glyphtitle_labelMouseLeave();
        }
    }
    return false;
}

// Without a title the badge text and crown stay as they were, while nickname and points are
// replaced each time. An empty title still counts as one. Whether the badge is visible is not
// changed here.
void MenuWindow::showAccount(const QString& nickname, const std::optional<QString>& title, const QString& points,
                             const QPixmap& crown)
{
    login_title_->setText(nickname);
    login_jifen_->setText(points);
    if (title) {
        login_tag_->setText(*title);
        login_img_->setPixmap(crown);
    }
}

void MenuWindow::showPoints(const QString& text) { login_jifen_->setText(text); }

// An empty caption hides the label, so the same call both shows and clears the notice.
void MenuWindow::showOffline(const QString& caption)
{
    login_offline_->setText(caption);
    login_offline_->setVisible(!caption.isEmpty());
}
