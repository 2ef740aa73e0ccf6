#pragma once
// Test helper: a clock (`Ceas`, app/nucleu/ceas.h) that the test moves by hand. "Now" starts
// at the moment given to the constructor and changes only through `avanseaza`, which fires,
// in order of their due time, the timers it passes over. Nothing waits for real.
//
//   CeasTest ceas(QDateTime(QDate(2025, 3, 5), QTime(23, 59, 50), Qt::UTC));
//   Serviciu s(ceas);
//   ceas.avanseaza(20s);                 // past midnight; due timers have run
//   QCOMPARE(ceas.asteptari(), {...});  // what is still pending, in ms
//
// Header only: any test can include it (tests/comun is on every test's include path).
#include "nucleu/ceas.h"

#include <QList>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

class CeasTest final : public Ceas {
public:
    CeasTest() = default;
    explicit CeasTest(QDateTime start) : acum_(std::move(start)) {}

    QDateTime acum() const override { return acum_; }

    std::unique_ptr<Temporizator> porneste(std::chrono::milliseconds dupa, std::function<void()> fn) override
    {
        auto t = std::make_shared<Intrare>(Intrare {acum_.addMSecs(dupa.count()), std::move(fn), ++ordine_});
        intrari_.push_back(t);
        return std::make_unique<Handle>(t);
    }

    // Moves the clock forward, firing every timer that falls due on the way.
    void avanseaza(std::chrono::milliseconds cat)
    {
        const QDateTime tinta = acum_.addMSecs(cat.count());
        for (;;) {
            curata();
            auto urm = std::min_element(intrari_.begin(), intrari_.end(), [](const auto& a, const auto& b) {
                return a->la != b->la ? a->la < b->la : a->ordine < b->ordine;
            });
            if (urm == intrari_.end() || (*urm)->la > tinta)
                break;
            auto t = *urm;
            intrari_.erase(urm);
            acum_ = std::max(acum_, t->la);
            auto fn = t->fn;
            t->gata = true;
            fn();
        }
        acum_ = tinta;
    }

    // The pending timers: milliseconds left until each, soonest first.
    QList<qint64> asteptari()
    {
        curata();
        QList<qint64> r;
        for (const auto& t : intrari_)
            r.append(acum_.msecsTo(t->la));
        std::sort(r.begin(), r.end());
        return r;
    }

private:
    struct Intrare {
        QDateTime la;
        std::function<void()> fn;
        quint64 ordine = 0;
        bool anulat = false;
        bool gata = false;
    };
    struct Handle final : Temporizator {
        explicit Handle(std::weak_ptr<Intrare> t) : t_(std::move(t)) {}
        ~Handle() override
        {
            if (auto t = t_.lock())
                t->anulat = true;
        }
        std::weak_ptr<Intrare> t_;
    };
    void curata()
    {
        std::erase_if(intrari_, [](const auto& t) { return t->anulat || t->gata; });
    }

    QDateTime acum_ = QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    std::vector<std::shared_ptr<Intrare>> intrari_;
    quint64 ordine_ = 0;
};
