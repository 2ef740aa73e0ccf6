#pragma once
// Test helper of the account pages: the desktop transient message on screen over a page (its
// text, whether it is an error), and closing every queued one.
#include "desktop/tema_pc.h"

#include <QLabel>

inline QString mesajAfisat(QWidget* pagina)
{
    GazdaMesajePC* g = pagina ? GazdaMesajePC::pentru(pagina) : nullptr;
    return g && g->curent() ? g->curent()->findChild<QLabel*>()->text() : QString();
}
inline bool mesajEroare(QWidget* pagina)
{
    GazdaMesajePC* g = pagina ? GazdaMesajePC::pentru(pagina) : nullptr;
    return g && g->curent() && g->curent()->property("eroare").toBool();
}
inline void inchideMesajele(QWidget* pagina)
{
    if (GazdaMesajePC* g = pagina ? GazdaMesajePC::pentru(pagina) : nullptr)
        while (g->curent())
            g->inchideCurent();
}
