/*
 * Shows the user agreement as one tall rich-text label that slides behind a fixed viewport, with
 * the scroll bar's value as the record of the position. The constructor builds empty controls;
 * showing the page loads the text if there is none yet, measures it and places the agree button
 * below it. Wheel turns change the bar, the bar's valueChanged moves content_, and showing or
 * hiding the button works out the range again. Agreeing leads back to the page number kept in the
 * state.
 */
#include "mainwindow/AgreementPage.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/Windows.h"
#include "mainwindow/PageHost.h"
#include "widgets/MarkupText.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/RectButton.h"

#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
// The text scrolls inside a view that keeps clear of the title bar and of the window's rounded edge.
constexpr int kViewportLeft = 50;
constexpr int kViewportTop = 12;
constexpr int kViewportBottomMargin = 16;
constexpr int kTextWidth = 730;
constexpr int kButtonGap = 24;
constexpr int kEndMargin = 24;
}

AgreementPage::AgreementPage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("AgreementPage"), QStringLiteral("用户协议"), false)
{
    // The viewport is 740 by 491 (519 - 12 - 16) and clips content_, which starts at y 14 inside
    // it, so the text's top lies at 26 on the page.
    viewport_ = makeArea(this, QStringLiteral("my_user_agreement_view"),
                         QRect(kViewportLeft, kViewportTop, kTextWidth + 10, kHeight - kViewportTop - kViewportBottomMargin));
    content_ = makeArea(viewport_, QStringLiteral("my_user_agreement_content"), QRect(0, kTextTop - kViewportTop, kTextWidth, 0));

    my_user_agreement_text = new QLabel(content_);
    my_user_agreement_text->setObjectName(QStringLiteral("my_user_agreement_text"));
    my_user_agreement_text->setTextFormat(Qt::RichText);
    my_user_agreement_text->setWordWrap(true);
    my_user_agreement_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    my_user_agreement_text->setFont(pixelFont(my_user_agreement_text->font(), 14));
    setTextColour(my_user_agreement_text, QColor::fromString(palette::text));
    my_user_agreement_text->setGeometry(0, 0, kTextWidth, 0);

    my_user_agreement_btn = new RectButton(content_, QStringLiteral("my_user_agreement_btn"), QStringLiteral("同 意 协 议"),
                                           QRect((kTextWidth - 140) / 2, 0, 140, 40));
    my_user_agreement_btn->hide();
    // hide() itself sends HideToParent, which would run updateRange() while the scroll bar is
    // still nullptr, so the filter is installed after it.
    my_user_agreement_btn->installEventFilter(this);
    connect(my_user_agreement_btn, &QAbstractButton::clicked, this, &AgreementPage::my_user_agreement_btnClick);

    my_user_agreement_scroll = new QScrollBar(Qt::Vertical, this);
    my_user_agreement_scroll->setObjectName(QStringLiteral("my_user_agreement_scroll"));
    my_user_agreement_scroll->setGeometry(kWidth - 34, 12, 10, kHeight - 24);
    my_user_agreement_scroll->setRange(0, 0);
    my_user_agreement_scroll->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: #EEF3F8; width: 10px; border-radius: 5px; margin: 0; }"
        "QScrollBar::handle:vertical { background: #B7CBE0; min-height: 40px; border-radius: 5px; }"
        "QScrollBar::handle:vertical:hover { background: %1; }"
        "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }").arg(palette::accent));
    connect(my_user_agreement_scroll, &QScrollBar::valueChanged, this, &AgreementPage::my_user_agreement_scrollChange);

    for (QWidget* w : {viewport_, content_, static_cast<QWidget*>(my_user_agreement_text)})
        w->installEventFilter(this);
}

// The text is read and laid out when the page is first seen.
void AgreementPage::showEvent(QShowEvent* e)
{
    MainWindowPage::showEvent(e);
    // An empty label means the text is still to be loaded; after a failed open the next show tries
    // again.
    if (my_user_agreement_text->text().isEmpty())
        loadText();
}

void AgreementPage::loadText()
{
    QFile file(QStringLiteral(":/mainwindow/agreement.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    my_user_agreement_text->setText(markupToHtml(QString::fromUtf8(file.readAll())));
    // No layout sizes the label, so its height is measured at the fixed width once the text is
    // set; the button's place and content_'s height follow from it.
    const int textHeight = my_user_agreement_text->heightForWidth(kTextWidth);
    my_user_agreement_text->resize(kTextWidth, textHeight);
    my_user_agreement_btn->move(my_user_agreement_btn->x(), textHeight + kButtonGap);
    content_->resize(kTextWidth, textHeight + kButtonGap + my_user_agreement_btn->height());
    my_user_agreement_scroll->setPageStep(viewport_->height());
    my_user_agreement_scroll->setSingleStep(40);
    updateRange();
}

// The bar reaches exactly to the end of the text, or of the agree button while that is shown.
void AgreementPage::updateRange()
{
    // isHidden() tells the button's own state, where isVisible() would also be false while the
    // page is not shown. QRect::bottom() is top + height - 1, hence the + 1.
    const int end = my_user_agreement_btn->isHidden() ? my_user_agreement_text->height()
                                                      : my_user_agreement_btn->geometry().bottom() + 1;
    // With 2000 px of text and no button the maximum is 26 + 2000 + 24 - 12 - 491 = 1547, which
    // leaves the text's end 24 px above the viewport's bottom. Text that fits gives 0.
    my_user_agreement_scroll->setRange(0, qMax(0, kTextTop + end + kEndMargin - kViewportTop - viewport_->height()));
    // setRange() emits valueChanged only if it had to clamp the value, so content_ is placed here
    // in either case.
    my_user_agreement_scrollChange();
}

void AgreementPage::my_user_agreement_scrollChange()
{
    content_->move(0, kTextTop - kViewportTop - my_user_agreement_scroll->value());
}

// A wheel turn over the text moves the bar by twice the wheel's delta.
bool AgreementPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == my_user_agreement_btn) {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            updateRange();
        return MainWindowPage::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // A usual wheel notch of 120 moves the text by 240 px; a turn away from the user is
        // positive and lowers the value. setValue() keeps it within the range.
        my_user_agreement_scroll->setValue(my_user_agreement_scroll->value() - 2 * wheel->angleDelta().y());
        return true;
    }
    return MainWindowPage::eventFilter(watched, event);
}

void AgreementPage::my_user_agreement_btnClick()
{
    guarded("AgreementPage.my_user_agreement_btnClick", [&] {
        host_.show_bg();
        host_.showPage(PageIndex(ctx_.state.AgreementReturnTab));
        // Without a dialog (nullptr) the page has still changed.
        if (QWidget* registration = ctx_.windows.registerDialog(true))
            registration->show();
    });
}
