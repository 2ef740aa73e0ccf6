#include "ecrane/camera/ecran_complet.h"

#include "ecrane/camera/playback_screen.h"

#include <QPalette>
#include <QVBoxLayout>

EcranComplet::EcranComplet(PlaybackScreenState_& stare, QWidget* zonaVideo, QWidget* parinte)
    : QWidget(parinte), stare_(stare), zonaVideo_(zonaVideo)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(zonaVideo_);
}
