#pragma once
// One way to drop a late reply. Something that can go away (a screen, a player, a page's
// state) asks for something and waits; by the time the answer comes it may be gone, or it may
// have asked again since (its generation counter moved on). Around the request:
//
//   auto t = raspunsActual(this, generatie_, cereRapoarte());   // this: a QObject
//   const std::optional<QList<RaportObiectiv>> r = co_await t;  // nothing: gone or overtaken
//   if (!r)
//       co_return;
//
// The answer comes as it came while the asker is still there and, when a generation is
// given, the counter still holds the value it had when the request was wrapped. Otherwise the
// answer is nothing, and a failure of the request (an ApiError, a format error, whatever it
// throws) is dropped with it, so no handler touches a gone object or shows an overtaken
// error. A failure of a request that is still current is thrown as it came. A request without
// a result (QCoro::Task<void>) answers true, or false when dropped.
//
// The generation is read only while the asker is still there: it must be the asker's member
// or live at least as long. Start the wrapped task in a statement of its own before awaiting
// it (GCC 12 destroys twice the temporaries of a co_await expression). UI thread only.
#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace detaliu_raspuns {
template <typename T> struct Rezultat {
    using Tip = std::optional<T>;
};
template <> struct Rezultat<void> {
    using Tip = bool;
};

// Nothing but the asker's presence and its generation.
template <typename T, typename G>
QCoro::Task<typename Rezultat<T>::Tip> asteapta(QPointer<const QObject> cine, const G* generatie, QCoro::Task<T> cerere)
{
    const std::optional<G> valoare = generatie ? std::optional<G>(*generatie) : std::nullopt;
    const auto actual = [&] { return cine && (!generatie || *generatie == *valoare); };
    std::exception_ptr eroare;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await cerere;
        } catch (...) {
            eroare = std::current_exception();
        }
        if (!actual())
            co_return false;
        if (eroare)
            std::rethrow_exception(eroare);
        co_return true;
    } else {
        std::optional<T> r;
        try {
            r.emplace(co_await cerere);
        } catch (...) {
            eroare = std::current_exception();
        }
        if (!actual())
            co_return std::nullopt;
        if (eroare)
            std::rethrow_exception(eroare);
        co_return r;
    }
}
} // namespace detaliu_raspuns

// What a wrapped request answers: the result (std::optional), or for a request without one,
// whether it is still current (bool).
template <typename T> using RaspunsActual = typename detaliu_raspuns::Rezultat<T>::Tip;

// The answer of `cerere` while `cine` exists.
template <typename T>
QCoro::Task<RaspunsActual<T>> raspunsActual(const QObject* cine, QCoro::Task<T> cerere)
{
    return detaliu_raspuns::asteapta<T, int>(QPointer<const QObject>(cine), nullptr, std::move(cerere));
}

// The answer of `cerere` while `cine` exists and `generatie` (its counter) has not moved.
template <typename G, typename T>
QCoro::Task<RaspunsActual<T>> raspunsActual(const QObject* cine, const G& generatie, QCoro::Task<T> cerere)
{
    return detaliu_raspuns::asteapta<T, G>(QPointer<const QObject>(cine), &generatie, std::move(cerere));
}
