#pragma once
// Test helper: the pieces of a "cloud_info" reply that the subscription tests build on.
//
//   QJsonObject r = ok({{"abonamente", QJsonArray {sistem({{"reinnoire", false}})}}});
//
// Header only: any test can include it (tests/comun is on every test's include path).
#include <QJsonObject>

namespace abonament_test {

// `o` with the keys of `extra` added or replaced.
inline QJsonObject cu(QJsonObject o, const QJsonObject& extra)
{
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// A running plan (id 11, "Standard", plan 2) bought online, renewing monthly, until 7 March 2025
// with 9 days left; `extra` changes it.
inline QJsonObject sistem(const QJsonObject& extra = {})
{
    return cu({{"id", 11}, {"tip", "sistem"}, {"stare", "activ"}, {"platit", true}, {"suma", 49}, {"pachet", "Standard"},
               {"pachet_id", 2}, {"sursa", "plata"}, {"reinnoire", true}, {"luni", 1}, {"pana", "2025-03-07 12:00:00"},
               {"zile_ramase", 9}},
              extra);
}

// A successful reply with `o`'s keys.
inline QJsonObject ok(QJsonObject o)
{
    o.insert("ok", true);
    return o;
}

} // namespace abonament_test
