#pragma once
// Work that outlives the screen that started it: a disk format followed to its end after its
// dialog and its list have closed, a copy of a setting to other cameras, the saves a page still
// owed when it closed. The screen starts the work and may follow it while it is shown; the
// work belongs to the application, not to the screen, runs to its own end and then frees
// itself.
//
//   class Formatare : public LucruFundal {
//       QCoro::Task<> corp() override { ...; if (!co_await asteapta(5s)) co_return; ... }
//   };
//   auto* f = LucruFundal::porneste(new Formatare(...));      // runs now, owned by the application
//   QPointer<Formatare> p(f);                                   // null once it has ended
//   co_await f->sfarsit();                                       // completes at its end
//
// A work is a QObject child of the application object, so it never dies with a window; its
// coroutine `corp` is started with `neasteptat` (an exception that escapes it is reported as
// "neprinsă"), and once `corp` has ended the object deletes itself on a later turn of the
// event loop. A work that must be finished before the program ends (a copy half done, saves
// still owed) passes `laIncheiere`: it stands on Incheiere's list while it runs, so the orderly
// exit waits for it (within Incheiere's time limit); a work that only watches (the format
// runs on the device) does not.
//
// `corp` waits only through `asteapta`, on the clock handed to the constructor (tests hand a
// clock they move by hand). After every co_await it checks that the object is still there
// (`asteapta` answers false when it went): the application's teardown deletes the works that
// still run, and their coroutines must then end without touching them. UI thread only.
#include "nucleu/ceas.h"

#include <QFuture>
#include <QObject>

#include <chrono>
#include <memory>

namespace QCoro { template <typename T> class Task; }
template <typename T> class QPromise;

class LucruFundal : public QObject {
    Q_OBJECT
public:
    ~LucruFundal() override;

    // Starts `lucru` (just made, not yet started) and hands it back.
    template <class T> static T* porneste(T* lucru)
    {
        lucru->pornesteCorpul();
        return lucru;
    }

    // Finished once `corp` has ended (or the object went first); already finished then.
    QFuture<void> sfarsit() const;
    bool terminat() const;

protected:
    explicit LucruFundal(Ceas& ceas = Ceas::sistem(), bool laIncheiere = false);

    // The work itself; the object frees itself after it ends.
    virtual QCoro::Task<void> corp() = 0;

    // Waits `cat` on the work's clock, resuming on a later turn of the event loop; false when
    // the object went meanwhile (the caller then returns at once).
    QCoro::Task<bool> asteapta(std::chrono::milliseconds cat);

    Ceas& ceas() const { return ceas_; }

private:
    void pornesteCorpul();
    void incheie();
    static QCoro::Task<void> ruleaza(LucruFundal* lucru);

    Ceas& ceas_;
    int incheiere_ = 0;
    std::shared_ptr<QPromise<void>> sfarsit_;
    std::shared_ptr<QPromise<void>> trezire_;
};
