#pragma once
// The state of search by image as the backend last told it ("ci_stare", and the replies of
// "ci_activeaza" and "ci_opreste"), kept once for the whole process so that the event detail's
// buttons do not ask the backend for every event.
//
// `citeste()` answers from the cache while less than 10 whole minutes have passed since the
// state was stored; otherwise (and always with `fortat`) it posts "ci_stare" without keys,
// stores the reply with the present moment and returns it. A failure (ApiError) reaches the
// caller and leaves the cache as it was. Concurrent reads are not merged. `pune` stores a
// reply that another action brought, so every later reader sees it at once.
//
// The cache belongs to the session that read it: a state stored under another bearer token
// (another account signed in meanwhile) is never answered from the cache.
//
// The time comes from an injectable clock (`Ceas`), the system's unless a test sets its own.
// UI thread only. Cost: one JSON object.
#include <QJsonObject>

#include <optional>

#include <QCoroTask>

class Ceas;

class CiStare {
public:
    static QCoro::Task<QJsonObject> citeste(bool fortat = false);
    // Switches the function on ("ci_activeaza" with `corp`, see corpActivare) or off
    // ("ci_opreste", no keys); the reply is the state from then on (stored as `pune` does) and
    // is answered. A failure (ApiError) leaves the cache as it was.
    static QCoro::Task<QJsonObject> activeaza(QJsonObject corp);
    static QCoro::Task<QJsonObject> opreste();
    static void pune(const QJsonObject& stare);

    // The stored state, if any (tests and screens that only look).
    static std::optional<QJsonObject> stare();
    // Forgets the state (tests).
    static void uita();
    // The clock read for `_cand`; nullptr: the system clock.
    static void seteazaCeas(const Ceas* ceas);

    // The cache answers while less than this has passed.
    static constexpr int secundeValabil = 10 * 60;
};
