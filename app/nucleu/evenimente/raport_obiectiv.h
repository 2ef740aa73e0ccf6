#pragma once
// A site report ("rapoarte" reply) and the blocks its body is shown as.
//
// `RaportObiectiv::fromJson` reads every field in its text form (json::text), empty when
// absent; `tip` is "saptamanal" (weekly) unless the backend says otherwise ("lunar").
// `rapoarteDin` reads a whole reply: an absent or null `rapoarte` is an empty list, and an
// element that is not an object is skipped (outside the format; the rest still shows).
//
// `blocuriRaport` cuts a body into what the report page shows, never HTML: "\r\n" becomes
// "\n", the text is split at "\n", each line trimmed and empty ones dropped; then, line by
// line: a line starting with "#" is a heading (the run of "#" and the blanks after it
// removed); else the line is cut at every "·" with the blanks around it and, when that gives
// two or more non-empty pieces, each piece is a bullet; else a line starting with "-" or "•"
// is one bullet and any other a paragraph. A bullet loses a leading "-" or "•" and the blanks
// after it. Pure; cost linear in the body.
//
// The texts of a report's card and page: `lunar` ("lunar" alone is monthly, anything else
// weekly), `textCard` ("raport lunar" / "raport săptămânal", after the period and " · " when
// the card's first line is the title; without a title that line is the period already),
// `textPregatit` ("Raport lunar" / "Raport săptămânal", then
// " · pregătit " and `creat` as DD.MM.YYYY, or as written when it does not read as a date).
#include <QJsonObject>
#include <QList>
#include <QString>

namespace QCoro { template <typename T> class Task; }

struct RaportObiectiv {
    QString tip;
    QString titlu;
    QString perioada;
    QString text;
    QString creat;

    static RaportObiectiv fromJson(const QJsonObject& o);
    bool lunar() const { return tip == QLatin1String("lunar"); }
    // The card's second line, and the line under the report page's heading (`tzSecunde`: the
    // site's offset, for a `creat` written with a zone).
    QString textCard() const;
    QString textPregatit(int tzSecunde) const;
    bool operator==(const RaportObiectiv&) const = default;
};

QList<RaportObiectiv> rapoarteDin(const QJsonObject& raspuns);
// Posts "rapoarte" (no keys) and answers rapoarteDin of the reply. Throws ApiError.
QCoro::Task<QList<RaportObiectiv>> cereRapoarte();

struct BlocRaport {
    enum Tip { Titlu, Punct, Paragraf };
    Tip tip = Paragraf;
    QString text;
    bool operator==(const BlocRaport&) const = default;
};

QList<BlocRaport> blocuriRaport(const QString& corp);
