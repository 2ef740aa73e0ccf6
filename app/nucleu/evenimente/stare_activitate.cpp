/*
 * Keeps a paged event list in step with its controls. A control stores its choice and calls
 * citeste, which opens a read with incepe, awaits the page, applies it with primeste or esueaza
 * and closes with termina. The flag seCiteste_ lets one read run at a time, while reluare_ carries
 * a fresh request made meanwhile to the end of the running one. The steps after incepe compare
 * their generation with generatie_ and change nothing when it differs.
 */
#include "nucleu/evenimente/stare_activitate.h"

#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"

#include <QCoro/QCoroTask>

#include <algorithm>

StareActivitate::StareActivitate(CeasCamera ceas, std::function<QList<CameraPtr>()> camere, QObject* parinte)
    : QObject(parinte), ceas_(ceas), camereCont_(std::move(camere)), zi_(ceas_.azi())
{
}

QList<CameraPtr> StareActivitate::camere() const
{
    QList<CameraPtr> r;
    if (!camereCont_)
        return r;
    for (const CameraPtr& c : camereCont_())
        if (c && !c->echipament().isEmpty())
            r << c;
    return r;
}

ParametriActivitate StareActivitate::parametri() const
{
    ParametriActivitate p;
    p.zi = zi_;
    p.filtru = filtru_;
    p.camera = camera_;
    for (const CameraPtr& c : camere())
        p.camereEchipament << c->id();
    if (cautare)
        p.cautare = cautare();
    return p;
}

// ---- the controls ---------------------------------------------------------------------------

void StareActivitate::alegere()
{
    // Told before the read is asked for, because incepe sends no signal when another read is
    // running and the new choice would stay unseen until that one ends.
    Q_EMIT schimbat();
    neasteptat(citeste());
}

void StareActivitate::alegeFiltru(const QString& cheie)
{
    filtru_ = filtruActivitate(cheie).cheie;
    alegere();
}

void StareActivitate::alegeCamera(const QString& id)
{
    camera_ = id;
    alegere();
}

void StareActivitate::ziuaAnterioara() { alegeZiua(zi_.addDays(-1)); }

void StareActivitate::ziuaUrmatoare()
{
    // Without this test the cut to today in alegeZiua would choose today again and still start a
    // fresh read.
    if (zi_ < azi())
        alegeZiua(zi_.addDays(1));
}

void StareActivitate::alegeZiua(QDate zi)
{
    if (!zi.isValid())
        return;
    zi_ = std::min(zi, azi());
    alegere();
}

// ---- the steps of a read --------------------------------------------------------------------

std::optional<CerereEvenimente> StareActivitate::incepe(bool continua)
{
    if (seCiteste_) {
        // The control that asked has changed the state already; a fresh read follows the
        // running one. A continued read asked now has nothing to continue from yet.
        if (!continua)
            reluare_ = true;
        return std::nullopt;
    }
    ++generatie_;
    seCiteste_ = true;
    eroare_.reset();
    QString panaLa;
    if (!continua) {
        evenimente_.clear();
        tinute_.clear();
        mai_ = false;
        Q_EMIT golit();
    } else if (!evenimente_.isEmpty()) {
        // The list is newest first, so its last event gives the upper time bound of the next page.
        // With an empty list the bound stays empty.
        panaLa = oraPrimita(*evenimente_.last());
    }
    Q_EMIT schimbat();
    return cerereActivitate(parametri(), panaLa);
}

bool StareActivitate::primeste(quint64 g, const PaginaEvenimente& pagina)
{
    if (g != generatie_)
        return false;
    QList<EvenimentPtr> noi;
    // A page may repeat events already held. With 9, 8, 7 held and a page of 7, 6, only 6 is
    // appended.
    for (const EvenimentPtr& e : pagina.evenimente)
        if (e && !tinute_.contains(e->id())) {
            tinute_.insert(e->id());
            noi << e;
        }
    evenimente_ += noi;
    // Counts what the page received, not what was new: a full page with a few repeats still means
    // older events may follow.
    mai_ = pagina.primite >= paginaActivitate;
    Q_EMIT adaugate(noi);
    return true;
}

bool StareActivitate::esueaza(quint64 g, const QString& mesaj)
{
    if (g != generatie_)
        return false;
    eroare_ = mesaj;
    return true;
}

bool StareActivitate::termina(quint64 g)
{
    if (g != generatie_)
        return false;
    seCiteste_ = false;
    Q_EMIT schimbat();
    Q_EMIT citit();
    // Taken and cleared together, so several requests made during one read lead to a single
    // follow-up.
    const bool urmeaza = reluare_;
    reluare_ = false;
    return urmeaza;
}

QCoro::Task<void> StareActivitate::citeste(bool continua)
{
    const std::optional<CerereEvenimente> cerere = incepe(continua);
    if (!cerere)
        co_return;
    const quint64 g = generatie_;
    try {
        auto t = raspunsActual(this, generatie_, cerePaginaEvenimente(*cerere));
        const std::optional<PaginaEvenimente> p = co_await t;
        // Leaves before any member is touched, since the state may be gone by now.
        if (!p)
            co_return;
        primeste(g, *p);
    } catch (const ApiError& e) {
        esueaza(g, e.mesaj);
    }
    if (!termina(g))
        co_return;
    auto urmatoarea = citeste(false);
    co_await urmatoarea;
}

#include "moc_stare_activitate.cpp"
