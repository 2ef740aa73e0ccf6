#include "ui/ecran_intreg.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

FereastraCompleta g_fereastra;

struct Detinere {
    QPointer<QWidget> pagina;
    QPointer<QWidget> fereastra;
    QList<QPointer<QWidget>> straturi; // the dialog layers set to fill
    bool eraCompleta = false;
};
Detinere g_detinere;
QMetaObject::Connection g_laDistrugere;

bool fereastraCompleta(QWidget* f)
{
    if (g_fereastra.este)
        return g_fereastra.este();
    return f && f->isFullScreen();
}

void seteazaFereastra(QWidget* f, bool da)
{
    if (g_fereastra.seteaza) {
        g_fereastra.seteaza(da);
        return;
    }
    if (!f)
        return;
    if (da)
        f->setWindowState(f->windowState() | Qt::WindowFullScreen);
    else
        f->setWindowState(f->windowState() & ~Qt::WindowFullScreen);
}

// A dialog layer lays its content out again on a layout request.
void relayout(QWidget* strat)
{
    QEvent e(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(strat, &e);
}

// Ends the holding: the dialogs take their size again; the window's state is the caller's.
Detinere predaStraturile()
{
    Detinere d = std::move(g_detinere);
    g_detinere = {};
    QObject::disconnect(g_laDistrugere);
    for (const QPointer<QWidget>& s : d.straturi)
        if (s) {
            s->setProperty(proprietatePlin, false);
            relayout(s);
        }
    return d;
}

void elibereaza()
{
    const Detinere d = predaStraturile();
    if (!d.eraCompleta && d.fereastra)
        seteazaFereastra(d.fereastra, false);
}

} // namespace

void seteazaFereastraCompleta(FereastraCompleta f) { g_fereastra = std::move(f); }

bool ocupaEcranul(const QWidget* pagina) { return pagina && g_detinere.pagina == pagina; }

void ocupaEcranul(QWidget* pagina, bool da)
{
    if (!pagina)
        return;
    if (!da) {
        if (g_detinere.pagina == pagina)
            elibereaza();
        return;
    }
    if (g_detinere.pagina == pagina)
        return;
    QWidget* fereastra = pagina->window();
    Detinere d;
    d.pagina = pagina;
    d.fereastra = fereastra;
    // Another page held it: the window's state from before that page stays the one to restore.
    d.eraCompleta = g_detinere.pagina ? predaStraturile().eraCompleta : fereastraCompleta(fereastra);
    for (QWidget* w = pagina->parentWidget(); w; w = w->parentWidget())
        if (w->property("ui_stratDialog").toBool()) {
            w->setProperty(proprietatePlin, true);
            relayout(w);
            d.straturi.append(w);
        }
    g_detinere = std::move(d);
    g_laDistrugere = QObject::connect(pagina, &QObject::destroyed, [] { elibereaza(); });
    if (!g_detinere.eraCompleta)
        seteazaFereastra(fereastra, true);
}

} // namespace ui
