/*
 * Watches the host widget through an event filter and has the subclass place its floating widget
 * again on each resize.
 */
#include "ui/gazda_flotanta.h"

#include <QEvent>

namespace ui {

GazdaFlotanta::GazdaFlotanta(QWidget* gazda) : QObject(gazda), gazda_(gazda)
{
    gazda->installEventFilter(this);
}

bool GazdaFlotanta::eventFilter(QObject* o, QEvent* ev)
{
    if (o == gazda_ && ev->type() == QEvent::Resize)
        aseaza();
    return QObject::eventFilter(o, ev);
}

} // namespace ui

#include "moc_gazda_flotanta.cpp"
