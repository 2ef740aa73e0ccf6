/*
 * Wraps a screen in the phone theme and its own navigator, makes it the first page, and passes on
 * the callback for that page's closing; a null screen pushes no page.
 */
#include "ui/gazda_ecran.h"

#include "ui/navigator.h"
#include "ui/theme.h"

#include <QVBoxLayout>

namespace ui {

GazdaEcran::GazdaEcran(QWidget* ecran, std::function<void(const QVariant&)> laInchidere, QWidget* parinte)
    : QWidget(parinte)
{
    buildTheme().aplica(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    nav_ = new Navigator;
    l->addWidget(nav_);
    if (ecran) {
        auto prima = nav_->push(rutaPagina(ecran), false);
        Q_UNUSED(prima);
    }
    nav_->seteazaInchiderePrima(std::move(laInchidere));
}

} // namespace ui

#include "moc_gazda_ecran.cpp"
