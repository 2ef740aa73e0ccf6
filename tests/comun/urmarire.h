#pragma once
// Test helper: follows a task to its end without a nested event loop in the code under test.
//
//   auto r = urmareste(nav->push(...));
//   QTRY_VERIFY(r->gata);
//   QCOMPARE(r->valoare, ...);
#include <QCoroTask>

#include <memory>

template<class T>
struct Rezultat {
    bool gata = false;
    T valoare{};
};

template<>
struct Rezultat<void> {
    bool gata = false;
};

template<class T>
QCoro::Task<> colecteaza(QCoro::Task<T> t, std::shared_ptr<Rezultat<T>> r)
{
    r->valoare = co_await t;
    r->gata = true;
}

inline QCoro::Task<> colecteaza(QCoro::Task<> t, std::shared_ptr<Rezultat<void>> r)
{
    co_await t;
    r->gata = true;
}

template<class T>
std::shared_ptr<Rezultat<T>> urmareste(QCoro::Task<T>&& t)
{
    auto r = std::make_shared<Rezultat<T>>();
    colecteaza(std::move(t), r);
    return r;
}
