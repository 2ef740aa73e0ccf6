// The bandwidth estimate: the measurement against the media service and its sharing.
#include "nucleu/live/retea.h"
#include "nucleu/live/semnal.h"

#include "nucleu/neprinse.h"
#include "nucleu/pin_ostrel.h"

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <QCoroSignal>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

namespace {

std::optional<double> estimare_;
std::optional<QDateTime> stamp_;
double rataHd_ = 0;
// A measurement is in flight.
bool inCurs_ = false;

// Raised when the measurement in flight ends.
Semnal& masurat()
{
    static Semnal s;
    return s;
}

struct StergeRaspuns {
    void operator()(QNetworkReply* r) const
    {
        if (!r)
            return;
        r->disconnect();
        r->abort();
        r->deleteLater();
    }
};

// Waits for more of the body, the end of the reply or `termen`, whichever comes first: true
// when something came.
QCoro::Task<bool> asteapta(QNetworkReply* r, std::chrono::milliseconds termen)
{
    if (r->bytesAvailable() > 0 || r->isFinished())
        co_return true;
    Semnal s;
    QTimer t;
    t.setSingleShot(true);
    QObject::connect(&t, &QTimer::timeout, &s, &Semnal::da, Qt::QueuedConnection);
    QObject::connect(r, &QNetworkReply::readyRead, &s, &Semnal::da, Qt::QueuedConnection);
    QObject::connect(r, &QNetworkReply::finished, &s, &Semnal::da, Qt::QueuedConnection);
    t.start(termen);
    co_await qCoro(&s, &Semnal::gata);
    co_return r->bytesAvailable() > 0 || r->isFinished();
}

// Errors of the connection itself (refused, closed, timed out, TLS, proxy); content and
// protocol errors carry an HTTP status, which the measurement does not look at.
bool eroareDeRetea(QNetworkReply::NetworkError e) { return e != QNetworkReply::NoError && e < 200; }

} // namespace

std::optional<double> Retea::estimare() { return estimare_; }
std::optional<QDateTime> Retea::stamp() { return stamp_; }
double Retea::rataHd() { return rataHd_; }
bool Retea::masurareInCurs() { return inCurs_; }

void Retea::seteaza(std::optional<double> estimare, std::optional<QDateTime> stamp, double rataHd)
{
    estimare_ = estimare;
    stamp_ = std::move(stamp);
    rataHd_ = rataHd;
}

void Retea::reseteaza()
{
    seteaza({}, {}, 0);
    // A measurement still in flight finishes into the fresh state; its waiters wake then.
}

QCoro::Task<std::optional<double>> Retea::masoara(QString pb, Ceas& ceas)
{
    // 1.-2.
    if (pb.isEmpty())
        co_return estimare_;
    if (stamp_ && stamp_->msecsTo(ceas.acum()) < qint64(valabilS) * 1000)
        co_return estimare_;
    // 4. A new measurement, noted as in flight until it ends.
    if (!inCurs_) {
        inCurs_ = true;
        neasteptat([](QString pb, Ceas& ceas) -> QCoro::Task<void> {
            co_await _test(std::move(pb), ceas);
            // The waiters wake on the next turn of the event loop.
            inCurs_ = false;
            QMetaObject::invokeMethod(&masurat(), &Semnal::da, Qt::QueuedConnection);
        }(std::move(pb), ceas));
    }
    // 3. Its result, shared.
    if (inCurs_)
        co_await qCoro(&masurat(), &Semnal::gata);
    co_return estimare_;
}

QCoro::Task<void> Retea::_test(QString pb, Ceas& ceas)
{
    // 1.
    QElapsedTimer cronometru;
    cronometru.start();
    QString text = pb;
    while (text.endsWith(u'/'))
        text.chop(1);
    const QUrl adresa(text + QStringLiteral("/pbapi/viteza?kb=600&r=")
                          + QString::number(ceas.acum().toMSecsSinceEpoch()),
                      QUrl::StrictMode);
    std::unique_ptr<QNetworkReply, StergeRaspuns> r;
    if (adresa.isValid() && !adresa.host().isEmpty())
        r.reset(co_await PinOstrel::deschideFlux(QNetworkRequest(adresa), 5, std::chrono::seconds(termenS)));
    bool esec = !r || r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 0;
    // 2. Every chunk counted, the first included; 8 s at most between two of them.
    qint64 octeti = 0;
    qint64 primulUs = -1, sfarsitUs = -1;
    while (!esec) {
        if (r->bytesAvailable() > 0) {
            const qint64 n = r->readAll().size();
            if (primulUs < 0)
                primulUs = cronometru.nsecsElapsed() / 1000;
            octeti += n;
            continue;
        }
        if (r->isFinished()) {
            esec = eroareDeRetea(r->error());
            sfarsitUs = cronometru.nsecsElapsed() / 1000;
            break;
        }
        if (!co_await asteapta(r.get(), std::chrono::seconds(termenS)))
            esec = true; // the body stopped for 8 s
    }
    // 6. The reply goes in every case (StergeRaspuns).
    r.reset();
    // 5.
    if (esec) {
        estimare_ = estimare_ ? *estimare_ * 0.5 : 0.5;
        stamp_ = ceas.acum();
        co_return;
    }
    // 3.
    const qint64 durataUs = primulUs < 0 ? 0 : sfarsitUs - primulUs;
    if (octeti < minimOcteti || durataUs <= 0)
        co_return;
    // 4. Bits per microsecond are Mbit/s.
    const double esantion = double(octeti) * 8.0 / double(durataUs);
    estimare_ = estimare_ ? 0.4 * *estimare_ + 0.6 * esantion : esantion;
    stamp_ = ceas.acum();
}

void Retea::blocaj(Ceas& ceas)
{
    if (estimare_)
        *estimare_ *= 0.6;
    stamp_ = ceas.acum();
}

bool Retea::hdPosibil(int fluxuri)
{
    if (!estimare_)
        return false;
    const double nevoie = std::max(rataHd_ * 1.3, 4.0);
    const int n = std::clamp(fluxuri, 1, 16);
    return *estimare_ >= nevoie * n * 1.25;
}

void Retea::esantionHd(double mbps) { rataHd_ = rataHd_ == 0 ? mbps : 0.95 * rataHd_ + 0.05 * mbps; }

