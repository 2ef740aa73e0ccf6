#pragma once
// The backend's sign-in protocol: signing in with an account or an access code, and the two
// steps of recovering a password. Each call sends its action through `Api::post` and throws
// what it throws (`ApiError`); the three that open a session give its typed reply, which
// `AppState::seteazaSesiune` takes.
//
// Passwords and codes go exactly as given: the screens decide what to trim. Nothing here keeps
// or logs them.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <QCoro/QCoroTask>

// What a successful sign-in hands to the session.
struct SesiuneNoua {
    QString token;
    // The signed-in account, read by the session (a wrong shape is reported there, and the
    // session load brings the profile again).
    QJsonValue profil;

    // The reply of "login", "login_cod" or "rec_confirma"; a missing token reads as "".
    static SesiuneNoua dinRaspuns(const QJsonObject& raspuns);
};

namespace Autentificare {

// "login": an e-mail address or a telephone number, and the password.
QCoro::Task<SesiuneNoua> cuCont(QString ident, QString parola);
// "login_cod": an access code already normalised by the screen.
QCoro::Task<SesiuneNoua> cuCod(QString cod);
// "rec_cere": sends a recovery code to the account by `canal` ("email", "sms", "whatsapp").
QCoro::Task<> cereCodRecuperare(QString ident, QString canal);
// "rec_confirma": the six-digit code and the new password; signs in on success.
QCoro::Task<SesiuneNoua> confirmaRecuperare(QString ident, QString cod, QString parolaNoua);

// The request bodies, for the calls above and their tests.
QJsonObject corpCont(const QString& ident, const QString& parola);
QJsonObject corpCod(const QString& cod);
QJsonObject corpCereCod(const QString& ident, const QString& canal);
QJsonObject corpConfirma(const QString& ident, const QString& cod, const QString& parolaNoua);

} // namespace Autentificare
