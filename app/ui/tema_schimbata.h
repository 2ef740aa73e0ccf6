#pragma once
// `Tema::schimbata()`: the process-wide count of appearance changes, 0 at start. The profile
// and security screen adds 1 after each appearance choice; nothing in the program listens to
// it, so a choice changes no colour.
#include "nucleu/valoare_notificata.h"

namespace ui {

struct Tema {
    static ValoareNotificata<int>& schimbata();
};

} // namespace ui
