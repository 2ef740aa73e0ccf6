/*
 * Keeps the video wall's list of detections current by polling and merging answers. A tick or a
 * control change leads to citeste, which sends the request and later hands the answer to seteaza;
 * that replaces the list, rebuilds the newest-per-camera map and emits `schimbat`. The flags
 * `seCiteste_` and `iarasi_` keep one request in flight and fold calls made meanwhile into one
 * later full read.
 */
#include "nucleu/evenimente/detectii_perete.h"

#include "nucleu/api.h"
#include "nucleu/ceas.h"
#include "nucleu/neprinse.h"

#include <QCoroTask>
#include <QPointer>

using namespace Qt::StringLiterals;

DetectiiPerete::DetectiiPerete(Ceas& ceas, QObject* parinte) : QObject(parinte), ceas_(ceas) {}
DetectiiPerete::~DetectiiPerete() = default;

QStringList DetectiiPerete::camereEvenimente(const Camera* mare, const QList<CameraPtr>& inGrila)
{
    if (mare)
        return {mare->id()};
    QStringList r;
    for (const CameraPtr& c : inGrila)
        if (c && !c->echipament().isEmpty())
            r << c->id();
    return r;
}

QStringList DetectiiPerete::claseFiltru(const QString& clasa)
{
    // "toate" names the four detection classes instead of leaving the key out, so status events
    // are not asked for.
    if (clasa == u"toate")
        return {u"persoana"_s, u"vehicul"_s, u"miscare"_s, u"fata"_s};
    return {clasa};
}

CerereEvenimente DetectiiPerete::cerere(const QStringList& camere, bool noi) const
{
    CerereEvenimente c;
    c.camere = camere;
    c.clase = claseFiltru(clasa_);
    // Relies on the list being newest first, so that first() bounds the read. With nothing held
    // the key is left out and the read is full.
    if (noi && !evenimente_.isEmpty())
        c.dupaId = evenimente_.first()->id();
    c.limita = limita;
    return c;
}

QStringList DetectiiPerete::camereAcum() const
{
    return camere ? camere() : QStringList();
}

void DetectiiPerete::porneste()
{
    QPointer<DetectiiPerete> eu(this);
    temporizator_ = ceas_.porneste(interval, [eu] {
        if (eu)
            eu->tic();
    });
}

void DetectiiPerete::opreste()
{
    // Ends only the poll; a request already in flight is not cancelled, and its answer can still
    // be applied.
    temporizator_.reset();
}

void DetectiiPerete::tic()
{
    // Each tick arms the next one before reading, so the poll goes on even when citeste returns
    // early.
    porneste();
    citeste(true);
}

void DetectiiPerete::seteaza(QList<EvenimentPtr> lista)
{
    evenimente_ = std::move(lista);
    // Each camera's newest held event: the first of the list for that camera.
    celMaiNou_.clear();
    for (const EvenimentPtr& e : std::as_const(evenimente_))
        if (!celMaiNou_.contains(e->camera()))
            celMaiNou_.insert(e->camera(), e);
    Q_EMIT schimbat();
}

void DetectiiPerete::alegeFiltru(const QString& clasa)
{
    clasa_ = clasa;
    seteaza({});
    citeste(false);
}

void DetectiiPerete::schimbaMare()
{
    // The marks are cleared before seteaza emits `schimbat`, so a listener finds both the list and
    // the marks empty.
    idNoi_.clear();
    seteaza({});
    citeste(false);
}

void DetectiiPerete::deschis(qint64 id)
{
    if (idNoi_.remove(id))
        Q_EMIT schimbat();
}

std::optional<QString> DetectiiPerete::recenta(const QString& id, const QDateTime& acum, int tz) const
{
    const EvenimentPtr e = celMaiNou_.value(id);
    if (!e)
        return std::nullopt;
    const std::optional<QDateTime> ora = e->oraCitita(tz);
    if (!ora)
        return std::nullopt;
    // Both are camera-local wall-clock fields: compare them as such.
    const QDateTime a(acum.date(), acum.time(), Qt::UTC);
    const QDateTime o(ora->date(), ora->time(), Qt::UTC);
    // Integer division drops the part below a second, so a gap of 20.9 s counts as 20 and still
    // lights, while 21 s does not.
    const qint64 s = (a.toMSecsSinceEpoch() - o.toMSecsSinceEpoch()) / 1000;
    if (s > secundeRecenta || s < -secundeRecenta)
        return std::nullopt;
    return e->clasa();
}

void DetectiiPerete::citeste(bool noi)
{
    if (!seArata())
        return;
    if (seCiteste_) {
        // The `noi` of this call is not kept: however many calls arrive meanwhile, one full read
        // follows.
        iarasi_ = true;
        return;
    }
    const QStringList trimise = camereAcum();
    if (trimise.isEmpty()) {
        seteaza({});
        return;
    }
    seCiteste_ = true;
    // The lambda captures nothing and takes its state as parameters, because parameters are copied
    // into the coroutine's frame while captures would die with the temporary lambda. The QPointer
    // tells after the wait whether the object still exists.
    neasteptat([](QPointer<DetectiiPerete> eu, CerereEvenimente c, QStringList trimise, bool noi) -> QCoro::Task<> {
        try {
            const QList<EvenimentPtr> primite = co_await cereEvenimente(c);
            if (!eu)
                co_return;
            if (!eu->seArata()) {
                eu->seCiteste_ = false;
                co_return;
            }
            // The ids are compared in order, so rearranging the same cameras also makes the answer
            // stale.
            if (eu->camereAcum().join(u',') != trimise.join(u',')) {
                eu->iarasi_ = true; // stale: the wall changed while it ran
            } else if (noi && !eu->evenimente_.isEmpty()) {
                QList<EvenimentPtr> lista = primite;
                // Marked before seteaza emits, so the redraw already sees these ids as new.
                for (const EvenimentPtr& e : primite)
                    eu->idNoi_.insert(e->id());
                // New events go in front to keep the newest-first order, and the cut then drops
                // the oldest: 60 new over 120 held makes 180, cut to 120.
                lista += eu->evenimente_;
                if (lista.size() > pastrate)
                    lista.resize(pastrate);
                eu->seteaza(std::move(lista));
            } else {
                eu->seteaza(primite);
            }
        } catch (const ApiError&) {
            // The next tick tries again; the list stays as it was.
            if (!eu)
                co_return;
        }
        // Reached after success and after ApiError alike. It must be cleared before the citeste
        // call below, which would otherwise only set `iarasi_` again and send nothing.
        eu->seCiteste_ = false;
        if (eu->iarasi_ && eu->seArata()) {
            eu->iarasi_ = false;
            eu->seteaza({});
            eu->citeste(false);
        }
    }(this, cerere(trimise, noi), trimise, noi));
}

#include "moc_detectii_perete.cpp"
