/*
 * Fetches verification codes from the service and counts down the buttons that request them with
 * one shared timer. TMessage_userregister, for one, registers its button with setButtons, calls
 * requestCode, and after a Code reply writes SmsCountdownTarget and calls startCountdown. Each
 * tick reads that target afresh, so only one dialog's buttons count at a time, and a dialog that
 * loses the target keeps its button at the last figure until it is reset.
 */
#include "account/CodeDialogs.h"

#include "account/Tuserchange.h"
#include "account/Tuserforget.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/ShowMessages.h"
#include "mainwindow/PageHost.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "widgets/CodeButton.h"

#include <QTimer>

CodeDialogs::CodeDialogs(PageHost& host) : QObject(host.widget()), host_(host)
{
    setObjectName(QStringLiteral("codeDialogs"));
    checkcode_time = new QTimer(this);
    checkcode_time->setObjectName(QStringLiteral("checkcode_time"));
    checkcode_time->setInterval(1000);
    connect(checkcode_time, &QTimer::timeout, this, &CodeDialogs::checkcode_timeTimer);
}

// Defined here because the unique_ptr members need Tuserforget and Tuserchange as complete types
// to delete them.
CodeDialogs::~CodeDialogs() = default;

codes::Reply CodeDialogs::requestCode(const QString& mobile, int kind, Code& into, const QString& refused)
{
    Service* service = host_.context().service;
    if (!service)
        return codes::Reply::Ignored;
    const QString reply = service->idhttp_get(RequestText(QStringLiteral("user/sendSms"))
                                                  .add(QStringLiteral("mobile"), mobile)
                                                  .add(QStringLiteral("type"), kind)
                                                  .trailingSlash());
    const codes::Reply kindOfReply = codes::classify(reply);
    switch (kindOfReply) {
    case codes::Reply::Code:
        // The number is stored with the code, since accepts compares both; any other reply leaves
        // the previous code in place.
        into = {reply, mobile};
        break;
    case codes::Reply::Refused:
        showMessage(refused);
        break;
    case codes::Reply::BadFormat:
        showMessage(QStringLiteral("手机格式不对，请重新输入！"));
        break;
    case codes::Reply::Ignored:
        break;
    }
    return kindOfReply;
}

void CodeDialogs::showMessage(const QString& text, BoxMode mode)
{
    AppState& st = host_.context().state;
    // The mode is not an argument of showmessages but goes through the state, so it is set first.
    st.MessageBoxMode = mode;
    showmessages(st, host_.context().windows, text);
}

void CodeDialogs::setButtons(Target target, const QList<CodeButton*>& buttons)
{
    auto& list = buttons_[size_t(target)];
    list.clear();
    for (CodeButton* b : buttons)
        list.append(b);
}

void CodeDialogs::startCountdown(CodeButton* button, int seconds)
{
    if (!button->idle())
        return;
    button->count(seconds);
    checkcode_time->start();
}

// One second of the dialog that holds the countdown now. The timer stops once none of its buttons
// counted: 60 shows "59S" after one tick, "0S" after sixty and is idle after sixty-one.
void CodeDialogs::checkcode_timeTimer()
{
    bool counted = false;
    const bool ran = guarded("CodeDialogs.checkcode_timeTimer", [&] {
        const qint64 target = host_.context().state.SmsCountdownTarget;
        if (target < 0 || target >= qint64(buttons_.size()))
            return;
        // The list holds QPointers, so a button destroyed with its dialog reads as null and is
        // skipped.
        for (const QPointer<CodeButton>& b : buttons_[size_t(target)]) {
            if (!b)
                continue;
            if (b->seconds() > 0) {
                b->count(b->seconds() - 1);
                counted = true;
            } else {
                b->setIdle();
            }
        }
    });
    // An out-of-range target also leaves counted false, so the timer does not run on without a
    // button.
    if (!ran || !counted)
        checkcode_time->stop();
}

Tuserforget* CodeDialogs::recovery(bool create)
{
    // With create false the result is null until the dialog has been made.
    if (!recovery_ && create)
        recovery_ = std::make_unique<Tuserforget>(host_, *this);
    return recovery_.get();
}

Tuserchange* CodeDialogs::phoneChange(bool create)
{
    if (!phoneChange_ && create)
        phoneChange_ = std::make_unique<Tuserchange>(host_, *this);
    return phoneChange_.get();
}

void CodeDialogs::openRecovery(int from)
{
    // The same dialog object serves every opening, so prepare runs before each exec.
    Tuserforget* dialog = recovery(true);
    dialog->prepare(from);
    dialog->exec();
}

void CodeDialogs::openPhoneChange(const QString& mobile)
{
    Tuserchange* dialog = phoneChange(true);
    dialog->prepare(mobile);
    dialog->exec();
}
