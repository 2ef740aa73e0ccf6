#pragma once
// The profile form's rules without widgets: which schema the form shows, the first required
// field left blank, and the request "profil_salveaza" (`tip`, then `date`: one text per key of
// the schema, in the schema's order, without the white space around it; keys of no schema in
// use are never sent). The reply is the backend's; its failures are its ApiError.
#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace profil_form {

// The schema shown: that of the loaded type whose `id` is `ales`; the profile's own when the
// types are not loaded or none has that id.
Campuri schemaActiva(const std::optional<QList<TipEntitate>>& tipuri, const QString& ales, const Profil& profil);
// "Completează: " + the label + "." for the first required field of `schema` whose text,
// trimmed, is empty (or that has none); nothing when every required field is filled.
std::optional<QString> campLipsa(const Campuri& schema, const QMap<QString, QString>& texte);
// The parameters of "profil_salveaza".
Api::CheiOrdonate parametri(const QString& tip, const Campuri& schema, const QMap<QString, QString>& texte);
// Sends "profil_salveaza"; the reply.
QCoro::Task<QJsonObject> salveaza(QString tip, Campuri schema, QMap<QString, QString> texte);

QString titlu();         // "Datele mele"
QString etichetaTip();   // "Tip entitate"
QString optional();      // " (opțional)"
QString salvat();        // "Datele au fost salvate"
QString nesalvat();      // a failure that is not the backend's answer

} // namespace profil_form
