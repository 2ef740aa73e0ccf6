/*
 * Turns calls to a camera's media service into typed results or a sorted failure. A public method
 * builds and checks the address at once, then passes plain values to a coroutine in the unnamed
 * namespace. For a JSON call that coroutine waits for cereJson, which fetches the reply and
 * classifies it through citeste, and one of the converting functions reads the object into the
 * result type. An address that fails its checks travels as an empty QUrl and ends as Nefacut with
 * no request made. The drop and the session control skip the JSON step. The deadlines and the
 * count of running drops are shared by all calls.
 */
#include "nucleu/inregistrari/client_media.h"

#include "nucleu/inregistrari/adrese_media.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "nucleu/modele.h"
#include "nucleu/pin_ostrel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>

#include <atomic>
#include <memory>

namespace inregistrari {

namespace {

// Returned by reference so that seteazaTermene can write through it. The coroutines read it when
// they make their request, so a change does not touch requests already under way.
ClientMedia::Termene& termeneActuale()
{
    static ClientMedia::Termene t;
    return t;
}

// Qt asks for deleteLater on a reply whose finished signal may still be on the stack, which can be
// the case when a waiting coroutine is resumed.
struct StergeMaiTarziu {
    void operator()(QNetworkReply* r) const { r->deleteLater(); }
};

// A reply as far as every JSON call reads it: the object when it came with status 200 and
// `ok` true, otherwise why not.
struct Brut {
    // Set by citeste as its last step, so its presence is the sign of success. The kind in `esec`
    // cannot serve for that, because Nefacut also marks a call that was not made.
    std::optional<QJsonObject> obiect;
    EsecMedia esec;
};

// Leaves status and eroareRetea at 0; citeste and forma fill them in afterwards where a reply
// came.
EsecMedia esec(EsecMedia::Fel fel, const QString& apel, QString mesaj = {})
{
    EsecMedia e;
    e.fel = fel;
    e.apel = apel;
    e.mesaj = std::move(mesaj);
    return e;
}

// Sorts a finished reply into the kinds of EsecMedia; for a JSON call also reads the body.
EsecMedia::Fel felul(const QNetworkReply& r, int& status)
{
    // Without an HTTP response the attribute is an invalid variant, which toInt turns into 0; the
    // test for Retea below relies on that.
    status = r.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Must stay ahead of the cancel test: a reply stopped for its size can also end as cancelled,
    // and would then pass for a missed deadline.
    if (PinOstrel::corpPreaMare(&r))
        return EsecMedia::Fel::NuJson; // a body past the cap is no reply to read
    if (r.error() == QNetworkReply::OperationCanceledError)
        return EsecMedia::Fel::Termen; // else only the deadline aborts these requests
    if (status == 0)
        return EsecMedia::Fel::Retea;
    // Tested before the general error, because Qt sets an error for HTTP failures too: a 404
    // arrives with ContentNotFoundError and would otherwise be sorted as Retea instead of Status.
    if (status != 200)
        return EsecMedia::Fel::Status;
    if (r.error() != QNetworkReply::NoError)
        return EsecMedia::Fel::Retea; // a body cut short after a 200
    return EsecMedia::Fel::Nefacut;   // stands for "no failure" here
}

// Fills in path, status and network code before it looks at the body, so each failure below only
// has to change the kind. The converters also take the path from here when they build a Forma
// failure.
Brut citeste(QNetworkReply& r, const QString& apel)
{
    Brut b;
    int status = 0;
    const EsecMedia::Fel fel = felul(r, status);
    b.esec = esec(fel, apel);
    b.esec.status = status;
    b.esec.eroareRetea = int(r.error());
    if (fel != EsecMedia::Fel::Nefacut)
        return b;
    const QByteArray octeti = PinOstrel::corp(&r);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(octeti); // only to learn whether the bytes are valid UTF-8
    QJsonParseError eroare {};
    const QJsonDocument doc = QJsonDocument::fromJson(octeti, &eroare);
    if (utf8.hasError() || eroare.error != QJsonParseError::NoError || !doc.isObject()) {
        b.esec.fel = EsecMedia::Fel::NuJson;
        return b;
    }
    const QJsonObject o = doc.object();
    // Compares with a JSON true, so a missing `ok`, the number 1 or the text "true" all count as a
    // refusal.
    if (o.value(QLatin1String("ok")) != QJsonValue(true)) {
        b.esec.fel = EsecMedia::Fel::Refuzat;
        const QJsonValue text = o.value(QLatin1String("eroare"));
        b.esec.mesaj = text.isString() ? text.toString() : QString();
        return b;
    }
    b.obiect = o;
    return b;
}

// A GET through the program's HTTP factory (not a coroutine: no literal inside a coroutine
// body, which GCC 12 miscompiles).
QCoro::Task<QNetworkReply*> get(const QUrl& adresa, std::chrono::milliseconds termen,
                                QNetworkAccessManager* client = nullptr)
{
    return PinOstrel::urmeaza(QNetworkRequest(adresa), QByteArrayLiteral("GET"), {}, 5, termen, client);
}

Brut nefacut(const QString& apel) { return Brut {std::nullopt, esec(EsecMedia::Fel::Nefacut, apel)}; }

// Takes the address and path by value: they live in the coroutine frame, while references could
// dangle after the first suspension. `client` is a bare pointer and is not kept alive here.
QCoro::Task<Brut> cereJson(QUrl adresa, std::chrono::milliseconds termen, QString apel,
                           QNetworkAccessManager* client = nullptr)
{
    // The address builders signal a failed check with an empty QUrl, and this is where it becomes
    // Nefacut.
    if (adresa.isEmpty())
        co_return nefacut(apel);
    auto t = get(adresa, termen, client);
    std::unique_ptr<QNetworkReply, StergeMaiTarziu> r(co_await t);
    co_return citeste(*r, apel);
}

// The cloud entries of one list, [start, end, file] each.
std::optional<QList<SegmentCloud>> intrariCloud(const QJsonValue& v, const QString& fel)
{
    // The loop below uses one index for both lists, so it relies on caIntervale giving one
    // interval for each entry, in the same order.
    const auto p = caIntervale(v);
    if (!p)
        return std::nullopt;
    QList<SegmentCloud> r;
    const QJsonArray a = v.toArray();
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Reading past the end of a QJsonArray gives Undefined, so an entry such as [100, 200]
        // with no file fails the text test and the whole list is refused.
        const QJsonValue fisier = a.at(i).toArray().at(2);
        if (!fisier.isString())
            return std::nullopt;
        r.append({p->at(i).de, p->at(i).pana, fel, fisier.toString()});
    }
    return r;
}

// A reply with `ok` true that lacks what the call needs.
template <class T> Rezultat<T> forma(const EsecMedia& dinRaspuns, QString ce)
{
    Rezultat<T> r;
    r.esec = esec(EsecMedia::Fel::Forma, dinRaspuns.apel, std::move(ce));
    // The status is fixed because citeste hands out an object only after a 200.
    r.esec.status = 200;
    return r;
}

QString apelDin(const char* nume) { return QStringLiteral("/pbapi/") + QLatin1String(nume); }

QUrl adresaZi(const Camera& c, const char* apel, const char* cheie, QDate zi, const QString& valoare)
{
    // The callers have already formatted `valoare` from the same date, so an invalid date must
    // stop here before that text gets into an address.
    if (!zi.isValid())
        return {};
    return adresaApel(c.pb(), QString::fromLatin1(apel),
                      {{QStringLiteral("cam"), c.id()}, {QStringLiteral("t"), c.tok()}, {QLatin1String(cheie), valoare}});
}

// The failure of a reply that brought no object.
template <class T> Rezultat<T> fara(const Brut& b)
{
    Rezultat<T> r;
    r.esec = b.esec;
    return r;
}

template <class T> Rezultat<T> cu(T valoare)
{
    Rezultat<T> r;
    r.valoare = std::move(valoare);
    return r;
}

bool cunoscut(const QJsonObject& o) { return o.value(QLatin1String("cunoscut")) == QJsonValue(true); }

// Has three outcomes: a failure, a success without a list when the device cannot tell, and a
// success with the list. Callers must check ok() first and `segmente` after it.
Rezultat<ZiDispozitiv> dinRec(const Brut& b)
{
    if (!b.obiect)
        return fara<ZiDispozitiv>(b);
    if (!cunoscut(*b.obiect))
        return cu(ZiDispozitiv {});
    auto s = caIntervale(b.obiect->value(QLatin1String("segmente")));
    if (!s)
        return forma<ZiDispozitiv>(b.esec, QStringLiteral("„segmente” lipsește sau nu este o listă de perechi"));
    return cu(ZiDispozitiv {std::move(s)});
}

Rezultat<LunaDispozitiv> dinDays(const Brut& b)
{
    if (!b.obiect)
        return fara<LunaDispozitiv>(b);
    if (!cunoscut(*b.obiect))
        return cu(LunaDispozitiv {});
    const QJsonValue zile = b.obiect->value(QLatin1String("zile"));
    QSet<int> set;
    // toArray on something that is not an array gives an empty one, so the loop is harmless then
    // and this flag alone carries the failure.
    bool bun = zile.isArray();
    for (const QJsonValue& z : zile.toArray()) {
        const auto n = caIntreg(z);
        // One bad entry spoils the reply for good, although the loop goes on collecting. Repeated
        // days fall together in the set.
        bun = bun && n.has_value();
        if (n)
            set.insert(*n);
    }
    if (!bun)
        return forma<LunaDispozitiv>(b.esec, QStringLiteral("„zile” lipsește sau nu este o listă de numere"));
    return cu(LunaDispozitiv {std::move(set)});
}

Rezultat<SesiuneRedare> dinCreate(const Brut& b)
{
    if (!b.obiect)
        return fara<SesiuneRedare>(b);
    const QJsonValue nume = b.obiect->value(QLatin1String("nume"));
    const QJsonValue cale = b.obiect->value(QLatin1String("cale"));
    // The name is checked on arrival because it goes back to the service later, as `old` in a new
    // session or in a drop.
    if (!nume.isString() || !numeSigur(nume.toString()) || !cale.isString() || cale.toString().isEmpty())
        return forma<SesiuneRedare>(b.esec, QStringLiteral("„nume” sau „cale” lipsește sau nu se poate folosi"));
    const bool copiat = b.obiect->value(QLatin1String("copiat")) == QJsonValue(true);
    return cu(SesiuneRedare {nume.toString(), cale.toString(), copiat});
}

Rezultat<QList<SegmentCloud>> dinCloud(const Brut& b)
{
    if (!b.obiect)
        return fara<QList<SegmentCloud>>(b);
    const auto sd = intrariCloud(b.obiect->value(QLatin1String("segmente")), felCloud);
    if (!sd)
        return forma<QList<SegmentCloud>>(b.esec, QStringLiteral("„segmente” lipsește sau nu se poate citi"));
    const QJsonValue hdValoare = b.obiect->value(QLatin1String("hd"));
    // A reply without `hd`, or with null, is complete with the standard entries. An `hd` that is
    // present but unreadable fails the whole reply, even when `segmente` was good.
    if (hdValoare.isUndefined() || hdValoare.isNull())
        return cu(*sd);
    const auto hd = intrariCloud(hdValoare, felCloudHd);
    if (!hd)
        return forma<QList<SegmentCloud>>(b.esec, QStringLiteral("„hd” nu se poate citi"));
    return cu(*sd + *hd);
}

QUrl adresaCreate(const Camera& c, const CerereSesiune& cerere)
{
    // Checks the layout, not the calendar: 20240305T101500Z passes, while 2024-03-05T10:15:00Z
    // does not.
    static const QRegularExpression start(QStringLiteral("^\\d{8}T\\d{6}Z$"));
    const bool calBun = cerere.cal.isEmpty() || cerere.cal == u"max" || cerere.cal == u"fhd";
    if (!start.match(cerere.start).hasMatch() || !calBun || (!cerere.old.isEmpty() && !numeSigur(cerere.old)))
        return {};
    QList<std::pair<QString, QString>> q {
        {QStringLiteral("cam"), c.id()}, {QStringLiteral("t"), c.tok()}, {QStringLiteral("start"), cerere.start}};
    // Empty `cal` and `old` are left out of the query instead of being sent as empty values.
    if (!cerere.cal.isEmpty())
        q.append({QStringLiteral("cal"), cerere.cal});
    if (!cerere.old.isEmpty())
        q.append({QStringLiteral("old"), cerere.old});
    return adresaApel(c.pb(), u"create", q);
}

// The deadline is read when the call is made, since a QCoro task starts running at once and not at
// its first co_await.
QCoro::Task<Rezultat<ZiDispozitiv>> cereRec(QUrl adresa, QString apel)
{
    auto t = cereJson(adresa, termeneActuale().apel, apel);
    const Brut b = co_await t;
    co_return dinRec(b);
}

QCoro::Task<Rezultat<LunaDispozitiv>> cereDays(QUrl adresa, QString apel)
{
    auto t = cereJson(adresa, termeneActuale().apel, apel);
    const Brut b = co_await t;
    co_return dinDays(b);
}

QCoro::Task<Rezultat<SesiuneRedare>> cereCreate(QUrl adresa, QString apel, QNetworkAccessManager* client)
{
    auto t = cereJson(adresa, termeneActuale().apel, apel, client);
    const Brut b = co_await t;
    co_return dinCreate(b);
}

QCoro::Task<Rezultat<QList<SegmentCloud>>> cereCloud(QUrl adresa, QString apel)
{
    auto t = cereJson(adresa, termeneActuale().cloud, apel);
    const Brut b = co_await t;
    co_return dinCloud(b);
}

std::atomic<int> dropuri {0};

// The shared pointer sits in the coroutine frame, so the client lives until the reply is in, even
// if the caller lets go of it right after the call.
QCoro::Task<> trimiteDrop(QUrl adresa, std::shared_ptr<QNetworkAccessManager> client)
{
    // Counts through construction and destruction, so the number also falls when the wait ends
    // with an exception. Being declared first, it is destroyed after the reply has been released.
    struct InCurs {
        InCurs() { ++dropuri; }
        ~InCurs() { --dropuri; }
    } inCurs;
    auto t = get(adresa, termeneActuale().apel, client.get());
    std::unique_ptr<QNetworkReply, StergeMaiTarziu> r(co_await t);
}

QCoro::Task<bool> trimiteControl(QUrl adresa)
{
    auto t = get(adresa, termeneActuale().control);
    std::unique_ptr<QNetworkReply, StergeMaiTarziu> r(co_await t);
    int status = 0;
    // True means a 200 whose body arrived without a network error and within the size cap, though
    // the body itself is not parsed.
    co_return felul(*r, status) == EsecMedia::Fel::Nefacut;
}

} // namespace

bool EsecMedia::deRaportat() const { return fel == Fel::Retea || fel == Fel::Termen || fel == Fel::NuJson || fel == Fel::Forma; }

QString EsecMedia::text() const
{
    // Has no default branch, so a compiler can warn when a new kind lacks a text; the return after
    // the switch covers a value outside the enum.
    switch (fel) {
    case Fel::Nefacut:
        return apel + QStringLiteral(": cerere nefăcută (adresă, nume sau parametru nepermis)");
    case Fel::Retea:
        return apel + QStringLiteral(": eroare de rețea ") + QString::number(eroareRetea);
    case Fel::Termen:
        return apel + QStringLiteral(": termen depășit");
    case Fel::Status:
        return apel + QStringLiteral(": HTTP ") + QString::number(status);
    case Fel::NuJson:
        return apel + QStringLiteral(": răspuns care nu este JSON");
    case Fel::Refuzat:
        return apel + QStringLiteral(": răspuns fără „ok” adevărat");
    case Fel::Forma:
        return apel + QStringLiteral(": ") + mesaj;
    }
    return apel;
}

// Not a coroutine itself: the address is built from the camera before the function returns, so the
// reference is not held across a suspension. The same holds for days, create, drop and cloud.
QCoro::Task<Rezultat<ZiDispozitiv>> ClientMedia::rec(const Camera& camera, QDate zi)
{
    return cereRec(adresaZi(camera, "rec", "day", zi, textZiCompact(zi)), apelDin("rec"));
}

QCoro::Task<Rezultat<LunaDispozitiv>> ClientMedia::days(const Camera& camera, QDate luna)
{
    return cereDays(adresaZi(camera, "days", "month", luna, textLuna(luna)), apelDin("days"));
}

QCoro::Task<Rezultat<SesiuneRedare>> ClientMedia::create(const Camera& camera, CerereSesiune cerere,
                                                         QNetworkAccessManager* client)
{
    return cereCreate(adresaCreate(camera, cerere), apelDin("create"), client);
}

void ClientMedia::drop(const Camera& camera, const QString& nume, std::shared_ptr<QNetworkAccessManager> client)
{
    const QUrl a = adresaDrop(camera.pb(), nume, camera.tok());
    // The returned task is discarded on purpose. A QCoro coroutine runs on without its task object
    // and frees its frame when it ends.
    if (!a.isEmpty())
        trimiteDrop(a, std::move(client)); // left to run alone
}

int ClientMedia::dropuriInCurs() { return dropuri.load(); }

QCoro::Task<bool> ClientMedia::control(QUrl flux, QString pid, OpControl op)
{
    const QUrl a = adresaControl(flux, pid, op);
    // Gives the caller an already finished task holding false. The lambda captures nothing, so the
    // closure may vanish at once.
    if (a.isEmpty())
        return []() -> QCoro::Task<bool> { co_return false; }();
    return trimiteControl(a);
}

QCoro::Task<Rezultat<QList<SegmentCloud>>> ClientMedia::cloud(const Camera& camera, QDate zi)
{
    return cereCloud(adresaZi(camera, "cloud", "day", zi, textZiCompact(zi)), apelDin("cloud"));
}

void ClientMedia::seteazaTermene(const Termene& termene) { termeneActuale() = termene; }

ClientMedia::Termene ClientMedia::termene() { return termeneActuale(); }

} // namespace inregistrari
