/*
 * Fetches the message box and shows the text inside guarded, reading MessageBoxMode only at that
 * moment.
 */
#include "service/ShowMessages.h"

#include "app/AppState.h"
#include "app/Guard.h"
#include "app/Windows.h"
#include "mainwindow/MessageBoxPort.h"

void showmessages(AppState& state, Windows& windows, const QString& text)
{
    guarded("showmessages", [&] {
        if (MessageBoxPort* box = windows.messageBox(true))
            box->showMessage(state.MessageBoxMode, text);
    });
}
