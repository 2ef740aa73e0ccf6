#pragma once
// The order of a reply's keys where the program reads it: a JSON object keeps its keys sorted
// once parsed, but the backend lists a form's fields (`campuri`) in the order the form shows
// them. `cuOrdinea` finds, in the reply's text, every object that is the value of a key
// `campuri`, and puts beside it, in the parsed reply, the key `campuri_ordine`: the list of
// its keys in the text's order (a key written twice once, at its first place). Everything
// else of the reply is left as it was; a text that is not the JSON of `obiect` (or nested
// deeper than 64 levels on the way to a schema) adds nothing where it cannot follow.
//
// Cost: one pass over the text, without building values; the parsed reply is copied only
// along the path of each schema found.
#include <QByteArray>
#include <QJsonObject>
#include <QLatin1StringView>

namespace json_ordine {

inline constexpr QLatin1StringView cheieCampuri {"campuri"};
inline constexpr QLatin1StringView cheieOrdine {"campuri_ordine"};

QJsonObject cuOrdinea(const QByteArray& text, QJsonObject obiect);

} // namespace json_ordine
