#pragma once
// A recorder's disk format, followed to its end: the device command "formatare" {`hdd`}, then
// up to 120 reads of "stare_formatare" {`hdd`}, one every 5 s, whose `mesaj` is a JSON text of
// an object with `procent` (a number, optional) and `gata` (true at the end).
//
//   auto* f = LucruFundal::porneste(new FormatareDisc(u"nvr-1"_s, u"2"_s));
//   connect(&f->stare(), &NotificatorValoare::schimbat, dialog, [=] { arata(f->stare().valoare()); });
//   co_await f->sfarsit();
//
// The format runs on the device, whoever watches it: the poll belongs to the application
// (nucleu/lucru_fundal.h), goes on after its dialog and its screen have closed, and frees
// itself once it has ended, failed to start or used up its reads. Its state tells a dialog
// what to show; setting a state equal to the current one notifies nobody.
//
// A `gata` true in the very first status read is not taken as the end (a device may still
// report the previous format as finished); from the second read on it ends the poll. A read
// that fails (refused, lost, a `mesaj` that is not a JSON object, a `procent` that is not a
// number) is reported under "formatare: citirea stării" and the next pass follows, the state
// unchanged. After 120 reads without an end the outcome is unknown: the state says so without
// claiming success or failure.
#include "nucleu/lucru_fundal.h"
#include "nucleu/valoare_notificata.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// What the progress dialog shows.
struct StareFormatare {
    enum class Sfarsit {
        niciunul,   // still running
        reusit,     // the device said it finished
        esuat,      // the format command was refused
        necunoscut, // the reads ran out before the device said it finished
    };
    QString text;
    std::optional<double> fractie; // 0..1; none while no percentage came (an indeterminate bar)
    Sfarsit sfarsit = Sfarsit::niciunul;

    bool gata() const { return sfarsit != Sfarsit::niciunul; }
    bool eroare() const { return sfarsit == Sfarsit::esuat; }
    bool operator==(const StareFormatare&) const = default;
};

// One status read: the percentage when one came, and whether the device says it has ended.
struct CitireFormatare {
    std::optional<double> procent;
    bool gata = false;
};

namespace formatare {

inline constexpr int citiriMaxime = 120;
inline constexpr std::chrono::seconds pauza {5};
inline const QString contextRaport = QStringLiteral("formatare: citirea stării");

// The status in a reply to "stare_formatare": its `mesaj` read as a JSON object; `procent`
// absent or null gives none. Throws ApiError (code 0) when `mesaj` is not a JSON object or
// `procent` is not a number.
CitireFormatare citeste(const QJsonObject& raspuns);

// The states, in the order the poll goes through them.
StareFormatare trimitere();                          // "Se trimite comanda de formatare…"
StareFormatare pornita(const QJsonObject& raspuns);  // the reply's `mesaj`, or "Formatarea a pornit." without one
StareFormatare refuzata(const QString& eroare);
StareFormatare inCurs(const CitireFormatare& c);     // "Se formatează… N%" and the closing line
StareFormatare terminata();
StareFormatare preaLunga();

// Posts "comanda" "formatare" {`hdd`}. Throws ApiError.
QCoro::Task<QJsonObject> trimiteFormatare(QString echipament, QString disc);
// Posts "comanda" "stare_formatare" {`hdd`} and reads it. Throws ApiError.
QCoro::Task<CitireFormatare> citesteStarea(QString echipament, QString disc);

} // namespace formatare

// The followed format of one disk.
class FormatareDisc : public LucruFundal {
    Q_OBJECT
public:
    FormatareDisc(QString echipament, QString disc, Ceas& ceas = Ceas::sistem());
    const ValoareNotificata<StareFormatare>& stare() const { return stare_; }
    const QString& echipament() const { return echipament_; }
    const QString& disc() const { return disc_; }

protected:
    QCoro::Task<void> corp() override;

private:
    QString echipament_;
    QString disc_;
    ValoareNotificata<StareFormatare> stare_;
};
