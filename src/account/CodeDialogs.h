#pragma once

#include "account/AccountRules.h"
#include "core/BoxMode.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

class QTimer;
class CodeButton;
class PageHost;
class Tuserforget;
class Tuserchange;

// What the three dialogs that work with a verification code share, kept by the main window for the
// whole run: the codes the service sent, the one-second countdown `checkcode_time` that holds their
// code buttons back, and the recovery and phone change dialogs, made on first use.
class CodeDialogs : public QObject {
    Q_OBJECT
public:
    explicit CodeDialogs(PageHost& host);
    ~CodeDialogs() override;

    // The dialog whose buttons the countdown drives (AppState SmsCountdownTarget).
    enum Target { Registration = 0, Recovery = 1, PhoneChange = 2 };
    static constexpr int kSeconds = 60;
    static constexpr int kNewNumberSeconds = 120;

    // A code as the service sent it, with the number it was sent to: it proves only that number.
    struct Code {
        QString code;
        QString mobile;
        bool accepts(const QString& entered, const QString& forMobile) const
        {
            return !entered.isEmpty() && entered == code && forMobile == mobile;
        }
    };
    Code one_checkcode;   // registration and recovery
    Code old_checkcode;   // phone change, the old number
    Code new_checkcode;   // phone change, the new number

    // Asks the service to text a code to `mobile`: kind 1 for a number that has no account yet, 2 for
    // one that has. A code is stored in `into`; "0" and "1" show `refused` and the format message.
    codes::Reply requestCode(const QString& mobile, int kind, Code& into, const QString& refused);
    void showMessage(const QString& text, BoxMode mode = BoxMode::Plain);

    void setButtons(Target target, const QList<CodeButton*>& buttons);
    // An idle button starts counting down from `seconds`; a counting one goes on as it is.
    void startCountdown(CodeButton* button, int seconds);
    void checkcode_timeTimer();
    QTimer* checkcode_time = nullptr;   // 1000 ms

    // From the login dialog (Tuserforget::kFromLogin) or the profile (kFromProfile); modal.
    void openRecovery(int from);
    void openPhoneChange(const QString& mobile);
    Tuserforget* recovery(bool create = true);
    Tuserchange* phoneChange(bool create = true);

private:
    PageHost& host_;
    std::array<QList<QPointer<CodeButton>>, 3> buttons_;
    std::unique_ptr<Tuserforget> recovery_;
    std::unique_ptr<Tuserchange> phoneChange_;
};
