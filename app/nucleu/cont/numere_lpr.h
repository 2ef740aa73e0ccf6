#pragma once
// The number-plate lists of the cameras that read plates, as the backend speaks them, without
// widgets: one action, "numere", which reads the lists (no keys), adds a plate ({`actiune`
// "adauga", `numar`, `lista` "alba" or "neagra", `eticheta`}) or deletes one ({`actiune`
// "sterge", `id`}), and always answers the whole current list (`numere`) and an optional `info`
// text. It throws ApiError as Api::post does. Entries that are not objects are skipped; any
// `lista` but "neagra" is the white list. The plate is sent as typed (trimmed, its case kept).
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }

struct NumarLpr {
    QJsonValue id; // sent back as it came
    QString numar, lista, eticheta;
    bool neagra() const { return lista == QLatin1String("neagra"); }
};

struct RaspunsNumere {
    QList<NumarLpr> numere;
    QString info;
    static RaspunsNumere din(const QJsonObject& raspuns);
};

QCoro::Task<RaspunsNumere> cereNumere(QJsonObject cerere);

namespace numere_lpr {
// The addition of the typed plate to `lista`; nothing when the plate is blank.
std::optional<QJsonObject> adaugare(const QString& numar, const QString& lista, const QString& eticheta);
QJsonObject stergere(const QJsonValue& id);
// "Lista neagră" or "Lista albă", then " · " and the label when it has one.
QString linie(const NumarLpr& n);
} // namespace numere_lpr
