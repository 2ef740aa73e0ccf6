#include "flux/trafic.h"

#include "flux/flux_sus.h"
#include "flux/server_local.h"
#include "flux/transfer_sus.h"
#include "nucleu/redactare.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QRandomGenerator>
#include <QUrl>

#include <cmath>
#include <optional>

Q_LOGGING_CATEGORY(lcTrafic, "ostrel.trafic", QtWarningMsg)

namespace {

struct Stare {
    ServerLocal* server = nullptr;
    bool incercat = false; // a failed bind is not retried: the relay stays off for the run
    // The counters of the players on screen, by identifier. Weak: a player that is gone without
    // letting its counter go does not keep it here.
    QHash<QString, std::weak_ptr<Contor>> _contoare;
    std::chrono::milliseconds termen{15000};
    int conexiuni = 0;
};
Stare& stare()
{
    static Stare s;
    return s;
}

// The sample times only need to move forward; the wall clock may jump.
qint64 ceasMonoton()
{
    static const QElapsedTimer pornit = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return pornit.elapsed();
}

// 128 random bits as 32 hex digits: another program on this machine cannot guess a counter.
QString jetonNou()
{
    quint32 b[4];
    QRandomGenerator::system()->fillRange(b);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(b), sizeof b).toHex());
}

// Scheme, "://" and the authority as written, without user information.
QString origine(const QUrl& u)
{
    return u.scheme() + QLatin1String("://") + u.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded);
}

using amonte::Trezitor;

// The upstream request's headers: the player's range, accept and user-agent, nothing else of
// its request; the identity encoding, so the body reaches the player as its headers describe
// it. Without the player's accept, none (not libcurl's own either).
QList<std::pair<QByteArray, QByteArray>> anteteSus(const CerereLocala& c)
{
    QList<std::pair<QByteArray, QByteArray>> a;
    for (const char* nume : {"Range", "Accept", "User-Agent"}) {
        const QByteArray v = c.antet(QByteArray(nume).toLower());
        if (!v.isEmpty() || qstrcmp(nume, "Accept") == 0)
            a.append({QByteArray(nume), v});
    }
    a.append({QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity")});
    return a;
}

// The upstream's headers that reach the player. A content encoding other than identity (an
// upstream that ignored the request for identity) goes along, so the player is told.
QList<std::pair<QByteArray, QByteArray>> antetePentruJucator(const TransferSus& r)
{
    QList<std::pair<QByteArray, QByteArray>> a;
    for (const char* nume : {"Content-Type", "Content-Length", "Content-Range", "Accept-Ranges", "Cache-Control"}) {
        for (const QByteArray& v : r.valori(QByteArray(nume).toLower()))
            a.append({QByteArray(nume), v});
    }
    const QByteArray codare = r.antet("content-encoding").trimmed();
    if (!codare.isEmpty() && codare.compare("identity", Qt::CaseInsensitive) != 0)
        a.append({QByteArrayLiteral("Content-Encoding"), codare});
    return a;
}

void jurnal(const char* ce, const QUrl& adresa, const QString& detalii = {})
{
    qCInfo(lcTrafic, "%s: %s %s", ce, qPrintable(redacteaza(adresa.toString())), qPrintable(redacteaza(detalii)));
}

class Numarator {
public:
    Numarator() { ++stare().conexiuni; }
    ~Numarator() { --stare().conexiuni; }
};

} // namespace

// ---- Contor ----

Contor::Contor(Ceas ceas) : ceas_(ceas ? std::move(ceas) : Ceas(ceasMonoton)) {}

void Contor::curata(qint64 acum)
{
    while (!esantioane_.empty() && acum - esantioane_.front().first > 3000)
        esantioane_.pop_front();
}

double Contor::bps()
{
    if (masurat_)
        return *masurat_;
    const qint64 acum = ceas_();
    curata(acum);
    qint64 octeti = 0;
    for (const auto& [timp, n] : esantioane_) {
        if (acum - timp <= 2000)
            octeti += n;
    }
    return double(octeti) * 8.0 / 2.0;
}

void Contor::_adauga(qint64 octeti)
{
    const qint64 acum = ceas_();
    if (!esantioane_.empty() && esantioane_.back().first == acum)
        esantioane_.back().second += octeti;
    else
        esantioane_.emplace_back(acum, octeti);
    curata(acum);
}

void Contor::seteazaMasurat(double bps)
{
    masurat_ = bps > 0 ? bps : 0.0;
    esantioane_.clear();
}

// ---- Trafic ----

struct Trafic::Tinta {
    int refuz = 0; // the status to answer instead, when not 0
    QUrl adresa;
    std::shared_ptr<Contor> contor;
};

void Trafic::_porneste()
{
    Stare& s = stare();
    if (s.incercat)
        return;
    s.incercat = true;
    auto* server = new ServerLocal(QCoreApplication::instance());
    if (!server->porneste([](CerereLocala* c) { _cerere(QPointer<CerereLocala>(c)); })) {
        qCWarning(lcTrafic, "Releul de trafic nu a putut porni; fluxurile se deschid direct");
        delete server;
        return;
    }
    s.server = server;
}

QString Trafic::_adresa(const QString& adresa, const std::shared_ptr<Contor>& contor)
{
    Stare& s = stare();
    const QUrl u(adresa);
    if (!s.server || s.server->port() == 0 || !contor || !amonte::adresaPermisa(u))
        return adresa;
    numara(contor);
    const QString o = origine(u);
    contor->origini_.insert(o);
    QString r = s.server->baza() + u'/' + contor->id_ + u'/' + amonte::base64Url(o) + u.path(QUrl::FullyEncoded);
    if (u.hasQuery())
        r += u'?' + u.query(QUrl::FullyEncoded);
    return r;
}

QCoro::Task<QString> Trafic::prin(QString adresa, std::shared_ptr<Contor> contor)
{
    // Binding is immediate here, so concurrent callers never wait on each other's start.
    _porneste();
    co_return _adresa(adresa, contor);
}

void Trafic::numara(const std::shared_ptr<Contor>& contor)
{
    if (!contor)
        return;
    Stare& s = stare();
    // Gives the counter its identifier on first use and lists it (again).
    if (contor->id_.isEmpty())
        contor->id_ = jetonNou();
    s._contoare.removeIf([](const auto& p) { return p.value().expired(); });
    s._contoare.insert(contor->id_, contor);
}

void Trafic::elibereaza(const std::shared_ptr<Contor>& contor)
{
    if (contor && !contor->id_.isEmpty())
        stare()._contoare.remove(contor->id_);
}

double Trafic::totalBps()
{
    double total = 0;
    for (const std::weak_ptr<Contor>& w : std::as_const(stare()._contoare)) {
        if (const std::shared_ptr<Contor> c = w.lock())
            total += c->bps();
    }
    return total;
}

bool Trafic::pornit() { return stare().server && stare().server->port() != 0; }

int Trafic::conexiuni() { return stare().conexiuni; }

void Trafic::seteazaTermen(std::chrono::milliseconds termen)
{
    stare().termen = termen.count() > 0 ? termen : std::chrono::milliseconds{15000};
}

// The relay path: "/<counter>/<origin in Base64>" and the target's path, as received.
Trafic::Tinta Trafic::_tinta(const CerereLocala& c)
{
    const QByteArray cale = c.cale().mid(1); // after the leading "/"
    const qsizetype dupaId = cale.indexOf('/');
    if (dupaId < 0)
        return {404, {}, {}};
    const std::shared_ptr<Contor> contor =
        stare()._contoare.value(QString::fromLatin1(cale.left(dupaId))).lock();
    if (!contor)
        return {404, {}, {}};

    const QByteArray rest = cale.mid(dupaId + 1);
    const qsizetype dupaOrigine = rest.indexOf('/');
    const std::optional<QString> o = amonte::dinBase64Url(dupaOrigine < 0 ? rest : rest.left(dupaOrigine));
    if (!o)
        return {502, {}, {}};
    // A counter fetches only from where its own player was sent, never an origin named by
    // whoever wrote the request.
    if (!contor->origini_.contains(*o))
        return {403, {}, {}};
    QString tinta = *o + (dupaOrigine < 0 ? QStringLiteral("/") : QString::fromLatin1(rest.mid(dupaOrigine)));
    if (!c.interogare().isEmpty())
        tinta += u'?' + QString::fromLatin1(c.interogare());
    const QUrl u(tinta, QUrl::StrictMode);
    if (!amonte::adresaPermisa(u))
        return {502, {}, {}};
    return {0, u, contor};
}

// One player's connection, from its request to the end of the upstream or the player's
// departure.
QCoro::Task<> Trafic::_cerere(QPointer<CerereLocala> c)
{
    Numarator numarator;
    const Tinta tinta = _tinta(*c);
    if (tinta.refuz != 0) {
        c->raspundeGol(tinta.refuz);
        co_return;
    }

    Trezitor t;
    QObject::connect(c.data(), &CerereLocala::plecat, &t, &Trezitor::trezeste);
    QObject::connect(c.data(), &CerereLocala::golit, &t, &Trezitor::trezeste);
    QObject::connect(c.data(), &QObject::destroyed, &t, &Trezitor::trezeste);

    // The connection and the status line within the deadline; redirects by hand, each hop
    // through the program's trust policy and only to an origin this counter was given.
    const std::shared_ptr<Contor> contor = tinta.contor;
    amonte::Deschidere d;
    d.adresa = tinta.adresa;
    d.antete = anteteSus(*c);
    d.termen = stare().termen;
    d.salturiMax = salturiMax;
    d.saltPermis = [contor](const QUrl& la) { return contor->origini_.contains(origine(la)); };
    amonte::Sosire s = co_await amonte::deschide(c, t, std::move(d));
    const std::unique_ptr<TransferSus> r = std::move(s.r);
    if (!c || !c->activa())
        co_return; // the player left: the upstream went with it
    const int status = s.status;
    if (status == 0) {
        jurnal("releul nu a primit răspuns", tinta.adresa, s.eroare);
        c->raspundeGol(502);
        co_return;
    }

    // Statuses pass through with their body, error statuses too. Each piece is counted, then
    // goes to the connection's output buffer, which reaches the socket in sends of at least
    // 64 KiB, or when libcurl has handed over what it had ready. While the socket is backed up
    // the transfer is paused.
    c->incepe(status >= 200 && status <= 599 ? status : 502, antetePentruJucator(*r));
    co_await amonte::toarna(c, t, *r, [&](QByteArrayView bucata) {
        contor->_adauga(bucata.size());
        return c->scrie(bucata);
    });
    if (c)
        c->termina();
}

// ---- texts ----

QString vitezaText(double bps)
{
    if (!std::isfinite(bps) || bps < 1000)
        return QStringLiteral("0 kb/s");
    if (bps >= 10'000'000)
        return QString::number(bps / 1'000'000, 'f', 0) + QStringLiteral(" Mb/s");
    if (bps >= 1'000'000)
        return QString::number(bps / 1'000'000, 'f', 1).replace(u'.', u',') + QStringLiteral(" Mb/s");
    return QString::number(std::round(bps / 1000), 'f', 0) + QStringLiteral(" kb/s");
}

TraficTotal::TraficTotal(QObject* parinte) : QObject(parinte), text_(textPentru(Trafic::totalBps()))
{
    auto* ceas = new QTimer(this); // goes with this object, and its ticks with it
    connect(ceas, &QTimer::timeout, this, &TraficTotal::actualizeaza);
    ceas->start(1000);
}

void TraficTotal::actualizeaza()
{
    QString t = textPentru(Trafic::totalBps());
    if (t == text_)
        return;
    text_ = std::move(t);
    Q_EMIT textSchimbat(text_);
}

QString TraficTotal::textPentru(double bps) { return QStringLiteral("Trafic total ") + vitezaText(bps); }

#include "moc_trafic.cpp"
