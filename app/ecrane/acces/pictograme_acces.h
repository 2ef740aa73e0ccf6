#pragma once
// The icons of the access-control screens, drawn in the kit's outlined style.
#include "ui/pictograme.h"

namespace pictograme_acces {
ui::Pictograma usa();           // a door with its handle
ui::Pictograma lacat();         // a closed padlock
ui::Pictograma usaIntrare();    // a door in its frame, seen from the front
ui::Pictograma contactless();   // three arcs, as waves from a card
ui::Pictograma avertizare();    // a triangle with an exclamation mark
ui::Pictograma fata();          // a face: head outline, eyes, smile
ui::Pictograma amprenta();      // arcs of a fingertip
ui::Pictograma card();          // a card with its stripe
ui::Pictograma pin();           // a keypad of dots
ui::Pictograma ecuson();        // a badge on a lanyard
ui::Pictograma grafic();        // a rising line over bars
ui::Pictograma persoanaPlus();  // a person with a plus
ui::Pictograma persoanaMinus(); // a person with a minus
ui::Pictograma faraAcces();     // a person crossed out
ui::Pictograma meniu();         // three dots, one above the other
ui::Pictograma pauzaCerc();     // two bars in a circle
ui::Pictograma redareCerc();    // a play triangle in a circle
ui::Pictograma cardTaiat();     // a card crossed out
ui::Pictograma bifaCerc();      // a check mark in a circle
ui::Pictograma sincronizare();
ui::Pictograma aparatFoto();    // a camera body with its lens
ui::Pictograma galerie();       // a picture: a frame, a sun, hills  // two arrows chasing each other round
} // namespace pictograme_acces
