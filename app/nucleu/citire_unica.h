#pragma once
// A preference of the store read once per run, at its first use: the first `citeste` reads the
// key and hands its text to `aplica`; every later call returns at once, or, while that first
// read still runs, when it ends. `uita` (tests: a new run) makes the next call read again and
// leaves out the text of a read that was running.
//
//   static CitireUnica citire;
//   co_await citire.citeste(u"notif_program"_s, [](const QString& text) { ... });
//
// UI thread only.
#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

template <typename T> class QPromise;

class CitireUnica {
public:
    CitireUnica();
    ~CitireUnica();
    QCoro::Task<> citeste(QString cheie, std::function<void(const QString&)> aplica);
    // Whether the read of this run has ended.
    bool gata() const;
    void uita();

private:
    std::shared_ptr<QPromise<void>> p_;
};
