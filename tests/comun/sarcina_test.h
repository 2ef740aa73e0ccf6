#pragma once
// Test helper: runs a task to its end (the event loop turning meanwhile) and gives what it
// answered, or the text of what it threw, so a table of requests reads as one line a case.
//
//   const Iesire<QString> r = asteaptaSarcina(trimiteApasare(7));
//   QCOMPARE(r.eroare, QString());        // "" when it answered
//   QCOMPARE(r.valoare, u"Poarta s-a deschis."_s);
//
// An ApiError gives its `mesaj` ("?" when empty), any other exception its what(); a task that
// does not end within `ms` gives "(fără răspuns)". Header only.
#include "nucleu/eroare_api.h"

#include <QCoroTask>
#include <QString>
#include <QTest>

#include <exception>
#include <memory>
#include <type_traits>

template <class T> struct Iesire {
    T valoare {};
    QString eroare;
};
template <> struct Iesire<void> {
    QString eroare;
};

template <class T> Iesire<T> asteaptaSarcina(QCoro::Task<T> sarcina, int ms = 20000)
{
    auto r = std::make_shared<Iesire<T>>();
    auto gata = std::make_shared<bool>(false);
    [](QCoro::Task<T> t, std::shared_ptr<Iesire<T>> r, std::shared_ptr<bool> gata) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await t;
            else
                r->valoare = co_await t;
        } catch (const ApiError& e) {
            r->eroare = e.mesaj.isEmpty() ? QStringLiteral("?") : e.mesaj;
        } catch (const std::exception& e) {
            r->eroare = QString::fromUtf8(e.what());
        }
        *gata = true;
    }(std::move(sarcina), r, gata);
    if (!QTest::qWaitFor([&] { return *gata; }, ms))
        r->eroare = QStringLiteral("(fără răspuns)");
    return *r;
}
