#pragma once
// What the three lists of the clips page share: their icons, the colour of a status line, a
// card, an action button, the muted note and the centred empty text.
#include "nucleu/clipuri/clipuri.h"
#include "ui/inv_culori.h"
#include "ui/pictograme.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace clipuri {

namespace pictograme {
ui::Pictograma film();      // a strip of film
ui::Pictograma link();      // two chain links
ui::Pictograma linkRupt();  // two chain links pulled apart
ui::Pictograma imagine();   // a framed landscape
ui::Pictograma galerie();   // two stacked frames
} // namespace pictograme

QColor culoare(Ton ton, const InvCulori& c);
// A card in the list's colours with a row of an icon and a column; `coloana` receives the
// column's layout.
QWidget* card(const InvCulori& c, const ui::Pictograma& icon, QVBoxLayout*& coloana);
// A bordered button with an icon, named after its text (tests find it by that name).
QPushButton* buton(const QString& text, const ui::Pictograma& icon, const QColor& culoare);
// A text in the muted colour, wrapping; centred with `centrat`.
QLabel* nota(const QString& text, const InvCulori& c, bool centrat = false);
// Fills `gazda` with a refreshable scrolling column (margins `margine`) whose refresh runs
// `actiune`; returns the column's layout.
QVBoxLayout* coloanaReimprospatabila(QWidget* gazda, int margine, std::function<QCoro::Task<>()> actiune);
// The skeleton of 8 rows that a list shows until it is first read.
void schelet(QVBoxLayout* coloana);
// Empties a list's column before it is rebuilt. Its widgets are hidden at once and deleted on
// a later turn of the event loop, since one of them may be the button whose click rebuilds.
void golesteColoana(QVBoxLayout* coloana);

} // namespace clipuri
