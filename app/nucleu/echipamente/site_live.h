#pragma once
// The customer's cameras on their own web site, as the backend speaks it. Every action
// ("site_live", "site_live_nou", "site_live_mod", "site_live_sterge") answers with the whole
// state: "script" (one embed script for the whole site), "linkuri" (the publications: "id",
// "nume", "oprit", "merge", "pub_ostrel", "sunet", "sunet_permis", "url", "iframe") and
// "camere" (what may be published: "camera", "nume", "echip"). The state is kept as received.
//
// Addresses and codes from the backend are only copied or shown as plain text; the one address
// handed to the browser (the preview) must be https on the vendor's web host
// (`adresaPrevizualizare`).
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace site_live {

// The host of the vendor's web site (setting `vanzator/site`).
QString gazdaVanzator();

// Reads the state. Throws ApiError.
QCoro::Task<QJsonObject> citeste();
// Publishes a camera: its identifier (as text), the name (trimmed here, sent even when empty)
// and the two switches. Throws ApiError.
QCoro::Task<QJsonObject> publica(QString camera, QString nume, bool pubOstrel, bool sunet);
// Changes one switch of a publication: `cheie` is "oprit", "pub_ostrel" or "sunet". Throws
// ApiError.
QCoro::Task<QJsonObject> modifica(QJsonValue id, QString cheie, bool valoare);
// Deletes a publication. Throws ApiError.
QCoro::Task<QJsonObject> sterge(QJsonValue id);

// The readers of a state.
QList<QJsonObject> linkuri(const QJsonObject& stare);
QList<QJsonObject> camere(const QJsonObject& stare);
QString script(const QJsonObject& stare);
// Whether the customer may publish: true unless "permis" is exactly false (the list of
// publishable cameras and the backend still decide).
bool permis(const QJsonObject& stare);
// A publishable camera in the drop-down: "nume", then " · " and "echip" when not empty.
QString etichetaCamera(const QJsonObject& camera);
// A publication's status line.
enum class Stare { Oprit, Vizibil, Invizibil };
Stare stare(const QJsonObject& link);
QString textStare(Stare s);

// The preview address of `url`: only https on `gazda` (the vendor's web host), without user
// name or password; nothing otherwise.
std::optional<QUrl> adresaPrevizualizare(const QString& url, const QString& gazda);

} // namespace site_live
