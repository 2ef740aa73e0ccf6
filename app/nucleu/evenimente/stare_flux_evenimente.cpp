/*
 * Keeps a list of events current by a full read followed by timed polls for newer ones. Full reads
 * and polls both go through citeste, which builds the request with cerere, sends it and merges or
 * replaces when the reply comes. Two guards work together: inCurs_ keeps polls from overlapping,
 * and generatie_ tells a late reply that the list it was meant for has been dropped.
 */
#include "nucleu/evenimente/stare_flux_evenimente.h"

#include "nucleu/api.h"
#include "nucleu/ceas.h"
#include "nucleu/neprinse.h"

#include <QCoroTask>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// The kept sizes exceed the request sizes, so a full first page of 30 live events leaves room for
// 30 more, and one of 100 day events for 50 more, before the oldest are cut.
constexpr int limitaLive = 30;
constexpr int limitaZi = 100;
constexpr int pastrateLive = 60;
constexpr int pastrateZi = 150;

const QStringList& detectii()
{
    static const QStringList l {u"persoana"_s, u"vehicul"_s, u"miscare"_s, u"fata"_s};
    return l;
}

// What decides whether new inputs mean another feed.
QString cheie(const StareFluxEvenimente::Intrari& i)
{
    // Cameras a and b with the day 2024-05-01 and the class persoana give
    // "a,b|2024-05-01|persoana"; without day and classes, "a,b||". The order of the cameras
    // counts, and other changes in their records do not.
    QStringList camere;
    for (const CameraPtr& c : i.camere)
        camere << (c ? c->id() : QString());
    return camere.join(u',') + u'|' + (i.zi ? i.zi->toString(Qt::ISODate) : QString()) + u'|'
        + i.clase.value_or(QStringList {}).join(u',');
}

} // namespace

StareFluxEvenimente::StareFluxEvenimente(Ceas& ceas, QObject* parinte) : QObject(parinte), ceas_(ceas) {}

StareFluxEvenimente::~StareFluxEvenimente() = default;

void StareFluxEvenimente::porneste(Intrari intrari)
{
    intrari_ = std::move(intrari);
    citeste(false);
    programeaza();
}

void StareFluxEvenimente::schimbaIntrari(Intrari intrari)
{
    if (cheie(intrari) == cheie(intrari_)) {
        intrari_.camere = std::move(intrari.camere); // same ids: the newer records
        return;
    }
    intrari_ = std::move(intrari);
    reporneste();
}

void StareFluxEvenimente::alegeFiltru(const QString& filtru)
{
    if (filtru == filtru_)
        return;
    filtru_ = filtru;
    // A new generation too: a poll sent under the old filter must not be merged under this one.
    reporneste();
}

void StareFluxEvenimente::vazut(qint64 id)
{
    if (noi_.remove(id))
        Q_EMIT schimbat();
}

void StareFluxEvenimente::reporneste()
{
    evenimente_.clear();
    // The order matters: the list is emptied and the generation raised before the new read
    // captures them. The flag inCurs_ is cleared here because the reply of the dropped read
    // returns without touching it; left set, it would describe a read nobody waits for.
    ++generatie_;
    inCurs_ = false;
    citeste(false);
}

QStringList StareFluxEvenimente::ids() const
{
    QStringList r;
    for (const CameraPtr& c : intrari_.camere) {
        if (!c || c->echipament().isEmpty())
            continue;
        r << c->id();
        const QString interfon = json::text(c->interfon().value(QLatin1String("id")));
        if (!interfon.isEmpty() && interfon != c->id())
            r << interfon;
    }
    return r;
}

std::optional<QStringList> StareFluxEvenimente::clase() const
{
    if (intrari_.clase)
        return intrari_.clase;
    // The filter counts only with exactly one camera: with three cameras, "stare" still asks for
    // the detections.
    if (intrari_.camere.size() != 1 || filtru_ == u"detectii")
        return detectii();
    if (filtru_ == u"stare")
        return QStringList {u"online"_s, u"offline"_s, u"eroare"_s, u"alarma"_s};
    return std::nullopt;
}

CerereEvenimente StareFluxEvenimente::cerere(bool noi) const
{
    CerereEvenimente c;
    const QStringList id = ids();
    // One camera whose intercom has its own id gives two identifiers, so it takes the list form
    // just as several cameras do.
    if (intrari_.camere.size() == 1 && id.size() == 1)
        c.camera = id.first();
    else
        c.camere = id;
    c.clase = clase();
    c.zi = intrari_.zi;
    // The first event is the newest held. With nothing held there is no lower bound, and the
    // request is that of a full read.
    if (noi && !evenimente_.isEmpty())
        c.dupaId = evenimente_.first()->id();
    c.limita = intrari_.zi ? limitaZi : limitaLive;
    return c;
}

void StareFluxEvenimente::programeaza()
{
    QPointer<StareFluxEvenimente> eu(this);
    temporizator_ = ceas_.porneste(interval, [eu] {
        if (eu)
            eu->tic();
    });
}

void StareFluxEvenimente::tic()
{
    // Set again before the checks, so that a skipped tick does not end the polling.
    programeaza();
    // A read still running would be answered with the same `dupa_id`: wait for the next tick.
    if (inCurs_ || (poateCiti && !poateCiti()))
        return;
    citeste(true);
}

void StareFluxEvenimente::citeste(bool noi)
{
    // Leaves before inCurs_ is set, so later ticks can try again once the inputs have identifiers.
    if (ids().isEmpty()) {
        seCiteste_ = false;
        Q_EMIT schimbat();
        return;
    }
    // Only a fresh read shows as loading; a poll stays silent until its reply.
    if (!noi) {
        seCiteste_ = true;
        Q_EMIT schimbat();
    }
    inCurs_ = true;
    // Fixed before the wait to match the request: a poll sent with an empty list carries no
    // dupaId, so its reply is taken as the whole list and marks nothing as new.
    const bool poll = noi && !evenimente_.isEmpty();
    // The lambda captures nothing and takes its values as parameters, because the closure is
    // destroyed at the end of this statement while the coroutine frame keeps its own copies of the
    // parameters.
    neasteptat([](QPointer<StareFluxEvenimente> eu, CerereEvenimente c, quint64 g, bool poll,
                  bool noi) -> QCoro::Task<> {
        try {
            auto t = cereEvenimente(c);
            const QList<EvenimentPtr> primite = co_await t;
            // The object may be gone or have restarted during the wait. A late reply must also
            // leave inCurs_ alone, as it now belongs to the newer read.
            if (!eu || eu->generatie_ != g)
                co_return;
            eu->inCurs_ = false;
            if (poll && !eu->evenimente_.isEmpty()) {
                QSet<qint64> tinute;
                for (const EvenimentPtr& e : std::as_const(eu->evenimente_))
                    tinute.insert(e->id());
                QList<EvenimentPtr> sus;
                // With 9, 8 held and a reply of 11, 10, 9, the events 11 and 10 are marked new and
                // the list becomes 11, 10, 9, 8. The reply's own order is kept.
                for (const EvenimentPtr& e : primite) {
                    if (tinute.contains(e->id()))
                        continue;
                    tinute.insert(e->id());
                    eu->noi_.insert(e->id());
                    sus << e;
                }
                eu->evenimente_ = sus + eu->evenimente_;
                const int pastrate = eu->intrari_.zi ? pastrateZi : pastrateLive;
                // Cuts from the end, where the oldest events are.
                if (eu->evenimente_.size() > pastrate)
                    eu->evenimente_.resize(pastrate);
            } else {
                eu->evenimente_ = primite;
            }
            eu->eroare_.reset();
        } catch (const ApiError& e) {
            if (!eu || eu->generatie_ != g)
                co_return;
            eu->inCurs_ = false;
            // A failed poll keeps the list and any earlier message; the next successful read of
            // either kind clears the message.
            if (!noi)
                eu->eroare_ = e.mesaj;
        }
        eu->seCiteste_ = false;
        Q_EMIT eu->schimbat();
    }(QPointer<StareFluxEvenimente>(this), cerere(noi), generatie_, poll, noi));
}

#include "moc_stare_flux_evenimente.cpp"
