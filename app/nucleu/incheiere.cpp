#include "nucleu/incheiere.h"
#include "nucleu/neprinse.h"
#include "nucleu/store.h"

#include <QCoroSignal>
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

// One exit's wait: the bell rings when a step is done, or at the time limit.
struct Asteptare {
    QTimer limita, clopot;
    int ramase = 0;
    bool scrieri = false;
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
        a->clopot.start(0);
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
    a->clopot.setSingleShot(true);
    QObject::connect(&a->limita, &QTimer::timeout, &a->clopot, [c = &a->clopot] { c->start(0); });
    a->limita.start(termen);

    const QList<std::pair<int, Lucru>> copie = lista();
    a->ramase = int(copie.size());
    for (const auto& l : copie)
        neasteptat(ruleaza(l.second, a));
    if (a->ramase > 0) {
        auto t = qCoro(&a->clopot, &QTimer::timeout);
        co_await t;
        if (a->ramase > 0)
            co_return false; // the time limit
    }

    a->clopot.stop(); // rung by a work that finished at once

    // After the works, since finishing one may write (a recording's downloads entry).
    neasteptat([](std::shared_ptr<Asteptare> a) -> QCoro::Task<> {
        auto s = Store::asteaptaOperatiile();
        co_await s;
        a->scrieri = true;
        a->clopot.start(0);
    }(a));
    if (!a->scrieri) {
        auto t = qCoro(&a->clopot, &QTimer::timeout);
        co_await t;
    }
    co_return a->scrieri;
}

} // namespace Incheiere
