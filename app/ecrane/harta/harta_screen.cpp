#include "ecrane/harta/harta_screen.h"

QCoro::Task<> HartaScreen::verifica() { return StareHarta::i().verifica(); }
