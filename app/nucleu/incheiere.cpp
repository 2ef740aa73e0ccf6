#include "nucleu/incheiere.h"
#include "nucleu/neprinse.h"
#include "nucleu/store.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QList>
#include <QTimer>

#include <memory>
#include <utility>

namespace Incheiere {

namespace {

QList<std::pair<int, Lucru>>& lista()
{
    static QList<std::pair<int, Lucru>> l;
    return l;
}

int ultimulId = 0;

// One exit's wait: the bell of each step rings when the step is done, or at the time limit.
// (A promise, not a timer's signal: a signal with a private tag cannot be awaited cleanly.)
struct Asteptare {
    QTimer limita;
    std::shared_ptr<QPromise<void>> clopot;
    bool sunat = false;
    int ramase = 0;
    bool scrieri = false;

    QFuture<void> clopotNou()
    {
        clopot = std::make_shared<QPromise<void>>();
        clopot->start();
        sunat = false;
        return clopot->future();
    }
    void suna()
    {
        if (clopot && !std::exchange(sunat, true))
            clopot->finish();
    }
};

QCoro::Task<> ruleaza(Lucru lucru, std::shared_ptr<Asteptare> a)
{
    try {
        auto t = lucru();
        co_await t;
    } catch (const std::exception& e) {
        raporteazaNeprinsa(QString::fromUtf8(e.what()));
    } catch (...) {
        raporteazaNeprinsa(QStringLiteral("excepție necunoscută"));
    }
    if (--a->ramase == 0)
        a->suna();
}

} // namespace

int inscrie(Lucru lucru)
{
    lista().append({++ultimulId, std::move(lucru)});
    return ultimulId;
}

void scoate(int id)
{
    lista().removeIf([id](const auto& l) { return l.first == id; });
}

int numar() { return int(lista().size()); }

QCoro::Task<bool> termina(std::chrono::milliseconds termen)
{
    auto a = std::make_shared<Asteptare>();
    a->limita.setSingleShot(true);
    QObject::connect(&a->limita, &QTimer::timeout, &a->limita, [p = a.get()] { p->suna(); });
    a->limita.start(termen);

    const QList<std::pair<int, Lucru>> copie = lista();
    a->ramase = int(copie.size());
    const QFuture<void> lucrari = a->clopotNou();
    for (const auto& l : copie)
        neasteptat(ruleaza(l.second, a));
    if (a->ramase > 0) {
        co_await lucrari;
        if (a->ramase > 0)
            co_return false; // the time limit
    }

    // After the works, since finishing one may write (a recording's downloads entry).
    const QFuture<void> scrieri = a->clopotNou();
    neasteptat([](std::shared_ptr<Asteptare> a) -> QCoro::Task<> {
        auto s = Store::asteaptaOperatiile();
        co_await s;
        a->scrieri = true;
        a->suna();
    }(a));
    if (!a->scrieri)
        co_await scrieri;
    co_return a->scrieri;
}

} // namespace Incheiere
