#pragma once
// The backend's legal documents and what-is-new notes, and the user's data-protection
// requests: the requests ("legal", "noutati", "gdpr_cerere"), the reading of their replies,
// the document markup, and the rule of the once-per-version what's-new notice. No widgets.
//
// A legal document stays the JSON object the backend sent (`tip`, `titlu`, `versiune`,
// `publicat`, `continut`, `rezumat`); only its publication date and its markup are read here.
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace legal {

// One line of a document's markup.
struct Element {
    enum class Fel { titlu, punct, paragraf };
    Fel fel = Fel::paragraf;
    QString text;
    bool operator==(const Element&) const = default;
};
// The markup split at line feeds: trailing white space goes, empty lines are skipped, "## "
// opens a heading and "- " a bullet item (the rest of the line); anything else, "##Titlu"
// included, is a paragraph. Every text is plain text, never markup.
QList<Element> elemente(const QString& markup);

// The date from which the document's version applies, when `publicat` reads as a date or a
// date-time text.
std::optional<QDate> publicat(const QJsonObject& document);

// The data-protection request kinds, in the order they are offered.
struct CerereGdpr {
    QString tip;
    QString eticheta;
};
const QList<CerereGdpr>& cereriGdpr();
// The most characters a request's details may hold.
inline constexpr int maxDetalii = 1500;

// One version's notes, as "noutati" lists them.
struct Noutate {
    QString versiune;
    QString data;      // ISO 8601 text as received
    QString platforma; // "windows", "android", "linux" or other
    QStringList noutati;
};

// "legal": the account's current documents (the elements that are objects; a missing list
// gives none). Throws ApiError.
QCoro::Task<QList<QJsonObject>> documente();
// "noutati" for the platform word. Throws ApiError.
QCoro::Task<QList<Noutate>> noutati(QString platforma);
// "gdpr_cerere" with the kind and the trimmed details; gives the reply's `mesaj`. Throws
// ApiError (also, with code 0, for details longer than `maxDetalii`, which are never sent).
QCoro::Task<QString> trimiteCerere(QString tip, QString detalii);

// The what's-new rule: reads "noutati_vazut"; if it equals `versiune` nothing is to be shown;
// otherwise stores `versiune` first (so a failed request never brings the notice back), stays
// silent on the first start (nothing was stored), and asks "noutati": the notes of the first
// entry whose version is exactly `versiune`, or nothing when none matches. Throws ApiError.
QCoro::Task<std::optional<QStringList>> noutatiDeAratat(QString versiune, QString platforma);

} // namespace legal
