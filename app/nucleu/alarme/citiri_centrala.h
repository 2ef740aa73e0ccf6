#pragma once
// The order of the alarm panel's reads, decided without widgets. Reads overlap (the timer's
// tick, a pull, the read after a command); each is numbered when it starts and its outcome
// counts only when no newer read has been applied already, so a slow read started before a
// command can never bring back the state the command changed.
//
//   const quint64 nr = citiri.incepe();
//   ... StareCentrala s = co_await citesteCentrala(id);
//   if (citiri.reusita(nr, ceas.acum())) { show s }          // else: older than what is shown
//   ... on a failure: citiri.esuata(nr, liniste, areDate, eroare, ceas.acum())
//
// A failure follows the panel screen's rules: an ApiError sets the error text, except on a
// quiet read while partitions are shown (it keeps the error as it was); a status that does not
// read sets "Răspuns neașteptat de la centrală." on every kind of read. Three failed reads in a
// row after a good one give the staleness line "Ultima citire reușită: acum N min" (whole
// minutes since that read, at least 1), gone at the next good read. A tick starts a read only
// while none runs (`ocupat`). UI thread only.
#include <QDateTime>
#include <QString>

#include <optional>

class CitiriCentrala {
public:
    enum class Esec { api, format };

    // Numbers a new read and counts it as running.
    quint64 incepe();
    // A read succeeded: true when its state is to be shown (it is newer than the last applied).
    bool reusita(quint64 nr, const QDateTime& acum);
    // A read failed; `areDate`: partitions are shown. True when the screen's error changed.
    bool esuata(quint64 nr, bool liniste, bool areDate, Esec fel, const QString& mesaj);

    // Whether any read still runs.
    bool ocupat() const { return inCurs_ > 0; }
    const std::optional<QString>& eroare() const { return eroare_; }
    // The staleness line at `acum`, or "" while it is not due.
    QString linieVechime(const QDateTime& acum) const;

private:
    quint64 emise_ = 0;
    quint64 aplicata_ = 0; // the newest read whose outcome was applied
    int inCurs_ = 0;
    int esecuriLaRand_ = 0;
    std::optional<QDateTime> ultimaReusita_;
    std::optional<QString> eroare_;
};
