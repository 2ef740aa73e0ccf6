#pragma once
// The time source of services that schedule work far ahead (the session refresh, retries):
// the present instant and one-shot timers. The program uses the system clock; tests hand in
// a clock they move by hand, so hours of schedule pass without waiting.
#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>

// A pending one-shot timer; destroying it cancels it.
class Temporizator {
public:
    virtual ~Temporizator() = default;
};

class Ceas {
public:
    virtual ~Ceas() = default;
    virtual QDateTime acum() const = 0;
    // Calls `fn` once on the UI thread after `dupa`, unless the returned handle goes first.
    virtual std::unique_ptr<Temporizator> porneste(std::chrono::milliseconds dupa, std::function<void()> fn) = 0;

    // The system clock with Qt timers.
    static Ceas& sistem();
};
