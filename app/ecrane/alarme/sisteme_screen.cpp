#include "ecrane/alarme/sisteme_screen.h"

SistemeScreen::SistemeScreen(QWidget* parinte) : ui::Pagina(titluEcran, {}, parinte) {}

#include "moc_sisteme_screen.cpp"
