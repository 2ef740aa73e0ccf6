#pragma once
// The door of an access terminal as "acs_stare" reports it (its `mesaj` is the JSON text of a
// map: `usa`, `usa_cod`, `yala`, `contact`, `cititor`, `sabotaj`) and the rows its card shows.
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace acces {

// One row of the door card: what it names, its muted label, its value and whether it is drawn
// as an alert.
struct RandUsa {
    enum class Fel { mod, yala, contact, cititor, sabotaj };
    Fel fel;
    QString eticheta;
    QString valoare;
    bool alerta = false;
};

// The rows of a door state: "Mod" (alert when `usa_cod` is 2), "Yala", "Contact ușă",
// "Cititor" ("online" only when `cititor` is true, else "offline" as an alert) and, only when
// `sabotaj` is true, "Sabotaj" "carcasă deschisă" as an alert. A text missing from the state
// reads "—".
QList<RandUsa> randuriUsa(const QJsonObject& stare);

// The door state of a reply, or nothing when its `mesaj` is not the JSON text of a map.
std::optional<QJsonObject> stareUsaDin(const QJsonObject& raspuns);
// Reads the door state of the device; nothing for an answer that is not a door state; throws
// ApiError.
QCoro::Task<std::optional<QJsonObject>> citesteStareUsa(QString echipament);

inline const QString textUsaIndisponibila = QStringLiteral("Starea ușii nu e disponibilă.");
inline const QString textCitescUsa = QStringLiteral("Citesc starea ușii…");

} // namespace acces
