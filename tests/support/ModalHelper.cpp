/*
 * Polls on timers for the active modal widget, so the caller can go on to open it, then reads its
 * labels and answers it.
 */
#include "ModalHelper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {
void tryAnswer(const QString& button, QString* seen, int attempts)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        // 200 retries 10 ms apart wait about two seconds; after that `seen` stays untouched.
        if (attempts > 0)
            QTimer::singleShot(10, [=] { tryAnswer(button, seen, attempts - 1); });
        return;
    }
    if (seen) {
        QStringList texts;
        for (auto* l : modal->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                texts << l->text();
        *seen = texts.join(u'\n');
    }
    for (auto* b : modal->findChildren<QAbstractButton*>()) {
        if (b->text().remove(u'&') == button || b->objectName() == button) {
            b->click();
            return;
        }
    }
    // Without a matching button, a close request stands in for the click.
    modal->close();
}
}

void answerModal(const QString& button, QString* seen)
{
    QTimer::singleShot(0, [=] { tryAnswer(button, seen, 200); });
}
