#pragma once
// The icons of the AI's answers (the AI chips, the activity page's preview), drawn by code in a 24 × 24 box like the kit's
// (ui/pictograme.h): the AI chips' sparkle, crescent moon, verified badge and tag; one icon
// per kind of AI tag (the person, car and front door are the event icons' own drawings, the
// moon, paw, child and truck the ones here); one icon per kind of AI detail row; the thumbs
// of the AI verdict control; the crossed-out picture of a photo that cannot be shown; the
// replay symbol of the clip button (its play symbol is the live views' triangle).
#include "nucleu/evenimente/taguri_ai.h"
#include "nucleu/evenimente/texte_ai.h"
#include "ui/pictograme.h"

namespace pictograme_ai {
ui::Pictograma scanteie();     // a four-pointed sparkle
ui::Pictograma luna();         // a crescent moon
ui::Pictograma verificat();    // a badge with a tick
ui::Pictograma eticheta();     // a tag outline
ui::Pictograma pozaTaiata();   // a picture crossed out
ui::Pictograma reluare();      // a circular arrow
ui::Pictograma detaliu(IconAi fel);
ui::Pictograma tag(IconTag fel);
ui::Pictograma degetSus();     // a thumb up
ui::Pictograma degetJos();     // a thumb down
} // namespace pictograme_ai
