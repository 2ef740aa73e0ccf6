/*
 * Keeps one set of colour readers for the whole process and calls the matching one on each
 * request, using a fixed opaque colour where the pointer is null.
 */
#include "nucleu/evenimente/paleta_nucleu.h"

namespace paleta_nucleu {

namespace {
Cititori& cititori()
{
    static Cititori c;
    return c;
}

QColor citeste(QColor (*cititor)(), quint32 intunecat) { return cititor ? cititor() : QColor::fromRgba(intunecat); }
} // namespace

void instaleaza(const Cititori& c) { cititori() = c; }

QColor mut() { return citeste(cititori().mut, 0xFF8A909B); }
QColor eroare() { return citeste(cititori().eroare, 0xFFF87171); }
QColor ambra() { return citeste(cititori().ambra, 0xFFFBBF24); }

} // namespace paleta_nucleu
