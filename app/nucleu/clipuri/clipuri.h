#pragma once
// The user's clips page without widgets: the backend's cloud clips and sent links, the one
// request that deletes a cloud clip, and every text their cards show. Replies are read
// leniently: a field of the wrong kind reads as absent, never as a failure.
//
//   const QList<ClipCloud> l = co_await clipuri::citesteClipuri();   // throws ApiError
//   eticheta->setText(clipuri::linieDetalii(l[0]));
//
// Date-time texts go through the one date-time reader; a text that carries a zone names an
// instant and is shown in this machine's local time, one without a zone is shown as written.
#include "nucleu/ceas.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// One cloud clip of the reply to "clipuri".
struct ClipCloud {
    QJsonValue id;      // sent back as it came, to delete the clip
    QString stare;      // "nou", "lucru", "gata", "expirat"; anything else is a failure
    QString start;      // date-time text of the clip's beginning
    QString expira;     // date-time text when the link stops working
    double durata = 0;  // seconds
    QString link;       // the public link page
    QString descarca;   // the direct download address (may be empty)
    QString nume;
    std::optional<double> marime; // bytes
    QString eroare;

    static ClipCloud dinJson(const QJsonValue& v);
    // "nou" or "lucru": being prepared, the list is read again until it changes.
    bool sePregateste() const;
    // The current group ("gata", "nou", "lucru"); every other state is old.
    bool curent() const;
    // The address "Descarcă" opens: `descarca`, or `link` when that is empty.
    QString adresaDescarcare() const;
};

// One sent link of the reply to "linkuri".
struct LinkTrimis {
    bool activ = false;
    QString expira;
    QString eveniment; // absent when the event is no longer kept
    QString clip;
    QString foto;
    QString descriere;

    static LinkTrimis dinJson(const QJsonValue& v);
};

namespace clipuri {

// The requests. Each throws ApiError; a missing or non-list reply key reads as empty.
QCoro::Task<QList<ClipCloud>> citesteClipuri();
QCoro::Task<> stergeClip(QJsonValue id);
QCoro::Task<QList<LinkTrimis>> citesteLinkuri();

// A date-time text as this machine shows it: zoned texts turned into local time, others as
// written; nothing when it does not read.
std::optional<QDateTime> dataOraLocala(const QString& text);
// DD.MM.YYYY HH:MM of a text, "" when it does not read.
QString dataOra(const QString& text);

// The clip's length: under 60 s "N s", else "M min" followed by " S s" when S is not 0.
QString textDurata(double secunde);
// Up to 1048576 bytes the kilobytes rounded and " KB", above the mebibytes with one decimal
// (a decimal point) and " MB".
QString textMarime(double octeti);
// The line under a clip's title: the start as DD.MM.YYYY HH:MM:SS, the length and, when known,
// the size, joined by " · "; an unreadable start is left out with its separator.
QString linieDetalii(const ClipCloud& c);

// The colour role of a status line.
enum class Ton { Verde, Avertizare, Mut, Eroare };
struct LinieStare {
    Ton ton;
    QString text;
    bool operator==(const LinieStare&) const = default;
};
// The clip's status line; "azi, HH:MM" for a link that expires today by `ceas`.
LinieStare stareClip(const ClipCloud& c, const Ceas& ceas = Ceas::sistem());

// How many clips are current and how many old.
struct Numarare {
    int curente = 0;
    int vechi = 0;
};
Numarare numara(const QList<ClipCloud>& l);
// Whether any clip is being prepared.
bool vreunulInLucru(const QList<ClipCloud>& l);

// A sent link's title ("Detecție" when `descriere` is empty), its event line ("" when the
// event does not read), its status line, and the lines "Copiază linkul" copies.
QString titluLink(const LinkTrimis& l);
QString linieEveniment(const LinkTrimis& l);
LinieStare stareLink(const LinkTrimis& l);
QString textCopiat(const LinkTrimis& l);
// The address "Deschide" opens: `clip`, or `foto` when that is empty.
QString adresaLink(const LinkTrimis& l);

} // namespace clipuri
