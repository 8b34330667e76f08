#pragma once

#include <QApplication>
#include <QString>

// Answers the next modal window: from a zero-delay timer, finds the active modal widget and clicks its
// button whose text (or object name) is `button`. Returns at once; the answer comes once the modal
// loop runs. `seen` (when given) receives the modal window's visible text.
void answerModal(const QString& button, QString* seen = nullptr);

// A closed modal window: nothing modal left.
inline bool noModal() { return QApplication::activeModalWidget() == nullptr; }
