/*
 * Makes a translucent, top-left aligned picture label that is deleted with its parent; a null name
 * leaves the object name empty.
 */
#include "widgets/MakePicture.h"

#include <QLabel>

QLabel* makePicture(QWidget* parent, const char* name, QRect geometry)
{
    auto* l = new QLabel(parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}
