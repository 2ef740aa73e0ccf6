#include "ecrane/evenimente/evenimente_screen.h"

EvenimenteScreen::EvenimenteScreen(ArgumenteEvenimente argumente, QWidget* parinte)
    : ui::Pagina(argumente.titlu, {}, parinte)
    , argumente_(std::move(argumente))
{
}
