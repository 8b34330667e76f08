/*
 * Passes the text and current mode to the message box, created if needed; exceptions are logged
 * and stop here.
 */
#include "core/ShowMessages.h"

#include "core/AppState.h"
#include "core/Guard.h"
#include "core/MessageBoxPort.h"
#include "core/Windows.h"

void showmessages(AppState& state, Windows& windows, const QString& text)
{
    guarded("showmessages", [&] {
        if (MessageBoxPort* box = windows.messageBox(true))
            box->showMessage(state.MessageBoxMode, text);
    });
}
