#pragma once
// The small pieces the access screens share: a row button that Enter and Space press as a
// click does, the sheet's action row (icon, semi-bold title, muted subtitle, chevron), its
// section label, and a person's picture (the face cut out of the enrolled photo, or a round
// placeholder with a face icon).
#include "ui/pictograme.h"

#include <QJsonObject>
#include <QPushButton>
#include <QString>

class QLabel;
class QVBoxLayout;
namespace ui { struct StilText; }

namespace acces_ui {

// A flat button holding a layout of its own, as tall as that layout wants; Enter and Return
// click it too.
class ButonRand : public QPushButton {
    Q_OBJECT
public:
    explicit ButonRand(QWidget* parinte = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* ev) override;
};

// An action row of a sheet, named `nume`: the icon, the title (semi-bold, or in the brand
// colour with `brand`), the subtitle in `kMut` when not empty, and a chevron.
ButonRand* randActiune(const QString& nume, const ui::Pictograma& icon, const QString& titlu, const QString& subtitlu,
                       bool brand = false);
// A row that only informs: the icon, the title and the subtitle.
QWidget* randInformativ(const QString& nume, const ui::Pictograma& icon, const QString& titlu, const QString& subtitlu);
// A sheet's section label: small, semi-bold, muted.
QLabel* etichetaSectiune(const QString& text);
// The person's picture of side `marime`: the face crop of `poza` and `fata` (oval) when `poza`
// is not empty (an address other than https shows the crop's placeholder), else a circle in
// `kSoft` with a face icon in `kMut`.
QWidget* pozaPersoana(const QJsonObject& persoana, int marime);
// A waiting dialog that only its task closes (neither a press outside nor Escape): `semn` (an
// icon or a spinner) beside `text`; named `nume`.
QWidget* dialogAsteptare(QWidget* semn, const QString& text, const QString& nume);
// A page's loading state in its (emptied) column: the spinner of side 34 alone, 40 below the top.
void puneIncarcare(QVBoxLayout* coloana);
// A wrapping plain-text label in a style, named `nume` (the tests find it by that name).
QLabel* etichetaNumita(const QString& text, const ui::StilText& stil, const char* nume);
// The person's name as shown: `nume`, or "Fără nume" when it is empty.
QString numeAfisat(const QJsonObject& persoana);

} // namespace acces_ui
