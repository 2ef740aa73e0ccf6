#pragma once
// The temporary public link to an event, offered by the event detail and the desktop
// preview when the event has a clip or a photo: the dialog "Link temporar" with the validity
// (1, 7, 14 or 30 days; 7 at first), then "link_clip" {ev, zile}; the clipboard receives
// "Clip: …" and "Poză: …" (each when the reply has it, one a line) and the dialog
// "Link copiat" shows the reply's message, the link (the clip, else the photo) as selectable
// text and "OK". "Renunță" posts nothing; a refusal is shown as an error message.
#include <QtGlobal>

namespace QCoro { template <typename T> class Task; }
class QWidget;

QCoro::Task<void> linkTemporar(QWidget* context, qint64 idEveniment);
