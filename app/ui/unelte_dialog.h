#pragma once
// Small pieces that the kit's dialogs and the screens' own dialogs are built from: a field that
// takes the focus when shown, typing that turns into capitals, a filled action in colours of its
// own, the thin progress bar, and the status icons of an outcome (done, information).
//
//   ui::focusLaAfisare(camp);                     // the dialog's first field
//   ui::majusculeLaScriere(camp);                 // a serial, a confirmation word
//   auto* b = ui::butonColorat(u"Șterge"_s, QColor::fromRgba(0xFF991B1B), Qt::white, ui::pictograme::cos());
#include "ui/pictograme.h"

#include <QColor>
#include <QString>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace ui {

// `w` takes the focus as soon as it is shown.
void focusLaAfisare(QWidget* w);
// What is typed into `linie` passes through `f` as it is typed; the cursor stays where it was.
void transformaLaScriere(QLineEdit* linie, QString (*f)(const QString&));
// Every letter typed into `linie` turns into a capital as it is typed.
void majusculeLaScriere(QLineEdit* linie);

// A filled action in colours of its own (a destructive action's dark red), with an icon in the
// text's colour when one is given.
QPushButton* butonColorat(const QString& text, QColor fond, QColor scris = Qt::white, const Pictograma& icon = {});

// The thin progress bar of the progress dialogs (4 px, brand red on the hairline colour, no
// text), indeterminate until it is given a range.
QProgressBar* baraProgres();

namespace pictograme {
Pictograma bifaCerc();   // a tick in a circle: done
Pictograma informatie(); // an "i" in a circle
} // namespace pictograme

} // namespace ui
