#pragma once
// The attendance report ("pontaj_raport"): the backend's figures per employee and day for a
// period, read and checked once for their shape, and every text the report's views show of
// them. The client computes nothing of the attendance: it formats what the backend counted.
//
//   auto t = acces::citesteRaport(7, grupId);            // the tab: whole account without a group
//   const QJsonObject r = co_await t;                    // or ApiError
//   for (const QJsonObject& a : acces::angajatiRaport(r)) acces::cifreRaport(a, 7) ...
//
// A reply whose `angajati`, an entry's `zile` or a day's `treceri` is there but is not a list
// of maps is no answer: it fails with `textNeasteptat` and is reported once (context
// "pontaj_raport"). Missing texts read as "", missing numbers as 0.
//
// Pass photos show people: only an https address is handed to the photo loader
// (`adresaPozaTrecere`); any other reads as a photo that cannot be had.
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace acces {

// A duration in whole minutes: "0 min" below 1, "<m> min" below 60, else "<h> h <mm> min".
QString hm(qint64 minute);
// "YYYY-MM-DD" as "Ma 4 mar" (two-letter weekday, day without a leading zero, three-letter
// month); any other text unchanged.
QString _ziRo(const QString& text);

// The periods offered, in days, in order, and their chip labels ("Azi", "7 zile", …).
QList<int> perioade();
QString etichetaPerioada(int zile);

// Reads the report for `zile` days: of the group `grupId` when given (an account with more than
// one group), else of the whole account; of one employee when `angajat` is given. Throws ApiError.
QCoro::Task<QJsonObject> citesteRaport(int zile, std::optional<qint64> grupId, std::optional<qint64> angajat = {});
void verificaRaport(const QJsonObject& raport);

QList<QJsonObject> angajatiRaport(const QJsonObject& raport);
QList<QJsonObject> zileAngajat(const QJsonObject& angajat);
QList<QJsonObject> treceriZi(const QJsonObject& zi);
qint64 idAngajatRaport(const QJsonObject& angajat);

// "Ma 4 mar – Lu 10 mar", then " · <n> încercări ale unor persoane necunoscute" when above 0.
QString liniePerioada(const QJsonObject& raport);
inline const QString textRaportGol = QStringLiteral("Nicio trecere în perioada aleasă");
inline const QString textRaportGolIndiciu = QStringLiteral("Alege altă perioadă din filtrul de sus.");

// A figure: a bold value over a small muted label.
struct Cifra {
    QString valoare;
    QString eticheta;
    bool operator==(const Cifra&) const = default;
};

// An employee card of the tab: the name with " (șters)" for a deleted employee; the four
// figures (of its first day for "Azi" when it has one, else of the period's totals); the
// alarms' and refusals' parts of the warning line (each empty when its count is 0).
QString numeRaport(const QJsonObject& angajat);
QList<Cifra> cifreRaport(const QJsonObject& angajat, int zile);
QString textAlarme(const QJsonObject& angajat);
QString textRefuzate(const QJsonObject& angajat);

// The employee page: the figures card of the period (the optional ones only when present).
QList<Cifra> cifrePerioada(const QJsonObject& angajat);
// The days shown, newest first: those with a pass or of the program.
QList<QJsonObject> zileAfisate(const QJsonObject& angajat);
// A day's header at the right ("08:02 → 17:10", "acum" while inside); nothing without a
// successful pass.
std::optional<QString> intervalZi(const QJsonObject& zi);
// A day's small line and whether it is an error (an absence on a program day).
struct StareZi {
    QString text;
    bool eroare = false;
};
StareZi stareZi(const QJsonObject& zi);

// One pass: its kind (for the icon and colour), its title and subtitle.
enum class FelTrecere { intrare, iesire, refuzata };
FelTrecere felTrecere(const QJsonObject& trecere);
bool alarmaTrecere(const QJsonObject& trecere);
QString titluTrecere(const QJsonObject& trecere);
QString subtitluTrecere(const QJsonObject& trecere);
// The photo's address when there is one that may be fetched (https), else nothing; `arePoza`
// tells whether the pass names a photo at all.
bool arePoza(const QJsonObject& trecere);
std::optional<QString> adresaPozaTrecere(const QJsonObject& trecere);
inline const QString textPozaIndisponibila = QStringLiteral("Poza nu mai e disponibilă (se păstrează 30 de zile).");

} // namespace acces
