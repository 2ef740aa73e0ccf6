#pragma once
// The quality a screen asks of a live picture. Screens choose it (the video wall cycles
// Auto → Hd → Sd → Auto; the home dashboard always asks for Sd); a picture without one behaves
// as Sd.
enum class Calitate { Auto, Hd, Sd };
