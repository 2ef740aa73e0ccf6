#include "nucleu/camera/detinator_sesiune.h"

#include "nucleu/modele.h"

#include <QCoroTask>

using namespace inregistrari;

bool DetinatorSesiune::refuz(const EsecMedia& esec)
{
    return esec.fel == EsecMedia::Fel::Refuzat || esec.fel == EsecMedia::Fel::Status;
}

QCoro::Task<std::optional<DetinatorSesiune::Rezultat>> DetinatorSesiune::creeaza(const Camera& camera,
                                                                                  CerereSesiune cerere,
                                                                                  std::function<bool()> actuala)
{
    cerere.old = nume_.value_or(QString());
    // What the drop of a stale session needs, taken now: the camera record may go meanwhile.
    const CameraPtr copie = Camera::fromJson(QJsonObject {
        {QStringLiteral("id"), camera.id()}, {QStringLiteral("pb"), camera.pb()}, {QStringLiteral("tok"), camera.tok()}});
    Rezultat r = co_await ClientMedia::create(camera, std::move(cerere));
    if (!actuala()) {
        if (r.ok())
            ClientMedia::drop(*copie, r.valoare->nume);
        co_return std::nullopt;
    }
    if (r.ok())
        nume_ = r.valoare->nume;
    else if (refuz(r.esec))
        nume_.reset();
    co_return r;
}

void DetinatorSesiune::renunta(const Camera& camera)
{
    if (!nume_)
        return;
    const QString n = *nume_;
    nume_.reset();
    ClientMedia::drop(camera, n);
}
