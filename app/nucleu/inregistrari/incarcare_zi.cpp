// The loaders of ModelZi (model_zi.h): each one remembers the day it asked for, checks after
// every wait that the model is still there, and lands its reply only on that day.
//
// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited (GCC 12 destroys the
// temporaries of a co_await expression twice); the texts are made by the functions below.
#include "nucleu/inregistrari/model_zi.h"

#include "nucleu/api.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"

#include <QFuture>
#include <QJsonObject>
#include <QPointer>
#include <QPromise>

#include <QCoroFuture>

#include <algorithm>

namespace inregistrari {

// A month whose `/pbapi/days` is on the way: later asks for it wait for this.
struct ModelZi::LunaInCurs {
    // It carries no value: the waiters read the result from `_zileLuna`, so the month has to be in
    // the cache before this is finished.
    QPromise<void> promisiune;
};

namespace {

bool cuCloud(const Camera& c) { return c.id().startsWith(QLatin1String("isup_")); }

QJsonObject cerereMarcaje(const Camera& c) { return {{QStringLiteral("camera"), c.id()}}; }

QString actFragmente() { return QStringLiteral("fragmente"); }
QString actMarcaje() { return QStringLiteral("fragmente_lista"); }

void raporteazaMedia(const EsecMedia& e, const QString& context)
{
    if (e.deRaportat())
        Raport::eroare(e.text(), {}, context);
}

void raporteazaFragmente(const QString& ce) { Raport::eroare(actFragmente() + QStringLiteral(": ") + ce, {}, contextDetectii); }

void raporteazaFragmente(const ApiError& e)
{
    raporteazaFragmente(QStringLiteral("cod ") + QString::number(e.code) + QStringLiteral(", ") + e.mesaj);
}

// An undetermined month counts as having earlier days, so missing knowledge never makes a day the
// first one. For day 5, {5, 9} gives false and {3, 9} gives true.
bool areMaiDevreme(const std::optional<QSet<int>>& zile, int zi)
{
    return !zile || std::any_of(zile->begin(), zile->end(), [zi](int d) { return d < zi; });
}

bool areInLucru(const QList<Marcaj>& m)
{
    return std::any_of(m.cbegin(), m.cend(), [](const Marcaj& x) { return x.stare == stareLucru; });
}

// The first day of the previous month, across a year's end too: 2026-01-15 gives 2025-12-01.
QDate lunaDinainte(QDate zi) { return QDate(zi.year(), zi.month(), 1).addMonths(-1); }

} // namespace

QCoro::Task<> ModelZi::_incarcaSegmente()
{
    const QDate zi = _zi;
    if (!zi.isValid())
        co_return;
    // Becomes null when the model is destroyed. After a wait, or after a call that may emit, no
    // member may be touched before this is checked.
    QPointer<ModelZi> eu(this);
    // Each may land at once (a cached month) and its listeners may end the model.
    neasteptat(_incarcaFragmente());
    if (!eu)
        co_return;
    neasteptat(_incarcaMarcaje());
    if (!eu)
        co_return;
    neasteptat(_incarcaCloud());
    if (!eu)
        co_return;
    neasteptat(_verificaPrimaZi());
    // The media address gates only the request below; the four loaders above were started
    // regardless.
    if (!eu || camera_->pb().isEmpty())
        co_return;
    // Held in the coroutine's own frame, so the camera given to ClientMedia is not reached through
    // a model that may go during the wait.
    const CameraPtr camera = camera_;
    auto t = ClientMedia::rec(*camera, zi);
    const Rezultat<ZiDispozitiv> r = co_await t;
    // `eu` has to be tested first, since totAcolo() reads a member of the model.
    if (!eu || !totAcolo(zi) || !r.ok())
        co_return;
    _segmente = r.valoare->segmente;
    gata();
    // gata() emits `schimbat`, whose listeners may end the model, hence one more check before the
    // second signal.
    if (eu)
        Q_EMIT segmenteSosite();
}

QCoro::Task<> ModelZi::_incarcaFragmente()
{
    const QDate zi = _zi;
    if (!zi.isValid() || camera_->echipament().isEmpty())
        co_return;
    QPointer<ModelZi> eu(this);
    const int tz = tz_;
    // Stays empty after a failure, so both handlers lead to the single exit below. The report goes
    // out even if the model is gone or another day is shown by then.
    std::optional<DetectiiZi> d;
    try {
        auto t = cereFragmente(camera_->id(), zi, tz);
        d = co_await t;
    } catch (const ApiError& e) {
        raporteazaFragmente(e);
    } catch (const std::exception& e) {
        raporteazaFragmente(QString::fromUtf8(e.what()));
    }
    if (!d || !eu || !totAcolo(zi))
        co_return;
    if (carlige_.doarEveniment) {
        const std::optional<QDateTime> ora = carlige_.doarEveniment();
        // The hook is the screen's own code and may end the model while it runs.
        if (!eu)
            co_return;
        // Only the intervals are narrowed to the event; the stretches without internet and the
        // counts remain those of the whole reply.
        if (ora && ora->date() == zi)
            d->fragmente = doarLangaEveniment(d->fragmente, _secZi(*ora));
    }
    _offline = std::move(d->offline);
    _fragmente = std::move(d->fragmente);
    _numar = std::move(d->numar);
    _cautaPlacuta = d->cautaPlacuta;
    _cautaFata = d->cautaFata;
    _istoric = d->istoric;
    // Reads the counts just stored, so it has to follow their replacement; coming before gata(),
    // it puts the cleared filter and the new lists under one revision.
    if (_filtru && !filtrulRamane(*_filtru, _numar))
        _filtru.reset();
    gata();
}

QCoro::Task<> ModelZi::_incarcaMarcaje()
{
    const QDate zi = _zi;
    if (!zi.isValid() || !cuCloud(*camera_))
        co_return;
    QPointer<ModelZi> eu(this);
    const int tz = tz_;
    std::optional<QList<Marcaj>> m;
    try {
        auto t = Api::post(actMarcaje(), cerereMarcaje(*camera_));
        const QJsonObject raspuns = co_await t;
        // Read inside the try because citesteMarcaje throws when `fragmente` is not a list. A
        // reply for a day no longer shown is not read at all.
        if (eu && totAcolo(zi))
            m = citesteMarcaje(raspuns, zi, tz);
    } catch (const std::exception&) {
        // A refusal or an unreadable list: the kept intervals stay as they were.
    }
    if (!m || !eu || !totAcolo(zi))
        co_return;
    // Has to come before the move below, which takes the list out of `m`. The flag also decides
    // whether _laStare reloads on a status without a camera.
    _inLucru = areInLucru(*m);
    _marcaje = std::move(*m);
    gata();
}

QCoro::Task<> ModelZi::_incarcaCloud()
{
    const QDate zi = _zi;
    if (!zi.isValid() || camera_->pb().isEmpty() || !cuCloud(*camera_))
        co_return;
    QPointer<ModelZi> eu(this);
    const CameraPtr camera = camera_;
    auto t = ClientMedia::cloud(*camera, zi);
    Rezultat<QList<SegmentCloud>> r = co_await t;
    // Comes before the check of the model and the day, so a failure is reported even when its day
    // is no longer shown.
    if (!r.ok()) {
        raporteazaMedia(r.esec, contextCloud);
        co_return;
    }
    if (!eu || !totAcolo(zi))
        co_return;
    _cloud = std::move(*r.valoare);
    gata();
}

QCoro::Task<> ModelZi::_verificaPrimaZi()
{
    const QDate zi = _zi;
    if (!zi.isValid())
        co_return;
    QPointer<ModelZi> eu(this);
    auto t = _zileCu(zi);
    const std::optional<QSet<int>> luna = co_await t;
    if (!eu)
        co_return;
    bool maiDevreme = areMaiDevreme(luna, zi.day());
    // The previous month is asked for only when the shown one has no earlier day. For 2026-03-05
    // and {5, 9}, February is asked: an empty set there makes 5 March the first day, while {20} or
    // an undetermined month does not.
    if (!maiDevreme) {
        auto tInainte = _zileCu(lunaDinainte(zi));
        const std::optional<QSet<int>> inainte = co_await tInainte;
        if (!eu)
            co_return;
        maiDevreme = !inainte || !inainte->isEmpty();
    }
    // The day matters only for the flag; whatever _zileCu learned on the way stays in the month
    // cache.
    if (!totAcolo(zi))
        co_return;
    _primaZi = !maiDevreme;
    gata();
}

QCoro::Task<std::optional<QSet<int>>> ModelZi::_zileCu(QDate data)
{
    if (!data.isValid())
        co_return std::nullopt;
    const QString cheie = textLuna(data);
    // Tests for the key, not for a value, because a stored nothing is an answer too: a month that
    // failed is not asked for again.
    if (_zileLuna.contains(cheie))
        co_return _zileLuna.value(cheie);
    QPointer<ModelZi> eu(this);
    // A second ask for a month on its way sends no request; it waits for the first one and then
    // takes its result from the cache.
    if (const auto inCurs = luniInCurs_.value(cheie)) {
        QFuture<void> f = inCurs->promisiune.future();
        co_await f;
        if (!eu)
            co_return std::nullopt;
        co_return _zileLuna.value(cheie);
    }
    auto inCurs = std::make_shared<LunaInCurs>();
    inCurs->promisiune.start();
    // Entered before the wait, so that an ask arriving meanwhile finds it.
    luniInCurs_.insert(cheie, inCurs);
    const CameraPtr camera = camera_;
    auto t = ClientMedia::days(*camera, data);
    const Rezultat<LunaDispozitiv> r = co_await t;
    std::optional<QSet<int>> zile;
    if (r.ok())
        zile = r.valoare->zile;
    else
        raporteazaMedia(r.esec, contextZile);
    // The cache is filled before the month leaves `luniInCurs_` and before the promise finishes: a
    // resumed waiter reads `_zileLuna`, and a new ask must find the month in one of the two maps.
    if (eu) {
        _zileLuna.insert(cheie, zile);
        luniInCurs_.remove(cheie);
    }
    // Finished even when the model is gone, so that the waiters are released; they then see their
    // null pointer and return nothing.
    inCurs->promisiune.finish();
    co_return zile;
}

} // namespace inregistrari
