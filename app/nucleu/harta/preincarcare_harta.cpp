// The offline prefetch of the map tiles around the cameras (see harta_cache.h).
#include "nucleu/ceas.h"
#include "nucleu/harta/acoperire_dale.h"
#include "nucleu/harta/depozit_dale.h"
#include "nucleu/harta/harta_cache.h"
#include "nucleu/harta/surse_harta.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/neprinse.h"
#include "nucleu/pe_fir.h"
#include "nucleu/program.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QThreadPool>
#include <QUrl>

#include <QCoroFuture>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr qsizetype limitaAdrese = 12000;
constexpr int lucratori = 4;
constexpr int termenTransferMs = 20000;
constexpr qint64 stampilaSecunde = 7 * 24 * 3600;

bool s_ocupat = false;

bool utilizabil(const PunctHarta& p)
{
    return std::isfinite(p.lat) && std::isfinite(p.lng) && std::fabs(p.lat) <= AcoperireDale::latMaxima
        && std::fabs(p.lng) <= 180.0;
}

QList<PunctHarta> utilizabile(const QList<PunctHarta>& puncte)
{
    QList<PunctHarta> r;
    for (const PunctHarta& p : puncte)
        if (utilizabil(p))
            r.append(p);
    return r;
}

double raza(int z) { return z <= 14 ? 6000.0 : z <= 16 ? 2000.0 : 700.0; }

// The addresses of a run (see adresePreincarcare) with the hosts given: pure, so that a run
// builds its list of up to 12,000 addresses off the UI thread.
QStringList adrese(const QList<PunctHarta>& puncte, const QString& imagini, const QString& strada)
{
    QStringList lista;
    QSet<QString> vazute;
    const auto adauga = [&](SursaHarta s, const DalaHarta& d) {
        const QString& gazda = s == SursaHarta::strada ? strada : imagini;
        if (gazda.isEmpty())
            return;
        QString a = adresaDala(s, d.z, d.x, d.y, gazda);
        if (!vazute.contains(a)) {
            vazute.insert(a);
            lista.append(std::move(a));
        }
    };
    for (const PunctHarta& p : utilizabile(puncte)) {
        for (int z = 12; z <= 18; ++z) {
            AcoperireDale acoperire(z, p.lat, p.lng, raza(z));
            for (DalaHarta d; acoperire.urmatoarea(d);) {
                adauga(SursaHarta::imagini, d);
                adauga(SursaHarta::suprapunere, d);
                if (z <= 17)
                    adauga(SursaHarta::strada, d);
                if (lista.size() > limitaAdrese)
                    return lista;
            }
        }
    }
    return lista;
}

// The stamp's first line: the local time with milliseconds (Qt keeps no microseconds, so the
// three further digits are never written; a stamp that has them is read all the same).
QString textMoment(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    return local.date().toString(Qt::ISODate) + u'T' + local.time().toString(QStringLiteral("HH:mm:ss.zzz"));
}

std::optional<QDateTime> citesteMoment(const QString& text)
{
    static const QRegularExpression forma(
        QStringLiteral("^(\\d{4})-(\\d\\d)-(\\d\\d)T(\\d\\d):(\\d\\d):(\\d\\d)\\.(\\d{3}|\\d{6})$"));
    const QRegularExpressionMatch m = forma.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate zi(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime ora(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).left(3).toInt());
    if (!zi.isValid() || !ora.isValid())
        return std::nullopt;
    return QDateTime(zi, ora, Qt::LocalTime);
}

// The same points were prefetched less than 7 days ago. A stamp dated in the future (the clock
// was set back) counts as old: otherwise it would hold every run off until that date.
bool stampilaProaspata(const QString& cheie)
{
    QFile f(HartaCache::caleStampila());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QStringList linii = QString::fromUtf8(f.read(1024 * 1024)).split(u'\n');
    if (linii.size() < 2 || linii.at(1) != cheie)
        return false;
    const std::optional<QDateTime> moment = citesteMoment(linii.at(0));
    if (!moment)
        return false;
    const qint64 secunde = moment->secsTo(HartaCache::ceas().acum());
    return secunde >= 0 && secunde < stampilaSecunde;
}

void scrieStampila(const QString& cheie)
{
    QDir().mkpath(Program::dosar());
    QSaveFile f(HartaCache::caleStampila());
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write((textMoment(HartaCache::ceas().acum()) + u'\n' + cheie).toUtf8());
    f.commit();
}

// One run: the address list and what the four workers share.
struct Rulare {
    QStringList adrese;
    qsizetype urmatoarea = 0;
    int stocate = 0;
    bool toateCuRaspuns = true; // every address ended with an answer of the server
    QNetworkAccessManager* client = nullptr;
    DepozitDale* depozit = nullptr;
};

// An answer of the server, as opposed to a failure on the way (no connection, TLS refused,
// time-out, cut): a status came, and the reply ended whole or with an HTTP error.
bool raspunsDeLaServer(QNetworkReply* r)
{
    if (r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() <= 0)
        return false;
    const int e = r->error();
    return e == QNetworkReply::NoError || PinOstrel::corpPreaMare(r) || (e >= 201 && e <= 299) || (e >= 401 && e <= 499);
}

QCoro::Task<> aduce(std::shared_ptr<Rulare> r, QString adresa)
{
    QCoro::Task<std::optional<QDateTime>> cautare = r->depozit->expira(adresa);
    const std::optional<QDateTime> expira = co_await cautare;
    if (expira && HartaCache::ceas().acum() <= *expira)
        co_return;
    QNetworkRequest cerere{QUrl(adresa)};
    cerere.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(agentHarta));
    cerere.setAttribute(PinOstrel::maximCorp, DepozitDale::maximDala);
    cerere.setTransferTimeout(termenTransferMs);
    QNetworkReply* raspuns = r->client->get(cerere);
    QCoro::Task<> sosire = PinOstrel::asteaptaCorp(raspuns);
    co_await sosire;
    raspuns->deleteLater();
    if (!raspunsDeLaServer(raspuns)) {
        r->toateCuRaspuns = false;
        co_return;
    }
    if (raspuns->error() != QNetworkReply::NoError
        || raspuns->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        co_return;
    QByteArray corp = PinOstrel::corp(raspuns);
    if (corp.isEmpty())
        co_return;
    // Straight to the store, never decoded; at most one body per worker is held at a time.
    QCoro::Task<bool> scriere
        = r->depozit->scrie(adresa, std::move(corp), HartaCache::ceas().acum().toUTC().addDays(HartaCache::zileProaspata));
    if (co_await scriere)
        ++r->stocate;
}

// A worker takes the next address and moves the shared index on in one step, before it
// waits for anything: no address is fetched twice and none is skipped.
QCoro::Task<> lucrator(std::shared_ptr<Rulare> r)
{
    while (r->urmatoarea < r->adrese.size()) {
        const QString adresa = r->adrese.at(r->urmatoarea++);
        try {
            QCoro::Task<> t = aduce(r, adresa);
            co_await t;
        } catch (...) {
            r->toateCuRaspuns = false; // that address alone is skipped
        }
    }
}

QCoro::Task<> ruleaza(QList<PunctHarta> puncte)
{
    const QString cheie = HartaCache::cheiePreincarcare(puncte);
    if (stampilaProaspata(cheie))
        co_return;
    auto r = std::make_shared<Rulare>();
    QFuture<QStringList> lista = peFir<QStringList>(*QThreadPool::globalInstance(),
                                                    [puncte, imagini = gazdaSursa(SursaHarta::imagini),
                                                     strada = gazdaSursa(SursaHarta::strada)] {
                                                        return adrese(puncte, imagini, strada);
                                                    });
    r->adrese = co_await lista;
    if (r->adrese.isEmpty())
        co_return;
    r->depozit = &HartaCache::memorie().depozit();
    std::unique_ptr<QNetworkAccessManager> client(PinOstrel::clientNou());
    r->client = client.get();
    std::vector<QCoro::Task<>> toti;
    for (int i = 0; i < lucratori; ++i)
        toti.push_back(lucrator(r));
    for (QCoro::Task<>& t : toti)
        co_await t;
    client.release()->deleteLater();
    if (r->toateCuRaspuns)
        scrieStampila(cheie);
}

} // namespace

QString HartaCache::caleStampila() { return QDir(Program::dosar()).filePath(QStringLiteral("harta_preincarcata.txt")); }

bool HartaCache::preincarcareInCurs() { return s_ocupat; }

QString HartaCache::cheiePreincarcare(const QList<PunctHarta>& puncte)
{
    QStringList texte;
    for (const PunctHarta& p : utilizabile(puncte))
        texte.append(QString::asprintf("%.3f,%.3f", p.lat, p.lng));
    texte.sort();
    return texte.join(u';');
}

QStringList HartaCache::adresePreincarcare(const QList<PunctHarta>& puncte)
{
    return adrese(puncte, gazdaSursa(SursaHarta::imagini), gazdaSursa(SursaHarta::strada));
}

QList<PunctHarta> HartaCache::puncteDinHarta(const QJsonArray& camere)
{
    QList<PunctHarta> r;
    for (const QJsonValue& v : camere) {
        const QJsonObject c = v.toObject();
        const QJsonValue lat = c.value(QLatin1String("lat")), lng = c.value(QLatin1String("lng"));
        r.append({lat.isDouble() ? lat.toDouble() : std::nan(""), lng.isDouble() ? lng.toDouble() : std::nan("")});
    }
    return r;
}

QCoro::Task<> HartaCache::preincarcaAsteptat(QList<PunctHarta> puncte)
{
    if (s_ocupat)
        co_return;
    const QList<PunctHarta> bune = utilizabile(puncte);
    if (bune.isEmpty())
        co_return;
    s_ocupat = true;
    try {
        QCoro::Task<> t = ruleaza(bune);
        co_await t;
    } catch (...) {
        // Nothing of the prefetch reaches the user.
    }
    s_ocupat = false;
}

void HartaCache::preincarca(QList<PunctHarta> puncte) { neasteptat(preincarcaAsteptat(std::move(puncte))); }
