#pragma once
// Keeping the screen awake while video plays: the platform service and its holders.
//
// The program holds at most one inhibition of the screen saver, however many players play:
// every player or screen that shows video keeps one holder (DetinatorTrezire) and holds it
// while its video plays. The first holder to take hold starts the inhibition, the last one to
// let go ends it. A holder is idempotent: holding twice holds once, releasing twice releases
// once, and destroying it releases. A player that "keeps awake at every start" therefore never
// adds a second inhibition (the platform hands out a new one per request).
//
//   platforma::DetinatorTrezire treaz(serviciu); // serviciu may be null: nothing is kept awake
//   treaz.tine();        // video plays
//   treaz.elibereaza();  // video stopped
//
// Where the platform has no such facility the service says so (`disponibil` false) and does
// nothing; holders count all the same, at no cost. UI thread only.
#include "servicii.h"

#include <memory>

namespace platforma {

class DetinatorTrezire;

class TrezireEcran : public Serviciu {
public:
    static constexpr TipServiciu Tip = TipServiciu::TrezireEcran;
    TipServiciu tip() const override { return Tip; }
    QString nume() const override { return QStringLiteral("ecran treaz"); }

    TrezireEcran(const TrezireEcran&) = delete;
    TrezireEcran& operator=(const TrezireEcran&) = delete;

    // Whether the platform keeps the screen awake now (it granted the inhibition).
    virtual bool activa() const = 0;
    // How many holders hold now.
    int detinatori() const { return legatura_->n; }

protected:
    TrezireEcran() = default;
    // Holders that outlive the service stop counting; a derived service ends its own
    // inhibition in its destructor.
    ~TrezireEcran() override { legatura_->serviciu = nullptr; }

    // The first holder took hold: start keeping the screen awake.
    virtual void inhiba() = 0;
    // The last holder let go: stop.
    virtual void ridica() = 0;

private:
    friend class DetinatorTrezire;
    struct Legatura {
        TrezireEcran* serviciu = nullptr;
        int n = 0;
    };
    std::shared_ptr<Legatura> legatura_ = std::make_shared<Legatura>(Legatura {this, 0});
};

class DetinatorTrezire {
public:
    explicit DetinatorTrezire(TrezireEcran* serviciu = nullptr)
        : l_(serviciu ? serviciu->legatura_ : nullptr)
    {
    }
    ~DetinatorTrezire() { elibereaza(); }
    DetinatorTrezire(const DetinatorTrezire&) = delete;
    DetinatorTrezire& operator=(const DetinatorTrezire&) = delete;

    void tine()
    {
        if (tinut_ || !l_ || !l_->serviciu)
            return;
        tinut_ = true;
        if (l_->n++ == 0)
            l_->serviciu->inhiba();
    }
    void elibereaza()
    {
        if (!tinut_)
            return;
        tinut_ = false;
        if (l_->serviciu && --l_->n == 0)
            l_->serviciu->ridica();
    }
    bool tinut() const { return tinut_; }

private:
    std::shared_ptr<TrezireEcran::Legatura> l_;
    bool tinut_ = false;
};

} // namespace platforma
