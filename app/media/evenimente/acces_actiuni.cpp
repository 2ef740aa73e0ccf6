/*
 * Keeps an access event with its camera and lets areActiuni set the widget's visibility once,
 * during construction.
 */
#include "media/evenimente/acces_actiuni.h"

AccesActiuni::AccesActiuni(QJsonObject eveniment, QString camera, bool compact, QWidget* parinte)
    : QWidget(parinte), eveniment_(std::move(eveniment)), camera_(std::move(camera)), compact_(compact)
{
    setVisible(areActiuni(eveniment_, camera_));
}

bool AccesActiuni::areActiuni(const QJsonObject&, const QString&) { return false; }

#include "moc_acces_actiuni.cpp"
