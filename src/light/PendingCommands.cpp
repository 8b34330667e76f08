/*
 * Splits the pending text, or returns it whole when splitting yields nothing.
 */
#include "light/PendingCommands.h"

#include "service/ReplyReader.h"

QStringList pendingCommandPieces(const QString& pending)
{
    const QStringList pieces = splitText(pending, QStringLiteral("/"));
    return pieces.isEmpty() ? QStringList{pending} : pieces;
}
