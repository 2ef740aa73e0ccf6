#include "nucleu/lucru_fundal.h"

#include "nucleu/incheiere.h"
#include "nucleu/neprinse.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QPointer>
#include <QPromise>

#include <exception>
#include <utility>

namespace {

std::shared_ptr<QPromise<void>> promisiuneNoua()
{
    auto p = std::make_shared<QPromise<void>>();
    p->start();
    return p;
}

void implineste(const std::shared_ptr<QPromise<void>>& p)
{
    if (p && !p->future().isFinished())
        p->finish();
}

// What the exit waits for: the end of the work, whichever way it comes.
QCoro::Task<> asteaptaSfarsitul(QFuture<void> sfarsit)
{
    if (!sfarsit.isFinished())
        co_await sfarsit;
}

} // namespace

LucruFundal::LucruFundal(Ceas& ceas, bool laIncheiere)
    : QObject(QCoreApplication::instance())
    , ceas_(ceas)
    , sfarsit_(promisiuneNoua())
{
    if (laIncheiere)
        incheiere_ = Incheiere::inscrie([f = sfarsit_->future()] { return asteaptaSfarsitul(f); });
}

LucruFundal::~LucruFundal()
{
    if (incheiere_)
        Incheiere::scoate(incheiere_);
    // A wait in progress ends (its coroutine then finds the object gone), and so do those who
    // wait for the end.
    implineste(trezire_);
    implineste(sfarsit_);
}

QFuture<void> LucruFundal::sfarsit() const { return sfarsit_->future(); }

bool LucruFundal::terminat() const { return sfarsit_->future().isFinished(); }

void LucruFundal::pornesteCorpul() { neasteptat(ruleaza(this)); }

void LucruFundal::incheie()
{
    if (incheiere_)
        Incheiere::scoate(std::exchange(incheiere_, 0));
    implineste(sfarsit_);
    deleteLater();
}

QCoro::Task<> LucruFundal::ruleaza(LucruFundal* lucru)
{
    QPointer<LucruFundal> eu(lucru);
    std::exception_ptr eroare;
    try {
        auto t = lucru->corp();
        co_await t;
    } catch (...) {
        eroare = std::current_exception();
    }
    if (eu)
        eu->incheie();
    // Reported by `neasteptat`, after the work has ended.
    if (eroare)
        std::rethrow_exception(eroare);
}

QCoro::Task<bool> LucruFundal::asteapta(std::chrono::milliseconds cat)
{
    QPointer<LucruFundal> eu(this);
    auto trezire = promisiuneNoua();
    trezire_ = trezire;
    const QFuture<void> f = trezire->future();
    auto t = ceas_.porneste(cat, [trezire] { implineste(trezire); });
    co_await f;
    co_return !eu.isNull();
}

#include "moc_lucru_fundal.cpp"
