/*
 * Forwards a screen's request for a picture to the platform's picker, held in one global pointer
 * that is set from outside and not deleted here. Without a picker both sources count as
 * unavailable and a request ends at once as failed.
 */
#include "ui/alege_poza.h"

#include <QCoroFuture>

namespace ui {

namespace {
platforma::AlegerePoza* g_alegere = nullptr;
}

void seteazaAlegerePoza(platforma::AlegerePoza* serviciu) { g_alegere = serviciu; }
platforma::AlegerePoza* alegerePoza() { return g_alegere; }

bool cameraDisponibila() { return g_alegere && g_alegere->sursaDisponibila(SursaPoza::Camera); }
bool galerieDisponibila() { return g_alegere && g_alegere->sursaDisponibila(SursaPoza::Galerie); }

QCoro::Task<PozaAleasa> alegePoza(QWidget* parinte, SursaPoza sursa, int calitate, int latimeMaxima, bool cameraFata)
{
    PozaAleasa esec;
    esec.stare = PozaAleasa::Stare::Esuat;
    if (!g_alegere) {
        esec.eroare = QStringLiteral("nu există serviciul de alegere a pozelor");
        co_return esec;
    }
    QFuture<PozaAleasa> f = g_alegere->alege(parinte, {sursa, calitate, latimeMaxima, cameraFata});
    // Waiting on the void view reads no result, so a future that ended without one can still be
    // told apart by its count below.
    co_await qCoro(QFuture<void>(f)).waitForFinished();
    // The platform always answers; a future cancelled from outside counts as nothing chosen.
    if (f.resultCount() == 0)
        co_return PozaAleasa {};
    co_return f.result();
}

} // namespace ui
