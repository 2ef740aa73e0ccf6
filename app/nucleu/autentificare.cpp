/*
 * Signs in by account or access code and recovers a password, with one backend action per
 * coroutine. A body builder makes the JSON, Api::post sends it, and the calls that open a session
 * turn the reply into a SesiuneNoua. No state is kept between calls, and an ApiError passes
 * straight to the caller.
 */
#include "nucleu/autentificare.h"
#include "nucleu/api.h"
#include "nucleu/modele.h"

SesiuneNoua SesiuneNoua::dinRaspuns(const QJsonObject& raspuns)
{
    // The profile is passed on unchecked; without that key it is an undefined value.
    return {json::text(raspuns.value(QLatin1String("token"))), raspuns.value(QLatin1String("profil"))};
}

namespace Autentificare {

QJsonObject corpCont(const QString& ident, const QString& parola)
{
    return {{QStringLiteral("ident"), ident}, {QStringLiteral("parola"), parola}};
}

QJsonObject corpCod(const QString& cod) { return {{QStringLiteral("cod"), cod}}; }

QJsonObject corpCereCod(const QString& ident, const QString& canal)
{
    return {{QStringLiteral("ident"), ident}, {QStringLiteral("canal"), canal}};
}

QJsonObject corpConfirma(const QString& ident, const QString& cod, const QString& parolaNoua)
{
    return {{QStringLiteral("ident"), ident}, {QStringLiteral("cod"), cod}, {QStringLiteral("parola_noua"), parolaNoua}};
}

// Each request is started in a statement of its own: GCC 12 may destroy temporaries of a
// co_await expression twice.
QCoro::Task<SesiuneNoua> cuCont(QString ident, QString parola)
{
    auto cerere = Api::post(QStringLiteral("login"), corpCont(ident, parola));
    co_return SesiuneNoua::dinRaspuns(co_await cerere);
}

QCoro::Task<SesiuneNoua> cuCod(QString cod)
{
    auto cerere = Api::post(QStringLiteral("login_cod"), corpCod(cod));
    co_return SesiuneNoua::dinRaspuns(co_await cerere);
}

QCoro::Task<> cereCodRecuperare(QString ident, QString canal)
{
    auto cerere = Api::post(QStringLiteral("rec_cere"), corpCereCod(ident, canal));
    // The reply is dropped: Api::post throws unless the status is 200 and "ok" is true, so
    // returning at all means success.
    co_await cerere;
}

QCoro::Task<SesiuneNoua> confirmaRecuperare(QString ident, QString cod, QString parolaNoua)
{
    auto cerere = Api::post(QStringLiteral("rec_confirma"), corpConfirma(ident, cod, parolaNoua));
    co_return SesiuneNoua::dinRaspuns(co_await cerere);
}

} // namespace Autentificare
