#pragma once
// Test helpers of the pan-tilt-zoom overlay's tests: an overlay laid on a page as the wall's
// tile lays it, and the desktop messages that the page shows.
#include "desktop/perete/ptz_pc.h"
#include "desktop/tema_pc.h"

#include <QLabel>

#include <utility>

// An overlay for `cam` near the lower right corner of `pagina`, shown.
inline PtzPC* panouPtz(QWidget* pagina, CameraPtr cam)
{
    auto* p = new PtzPC(std::move(cam), pagina);
    p->adjustSize();
    p->move(pagina->width() - p->width() - 16, pagina->height() - p->height() - 16);
    p->show();
    return p;
}

// The desktop messages of `pagina` so far: the one on screen, then one entry per message that
// waits ("(în așteptare)"); each as (text, error style).
inline QList<std::pair<QString, bool>> mesajePC(QWidget* pagina)
{
    QList<std::pair<QString, bool>> r;
    GazdaMesajePC* g = GazdaMesajePC::pentru(pagina);
    if (!g)
        return r;
    if (g->curent())
        r.append({g->curent()->findChild<QLabel*>()->text(), g->curent()->property("eroare").toBool()});
    for (int i = 0; i < g->inAsteptare(); ++i)
        r.append({QStringLiteral("(în așteptare)"), false});
    return r;
}

// Closes the message on screen and every one that waits.
inline void golesteMesajelePC(QWidget* pagina)
{
    if (GazdaMesajePC* g = GazdaMesajePC::pentru(pagina))
        while (g->curent())
            g->inchideCurent();
}
