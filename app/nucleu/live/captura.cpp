/*
 * Fetches a camera snapshot, stores it in the gallery and adds a downloads entry. salveazaPoza
 * hands copied fields to salveaza, which stops at the first failing step and returns its text. The
 * gallery, clock and time limit are file-wide state; the first two are plain pointers that are not
 * owned here, so they must outlive their use.
 */
#include "nucleu/live/captura.h"

#include "nucleu/ceas.h"
#include "nucleu/descarcari.h"
#include "nucleu/modele.h"
#include "nucleu/nume_sigur.h"
#include "nucleu/poza_camera.h"

#include <QCoroFuture>
#include <QCoroTask>

namespace live {

namespace {

platforma::Galerie* galerie_ = nullptr;
Ceas* ceas_ = nullptr;
std::chrono::milliseconds termenPoza_ {20000};

} // namespace

const QString textFaraPoza = QStringLiteral("Camera nu poate da poză acum.");
const QString textPozaEsuata = QStringLiteral("Nu am putut lua poza. Încearcă din nou.");
const QString textGalerieRefuzata = QStringLiteral("Permite aplicației accesul la galerie ca să salveze fișierul.");
const QString textGalerieEsuata = QStringLiteral("Nu am putut salva în galerie.");

void configureazaGalerie(platforma::Galerie* galerie) { galerie_ = galerie; }
platforma::Galerie* galerie() { return galerie_; }

void seteazaCeasCaptura(Ceas* ceas) { ceas_ = ceas; }
Ceas& ceasCaptura() { return ceas_ ? *ceas_ : Ceas::sistem(); }
void seteazaTermenPoza(std::chrono::milliseconds termen)
{
    termenPoza_ = termen.count() > 0 ? termen : std::chrono::milliseconds {20000};
}

QString numeInGalerie(const QDateTime& cand, const QString& idCamera, const QString& extensie)
{
    return cand.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) + u'-' + idInNumeFisier(idCamera) + u'.'
        + extensie;
}

QString textEsecGalerie(const platforma::Galerie::Rezultat& r)
{
    using Stare = platforma::Galerie::Rezultat::Stare;
    switch (r.stare) {
    case Stare::Salvat:
        return {};
    case Stare::AccesRefuzat:
        return textGalerieRefuzata;
    case Stare::Esuat:
        break;
    }
    // Reached from Esuat, and also by a state value outside the listed ones.
    return textGalerieEsuata;
}

namespace {

QCoro::Task<QString> salveaza(QString id, QString nume, QString pb, QString tok)
{
    // Both are needed to build the snapshot address, so no request is made without them.
    if (pb.isEmpty() || tok.isEmpty())
        co_return textFaraPoza;
    auto cerere = cerePoza(adresaPoza(pb, id, tok), minimPoza, termenPoza_);
    const std::optional<QByteArray> poza = co_await cerere;
    if (!poza)
        co_return textPozaEsuata;
    // Read after the snapshot wait, so a gallery set or cleared meanwhile is what counts.
    if (!galerie_ || !galerie_->disponibil())
        co_return textGalerieEsuata;
    // The name carries the time at which the snapshot had arrived, not the time of the call.
    auto salvare = galerie_->salveazaPoza(*poza, albumGalerie, numeInGalerie(ceasCaptura().acum(), id, QStringLiteral("jpg")));
    const platforma::Galerie::Rezultat r = co_await salvare;
    if (!r.salvat())
        co_return textEsecGalerie(r);
    // Added only once the picture is in the gallery, so a failed save leaves no history entry.
    auto intrare = Descarcari::adauga(QStringLiteral("foto"), QStringLiteral("Poză · ") + nume);
    co_await intrare;
    co_return QString();
}

} // namespace

QCoro::Task<QString> salveazaPoza(const Camera& camera)
{
    // Copied at the call: nothing of the caller's camera is read after the first wait.
    return salveaza(camera.id(), camera.nume(), camera.pb(), camera.tok());
}

} // namespace live
