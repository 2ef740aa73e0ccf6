#pragma once
// One layout of the video wall (`GrilaPC`) and the stored form of the wall.
//
// The wall is square: `cols` × `cols` cells, 1 to 7 columns, in row-major order (cell i is row
// i div cols, column i mod cols). `camere` holds one camera identifier per cell, "" for an
// empty cell. It may be shorter than `cols` × `cols` (the cells missing at the end are empty)
// or longer: the entries past `cols` × `cols` are hidden cells that come back into view when
// the column count grows.
//
// Stored form (texts of the encrypted store): "pc_grila_curenta" holds one layout, the wall as
// it stands; "pc_grile" holds the array of the named layouts, in their listed order. A layout
// is the compact JSON object {"nume": text, "cols": number, "camere": [texts]}, written with its
// keys in exactly that order (QJsonObject would sort them, so the writer here is our own).
//
// Reading forgives what can be read sensibly and refuses what cannot:
//   - a value that is not an object gives no layout (its list entry is skipped);
//   - `cols`: a number, truncated toward zero, then kept within 1..7; missing or null → 3;
//   - `nume`: missing or null → "Grilă"; any other value in its text form;
//   - `camere`: missing or null → empty; each element in its text form, null as "null";
//   - `cols` present but not a number, or `camere` present but not an array, throws
//     EroareFormat (modele.h); one such entry makes the whole "pc_grile" list unreadable.
//
// Cost: linear in the number of cells; nothing is kept between calls.
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct GrilaPC;
// The named layouts are shared and never changed once made: a layout is told apart from
// another of the same content by its pointer (deleting one removes that entry only).
using GrilaPtr = std::shared_ptr<const GrilaPC>;

struct GrilaPC {
    static constexpr int colsMin = 1, colsMax = 7, colsImplicit = 3;
    static inline const QString cheieGrile = QStringLiteral("pc_grile");
    static inline const QString cheieCurenta = QStringLiteral("pc_grila_curenta");

    QString nume;
    int cols = colsImplicit;
    QStringList camere;

    // One layout from its JSON value: nothing when `valoare` is not an object; throws
    // EroareFormat for a `cols` that is not a number or a `camere` that is not an array.
    static std::optional<GrilaPC> fromJson(const QJsonValue& valoare);
    // The compact JSON object, keys in the order nume, cols, camere.
    QString toJson() const;

    // "pc_grila_curenta" read from its stored text: nothing when the text is empty, not JSON,
    // or no readable layout. Never throws.
    static std::optional<GrilaPC> dinText(const QString& text);
    // "pc_grile" read from its stored text, whole or not at all: entries that are not objects
    // are skipped; an empty text, a text that is not a JSON array, or one entry that throws
    // gives an empty list. Never throws.
    static QList<GrilaPtr> listaDinText(const QString& text);
    // The JSON array of `grile`, each entry in the form of `toJson`.
    static QString listaJson(const QList<GrilaPtr>& grile);

    // The number of columns that shows `numar` cells: the smallest n ≥ 1 with n × n ≥
    // `numar`, at most 7.
    static int colsPentru(qsizetype numar);
};
