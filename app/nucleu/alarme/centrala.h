#pragma once
// The intrusion alarm panel as the backend reports it through the device command "cp_stare",
// and what its screen shows and sends, decided without widgets.
//
//   const StareCentrala s = co_await citesteCentrala(id);          // ApiError or EroareFormat
//   for (const QJsonObject& p : s.subsisteme) centrala::starePartitie(p).text ...
//   co_await trimiteComanda(id, "cp_armare", centrala::parametriArmare(p, "away"));
//
// The status is the reply's `mesaj`, a JSON object holding `subsisteme` (partitions) and `zone`
// (sensors). A reply whose `gata` is not exactly true means the panel did not answer: an
// ApiError of code 0 with "Centrala nu a răspuns la timp.". A `mesaj` that is not an object, a
// list of another type or an element that is not an object is an EroareFormat with "Răspuns
// neașteptat de la centrală.". Every flag of a partition or a zone counts only when it is
// exactly true; a missing name shows "Partiția " / "Zona " and the identifier.
#include "nucleu/echipamente/comanda.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace QCoro { template <typename T> class Task; }

struct StareCentrala {
    QList<QJsonObject> subsisteme; // partitions, in the order received
    QList<QJsonObject> zone;       // zones, in the order received
};

// The status of a "cp_stare" reply. Throws ApiError (the panel did not answer) or
// EroareFormat (a status that does not read).
StareCentrala stareCentralaDin(const QJsonObject& raspuns);
// Sends "cp_stare" to the panel and reads its status. Throws ApiError or EroareFormat.
QCoro::Task<StareCentrala> citesteCentrala(QString echipament);

namespace centrala {

inline const QString textFaraRaspuns = QStringLiteral("Centrala nu a răspuns la timp.");
inline const QString textNeasteptat = QStringLiteral("Răspuns neașteptat de la centrală.");

// The command right: `perm` holds `control` or `proprietar` exactly true.
bool poate(const QJsonObject& echipament);

// A partition's state as shown: its text, colour and icon (a ringing bell, a filled shield or
// an outlined one).
enum class IconPartitie { clopot, scutPlin, scutContur };
struct StarePartitie {
    QString text;
    quint32 culoare;
    IconPartitie icon;
    bool alarma;
};
StarePartitie starePartitie(const QJsonObject& p);
QString numePartitie(const QJsonObject& p);
// The zones of a partition (`sub` and `id` compared in their text forms), and how many of them
// are open (open and not bypassed).
QList<QJsonObject> zoneleLui(const StareCentrala& s, const QJsonObject& p);
int deschise(const QList<QJsonObject>& zone);
// "1 zonă deschisă", "N zone deschise"; "" for none.
QString linieDeschise(int n);

// A zone as shown: its faults in order, its second line, its icon and colour, its name.
enum class IconZona { blocat, eroare, bine };
struct AspectZona {
    IconZona icon;
    quint32 culoare; // 0 for the muted colour of the theme
};
QStringList defecte(const QJsonObject& z);
QString linieZona(const QJsonObject& z);
AspectZona aspectZona(const QJsonObject& z);
QString numeZona(const QJsonObject& z);
bool ocolita(const QJsonObject& z);

// The commands' own keys and their confirmations (none: it never asks).
ParametriComanda parametriArmare(const QJsonObject& p, const QString& mod); // "away", "stay", "disarm"
ParametriComanda parametriStergeAlarma(const QJsonObject& p);
ParametriComanda parametriOcolire(const QJsonObject& z, bool on);
// "Total" asks only with open zones: "Sunt N zone deschise. Armezi totuși?".
std::optional<QString> confirmareTotal(int deschise);
// "Ocolește" always asks.
QString confirmareOcolire(const QJsonObject& z);

} // namespace centrala
