/*
 * Keeps one backend state of search by image for the process and asks again when it is too old,
 * belongs to another session or the caller insists. Replies go through pune, which stores them
 * with the time and the token that proaspata later compares.
 */
#include "nucleu/cauta_imagine/ci_stare.h"

#include "nucleu/api.h"
#include "nucleu/ceas.h"

#include <QDateTime>

namespace {

struct Cache {
    std::optional<QJsonObject> stare;
    QDateTime cand;
    QString token;
    const Ceas* ceas = nullptr;
};

Cache& cache()
{
    static Cache c;
    return c;
}

QDateTime acum()
{
    const Ceas* c = cache().ceas;
    return c ? c->acum() : Ceas::sistem().acum();
}

// The cached state while it is fresh and belongs to this session.
std::optional<QJsonObject> proaspata()
{
    const Cache& c = cache();
    if (!c.stare || !c.cand.isValid() || c.token != Api::token)
        return std::nullopt;
    // Negative when the clock has moved back since the state was stored; such a state counts as
    // stale.
    const qint64 trecut = c.cand.secsTo(acum());
    // Whole minutes since it was stored: 9 min 59 s is still fresh, 10 min is not.
    if (trecut < 0 || trecut >= CiStare::secundeValabil)
        return std::nullopt;
    return c.stare;
}

} // namespace

QCoro::Task<QJsonObject> CiStare::citeste(bool fortat)
{
    if (!fortat) {
        if (const std::optional<QJsonObject> s = proaspata())
            co_return *s;
    }
    // Held in a local because GCC 12 may destroy temporaries of a co_await expression twice.
    auto cerere = Api::post(QString::fromLatin1("ci_stare"));
    const QJsonObject r = co_await cerere;
    pune(r);
    co_return r;
}

QCoro::Task<QJsonObject> CiStare::activeaza(QJsonObject corp)
{
    auto cerere = Api::post(QString::fromLatin1("ci_activeaza"), corp);
    const QJsonObject r = co_await cerere;
    pune(r);
    co_return r;
}

QCoro::Task<QJsonObject> CiStare::opreste()
{
    auto cerere = Api::post(QString::fromLatin1("ci_opreste"));
    const QJsonObject r = co_await cerere;
    pune(r);
    co_return r;
}

void CiStare::pune(const QJsonObject& stare)
{
    Cache& c = cache();
    c.stare = stare;
    c.cand = acum();
    c.token = Api::token;
}

// Skips the age and token checks that citeste makes.
std::optional<QJsonObject> CiStare::stare() { return cache().stare; }

void CiStare::uita()
{
    Cache& c = cache();
    c.stare.reset();
    c.cand = {};
    c.token.clear();
}

// The pointer is not owned, so the clock must outlive its use here.
void CiStare::seteazaCeas(const Ceas* ceas) { cache().ceas = ceas; }
