#pragma once
// The icons of the live views' tools: door commands, pan-tilt-zoom, saved positions and the
// action tiles and tool bar under the video. Drawn by code in any colour (ui/pictograme.h).
#include "ui/pictograme.h"

namespace pictogrameLive {

// Door commands.
ui::Pictograma lacatDeschis(); // open padlock: "Deschide", the door tile
ui::Pictograma usa();          // a front door: "Ține deschisă"
ui::Pictograma lacatInchis();  // closed padlock: "Ține încuiată"
ui::Pictograma reia();         // an arrow turning back on itself: "Normal"
ui::Pictograma istoric();      // a clock with an arrow round it: "Jurnal acces"

// Pan-tilt-zoom.
// An arrow pointing along (dx, dy), each −1, 0 or 1 (up is dy −1).
ui::Pictograma sageata(int dx, int dy);
ui::Pictograma plus();
ui::Pictograma minus();
ui::Pictograma semne();         // two bookmarks: "Poziții salvate"
ui::Pictograma locatie();       // a map pin: a saved position
ui::Pictograma adaugaLocatie(); // a map pin with a plus: "Salvează poziția de acum"
ui::Pictograma mutare();        // four arrows out from the centre: the "Mișcă" tile

// Action tiles and tool bar.
ui::Pictograma microfon(bool plin);
ui::Pictograma aparatFoto();
ui::Pictograma inregistreaza(); // a dot in a ring
ui::Pictograma opreste();       // a rounded square
ui::Pictograma redare();        // a triangle
ui::Pictograma difuzor(bool pornit);
ui::Pictograma ecranComplet();
ui::Pictograma iesireEcranComplet(); // four corners pointing inwards: leave the full screen
// A quality badge: "HD", "SD" or "A" (automatic) in a rounded frame.
ui::Pictograma calitate(const QString& text);
ui::Pictograma filme();         // a film strip: the recordings tile

// The panel's shortcuts.
ui::Pictograma persoane();      // two heads and shoulders: "Persoane"
ui::Pictograma masina();        // a car from the front: "Vehicule"
ui::Pictograma microfonTaiat(); // a microphone crossed out: "Închide vorbirea"
ui::Pictograma clopot();        // a bell: the panel without messages

} // namespace pictogrameLive
