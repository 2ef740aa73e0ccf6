/*
 * Keeps one shared counter in a function-local static, built on first use.
 */
#include "ui/tema_schimbata.h"

namespace ui {

ValoareNotificata<int>& Tema::schimbata()
{
    static ValoareNotificata<int> numar(0);
    return numar;
}

} // namespace ui
