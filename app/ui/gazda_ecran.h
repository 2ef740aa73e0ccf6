#pragma once
// The body of a desktop host of a phone-layout screen (a dialog window, a page area): the
// phone theme around a navigator of its own whose first page is the screen, so that the pages
// the screen pushes (`Navigator::alLui(this)->push(...)`) stack inside the host and whatever
// lies around it does not change. The screen closing itself with a value
// (`Navigator::inchide(this, valoare)`) calls `laInchidere` with that value and stays in place
// (`Navigator::seteazaInchiderePrima`); the host decides what it means.
//
//   auto* corp = new ui::GazdaEcran(ecran, [eu = QPointer(this)](const QVariant& v) { ... });
//   layout->addWidget(corp);
#include <QVariant>
#include <QWidget>

#include <functional>

namespace ui {

class Navigator;

class GazdaEcran : public QWidget {
    Q_OBJECT
public:
    GazdaEcran(QWidget* ecran, std::function<void(const QVariant&)> laInchidere, QWidget* parinte = nullptr);
    Navigator* navigator() const { return nav_; }

private:
    Navigator* nav_ = nullptr;
};

} // namespace ui
