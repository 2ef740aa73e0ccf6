#include "nucleu/camera/detinator_sesiune.h"

#include "nucleu/modele.h"

#include <QCoroTask>

using namespace inregistrari;

// Inside the coroutine: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies), and the
// task is started in a statement of its own before it is awaited (GCC 12 destroys twice the
// temporaries of a co_await expression).

namespace {

// What the drop of a stale session needs, taken now: the camera record may go meanwhile.
CameraPtr copiePentruDrop(const Camera& camera)
{
    return Camera::fromJson(QJsonObject {
        {QStringLiteral("id"), camera.id()}, {QStringLiteral("pb"), camera.pb()}, {QStringLiteral("tok"), camera.tok()}});
}

} // namespace

bool DetinatorSesiune::refuz(const EsecMedia& esec)
{
    return esec.fel == EsecMedia::Fel::Refuzat || esec.fel == EsecMedia::Fel::Status;
}

QCoro::Task<std::optional<DetinatorSesiune::Rezultat>> DetinatorSesiune::creeaza(const Camera& camera,
                                                                                  CerereSesiune cerere,
                                                                                  std::function<bool()> actuala,
                                                                                  QNetworkAccessManager* client)
{
    cerere.old = nume_.value_or(QString());
    const CameraPtr copie = copiePentruDrop(camera);
    auto t = ClientMedia::create(camera, std::move(cerere), client);
    Rezultat r = co_await t;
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

void DetinatorSesiune::renunta(const Camera& camera, std::shared_ptr<QNetworkAccessManager> client)
{
    if (!nume_)
        return;
    const QString n = *nume_;
    nume_.reset();
    ClientMedia::drop(camera, n, std::move(client));
}
