#pragma once
// The colour set that a host gives the equipment inventory view, and that the clips page and
// the legal and news views borrow: nine colours in a fixed order.
#include <QColor>

#include <array>

struct InvCulori {
    QColor card;   // background of every card and row; the ring around a status dot
    QColor linie;  // empty signal bars, the dot of an item not followed, calm borders
    QColor text;   // names and titles
    QColor mut;    // secondary texts, an item whose state is not followed
    QColor brand;  // the brand red
    QColor verde;  // success
    QColor eroare; // offline, links down, weak signal, expired warranty
    QColor ambra;  // a router problem, the last month of a warranty
    QColor soft;   // a soft fill

    // What the systems screen passes: the phone palette's kCard, kLine, kTxt, kMut, the brand
    // red 0xFFD71920, the green 0xFF22C55E, kEroare, kAmbra and kSoft, read now (the palette
    // column in use when the screen is built).
    static InvCulori dinPaleta();
    // A fixed set, nine colours in the fields' order (the desktop root's legal colours).
    static InvCulori din(const std::array<quint32, 9>& c);
};
