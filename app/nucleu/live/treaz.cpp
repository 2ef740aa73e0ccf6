/*
 * Binds each new holder to the process-wide service pointer current at its construction.
 */
#include "nucleu/live/treaz.h"

namespace {
// Not deleted here; null until configureaza runs.
platforma::TrezireEcran* serviciu_ = nullptr;
}

Treaz::Treaz() : DetinatorTrezire(serviciu_) {}

void Treaz::configureaza(platforma::TrezireEcran* serviciu) { serviciu_ = serviciu; }

platforma::TrezireEcran* Treaz::serviciu() { return serviciu_; }
