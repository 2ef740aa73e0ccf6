#pragma once
// What the device list shows of its devices, decided without widgets: the filter, the groups
// with their headers and arming buttons, the card's texts (type line, dates, disk states,
// health rows) and which of the card's buttons a device offers. The screen only lays these out.
//
//   const QList<GrupEchipamente> g = grupeazaEchipamente(filtreaza(toate, filtru));
//   for (const GrupEchipamente& grup : g) { if (grup.antet) ...; for (auto& e : grup.echipamente) ... }
//
// Every reader takes the shared record (nucleu/echipamente/echipament.h) and never fails on a
// missing or mistyped key. Rights only decide what is offered: the backend decides the rest.
#include "nucleu/echipamente/echipament.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// One group of the list: the devices sharing a `grup_nume`, in the order of the list.
struct GrupEchipamente {
    QString nume;                  // `grup_nume` in text form; "" for devices without one
    std::optional<QString> antet;  // the header's text; none when the group has no header
    bool armare = false;           // the header carries "Armează tot" / "Dezarmează"
    QList<EchipamentPtr> echipamente;
    // The owned devices (`proprietar`) of the group in order: those the header arms.
    QList<EchipamentPtr> proprii() const;
};

// The devices whose identifier (text form) is in `filtru`, in order; all of them without one.
QList<EchipamentPtr> filtreazaEchipamente(const QList<EchipamentPtr>& toate, const std::optional<QSet<QString>>& filtru);

// The groups in the order their names first appear. A group has a header when the list has
// named groups (more than one group, or one with a name), or when more than one of its
// devices is owned; an unnamed group's header reads "Alte echipamente" beside named groups,
// else "Toate echipamentele". The arming buttons come with a header over an owned device.
QList<GrupEchipamente> grupeazaEchipamente(const QList<EchipamentPtr>& echipamente);

namespace lista_echipamente {

// "tip_nume · N canal" (N exactly 1) or "… canale".
QString linieTip(const Echipament& e);
// "YYYY-MM-DD HH:MM:SS" (a blank or a "T" between them) as "DD.MM.YYYY HH:MM"; "—" when the
// text does not read as a date and time.
QString data(const QString& text);

// A disk state code as shown, and whether its row is an error; an empty code shows nothing.
struct StareDisc {
    QString text;
    bool eroare = false;
};
StareDisc stareDisc(const QString& cod);
// The disk row's value: "capacitate · liber L · state", the state word left empty when none.
QString valoareDisc(const DiscEchipament& d);

// Days kept as "≈ N zile"; normal only for a number of at least 5.
struct Retentie {
    QString text;
    bool eroare = true;
};
std::optional<Retentie> retentie(const QJsonObject& harta);

// The channel section: more than one channel, or one on a device that is not a "CAM".
bool areSectiuneCanale(const Echipament& e);
// "Canale (N)".
QString titluCanale(int n);

// The card's buttons and whether each is offered. "Evenimente" is always there (enabled only
// while a session exists); the alarm panel and the rename need the device online.
struct ButoaneCard {
    bool centrala = false;    // "Centrală: zone și armare"
    bool armare = false;      // "Armat" / "Dezarmat"
    bool setariEvenimente = false;
    bool modPrivat = false;
    bool redenumeste = false;
    bool partajeaza = false;
    bool formateaza = false;  // on each disk row
    bool redenumesteCanal = false;
    bool sanatate = false;    // the health block
};
ButoaneCard butoane(const Echipament& e);

inline const QString textToate = QStringLiteral("Toate echipamentele");
inline const QString textAlte = QStringLiteral("Alte echipamente");
inline const QString textFaraData = QStringLiteral("—");

} // namespace lista_echipamente

namespace lista_echipamente {

// One line of a card's data and health blocks: a label in the muted colour and a value (an
// error value in the error colour), or, for a health problem, a warning line with no label.
struct RandCard {
    QString eticheta;
    QString valoare;
    bool eroare = false;
    bool problema = false;
    bool operator==(const RandCard&) const = default;
};
// "Model", "Serie", "Firmware" when not empty, then "Conectat din" (online) or "Deconectat la"
// with its date.
QList<RandCard> randuriDate(const Echipament& e);
// The health block, when offered: "Ține înregistrarea", "Canale offline", then one line per
// problem.
QList<RandCard> randuriSanatate(const Echipament& e);

} // namespace lista_echipamente
