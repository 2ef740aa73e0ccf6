#include "nucleu/notificari/push.h"

#include "nucleu/api.h"
#include "nucleu/ceas.h"
#include "nucleu/neprinse.h"
#include "nucleu/notificari/program_notificari.h"
#include "nucleu/pe_fir.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/redactare.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "notificari.h"

#include <QFuture>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QThreadPool>

#include <QCoroFuture>

#include <algorithm>
#include <climits>
#include <memory>

Q_LOGGING_CATEGORY(lcNotificari, "ostrel.notificari", QtInfoMsg)

namespace {

struct StarePush {
    platforma::Notificari* local = nullptr;
    Ceas* ceas = nullptr;
    std::function<quint64()> generatie;
    bool pornit = false;
    std::unique_ptr<Temporizator> ceasPoll;
    bool ocupat = false;
    qint64 ultimaVazuta = -1;
    quint64 generatieBaza = 0;
    // Raised by a reset: a poll that was running belongs to an earlier life.
    quint64 epoca = 0;
    // Ids of notifications that carry none of their own: -1, -2, ... never collide with the
    // backend's ids, which are positive.
    qint64 ultimulIdLocal = 0;
    // The newest item id of the last poll, and the newest the user has seen the list up to
    // (-1: never opened in this session; the badge then shows the backend's count).
    qint64 ceaMaiNouaCunoscuta = -1;
    qint64 vazutePana = -1;
    bool vazuteLaPoll = false; // opened before the session's first poll answered
    quint64 generatieVazute = 0; // the session that opened it then
};

StarePush& st()
{
    static StarePush s;
    return s;
}

// The debug log's prefix: the platform word of this build.
QString prefix() { return QStringLiteral("notificari ") + QString::fromLatin1(Program::platforma) + QStringLiteral(": "); }

void jurnal(const QString& text) { qCWarning(lcNotificari).noquote() << prefix() + redacteaza(text); }

quint64 generatieCurenta()
{
    const StarePush& s = st();
    if (s.generatie)
        return s.generatie();
    const AppState* a = AppState::curent();
    return a ? a->generatie() : 0;
}

// The text form of a payload value: "" for a missing or null one.
QString text(const QVariant& v) { return !v.isValid() || v.isNull() ? QString() : v.toString(); }

std::optional<qint64> intreg(const QVariant& v)
{
    bool ok = false;
    const qint64 n = text(v).trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString textJson(const QVariantMap& m) { return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(m)).toJson(QJsonDocument::Compact)); }

qint64 idDin(const QVariantMap& e) { return e.value(QStringLiteral("id")).toLongLong(); }
// The item id that a payload of a backend item carries.
qint64 nidDin(const QVariantMap& p) { return p.value(QStringLiteral("nid")).toLongLong(); }

// What a poll uses of a reply of "notificari".
struct Alese {
    qint64 ceaMaiNoua = -1;     // the highest item id, -1 when none
    int necitite = 0;
    int necititeDupa = 0;       // unread items (not status ones) newer than the seen mark
    QList<QVariantMap> stari;   // the status payloads newer than the baseline, in reply order
    QList<QVariantMap> noi;     // the payloads to show, oldest first
};

// Status items published in one poll at most: the latest of a long run are the ones that hold.
constexpr qsizetype maximStari = 20;

// On a worker: the reply's items sifted against the baseline `baza` (-1: none yet, nothing
// to publish or show). Each item is read once; only the chosen ones are kept.
Alese alege(const QJsonObject& r, qint64 baza, qint64 vazute)
{
    Alese a;
    a.necitite = int(std::clamp<qint64>(r.value(QStringLiteral("necitite")).toInteger(0), INT_MIN, INT_MAX));
    QList<QVariantMap> noi;
    auto maiNoua = [](const QVariantMap& x, const QVariantMap& y) { return nidDin(x) > nidDin(y); };
    for (const QJsonValue& v : r.value(QStringLiteral("notificari")).toArray()) {
        const QVariantMap e = v.toObject().toVariantMap();
        const qint64 id = idDin(e);
        a.ceaMaiNoua = std::max(a.ceaMaiNoua, id);
        if (id > vazute && e.value(QStringLiteral("citit")) != QVariant(true)
            && text(e.value(QStringLiteral("tip"))) != QLatin1String("stare"))
            ++a.necititeDupa;
        if (baza == -1 || id <= baza)
            continue;
        if (text(e.value(QStringLiteral("tip"))) == QLatin1String("stare")) {
            QVariantMap date = e.value(QStringLiteral("date")).toMap();
            date.insert(QStringLiteral("tip"), QStringLiteral("stare"));
            date.insert(QStringLiteral("nid"), id);
            a.stari.append(date);
            if (a.stari.size() > maximStari)
                a.stari.removeFirst();
            continue;
        }
        if (e.value(QStringLiteral("citit")) == QVariant(true))
            continue;
        QVariantMap p = e.value(QStringLiteral("date")).toMap();
        p.insert(QStringLiteral("tip"), text(e.value(QStringLiteral("tip"))));
        p.insert(QStringLiteral("titlu"), e.contains(QStringLiteral("titlu")) && !e.value(QStringLiteral("titlu")).isNull()
                                               ? text(e.value(QStringLiteral("titlu")))
                                               : QStringLiteral("Ostrel"));
        p.insert(QStringLiteral("text"), text(e.value(QStringLiteral("text"))));
        p.insert(QStringLiteral("nid"), id);
        // The five newest, whatever order the reply lists them in (the first listed wins a tie).
        const auto loc = std::upper_bound(noi.begin(), noi.end(), p, maiNoua);
        if (loc - noi.begin() < Push::maximPePoll) {
            noi.insert(loc, p);
            if (noi.size() > Push::maximPePoll)
                noi.removeLast();
        }
    }
    std::reverse(noi.begin(), noi.end());
    a.noi = std::move(noi);
    return a;
}

void laClic(const QString& payload)
{
    const QJsonDocument d = QJsonDocument::fromJson((payload.isEmpty() ? QStringLiteral("{}") : payload).toUtf8());
    if (!d.isObject()) {
        QString platforma = QString::fromLatin1(Program::platforma);
        platforma[0] = platforma[0].toUpper();
        Raport::eroare(QStringLiteral("conținutul nu este un obiect JSON"), {},
                       QStringLiteral("push ") + platforma + QStringLiteral(": conținutul notificării atinse"));
        return;
    }
    Push::deschide().seteaza(d.object().toVariantMap());
}

void programeaza()
{
    StarePush& s = st();
    s.ceasPoll = s.ceas->porneste(std::chrono::duration_cast<std::chrono::milliseconds>(Push::interval), [] {
        programeaza();
        neasteptat(Push::verifica());
    });
}

QCoro::Task<QString> asteapta(QFuture<QString> f)
{
    const QString r = co_await f;
    co_return r;
}

} // namespace

// ---------------------------------------------------------------------------------------------

ValoareNotificata<std::optional<QVariantMap>>& Push::deschide()
{
    static auto* v = new ValoareNotificata<std::optional<QVariantMap>>();
    return *v;
}

ValoareNotificata<std::optional<QVariantMap>>& Push::stare()
{
    static auto* v = new ValoareNotificata<std::optional<QVariantMap>>();
    return *v;
}

ValoareNotificata<std::optional<QVariantMap>>& Push::apelInchis()
{
    static auto* v = new ValoareNotificata<std::optional<QVariantMap>>();
    return *v;
}

ValoareNotificata<int>& Push::necitite()
{
    static auto* v = new ValoareNotificata<int>(0);
    return *v;
}

QString canalPentru(const QString& tip)
{
    static const QHash<QString, QString> canale {
        {QStringLiteral("alarma"), QStringLiteral("alarme")},     {QStringLiteral("detectie"), QStringLiteral("detectii")},
        {QStringLiteral("acces"), QStringLiteral("acces")},       {QStringLiteral("factura"), QStringLiteral("facturi")},
        {QStringLiteral("document"), QStringLiteral("documente")}, {QStringLiteral("tichet"), QStringLiteral("tichete")},
        {QStringLiteral("apel"), QStringLiteral("apel")},
    };
    return canale.value(tip, QStringLiteral("general"));
}

void Push::init(platforma::Notificari* local, Ceas* ceas, std::function<quint64()> generatie)
{
    StarePush& s = st();
    if (s.pornit)
        return;
    s.pornit = true;
    s.local = local;
    s.ceas = ceas ? ceas : &Ceas::sistem();
    s.generatie = std::move(generatie);
    if (local) {
        platforma::Notificari::Initializare i;
        i.aplicatie = numeAplicatie;
        i.intrareDesktop = Setari::text(QStringLiteral("notificari/intrare_desktop"), QStringLiteral("ostrel-zadeda"));
        i.laClic = laClic;
        neasteptat([](QFuture<QString> f) -> QCoro::Task<> {
            const QString eroare = co_await f;
            if (!eroare.isEmpty())
                jurnal(eroare);
        }(local->init(i)));
    } else {
        jurnal(QStringLiteral("serviciul de notificări lipsește"));
    }
    programeaza();
}

void Push::inregistreaza()
{
    if (!Api::token.isEmpty())
        neasteptat(verifica());
}

void Push::cereEcranComplet() {}

qint64 Push::ultimaVazuta() { return st().ultimaVazuta; }

void Push::marcheazaVazute()
{
    StarePush& s = st();
    if (s.ceaMaiNouaCunoscuta == -1 || s.generatieBaza != generatieCurenta()) {
        s.vazuteLaPoll = true;
        s.generatieVazute = generatieCurenta();
    } else
        s.vazutePana = std::max(s.vazutePana, s.ceaMaiNouaCunoscuta);
    necitite().seteaza(0);
}

void Push::reseteaza()
{
    StarePush& s = st();
    const quint64 epoca = s.epoca + 1;
    s = StarePush {};
    s.epoca = epoca;
    deschide().seteaza(std::nullopt);
    stare().seteaza(std::nullopt);
    apelInchis().seteaza(std::nullopt);
    necitite().seteaza(0);
}

QCoro::Task<> Push::verifica()
{
    StarePush& s = st();
    if (Api::token.isEmpty() || s.ocupat)
        co_return;
    s.ocupat = true;
    const quint64 epoca = s.epoca;
    const quint64 gen = generatieCurenta();
    // A new session knows nothing of the last one's items: no baseline, no unread count.
    if (gen != s.generatieBaza) {
        s.generatieBaza = gen;
        s.ultimaVazuta = -1;
        s.ceaMaiNouaCunoscuta = -1;
        s.vazutePana = -1;
        // Opened in this very session before its first poll: that poll's items are seen.
        s.vazuteLaPoll = s.vazuteLaPoll && s.generatieVazute == gen;
        necitite().seteaza(0);
    }
    // Still the poll of this session and of this life of the service.
    auto actual = [epoca, gen] { return st().epoca == epoca && generatieCurenta() == gen && !Api::token.isEmpty(); };

    try {
        QJsonObject cerere;
        cerere.insert(QStringLiteral("cu_stare"), true);
        QJsonObject r = co_await Api::post(QStringLiteral("notificari"), cerere);
        if (!actual()) {
            if (st().epoca == epoca)
                s.ocupat = false;
            co_return;
        }
        // The items are sifted on a worker: a reply of any length keeps the UI thread free, and
        // only what a poll uses comes back. The reply goes with the work, so that it is freed
        // there too.
        const qint64 baza = s.ultimaVazuta;
        const qint64 vazute = s.vazutePana;
        std::function<Alese()> lucru = [r = std::move(r), baza, vazute]() mutable {
            const Alese a = alege(r, baza, vazute);
            r = QJsonObject();
            return a;
        };
        auto alegere = peFir<Alese>(*QThreadPool::globalInstance(), std::move(lucru));
        const Alese a = co_await alegere;
        if (!actual()) {
            if (st().epoca == epoca)
                s.ocupat = false;
            co_return;
        }
        s.ceaMaiNouaCunoscuta = std::max(s.ceaMaiNouaCunoscuta, a.ceaMaiNoua);
        if (s.vazuteLaPoll) {
            s.vazuteLaPoll = false;
            s.vazutePana = std::max(s.vazutePana, s.ceaMaiNouaCunoscuta);
            necitite().seteaza(0);
        } else if (s.vazutePana != -1)
            necitite().seteaza(std::min(a.necitite, a.necititeDupa));
        else
            necitite().seteaza(a.necitite);
        const qint64 cea_mai_noua = std::max(s.ultimaVazuta, a.ceaMaiNoua);

        if (s.ultimaVazuta != -1) {
            for (const QVariantMap& date : a.stari)
                stare().seteaza(date);
            const QList<QVariantMap>& noi = a.noi;
            for (const QVariantMap& p : noi) {
                const std::optional<QString> eroare = co_await arataLocal(p);
                if (!actual()) {
                    if (st().epoca == epoca)
                        s.ocupat = false;
                    co_return;
                }
                // Attempted once is handled: a notification the desktop refuses is not offered
                // again at every later poll.
                s.ultimaVazuta = std::max(s.ultimaVazuta, nidDin(p));
                // One short line: the notification's number and kind, never what it says
                // (number plates, invoice numbers, addresses).
                if (eroare)
                    jurnal(*eroare + QStringLiteral(" (notificarea ") + QString::number(nidDin(p)) + QStringLiteral(", ")
                           + text(p.value(QStringLiteral("tip"))) + QLatin1Char(')'));
            }
        }
        s.ultimaVazuta = std::max<qint64>(cea_mai_noua, 0);
    } catch (const std::exception& e) {
        if (st().epoca == epoca)
            jurnal(QString::fromUtf8(e.what()));
    }
    if (st().epoca == epoca)
        s.ocupat = false;
}

QCoro::Task<std::optional<QString>> arataLocal(QVariantMap payload)
{
    StarePush& s = st();
    const QString tip = text(payload.value(QStringLiteral("tip")));
    if (tip == QLatin1String("actualizare")) {
        const QString platforma = text(payload.value(QStringLiteral("platforma")));
        if (!platforma.isEmpty() && platforma != QLatin1String(Program::platforma))
            co_return std::nullopt;
    }
    auto titlu = [&payload] {
        const QVariant t = payload.value(QStringLiteral("titlu"));
        return !t.isValid() || t.isNull() ? QStringLiteral("Ostrel") : text(t);
    };

    platforma::Notificari::Notificare n;
    if (tip == QLatin1String("notif_upd")) {
        const std::optional<qint64> pentru = intreg(payload.value(QStringLiteral("pentru")));
        if (!pentru)
            co_return std::nullopt;
        if (!s.local)
            co_return QStringLiteral("notificările locale nu sunt disponibile");
        if (text(payload.value(QStringLiteral("retrage"))) == QLatin1String("1")) {
            // A notification that is already gone needs nothing more.
            co_await asteapta(s.local->retrage(*pentru));
            co_return std::nullopt;
        }
        QString tipOrig = text(payload.value(QStringLiteral("tip_orig")));
        if (tipOrig.isEmpty())
            tipOrig = QStringLiteral("detectie");
        n.id = *pentru;
        n.canal = canalPentru(tipOrig);
        n.urgenta = tipOrig == QLatin1String("apel");
        n.payload = textJson({{QStringLiteral("tip"), tipOrig}, {QStringLiteral("nid"), QString::number(*pentru)}});
    } else {
        co_await ProgramNotificari::incarca();
        if (!ProgramNotificari::permis(tip, (s.ceas ? s.ceas : &Ceas::sistem())->acum()))
            co_return std::nullopt;
        if (!s.local)
            co_return QStringLiteral("notificările locale nu sunt disponibile");
        const std::optional<qint64> nid = intreg(payload.value(QStringLiteral("nid")));
        n.id = nid ? *nid : --s.ultimulIdLocal;
        n.canal = canalPentru(tip);
        n.urgenta = tip == QLatin1String("apel");
        n.payload = textJson(payload);
    }
    n.titlu = titlu();
    n.text = text(payload.value(QStringLiteral("text")));
    const QString eroare = co_await asteapta(s.local->arata(n));
    if (eroare.isEmpty())
        co_return std::nullopt;
    co_return eroare;
}
