#pragma once

#include "core/MessageBoxPort.h"

#include <QPointer>
#include <QWidget>

class QEventLoop;
class QLabel;
class QToolButton;
struct AppContext;
struct AppState;
class MessageBoxHost;
class RectButton;
class SvgPicture;

// The one message box of the main window and its pages: a text and one to three buttons. What the
// buttons do is decided by AppState's MessageBoxMode at the moment of the click, so the same box is a
// notice, a confirmation that runs its action after closing, or a chooser between viewing and saving
// a picture.
//
// It is modal while shown, and each showing waits in an event loop of its own: a confirmation closes
// the box before its follow-up runs, and a follow-up that shows the next message shows it in this same
// box while the click that led to it is still being handled.
class TMessage_Boxs : public QWidget, public MessageBoxPort {
    Q_OBJECT
public:
    TMessage_Boxs(AppContext& ctx, MessageBoxHost& host, QWidget* parent = nullptr);
    ~TMessage_Boxs() override;

    static constexpr int kWidth = 274;
    static constexpr int kHeight = 186;
    static constexpr int kPauseMs = 100;   // after closing, before a confirmed action starts

    // showmessages: sets the box up for `mode`, puts `text` in, dims the main window, shows the box
    // modally and returns once it is closed.
    void showMessage(BoxMode mode, const QString& text) override;

    // Message_Box_btn and change_pwd_cancel_btn confirm; Message_Box_closebtn dismisses.
    void Message_Box_btnClick(QObject* sender);
    void Message_reportbtnClick();   // the second button
    void jifen_panhanbtnClick();     // the ranking rules link

    QWidget* ScaledLayout1 = nullptr;
    SvgPicture* Message_Box_title = nullptr;
    QToolButton* Message_Box_closebtn = nullptr;
    QLabel* Message_label = nullptr;
    RectButton* Message_Box_btn = nullptr;
    RectButton* Message_reportbtn = nullptr;
    RectButton* change_pwd_cancel_btn = nullptr;
    QToolButton* jifen_panhanbtn = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void setUp(BoxMode mode, const QString& text);
    void reset();
    void confirm(BoxMode mode);
    void dismiss(BoxMode mode);
    bool pauseAfterClosing();
    void placeOverMainWindow();

    AppContext& ctx_;
    AppState& st_;
    MessageBoxHost& host_;
    QPointer<QEventLoop> loop_;   // the showing that is waiting for this box to close
};
