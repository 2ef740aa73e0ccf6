#pragma once
// A camera's recording schedule on its recorder: for each weekday a set of time blocks, each
// recording continuously ("CMR") or on events only ("AllEvent"). It is read with the device
// command "rec_program" {`canal`}, whose `mesaj` is the JSON text of an object with the list
// `blocuri`, and written whole with "rec_program_salveaza" {`canal`, `blocuri`}; copied to
// other cameras, the same blocks travel inside `cfg` ({`blocuri`}).
//
//   Blocuri b = co_await program_inregistrare::citeste(cam->echipament(), cam->canal());
//   b = program_inregistrare::cuZiua(b, 3, QString());       // Wednesday records nothing
//   salvare.modificat(b);                                    // written 3 s after the last change
//
// A block is a map {`zi` 1 (Monday) … 7, `de`, `la` ("HH:MM", "24:00" the day's end), `mod`};
// blocks read keep every key the recorder sent and are written back with them; blocks made
// here have exactly those four keys. Times are read by their fixed positions ("HH" then "MM"
// after the colon) with range checks, so a short or malformed time is never read past its
// text: such a block is not drawn, and goes back to the recorder unchanged.
//
// The saving (`SalvareProgram`) writes one schedule at a time: a write can take long, and two
// writes in flight could reach the recorder in either order, leaving the older schedule there
// while the page says "salvat". A change during a write makes the schedule dirty, and the next
// write starts when the running one has answered. Each write is a work of the application
// (nucleu/lucru_fundal.h), so the save a page still owes when it closes goes out at once, after
// the write still running, and holds nothing of the page. UI thread only.
#include "nucleu/ceas.h"
#include "nucleu/echipamente/salvare_comanda.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTime>

#include <memory>
#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace program_inregistrare {

using Blocuri = QList<QJsonObject>;

inline const QString modContinuu = QStringLiteral("CMR");
inline const QString modEvenimente = QStringLiteral("AllEvent");

// The minutes since midnight of "HH:MM" (0 … 1440, "24:00" the only time past 23:59); nothing
// for a text shorter than five characters, without digits at the fixed places or the colon
// between them, or out of range.
std::optional<int> minute(const QString& ora);

// Where a block stands on a day's bar `latime` wide: x = start / 1440 × width, its width
// (end − start) / 1440 × width clamped between 1 and the width. Nothing when a time does not read.
struct Segment {
    double x = 0;
    double latime = 0;
    bool operator==(const Segment&) const = default;
};
std::optional<Segment> segment(const QJsonObject& bloc, double latime);

// The blocks of day `zi`, in list order.
Blocuri aleZilei(const Blocuri& blocuri, int zi);
// The day's full name, Monday first ("Luni" … "Duminică"); empty outside 1 … 7.
QString numeZi(int zi);
// "HH:MM", zero-padded, 24-hour.
QString textOra(QTime t);

// Seven blocks, days 1 to 7, "00:00"–"24:00" in `mod`.
Blocuri toataSaptamana(const QString& mod);
// Continuous by day, events by night: for each day 1 to 7, "00:00"–S "AllEvent" (left out
// when S is "00:00"), S–E "CMR", E–"24:00" "AllEvent". Nothing when E is not after S.
std::optional<Blocuri> ziuaNoaptea(QTime ziuaDe, QTime ziuaPana);
// `blocuri` without day `zi`, then, unless `mod` is empty, one block of that day
// "00:00"–"24:00" in `mod` at the end.
Blocuri cuZiua(Blocuri blocuri, int zi, const QString& mod);

QJsonArray lista(const Blocuri& blocuri);
// The configuration that the copy to other cameras sends: {`blocuri`}.
QJsonObject deCopiat(const Blocuri& blocuri);

// The schedule of channel `canal` of device `echipament`. Throws ApiError: the device's or the
// transport's, or (code 0) `textIlizibil` when `mesaj` is not an object with a list of objects
// under `blocuri`.
QCoro::Task<Blocuri> citeste(QString echipament, int canal);
// Writes the whole schedule; answers the reply. Throws ApiError.
QCoro::Task<QJsonObject> scrie(QString echipament, int canal, Blocuri blocuri);

// How one write went: confirmed unless the reply's `gata` is false or the write failed; the
// message is then the reply's `mesaj` (else `textNeconfirmat`) or the error's text.
using RezultatScriere = RezultatSalvare;
RezultatScriere rezultat(const QJsonObject& raspuns);

inline const QString textIlizibil = QStringLiteral("Înregistratorul a trimis un program pe care nu îl putem citi.");
inline const QString textNeconfirmat = QStringLiteral("Înregistratorul n-a confirmat.");
inline const QString textOreGresite = QStringLiteral("Ora de sfârșit a zilei trebuie să fie după ora de început.");
inline const QString textNesalvat = QStringLiteral("nesalvat");
inline const QString textSeSalveaza = QStringLiteral("se salvează…");
inline const QString textSalvat = QStringLiteral("salvat");

} // namespace program_inregistrare

// The saving of one schedule (nucleu/echipamente/salvare_comanda.h): each change sets
// "nesalvat" and restarts a 3 s timer on `ceas`; when it fires, the schedule is written
// ("se salvează…", then "salvat" or "nesalvat" with the error told through `eroare`), one write
// at a time. Destroyed with a save still owed, it sends it at once and tells nothing.
class SalvareProgram : public SalvareComanda {
    Q_OBJECT
public:
    SalvareProgram(QString echipament, int canal, Ceas& ceas = Ceas::sistem(), QObject* parinte = nullptr);

    // A change: the schedule now shown.
    void modificat(program_inregistrare::Blocuri blocuri);
};
