/*
 * Shows a programme library and drives it from one parsed list. A reply text from the service, the
 * copy kept on disk or the built-in text goes through parseLightList into lastList_, and render
 * turns that list, both paging offsets and the used programme's id into tiles, buttons and the
 * mode strip. Clicks read the id to act on from the clicked control; use, delete and download ask
 * the service first and reload the list on success, while the arrows only redraw the last list. A
 * mode is started through the ball menu's entries, which are refilled together with the strip.
 * Apart from this, a timer sends the box the commands waiting in the shared state.
 */
#include "light/LightLibraryPage.h"

#include "ball/TMain.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/BallMenuPort.h"
#include "core/Guard.h"
#include "core/Offline.h"
#include "core/ShowMessages.h"
#include "core/Windows.h"
#include "device/BoxLink.h"
#include "light/LibraryRender.h"
#include "light/ModeTile.h"
#include "light/PendingCommands.h"
#include "light/RingGauge.h"
#include "mainwindow/PageHost.h"
#include "platform/Clock.h"
#include "service/ReplyReader.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/WaitLoop.h"
#include "storage/ProgrammeCopy.h"
#include "widgets/MarkupText.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/RectButton.h"

#include <QLabel>
#include <QTimer>

#include <cmath>

namespace {
const char* const kTag = "Tag";

// A null object or one that never got a Tag gives 0, because an invalid QVariant converts to 0.
// The click handlers read 0 as nothing to act on.
int tagOf(const QObject* o) { return o ? o->property(kTag).toInt() : 0; }
void setTag(QObject* o, int id) { o->setProperty(kTag, id); }

const QString kNetworkMessage = QStringLiteral("获取服务器信息不成功，麻烦检查一下网络！");
const QString kLoginFirst = QStringLiteral("您还没有登录，请先登录！");

// Geometry of the page (855 x 519).
const QRect kStrip(24, 202, 807, 76);
constexpr int kLabelRowsTop = 8;            // the name row (30 px) ends at the tiles' middle
constexpr int kNameRow = 30;
constexpr int kTypeRow = 53;
constexpr int kSlotWidth = 108;
constexpr int kTileTop = 340;
constexpr int kTileHeight = 92;
constexpr int kControlTop = 438;
constexpr int kControlWidth = 98;
constexpr int kButtonWidth = 46;
constexpr int kUseLeft = 1;
// 98 - 1 - 46 = 51, so "使 用" covers 1 to 47 and "删 除" 51 to 97, each one pixel from its end of the
// strip.
constexpr int kDeleteLeft = kControlWidth - 1 - kButtonWidth;
constexpr int kUseCentred = 25;   // alone in its strip

// The page's label colours go into the labels' palettes: a style sheet on each of the thirty-odd labels
// would give each a style of its own to cascade and polish.
LabelColour inPalette(QLatin1StringView css) { return LabelColour::paletteColour(QColor(css)); }
LabelColour inPalette(const char* css) { return LabelColour::paletteColour(QColor(QLatin1StringView(css))); }

// The halves: my library on the left, the popular list on the right.
constexpr int kHalfLeft[2] = {24, 434};
constexpr int kHalfWidth = 397;
// Three slots of 108 px from 37 end at 361, between the left arrow, which ends at 34, and the
// right one, which starts at 397 - 34 = 363. A wider slot would run under the right arrow.
constexpr int kSlotsLeft = 37;   // inside a half, after its left arrow
}  // namespace

LightLibraryPage::LightLibraryPage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("LightLibraryPage"), QStringLiteral("光源库"), false), st_(ctx_.state)
{
    // Qt stacks later children above earlier ones, so the background must be made before the other
    // controls or it would cover them.
    source_div = new LightPicture(this, QStringLiteral("source_div"), art_, LightArt::kBackground, rect());
    buildUpperArea();
    buildStrip();
    buildHalves();

    // Only prepared here. It stays idle until startPendingCommands, and drivetimeTimer stops it
    // again at each tick.
    drivetime = new QTimer(this);
    drivetime->setObjectName(QStringLiteral("drivetime"));
    drivetime->setInterval(kPendingIntervalMs);
    connect(drivetime, &QTimer::timeout, this, &LightLibraryPage::drivetimeTimer);
}

// The controls and the timer are child objects, which Qt deletes with the page.
LightLibraryPage::~LightLibraryPage() = default;

void LightLibraryPage::buildUpperArea()
{
    source_title_label = makeLabel(this, QStringLiteral("source_title_label"), QString(), 20, QRect(52, 24, 560, 30),
                                   Qt::AlignLeft | Qt::AlignVCenter, inPalette(palette::white));
    source_title_text = new QLabel(this);
    source_title_text->setObjectName(QStringLiteral("source_title_text"));
    // showHint hands over HTML, so the format is fixed instead of being left to Qt's guess from
    // the text.
    source_title_text->setTextFormat(Qt::RichText);
    source_title_text->setWordWrap(true);
    source_title_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    source_title_text->setFont(pixelFont(source_title_text->font(), 12));
    QPalette titlePalette = source_title_text->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(palette::white));
    source_title_text->setPalette(titlePalette);
    source_title_text->setGeometry(52, 58, 588, 88);

    source_btn = new PictureButton(this, QStringLiteral("source_btn"), art_, LightArt::kButtonUse, QStringLiteral("使用该模式"),
                                   QRect(52, 150, 124, 32));
    // Until Image1Click has given the button a Tag, a click finds 0 and does nothing.
    connect(source_btn, &QAbstractButton::clicked, this, [this] { source_btnClick(); });

    const QRect ring(662, 27, 150, 150);
    FMXCircleScoreIndicator1 = new RingGauge(this, QStringLiteral("FMXCircleScoreIndicator1"), ring);
    // The caption stands above the middle of the ring (the two line breaks after it), the hours below.
    source_time_title = makeLabel(this, QStringLiteral("source_time_title"), QStringLiteral("累计使用/小时\r\n\n"), 12, ring,
                                  Qt::AlignCenter, inPalette("#A9C8EE"));
    txtScore = makeLabel(this, QStringLiteral("txtScore"), QStringLiteral("0"), 30, QRect(ring.x(), 92, ring.width(), 44),
                         Qt::AlignCenter, inPalette(palette::white));
}

void LightLibraryPage::buildStrip()
{
    GridPanelLayout1 = makeArea(this, QStringLiteral("GridPanelLayout1"), kStrip);
    // A sibling of the tile area and not its child: it is 83 px high from y 210, so it reaches
    // 293, while the tiles end at 278 and would clip it. Both areas share x and width, so the same
    // column edges fit both.
    GridPanelLayout2 = makeArea(this, QStringLiteral("GridPanelLayout2"),
                                QRect(kStrip.x(), kStrip.y() + kLabelRowsTop, kStrip.width(), kNameRow + kTypeRow));
    // The labels lie over the tiles; clicks go through them to the tile below.
    GridPanelLayout2->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int i = 0; i < kStripTiles; ++i) {
        const QString n = QString::number(i + 1);
        Image[size_t(i)] = new ModeTile(GridPanelLayout1, QStringLiteral("Image") + n, art_);
        connect(Image[size_t(i)], &ModeTile::clicked, this, [this](ModeTile* t) { Image1Click(t); });
        Label[size_t(i)] = makeLabel(GridPanelLayout2, QStringLiteral("Label") + n, QString(), 14, QRect(),
                                     Qt::AlignHCenter | Qt::AlignBottom, inPalette("#233142"));
        Label_[size_t(i)] = makeLabel(GridPanelLayout2, QStringLiteral("Label%1_").arg(n), QString(), 12, QRect(),
                                      Qt::AlignHCenter | Qt::AlignTop, inPalette("#5B6B7C"));
    }
    // The labels were made with an empty rectangle and the tiles with none, so this first call
    // gives them their geometry.
    layoutStrip(0);
}

void LightLibraryPage::buildHalves()
{
    source_tig_title1 = new LightPicture(this, QStringLiteral("source_tig_title1"), art_, LightArt::kTitleMine,
                                         QRect(kHalfLeft[0] + 16, 300, 150, 26));
    source_tig_title2 = new LightPicture(this, QStringLiteral("source_tig_title2"), art_, LightArt::kTitlePopular,
                                         QRect(kHalfLeft[1] + 16, 300, 150, 26));

    // One loop builds both halves: k / 3 picks the half and k % 3 the slot in it. For k = 4 that
    // is the right half's middle slot, at x = 434 + 37 + 108 = 579.
    for (int k = 0; k < 6; ++k) {
        const int half = k / 3;
        const int x = kHalfLeft[half] + kSlotsLeft + (k % 3) * kSlotWidth;
        const QString n = QString::number(k + 1);
        auto* tile = new LightPicture(this, QStringLiteral("source_tig_3_") + n, art_, LightArt::kTileHeld,
                                      QRect(x, kTileTop, kSlotWidth, kTileHeight));
        // The 64 px picture is centred in the 108 px slot, 22 px from each side, and ends above
        // the name label, which starts at 68.
        tile->setPictureRect(QRect((kSlotWidth - 64) / 2, 0, 64, 64));
        source_tig_3[size_t(k)] = tile;
        source_tig_3label[size_t(k)] =
            makeLabel(tile, QStringLiteral("source_tig_3_%1label").arg(n), QString(), 13, QRect(0, 68, kSlotWidth, 22),
                      Qt::AlignCenter, inPalette(palette::text));
        // A tile appears only when render has a programme for its slot.
        tile->hide();
    }

    for (int k = 0; k < 3; ++k) {
        // The 98 px strip is centred under its 108 px slot, so 5 px remain on either side.
        const int x = kHalfLeft[0] + kSlotsLeft + k * kSlotWidth + (kSlotWidth - kControlWidth) / 2;
        QWidget* strip = makeArea(this, QStringLiteral("source_tig_control%1").arg(k + 1), QRect(x, kControlTop, kControlWidth, 26));
        source_tig_control[size_t(k)] = strip;
        // Strip k owns the buttons numbered 2k + 1 and 2k + 2, stored at 2k and 2k + 1. For the
        // second strip these are buttons 3 and 4 at indexes 2 and 3; showHeld counts on the same
        // pairing.
        auto* use = new RectButton(strip, QStringLiteral("source_tig_control_btn%1").arg(2 * k + 1), QStringLiteral("使 用"),
                                   QRect(kUseLeft, 1, kButtonWidth, 24), RectButton::Look::Filled, 12);
        auto* del = new RectButton(strip, QStringLiteral("source_tig_control_btn%1").arg(2 * k + 2), QStringLiteral("删 除"),
                                   QRect(kDeleteLeft, 1, kButtonWidth, 24), RectButton::Look::Outlined, 12);
        source_tig_control_btn[size_t(2 * k)] = use;
        source_tig_control_btn[size_t(2 * k + 1)] = del;
        // The lambda passes the button itself, so one handler serves the three strips and learns
        // the programme from that button's Tag.
        connect(use, &QAbstractButton::clicked, this, [this, use] { source_tig_control_btn1Click(use); });
        connect(del, &QAbstractButton::clicked, this, [this, del] { source_tig_control_btn2Click(del); });
        // The label fills the whole strip and so lies over both buttons; showHeld shows either the
        // label or the buttons.
        source_tig_controllabel[size_t(k)] =
            makeLabel(strip, QStringLiteral("source_tig_control%1label").arg(k + 1), QStringLiteral("正在使用"), 13, strip->rect(),
                      Qt::AlignCenter, inPalette("#0AB58F"));
        strip->hide();

        const int bx = kHalfLeft[1] + kSlotsLeft + k * kSlotWidth + (kSlotWidth - 76) / 2;
        auto* download = new PictureButton(this, QStringLiteral("source_tig_control_btn%1").arg(k + 7), art_,
                                           LightArt::kButtonDownload, QStringLiteral("下载"), QRect(bx, kControlTop, 76, 26));
        source_tig_download[size_t(k)] = download;
        connect(download, &QAbstractButton::clicked, this, [this, download] { source_tig_control_btn7Click(download); });
        download->hide();
    }

    // The 36 px arrows from 354 have their middle at 372, level with the middle of the 64 px
    // pictures that start at 340.
    const int arrowTop = kTileTop + 14;
    auto arrow = [&](const char* name, const QString& file, int x, void (LightLibraryPage::*handler)()) {
        auto* a = new PictureButton(this, QString::fromLatin1(name), art_, file, QString(), QRect(x, arrowTop, 26, 36));
        connect(a, &QAbstractButton::clicked, this, handler);
        return a;
    };
    source_tig_l = arrow("source_tig_l", LightArt::kArrowLeft, kHalfLeft[0] + 8, &LightLibraryPage::source_tig_lClick);
    source_tig_r = arrow("source_tig_r", LightArt::kArrowRight, kHalfLeft[0] + kHalfWidth - 34, &LightLibraryPage::source_tig_rClick);
    source_tig_2l = arrow("source_tig_2l", LightArt::kArrowLeft, kHalfLeft[1] + 8, &LightLibraryPage::source_tig_2lClick);
    source_tig_2r = arrow("source_tig_2r", LightArt::kArrowRight, kHalfLeft[1] + kHalfWidth - 34, &LightLibraryPage::source_tig_2rClick);
}

TMain* LightLibraryPage::ball() const { return host_.ball(); }

// The result can be null, so it has to be checked before use.
BallMenuPort* LightLibraryPage::ballMenu() const { return ctx_.windows.ballMenu(true); }

void LightLibraryPage::message(const QString& text)
{
    // MessageBoxMode is shared with the delete question, which sets another mode, so a plain
    // notice sets its own each time before the box is opened.
    st_.MessageBoxMode = BoxMode::Undim;
    showmessages(st_, ctx_.windows, text);
}

// ---------------------------------------------------------------------------------------------------
// Loading and rendering

void LightLibraryPage::MESSAGEThread()
{
    const bool ran = guarded("LightLibraryPage.MESSAGEThread", [&] {
        if (!ctx_.service)
            return;
        // The guard spans the request and is asked right after it. Once it is lost, the function
        // returns without touching the page or the shared state.
        const WaitGuard guard(ctx_.waits, this);
        // Copied before the request because UserId can change while waiting. The reply is then
        // stored under the user it was fetched for, and only if that user is still the current
        // one.
        const QString user = st_.UserId;
        const QString reply = ctx_.service->idhttp_get(RequestText(QStringLiteral("light/getLight")).add(QStringLiteral("user_id"), user));
        if (guard.lost())
            return;
        st_.LastReply = reply;
        // No answer, or one that cannot be read: the list kept from the last good answer, when there
        // is one for this user; otherwise the page stays as it was. An answer that is no list (the
        // service refusing) leaves the page as it was.
        if (reply.isEmpty()) {
            useKeptList();
            return;
        }
        // Parsed once for both uses; what goes to disk is the raw reply, which useKeptList later
        // parses in the same way.
        const ParsedList parsed = parseLightList(reply);
        // A logout during the wait has removed this user's copy; it stays removed.
        if (parsed.list && st_.UserId == user)
            programmecopy::keep(st_.DataFolder, user, st_.SavedMobile, ctx_.clock.localUnixSeconds(), reply);
        showList(parsed, reply);
        // For NotObject, showList has already reported the wrong data before the kept list is
        // drawn. A refusal is neither of these kinds, so it brings up no old list.
        if (parsed.kind == ListReply::NotJson || parsed.kind == ListReply::NotObject)
            useKeptList();
    });
    // A last resort for a body that guarded reports as not run through; it needs neither the
    // service nor the disk.
    if (!ran)
        renderBuiltInList();
}

void LightLibraryPage::useKeptList()
{
    // Logged out, the remembered account is the one whose login could not reach the service.
    const QString account = st_.UserId.isEmpty() ? st_.SavedMobile : QString();
    const std::optional<KeptProgramme> kept = programmecopy::find(st_.DataFolder, st_.UserId, account);
    if (!kept)
        return;
    const ParsedList parsed = parseLightList(kept->reply);
    if (!parsed.list) {
        qWarning("the kept programme list is no list and is ignored");
        return;
    }
    // Stored before drawing, as in showList, so that the arrows page through the kept list from
    // now on.
    lastList_ = parsed.list;
    render(*parsed.list);
    // Reached only after a usable list has been drawn; without a kept copy, or with an unreadable
    // one, this function does not go offline.
    enterOffline(ctx_, kept->savedAt);
}

// For text already at hand: it takes the same path as a service reply, but nothing is written to
// disk and no kept list steps in.
void LightLibraryPage::source_memo_json(const QString& jsondata)
{
    guarded("LightLibraryPage.source_memo_json", [&] { showList(parseLightList(jsondata), jsondata); });
}

void LightLibraryPage::showList(const ParsedList& parsed, const QString& jsondata)
{
    guarded("LightLibraryPage.source_memo_json", [&] {
        if (parsed.kind == ListReply::NotObject)
            ISJSON(st_, ctx_.windows, jsondata);   // which says the data is wrong
        // lastList_ changes only together with what is drawn. After a refusal or bad data the
        // arrows still work on the list the user sees.
        if (parsed.list) {
            lastList_ = parsed.list;
            render(*parsed.list);
        }
    });
}

void LightLibraryPage::renderBuiltInList() { source_memo_json(builtInLightListText()); }

// The whole page is rendered, not just one half. When the view carries modes, showModes runs too,
// so paging also puts the strip's selection back on its first tile.
void LightLibraryPage::renderAgain()
{
    if (lastList_)
        render(*lastList_);
    else
        renderBuiltInList();
}

void LightLibraryPage::render(const LightList& list)
{
    guarded("LightLibraryPage.source_memo_json", [&] {
        // Offsets and the used id go in, and the view comes back with finished slots, so the code
        // below only copies it into controls.
        const LibraryView v = renderLibrary(list, {heldOffset_, popularOffset_}, st_.UsedLightId);
        // Hidden first because the slots are reused: a list with two held programmes must not
        // leave the third tile of the previous one standing.
        for (QWidget* w : source_tig_3)
            w->hide();
        for (QWidget* w : source_tig_control)
            w->hide();
        for (QWidget* w : source_tig_download)
            w->hide();
        // The right arrows take their limits from these counts, so they have to follow each
        // rendered list.
        heldCount_ = v.heldCount;
        popularCount_ = v.popularCount;
        for (int k = 0; k < 3; ++k) {
            if (v.held[size_t(k)])
                showHeld(k, *v.held[size_t(k)]);
            if (v.popular[size_t(k)])
                showPopular(k, *v.popular[size_t(k)]);
        }
        // The id the view settled on goes back to the shared state and is the input of the next
        // rendering.
        st_.UsedLightId = v.usedLightId;
        // Columns and modes are both optional. Without them the strip keeps the layout or the
        // texts it had.
        if (v.stripColumns)
            layoutStrip(*v.stripColumns);
        if (v.modes)
            showModes(*v.modes);
    });
}

void LightLibraryPage::showHeld(int slot, const HeldSlot& s)
{
    LightPicture* tile = source_tig_3[size_t(slot)];
    tile->setPicture(LightArt::kTileHeld);
    source_tig_3label[size_t(slot)]->setText(s.name);
    // The name label is a child of the tile and appears with it.
    tile->show();
    source_tig_control[size_t(slot)]->show();
    RectButton* use = source_tig_control_btn[size_t(2 * slot)];
    RectButton* del = source_tig_control_btn[size_t(2 * slot + 1)];
    QLabel* status = source_tig_controllabel[size_t(slot)];
    // The programme in use offers neither button, only the status text. The buttons' Tags may be
    // stale here, which does not matter while they are hidden.
    if (s.inUse) {
        use->hide();
        del->hide();
        status->setText(QStringLiteral("正在使用"));
        status->show();
        return;
    }
    setTag(use, s.lightId);
    setTag(del, s.lightId);
    // The default programme cannot be deleted: its "使 用" stands alone in the middle.
    const bool isDefault = s.lightId == 1;
    // Set both ways each time because paging reuses the slot: the first slot may hold the default
    // programme at offset 0 and another at offset 1, whose "使 用" must go back to the left to make
    // room for "删 除".
    use->move(isDefault ? kUseCentred : kUseLeft, use->y());
    use->show();
    del->setVisible(!isDefault);
    status->hide();
}

void LightLibraryPage::showPopular(int slot, const PopularSlot& s)
{
    // The popular tiles are the second three in the array, so slot 0 is index 3. The download
    // buttons have an array of their own and are counted from 0.
    LightPicture* tile = source_tig_3[size_t(3 + slot)];
    tile->setPicture(s.held ? LightArt::kTileObtained : LightArt::kTileNew);
    source_tig_3label[size_t(3 + slot)]->setText(s.name);
    tile->show();
    PictureButton* b = source_tig_download[size_t(slot)];
    if (s.held)
        b->setPicture(LightArt::kButtonObtained, QStringLiteral("已获取"));
    else
        b->setPicture(LightArt::kButtonDownload, QStringLiteral("下载"));
    // Being held changes only the pictures here. Whether a click does anything is decided by this
    // id, as the handler ignores 0.
    setTag(b, s.lightId);
    b->show();
}

// n equal columns of percentage width; the other columns shrink to nothing, so that each name and
// type label stands under its tile.
void LightLibraryPage::layoutStrip(int columns)
{
    const std::array<double, kStripTiles> shares = stripShares(columns);
    double total = 0;
    for (double s : shares)
        total += s;
    const int width = GridPanelLayout1->width();
    // The running edge stays unrounded and only the pixel edges are rounded, so neighbours meet
    // without gaps and errors do not add up. Five equal columns in 807 px give edges at 161, 323,
    // 484, 646 and 807, that is, widths of 161 or 162.
    double at = 0;
    for (int i = 0; i < kStripTiles; ++i) {
        // A total of 0 would mean dividing by zero; the columns then get no width at all.
        const double w = total > 0 ? width * shares[size_t(i)] / total : 0;
        const int left = int(std::lround(at));
        const int right = int(std::lround(at + w));
        at += w;
        Image[size_t(i)]->setGeometry(left, 0, right - left, GridPanelLayout1->height());
        // The tiles are marked alike until Image1Click, which showModes calls last, leaves the
        // mark on one.
        Image[size_t(i)]->setSelected(true);
        Label[size_t(i)]->setGeometry(left, 0, right - left, kNameRow);
        Label_[size_t(i)]->setGeometry(left, kNameRow, right - left, kTypeRow);
    }
}

void LightLibraryPage::showModes(const QList<StripMode>& modes)
{
    // The list must not be longer than the ten tiles, since j indexes the arrays directly. Tiles
    // past its end keep their old contents.
    for (int j = 0; j < modes.size(); ++j) {
        const StripMode& m = modes[j];
        Label[size_t(j)]->setText(m.name);
        Label_[size_t(j)]->setText(m.type);
        ModeTile* tile = Image[size_t(j)];
        // Each tile carries its mode's data, so Image1Click can fill the upper area without
        // looking into the list.
        tile->tagString = m.name;
        tile->hint = m.hint;
        tile->tag = m.id;
        tile->styleName = m.useTime;
    }
    // The menu gets the same modes as the strip because source_btnClick starts a mode through
    // these entries. If they differed, a tile could show a mode the menu does not offer.
    if (BallMenuPort* menu = ctx_.windows.ballMenu(true))
        menu->setModeEntries(menuModes(modes));
    if (!modes.isEmpty())
        Image1Click(Image[0]);
}

// ---------------------------------------------------------------------------------------------------
// The strip and the selected mode

void LightLibraryPage::Image1Click(ModeTile* tile)
{
    guarded("LightLibraryPage.Image1Click", [&] {
        for (ModeTile* t : Image)
            t->setSelected(t == tile);
        source_title_label->setText(tile->tagString);
        // Kept in a member because showHint does nothing on a hidden page; showEvent then shows
        // the last text chosen.
        hint_ = tile->hint;
        showHint();
        txtScore->setText(tile->styleName);
        // The hours arrive as text. The text is shown as it is, but the ring needs a number, so a
        // value that is no integer ends the update here, after title, description and hours have
        // changed.
        const std::optional<int> hours = listInteger(tile->styleName);
        if (!hours)
            return;   // the ring and the button keep what they showed
        FMXCircleScoreIndicator1->setValue(*hours);
        const TMain* b = ball();
        // The running mode is recognised by its name in the ball, not by an id. Without a ball, no
        // mode counts as running.
        if (!b || b->Model_Select->text() != tile->tagString) {
            source_btn->setPicture(LightArt::kButtonUse, QStringLiteral("使用该模式"));
            setTag(source_btn, tile->tag);
        } else {
            source_btn->setPicture(LightArt::kButtonInUse, QStringLiteral("使用中"));
            // With 0 in the Tag, source_btnClick returns at once, so the mode in use is not
            // started again.
            setTag(source_btn, 0);
        }
    });
}

// A formatted text costs a text document; the start-up's rendering leaves it to the first showing.
void LightLibraryPage::showHint()
{
    if (!isVisible())
        return;
    // Spaces and line breaks of the description stand as written.
    const QString html = QStringLiteral("<div style=\"white-space:pre-wrap\">") + markupToHtml(hint_) + QStringLiteral("</div>");
    // Setting the same text again would build the text document anew for nothing.
    if (source_title_text->text() != html)
        source_title_text->setText(html);
}

void LightLibraryPage::showEvent(QShowEvent* e)
{
    MainWindowPage::showEvent(e);
    // Qt has marked the page visible by the time this event arrives, so showHint now gets past its
    // check.
    guarded("LightLibraryPage.libraryShown", [&] { showHint(); });
}

// A hidden page keeps no drawn pictures; the next showing draws them again.
void LightLibraryPage::hideEvent(QHideEvent* e)
{
    MainWindowPage::hideEvent(e);
    art_.dropDrawn();
}

// The mode goes to the box through its entry in the ball's mode list, as a choice there does; modes
// past the seventh have no entry and cannot be started here.
void LightLibraryPage::source_btnClick()
{
    guarded("LightLibraryPage.source_btnClick", [&] {
        const int id = tagOf(source_btn);
        if (id <= 0)
            return;
        TMain* b = ball();
        if (!b || !b->link->boxHeld()) {
            message(QStringLiteral("设备未连接，请连接后使用！"));
            return;
        }
        BallMenuPort* menu = ballMenu();
        // A mode without a menu entry ends here silently, before the button or the shared state
        // has changed.
        if (!menu || !menu->offersMode(id))
            return;
        // ModeSource and the button are set first, so both already hold their new values when
        // chooseMode runs.
        st_.ModeSource = QStringLiteral("1");
        source_btn->setPicture(LightArt::kButtonInUse, QStringLiteral("使用中"));
        menu->chooseMode(id);
    });
}

// ---------------------------------------------------------------------------------------------------
// Use, delete, download

bool LightLibraryPage::refusedWhileLoggedOut()
{
    // True means that the user has been told and the caller must stop; the three handlers check
    // this before they read the Tag.
    if (!st_.UserId.isEmpty())
        return false;
    message(kLoginFirst);
    return true;
}

QString LightLibraryPage::ask(const QString& action, const QString& lightId)
{
    // An empty code is not "0", so a missing service looks like a failed request to the callers,
    // and they show the network message.
    if (!ctx_.service)
        return QString();
    st_.LastReply = ctx_.service->idhttp_get(
        RequestText(action).add(QStringLiteral("user_id"), st_.UserId).add(QStringLiteral("light_id"), lightId));
    // No fields are asked for, so the list is only there to satisfy the call; the reply's code is
    // what counts.
    QStringList values;
    return json_info(st_, ctx_.windows, st_.LastReply, {}, values);
}

void LightLibraryPage::source_tig_control_btn1Click(QAbstractButton* b)
{
    guarded("LightLibraryPage.source_tig_control_btn1Click", [&] {
        if (refusedWhileLoggedOut())
            return;
        const int id = tagOf(b);
        if (id == 0)
            return;
        // The reloaded list names this programme the one in use; the user then starts a mode.
        if (ask(QStringLiteral("light/updateUsedLight"), QString::number(id)) == u"0")
            MESSAGEThread();
        else
            message(kNetworkMessage);
    });
}

void LightLibraryPage::source_tig_control_btn2Click(QAbstractButton* b)
{
    guarded("LightLibraryPage.source_tig_control_btn2Click", [&] {
        if (refusedWhileLoggedOut())
            return;
        const int id = tagOf(b);
        // Stored before the box opens because delsource takes no argument and reads the id from
        // here once the user has confirmed.
        st_.PendingDeleteLightId = QString::number(id);
        // showHeld hides "删 除" for programme 1; the handler checks the id itself as well and does
        // not ask.
        if (id == 1) {
            message(QStringLiteral("默认光源库无法删除！"));
        } else if (id != 0) {
            // Only the box's "确 定" goes on, to delsource.
            st_.MessageBoxMode = BoxMode::ProgrammeDelete;
            // Called directly, since message() would set the mode back to Undim and the
            // confirmation would lose its meaning.
            showmessages(st_, ctx_.windows, QStringLiteral("确定删除该光源包？"));
        }
    });
}

void LightLibraryPage::delsource()
{
    guarded("LightLibraryPage.delsource", [&] {
        if (ask(QStringLiteral("light/delLight"), st_.PendingDeleteLightId) == u"0") {
            // Reset before the reload because the list gets shorter. With four programmes and
            // offset 1, a deletion leaves three, for which 0 is the only offset that fills the
            // slots.
            heldOffset_ = 0;
            popularOffset_ = 0;
            MESSAGEThread();
        } else {
            message(kNetworkMessage);
        }
    });
}

void LightLibraryPage::source_tig_control_btn7Click(QAbstractButton* b)
{
    guarded("LightLibraryPage.source_tig_control_btn7Click", [&] {
        if (refusedWhileLoggedOut())
            return;
        const int id = tagOf(b);
        if (id == 0)
            return;   // held already
        if (ask(QStringLiteral("light/download"), QString::number(id)) == u"0") {
            // Reloaded before the notice, so the list behind the box is already drawn from the new
            // reply.
            MESSAGEThread();
            message(QStringLiteral("已获取成功，请到我的光源库中选择需要的模式使用！"));
        } else {
            message(kNetworkMessage);
        }
    });
}

// ---------------------------------------------------------------------------------------------------
// Paging: the last list again, from the new offset

void LightLibraryPage::source_tig_lClick()
{
    guarded("LightLibraryPage.source_tig_lClick", [&] {
        if (heldOffset_ > 0) {
            --heldOffset_;
            renderAgain();
        }
    });
}

void LightLibraryPage::source_tig_rClick()
{
    guarded("LightLibraryPage.source_tig_rClick", [&] {
        // count - 3 is the last offset that fills three slots. Five programmes allow offsets 0 to
        // 2; with three or fewer the limit is 0 or below and the arrow does nothing. Each click
        // moves by one programme, not by a page of three.
        if (heldOffset_ < heldCount_ - 3) {
            ++heldOffset_;
            renderAgain();
        }
    });
}

void LightLibraryPage::source_tig_2lClick()
{
    guarded("LightLibraryPage.source_tig_2lClick", [&] {
        if (popularOffset_ > 0) {
            --popularOffset_;
            renderAgain();
        }
    });
}

void LightLibraryPage::source_tig_2rClick()
{
    guarded("LightLibraryPage.source_tig_2rClick", [&] {
        // The same limit as for the held list, with an offset of its own, so the two halves page
        // independently.
        if (popularOffset_ < popularCount_ - 3) {
            ++popularOffset_;
            renderAgain();
        }
    });
}

// ---------------------------------------------------------------------------------------------------
// Opening the page

// The page's pictures are read when they are first painted, which is the first opening's set-up.
void LightLibraryPage::openFromLeftPanel()
{
    guarded("LightLibraryPage.openLibrary", [&] {
        if (st_.UserId.isEmpty())
            MESSAGEThread();
        // Selecting the tile again compares its name with the ball's current mode, so the button
        // is up to date even when no list was loaded. A logged-in user sees the list rendered
        // last.
        Image1Click(Image[0]);
    });
}

// ---------------------------------------------------------------------------------------------------
// The commands the service handed over at login

void LightLibraryPage::startPendingCommands() { drivetime->start(); }

void LightLibraryPage::drivetimeTimer()
{
    // Stopped first, so one start means one run. A single command already pauses for 400 ms,
    // longer than the 100 ms interval, and a running timer could tick into the loop.
    drivetime->stop();
    guarded("LightLibraryPage.drivetimeTimer", [&] {
        TMain* b = ball();
        if (!b || !b->link->boxHeld()) {
            // Kept until a box is there: looked at again every minute.
            drivetime->setInterval(kNoBoxRetryMs);
            drivetime->start();
            return;
        }
        // Undoes the minute-long interval of the retries, so that the next start is quick again.
        drivetime->setInterval(kPendingIntervalMs);
        // A copy, needed twice: the loop works on a fixed text, and the comparison afterwards
        // shows whether the shared one has changed meanwhile.
        const QString drained = st_.PendingCommands;
        for (const QString& command : pendingCommandPieces(drained)) {
            b->sendmess(command);
            // The pause follows each command, the last one too, so three commands take about 1.2
            // seconds.
            b->delay(kPendingPauseMs);
        }
        // A login during the pauses may have handed over new commands; those wait for their own turn.
        if (st_.PendingCommands == drained)
            st_.PendingCommands.clear();
    });
}
