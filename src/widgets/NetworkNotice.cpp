/*
 * Creates the notice the first time it is needed and afterwards finds it again by object name
 * among the page's direct children, so no pointer is kept anywhere.
 */
#include "widgets/NetworkNotice.h"

#include "core/Offline.h"
#include "widgets/PageControls.h"

#include <QLabel>

namespace networknotice {

QLabel* of(QWidget* page) { return page ? page->findChild<QLabel*>(QLatin1String(kName), Qt::FindDirectChildrenOnly) : nullptr; }

void follow(QWidget* page, bool answered, bool offline)
{
    if (!page)
        return;
    QLabel* notice = of(page);
    const bool wanted = !answered && offline;
    if (!notice) {
        if (!wanted)
            return;
        notice = makeLabel(page, QLatin1String(kName), kNetworkNeeded, 16, page->rect(), Qt::AlignCenter, QStringLiteral("#5B6B7C"));
        notice->setAutoFillBackground(false);
        notice->setStyleSheet(QStringLiteral("QLabel { color: #5B6B7C; background: #F4F7FB; }"));
    }
    if (wanted) {
        // The page may have been resized or given new children since the notice was made, so it is
        // fitted and raised again each time it is wanted.
        notice->setGeometry(page->rect());
        notice->raise();
    }
    notice->setVisible(wanted);
}

}  // namespace networknotice
