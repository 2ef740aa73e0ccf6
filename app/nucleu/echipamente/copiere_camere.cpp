/*
 * Picks the cameras that can take a copied setting and sends it to them one at a time. The loop
 * turns each reply or ApiError into one result, appends it to a list shared with the caller, and
 * only then raises the progress count, so a listener told of count 2 already finds two results. An
 * ApiError from one camera does not stop the ones after it.
 */
#include "nucleu/echipamente/copiere_camere.h"

#include "nucleu/echipamente/comanda.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"

#include <QPointer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <optional>

namespace copiere {

bool poatePrimi(const Camera& c, const QString& actiune)
{
    // One test for every setting would offer a recording schedule to cameras that cannot
    // record on command, and each of them would refuse it.
    if (actiune == QLatin1String("rec_program_salveaza"))
        return c.can(QStringLiteral("rec_comanda"));
    return c.can(QStringLiteral("privat_comanda")) || c.can(QStringLiteral("rec_comanda"));
}

QList<CameraPtr> tinte(const QList<CameraPtr>& camere, const QString& sursa, const QString& actiune)
{
    // The null test comes first because the tests after it read through the pointer.
    QList<CameraPtr> r;
    for (const CameraPtr& c : camere)
        if (c && !c->echipament().isEmpty() && c->id() != sursa && poatePrimi(*c, actiune))
            r.append(c);
    return r;
}

RezultatCopiere rezultat(const QString& camera, const QJsonObject& raspuns)
{
    // Only the JSON false makes a failure here: a reply without `gata` compares as undefined and
    // counts as a success.
    return {camera, raspuns.value(QLatin1String("gata")) != QJsonValue(false), json::text(raspuns.value(QLatin1String("mesaj")))};
}

RezultatCopiere esec(const QString& camera, const QString& eroare) { return {camera, false, eroare}; }

QString titluRezumat(const QList<RezultatCopiere>& rezultate)
{
    const auto reusite = std::count_if(rezultate.begin(), rezultate.end(), [](const RezultatCopiere& r) { return r.reusit; });
    // Failures still count in the second number: three results with one failure give "Copiat pe 2
    // din 3 camere".
    return QStringLiteral("Copiat pe %1 din %2 camere").arg(reusite).arg(rezultate.size());
}

QString textProgres(int facute, int total) { return QStringLiteral("Se aplică… %1 / %2").arg(facute).arg(total); }

} // namespace copiere

CopiereSetare::CopiereSetare(QList<CameraPtr> camere, QString actiune, QJsonObject cfg)
    // A copy half done is finished before the program ends.
    : LucruFundal(Ceas::sistem(), true)
    , camere_(std::move(camere))
    , actiune_(std::move(actiune))
    , cfg_(std::move(cfg))
    , rezultate_(std::make_shared<QList<RezultatCopiere>>())
{
}

QCoro::Task<void> CopiereSetare::corp()
{
    // Becomes null when the object is destroyed, which the loop tests before it touches a member
    // again.
    QPointer<CopiereSetare> eu(this);
    // Copied out: the object may go (the application's teardown) while a command runs.
    const QList<CameraPtr> camere = camere_;
    const QString actiune = actiune_;
    const QJsonObject cfg = cfg_;
    // Sharing the list, not copying it, lets results land where the caller reads them and keeps it
    // alive without this object.
    const auto rezultate = rezultate_;
    for (const CameraPtr& c : camere) {
        const QString nume = c->nume();
        const ParametriComanda parametri {{QString::fromLatin1("canal"), c->canal()}, {QString::fromLatin1("cfg"), cfg}};
        // Both paths below fill it before it is dereferenced; an exception other than ApiError
        // leaves the loop instead.
        std::optional<RezultatCopiere> r;
        try {
            auto cerere = trimiteComanda(c->echipament(), actiune, parametri);
            const QJsonObject raspuns = co_await cerere;
            r = copiere::rezultat(nume, raspuns);
        } catch (const ApiError& e) {
            r = copiere::esec(nume, e.mesaj);
        }
        rezultate->append(*r);
        // The answer just received is already recorded, but the remaining cameras get no command,
        // and `progres_` must not be reached, being a member of the destroyed object.
        if (!eu)
            co_return;
        progres_.seteaza(int(rezultate->size()));
    }
}

#include "moc_copiere_camere.cpp"
