#pragma once
// A site report ("rapoarte" reply) and the blocks its body is shown as.
//
// `RaportObiectiv::fromJson` reads every field in its text form (json::text), empty when
// absent; `tip` is "saptamanal" (weekly) unless the backend says otherwise ("lunar").
// `rapoarteDin` reads a whole reply: an absent or null `rapoarte` is an empty list, and an
// element that is not an object is skipped (outside the format; the rest still shows).
//
// `blocuriRaport` cuts a body into what the report page shows, never HTML: the text is split
// on line breaks, each line trimmed, empty ones dropped; a line starting with "#" is a
// heading (the marks and the blank after them removed); a line starting with "-" or "•" is
// one bullet (the mark removed); any other line holding " · " gives one bullet per point;
// the rest are paragraphs. Pure; cost linear in the body.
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
