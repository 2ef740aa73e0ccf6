#pragma once
// A clock that the test moves by hand: timers fire, in order of their due time, only while
// `avanseaza` passes over them. Nothing waits for real.
#include "nucleu/ceas.h"

#include <QList>

#include <algorithm>
#include <memory>
#include <vector>

class CeasTest final : public Ceas {
public:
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
