#pragma once
// What the desktop activity page asks of "evenimente", as pure functions of its controls: the
// class filters, the reading of the search box (a number plate or free text), and the request
// of one read. No widgets, no network.
//
// Rules of one read:
// - the cameras: `camera` when one is chosen, else `camere` with every camera that has a
//   recorder, in account order (sent even when empty);
// - the search text, trimmed, is a plate when it is 3 to 10 letters, digits or hyphens with
//   at least one digit: sent as `placuta` in upper case together with `zi`; any other
//   non-empty text is sent as `cauta` and covers every day (no `zi`);
// - `clase` only when the filter names classes;
// - a continued read over a non-empty list sends `pana_la` = the oldest held `ora` text
//   byte for byte as it was received (the backend compares texts);
// - `limita` is always 100, and a reply of 100 or more offers another page.
#include "nucleu/evenimente/cerere_evenimente.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// One class filter of the page: its key, its chip label and the classes it sends (none for
// "toate").
struct FiltruActivitate {
    QString cheie;
    QString eticheta;
    QStringList clase;
};

// The six filters in chip order: "toate", "persoana", "vehicul", "miscare", "fata", "stare".
const QList<FiltruActivitate>& filtreActivitate();
// The filter of `cheie`; "toate" for an unknown key.
const FiltruActivitate& filtruActivitate(const QString& cheie);

// Whether the trimmed search text `t` reads as a number plate.
bool pareNumar(const QString& t);

// The controls of the page at the moment of a read.
struct ParametriActivitate {
    QDate zi;                     // the chosen camera-local day
    QString filtru;               // a key of filtreActivitate()
    QString camera;               // the chosen camera; empty for all
    QStringList camereEchipament; // the cameras with a recorder, in account order
    QString cautare;              // the search box's text as typed
};

inline constexpr int paginaActivitate = 100;

// The request of one read; `panaLa` is the oldest held `ora` text (empty for a fresh read or
// an empty list).
CerereEvenimente cerereActivitate(const ParametriActivitate& p, const QString& panaLa = {});

// The `ora` text of `ev` exactly as received ("" when absent or not a text).
QString oraPrimita(const Eveniment& ev);
