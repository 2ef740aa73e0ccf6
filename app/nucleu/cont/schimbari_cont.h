#pragma once
// The account's password and contact changes as the backend speaks them:
//   "parola_schimba" {`parola_veche`, `parola_noua`}: the backend checks the current password
//     and the new one's rules and answers with its text when it refuses;
//   "contact_cere" {`camp`, `valoare`, `canal`}: a six-digit code is sent to the new phone
//     number or address over `canal` ("sms" or "whatsapp");
//   "contact_confirma" {`camp`, `valoare`, `cod`}: the code typed; the reply carries the
//     account's new `profil`, handed whole to the session.
// `camp` is "telefon" or "email". Passwords and codes go exactly as given, are not kept and
// never reach a log or a report. Every call throws ApiError when the backend refuses.
#include <QJsonObject>
#include <QString>

namespace QCoro { template <typename T> class Task; }

namespace schimbari_cont {

inline constexpr char16_t campTelefon[] = u"telefon";
inline constexpr char16_t campEmail[] = u"email";

QCoro::Task<void> schimbaParola(QString veche, QString noua);
QCoro::Task<void> cereCodContact(QString camp, QString valoare, QString canal);
// The whole reply (its `profil` is the account's new profile).
QCoro::Task<QJsonObject> confirmaContact(QString camp, QString valoare, QString cod);

} // namespace schimbari_cont
