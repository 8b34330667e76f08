#pragma once

#include <QString>
#include <QStringList>

// The device commands the service hands over at login, joined by "/", as they go to the box one by
// one: each piece before a "/", then the rest trimmed, so a trailing "/" gives a last, empty command.
// A text that gives no pieces (an empty one) goes as it is.
QStringList pendingCommandPieces(const QString& pending);
