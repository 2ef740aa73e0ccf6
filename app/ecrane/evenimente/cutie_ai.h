#pragma once
// The AI box of the event detail, on the highlight colour: the heading "CE S-A ÎNTÂMPLAT"
// (with a verified badge in the confidence colour, "Verificat a doua oară, cu un model mai
// puternic", when a second, stronger model examined it), the AI's description, the note of a
// pending night re-check, "Cât de sigur e AI-ul" with the confidence and a thin bar in the
// confidence colour, the AI chips (at most 20 tags), the risk box tinted in the risk colour
// with its reason, and the "DETALII" rows with their icons.
//
// Null when the AI gave no description (then nothing of it shows, whatever tags or confidence
// there are). Every backend text is shown plain. UI thread only.
#include "nucleu/evenimente/eveniment.h"

class QWidget;

QWidget* cutieAi(const Eveniment& ev);
