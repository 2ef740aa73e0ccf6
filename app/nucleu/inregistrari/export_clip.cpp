/*
 * Prepares a recorded clip on the media service and returns the address of the finished file.
 * pregatesteClip starts the job, then alternates a pause on the clock with a poll until the job is
 * ready, fails, is cancelled or runs out of polls. The identifier from the start reply goes into
 * the polling address, and the path from the ready reply is checked by adresaFisierExport before
 * use. The shared ProgresExport carries texts out and the cancel in: its signal cuts a pause
 * short, and its flag is read after each wait. The other functions supply progress texts, duration
 * choices, deadlines and the backend's clip request.
 */
#include "nucleu/inregistrari/export_clip.h"

#include "nucleu/api.h"
#include "nucleu/ceas.h"
#include "nucleu/inregistrari/adrese_media.h"
#include "nucleu/modele.h"
#include "nucleu/pin_ostrel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <QCoroSignal>

#include <algorithm>
#include <cmath>

namespace inregistrari {

namespace {

// Wakes one awaiting coroutine; every connection to it is queued, so a wake that comes while
// the coroutine is still running reaches it once it waits.
class Trezire : public QObject {
    Q_OBJECT
public:
    void da() { Q_EMIT gata(); }
Q_SIGNALS:
    void gata();
};

// pregatesteClip copies these once per run, but get reads the request deadline afresh each time,
// so a change during a run reaches its next request and not its pauses or poll limit.
TermeneExport& termeneActuale()
{
    static TermeneExport t;
    return t;
}

struct StergeMaiTarziu {
    void operator()(QNetworkReply* r) const { r->deleteLater(); }
};
using Raspuns = std::unique_ptr<QNetworkReply, StergeMaiTarziu>;

// A reply's body as a JSON object; empty when it is not one.
QJsonObject obiect(QNetworkReply& r)
{
    // Unreadable JSON and a real empty object look the same to the callers; both lack `ok` and so
    // end as a failure with the default text.
    QJsonParseError e {};
    const QJsonDocument d = QJsonDocument::fromJson(PinOstrel::corp(&r), &e);
    return e.error == QJsonParseError::NoError && d.isObject() ? d.object() : QJsonObject();
}

// Trimming serves only to spot a blank text; the service's text is returned with its spaces
// intact.
QString textDin(const QJsonObject& o, const QString& altfel)
{
    const QJsonValue v = o.value(QLatin1String("eroare"));
    return v.isString() && !v.toString().trimmed().isEmpty() ? v.toString() : altfel;
}

// A job identifier "used as text": a text as it is, a number without exponent or fraction
// where it has none, anything else as its compact JSON.
QString idCaText(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // The limit lies just under 2^53, up to which a double holds whole numbers exactly, and it
        // keeps the cast within qint64. So 42.0 becomes "42", while 0.5 takes the next return,
        // whose 17 digits are enough to restore any double.
        if (std::floor(d) == d && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    // Null or missing gives an empty text, which porneste treats as a job that did not start.
    return {};
}

QCoro::Task<QNetworkReply*> get(const QUrl& adresa)
{
    return PinOstrel::urmeaza(QNetworkRequest(adresa), QByteArrayLiteral("GET"), {}, 5, termeneActuale().apel);
}

struct Pornire {
    QString id;
    QString eroare;
};

QCoro::Task<Pornire> porneste(QUrl adresa)
{
    if (adresa.isEmpty())
        co_return Pornire {{}, texteExport::nepornit};
    auto t = get(adresa);
    Raspuns r(co_await t);
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString transport = textTransport(int(r->error()), status != 0);
    if (!transport.isEmpty())
        co_return Pornire {{}, transport};
    const QJsonObject o = obiect(*r);
    const QString id = idCaText(o.value(QLatin1String("id")));
    // The body is parsed before the status is judged, so a 500 that explains itself in `eroare`
    // still shows that text.
    if (status != 200 || o.value(QLatin1String("ok")) != QJsonValue(true) || id.isEmpty())
        co_return Pornire {{}, textDin(o, texteExport::nepornit)};
    co_return Pornire {id, {}};
}

// One poll's outcome: still in work (its percentage), ready (the path), or the text to show.
struct Stare {
    // Starts as Esuat, so the early returns in interogheaza need to set only the text.
    enum class Fel { Lucru, Gata, Esuat } fel = Fel::Esuat;
    int procent = 0;
    QString cale;
    QString eroare;
};

QCoro::Task<Stare> interogheaza(QUrl adresa)
{
    auto t = get(adresa);
    Raspuns r(co_await t);
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    Stare s;
    s.eroare = textTransport(int(r->error()), status != 0);
    if (!s.eroare.isEmpty())
        co_return s;
    const QJsonObject o = obiect(*r); // the status code is not examined
    const QString stare = o.value(QLatin1String("stare")).toString();
    if (o.value(QLatin1String("ok")) != QJsonValue(true) || stare == u"eroare") {
        s.eroare = textDin(o, texteExport::intrerupt);
        co_return s;
    }
    if (stare == u"gata") {
        s.fel = Stare::Fel::Gata;
        // A `cale` that is not text becomes "", which adresaFisierExport refuses, so the run then
        // ends as interrupted.
        s.cale = o.value(QLatin1String("cale")).toString();
        co_return s;
    }
    // Any other `stare`, even a missing one, counts as still in work, and the poll limit is what
    // ends such a run.
    s.fel = Stare::Fel::Lucru;
    const QJsonValue p = o.value(QLatin1String("procent"));
    // Clamped before rounding, so 150 shows as 100 and -3 as 0. A value of 99.6 shows as 100
    // although the job is not ready yet.
    s.procent = p.isDouble() ? int(std::lround(std::clamp(p.toDouble(), 0.0, 100.0))) : 0;
    co_return s;
}

// Waits `cat` on `ceas`, or less when the run is cancelled meanwhile.
QCoro::Task<> asteapta(Ceas& ceas, std::chrono::milliseconds cat, QPointer<ProgresExport> progres)
{
    // Both the cancel signal and the clock wake this one object, and the function does not say
    // which came first; the caller has to read the flag. A cancel made before the connection below
    // would go unnoticed, so the flag must be checked right before the call too.
    Trezire t;
    if (progres)
        QObject::connect(progres, &ProgresExport::anulare, &t, &Trezire::da, Qt::QueuedConnection);
    // Declared after `t` and so destroyed before it, since the callback refers to `t`. The queued
    // call matters if the clock fires at once: the wake is then delivered after co_await has begun
    // to listen.
    auto temporizator = ceas.porneste(cat, [&t] { QMetaObject::invokeMethod(&t, &Trezire::da, Qt::QueuedConnection); });
    co_await qCoro(&t, &Trezire::gata);
}

ClipPregatit esuat(QString text) { return ClipPregatit {{}, std::move(text), false}; }
ClipPregatit anulat() { return ClipPregatit {{}, {}, true}; }

} // namespace

QString textPregatire(int procent)
{
    return QStringLiteral("Se pregătește clipul… ") + QString::number(procent) + QLatin1Char('%');
}

QString textDescarcare(qint64 primit, qint64 total)
{
    constexpr double mib = 1024.0 * 1024.0;
    if (total > 0) {
        // The minimum keeps the figure at 100 when more arrives than was announced. For example,
        // 5242880 of 10485760 bytes gives "50% (10 MB)"; with the total unknown, 1572864 bytes
        // gives "1.5 MB".
        const qint64 procent = std::llround(100.0 * double(std::min(primit, total)) / double(total));
        return texteExport::descarc + QLatin1Char(' ') + QString::number(procent) + QStringLiteral("% (")
            + QString::number(std::llround(double(total) / mib)) + QStringLiteral(" MB)");
    }
    return texteExport::descarc + QLatin1Char(' ') + QString::number(double(primit) / mib, 'f', 1)
        + QStringLiteral(" MB");
}

void ProgresExport::seteazaText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    ++schimbari_;
    Q_EMIT textSchimbat(text_);
}

void ProgresExport::anuleaza()
{
    // The flag is set before the signal goes out, so a listener that reads anulat() already sees
    // true, and a second call emits nothing.
    if (std::exchange(anulat_, true))
        return;
    Q_EMIT anulare();
}

const QList<DurataClip>& duratiiClip()
{
    static const QList<DurataClip> lista {{30, QStringLiteral("30 de secunde")},
                                          {60, QStringLiteral("1 minut")},
                                          {120, QStringLiteral("2 minute")},
                                          {300, QStringLiteral("5 minute")},
                                          {600, QStringLiteral("10 minute")}};
    return lista;
}

bool clipCloudPosibil(const Camera& camera) { return camera.id().startsWith(QLatin1String("isup_")); }

QCoro::Task<QString> trimiteCerereClip(QString camera, QString start, int secunde)
{
    QJsonObject corp {{QStringLiteral("camera"), camera}, {QStringLiteral("start"), start}, {QStringLiteral("durata"), secunde}};
    auto cerere = Api::post(QStringLiteral("clip_cere"), corp);
    const QJsonObject r = co_await cerere;
    const QJsonValue mesaj = r.value(QLatin1String("mesaj"));
    co_return mesaj.isString() && !mesaj.toString().trimmed().isEmpty() ? mesaj.toString() : texteExport::clipCloud;
}

void seteazaTermeneExport(const TermeneExport& t) { termeneActuale() = t; }

TermeneExport termeneExport() { return termeneActuale(); }

QUrl adresaFisierExport(const QString& pb, const QString& cale)
{
    // The allowed characters leave out ?, #, % and :, so the path cannot bring a query, a
    // fragment, an escape or a scheme of its own.
    static const QRegularExpression forma(QStringLiteral("^/[A-Za-z0-9._/-]+$"));
    if (!forma.match(cale).hasMatch())
        return {};
    // The leading slash is cut first, otherwise each path would start with an empty segment.
    // "/clips/a.mp4" passes; "/clips//a.mp4", "/clips/" and "/clips/../a.mp4" are refused.
    const QStringList segmente = cale.mid(1).split(QLatin1Char('/'));
    for (const QString& s : segmente)
        if (s.isEmpty() || s == u"." || s == u"..")
            return {};
    QUrl u(pb, QUrl::StrictMode);
    const QString schema = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (schema != u"http" && schema != u"https"))
        return {};
    QString baza = u.path();
    // Avoids a double slash at the join: a base path "/x/" with "/clips/a.mp4" gives
    // "/x/pbapi/clips/a.mp4".
    while (baza.endsWith(QLatin1Char('/')))
        baza.chop(1);
    // Drops any query or fragment that came with `pb`, so neither ends up in the file's address.
    u.setQuery(QString());
    u.setFragment(QString());
    u.setPath(baza + QStringLiteral("/pbapi") + cale, QUrl::StrictMode);
    return u.isValid() ? u : QUrl();
}

QString textTransport(int eroareRetea, bool cuStatus)
{
    // Comes before the status test, because a deadline can also pass after the headers have
    // arrived. Other errors that come with a status give "", since Qt reports an error for a plain
    // 404 as well and the callers judge that reply themselves.
    if (eroareRetea == QNetworkReply::OperationCanceledError || eroareRetea == QNetworkReply::TimeoutError)
        return texteExport::termen; // only the deadline aborts these requests
    if (!cuStatus)
        return texteExport::faraConexiune;
    return {};
}

QCoro::Task<ClipPregatit> pregatesteClip(const Camera& camera, QString start, int secunde,
                                         std::shared_ptr<ProgresExport> progres, Ceas* ceas)
{
    // Everything taken from the camera before the first suspension.
    const QString pb = camera.pb();
    const QString tok = camera.tok();
    const QString id = camera.id();
    // A coroutine lambda without captures: the closure dies at the end of this statement, while
    // its parameters are copied into the frame and last for the whole run. Captured values would
    // dangle after the first suspension.
    return [](QString pb, QString tok, QString id, QString start, int secunde, std::shared_ptr<ProgresExport> progres,
              Ceas* ceas) -> QCoro::Task<ClipPregatit> {
        if (pb.isEmpty() || tok.isEmpty())
            co_return esuat(texteExport::indisponibil);
        const TermeneExport termene = termeneActuale();
        const QUrl adresaPornire = adresaApel(pb, u"export",
                                              {{QStringLiteral("cam"), id},
                                               {QStringLiteral("t"), tok},
                                               {QStringLiteral("start"), start},
                                               {QStringLiteral("dur"), QString::number(secunde)}});
        auto cererePornire = porneste(adresaPornire);
        const Pornire p = co_await cererePornire;
        // Cancel is checked before the error, so a run given up by the user shows no failure text
        // even when the start failed.
        if (progres->anulat())
            co_return anulat();
        if (!p.eroare.isEmpty())
            co_return esuat(p.eroare);
        const QUrl adresaStare = adresaApel(pb, u"export_stare", {{QStringLiteral("id"), p.id}, {QStringLiteral("t"), tok}});
        // The clock is held by plain reference, so one passed in must outlive the run.
        Ceas& c = ceas ? *ceas : Ceas::sistem();
        // Each round pauses before it asks, so the first poll comes one step after the start. With
        // the defaults the pauses add up to 400 times 2 s, or 800 s, and request times come on
        // top.
        for (int i = 0; i < termene.interogari; ++i) {
            if (progres->anulat())
                co_return anulat();
            auto pauza = asteapta(c, termene.pas, progres.get());
            co_await pauza;
            if (progres->anulat())
                co_return anulat();
            auto cerere = interogheaza(adresaStare);
            const Stare s = co_await cerere;
            // A cancel does not abort a running poll; it is noticed here once the reply is in or
            // its deadline has passed, and it wins over a result that was ready.
            if (progres->anulat())
                co_return anulat();
            switch (s.fel) {
            case Stare::Fel::Esuat:
                co_return esuat(s.eroare);
            case Stare::Fel::Gata: {
                const QUrl fisier = adresaFisierExport(pb, s.cale);
                if (fisier.isEmpty())
                    co_return esuat(texteExport::intrerupt);
                co_return ClipPregatit {fisier, {}, false};
            }
            case Stare::Fel::Lucru:
                progres->seteazaText(textPregatire(s.procent));
                break;
            }
        }
        co_return esuat(texteExport::preaLung);
    }(pb, tok, id, std::move(start), secunde, std::move(progres), ceas);
}

} // namespace inregistrari

#include "export_clip.moc"

#include "moc_export_clip.cpp"
