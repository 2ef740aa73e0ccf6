/*
 * Builds a titled page whose body is one inventory view of limited width, and whose bar carries a
 * button that pushes the device list onto the navigator around the page.
 */
#include "ecrane/alarme/sisteme_screen.h"

#include "ecrane/alarme/inventar_vedere.h"
#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/echipamente/pictograme_echipamente.h"
#include "nucleu/neprinse.h"
#include "ui/inv_culori.h"
#include "ui/navigator.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <QCoro/QCoroTask>

namespace {
// The inventory's cards are laid out for a phone; on a wide page they keep to this width.
constexpr int latimeCorp = 640;
} // namespace

SistemeScreen::SistemeScreen(QWidget* parinte, Ceas* ceas) : ui::Pagina(titluEcran, {}, parinte)
{
    setObjectName(QStringLiteral("SistemeScreen"));
    QPushButton* lista = ui::actiuneBara(QStringLiteral("echipamenteleMele"), QStringLiteral("Echipamentele mele"),
                                         pictograme_echipamente::rack());
    // The navigator is looked up at the click, because a page under construction need not be in
    // one yet; without one the click does nothing.
    connect(lista, &QPushButton::clicked, this, [this] {
        if (ui::Navigator* nav = ui::Navigator::alLui(this))
            neasteptat(nav->push(ui::rutaPagina(new EchipamenteScreen)));
    });
    adaugaActiune(lista);

    auto* corp = new QWidget;
    auto* l = new QHBoxLayout(corp);
    l->setContentsMargins(16, 8, 16, 0);
    vedere_ = new InventarVedere(InvCulori::dinPaleta(), ceas);
    vedere_->setMaximumWidth(latimeCorp);
    l->addStretch();
    // Only the view has a stretch factor, so it takes all the width up to its maximum and the side
    // stretches share the rest: a body 1000 wide leaves 968 inside the margins, 640 for the view
    // and 164 on each side.
    l->addWidget(vedere_, 1);
    l->addStretch();
    seteazaCorp(corp);
}

#include "moc_sisteme_screen.cpp"
