#pragma once
// Test helper: turns the event loop until a condition holds, waking at each event rather than
// at QTRY's fixed step, so a loop of many passes on a hand-moved clock (ceas_test.h) costs only
// what its events cost.
//
//   for (int i = 0; i < 120; ++i) {
//       QVERIFY(asteaptaConditia([&] { return ceas.asteptari() == QList<qint64> {5000}; }));
//       ceas.avanseaza(5s);
//   }
//
// False when `ms` passed first. Header only.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

template <typename F> bool asteaptaConditia(F conditie, int ms = 20000)
{
    QDeadlineTimer termen(ms);
    // Wakes the wait now and then, so the time limit holds when no event comes.
    QTimer trezire;
    trezire.start(20);
    while (!conditie()) {
        if (termen.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}
