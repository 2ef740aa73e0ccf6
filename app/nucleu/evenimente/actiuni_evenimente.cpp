/*
 * Posts the small event actions and turns their replies into plain values for the screens. Each
 * coroutine builds a JSON body, awaits the post and either ignores the reply or passes it to a
 * reader; no ApiError is caught here, so failures reach the caller. The readers and the link texts
 * need no network and keep no state.
 */
#include "nucleu/evenimente/actiuni_evenimente.h"

#include "nucleu/api.h"
#include "nucleu/evenimente/cerere_evenimente.h"
#include "nucleu/modele.h"

#include <QStringList>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

namespace {

QLatin1String k(const char* cheie) { return QLatin1String(cheie); }

} // namespace

SetariEvenimente setariDinRaspuns(const QJsonObject& raspuns)
{
    SetariEvenimente r;
    r.setari = raspuns.value(k("setari")).toObject();
    r.poateSchimba = raspuns.value(k("poate_schimba")) == QJsonValue(true);
    // Only a boolean true counts, so a reply without `armat` gives false here, although the
    // struct's default is true.
    r.armat = raspuns.value(k("armat")) == QJsonValue(true);
    return r;
}

QCoro::Task<SetariEvenimente> citesteSetariEvenimente(QString echipament)
{
    QJsonObject corp;
    corp.insert(k("echipament"), echipament);
    auto t = Api::post(QString::fromLatin1("ev_setari"), corp);
    const QJsonObject r = co_await t;
    co_return setariDinRaspuns(r);
}

QCoro::Task<> armeaza(QString echipament, bool armat)
{
    QJsonObject corp;
    corp.insert(k("echipament"), echipament);
    corp.insert(k("armat"), armat);
    auto t = Api::post(QString::fromLatin1("armare"), corp);
    // The reply is dropped: returning without an exception is the only sign of success.
    co_await t;
}

QCoro::Task<> trimiteMarcaj(qint64 idEveniment, std::optional<bool> corect)
{
    QJsonObject corp;
    corp.insert(k("ev_id"), idEveniment);
    // An empty optional is sent as an explicit null, not left out, because null is what withdraws
    // the answer.
    corp.insert(k("ok"), corect ? QJsonValue(*corect) : QJsonValue(QJsonValue::Null));
    auto t = Api::post(QString::fromLatin1("marcaj"), corp);
    co_await t;
}

QCoro::Task<QString> trimiteMarca(QString cod, QString marca)
{
    QJsonObject corp;
    corp.insert(k("cod"), cod);
    corp.insert(k("marca"), marca);
    auto t = Api::post(QString::fromLatin1("anpr_marca"), corp);
    const QJsonObject r = co_await t;
    const QJsonValue m = r.value(k("mesaj"));
    // The default text stands in only for a missing or null message; an empty string in the reply
    // does not trigger it.
    if (m.isUndefined() || m.isNull())
        co_return QString::fromUtf8("Salvat.");
    co_return json::text(m);
}

// Only 1 takes the singular: 7 gives "7 zile".
QString textZileLink(int zile) { return zile == 1 ? QStringLiteral("1 zi") : QString::number(zile) + QStringLiteral(" zile"); }

// Empty when the reply brought neither address.
QString LinkClip::link() const { return clip.isEmpty() ? foto : clip; }

QString LinkClip::textCopiat() const
{
    QStringList linii;
    if (!clip.isEmpty())
        linii << QStringLiteral("Clip: ") + clip;
    if (!foto.isEmpty())
        linii << QStringLiteral("Poză: ") + foto;
    // Joining puts the line break only between two entries, so a single address has none after it.
    return linii.join(u'\n');
}

LinkClip linkDinRaspuns(const QJsonObject& raspuns)
{
    // The order must follow the declaration of LinkClip: all three are strings, so a swap would
    // still compile.
    return LinkClip {json::text(raspuns.value(k("mesaj"))), json::text(raspuns.value(k("clip"))),
                     json::text(raspuns.value(k("foto")))};
}

QCoro::Task<LinkClip> cereLinkClip(qint64 idEveniment, int zile)
{
    QJsonObject corp;
    corp.insert(k("ev"), idEveniment);
    corp.insert(k("zile"), zile);
    auto t = Api::post(QString::fromLatin1("link_clip"), corp);
    const QJsonObject r = co_await t;
    co_return linkDinRaspuns(r);
}
