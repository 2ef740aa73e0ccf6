#pragma once
// The sheet that explains the timeline bar's colours, "Ce înseamnă culorile": a modal bottom
// sheet as tall as it needs (it scrolls when the window is shorter), with no controls; the user
// closes it by dragging it down, a tap outside it or Escape. Its left-aligned column holds the
// title in extra bold, then one row per colour (nucleu/camera/etichete_zi.h, randuriLegenda):
// a swatch (hatched: the colour at 25 % with a border in the full colour), the title in bold
// and the sentence in kMut.
//
//   arataLegenda(this, zi.istoric());  // returns at once
class QWidget;

// The sheet's content for a camera whose detection history is kept (`istoric`) or not.
QWidget* continutLegenda(bool istoric);

// Shows the sheet above the navigator of `context` and returns at once.
void arataLegenda(QWidget* context, bool istoric);
