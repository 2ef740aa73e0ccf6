#include "depozit_pc.h"

#ifdef OSTREL_ARE_STORE
#include "store.h"
#endif

namespace {
DepozitPC::Citire& citire()
{
    static DepozitPC::Citire f;
    return f;
}
DepozitPC::Scriere& scriere()
{
    static DepozitPC::Scriere f;
    return f;
}
} // namespace

namespace DepozitPC {

QCoro::Task<QString> citeste(QString cheie)
{
    if (citire())
        co_return co_await citire()(std::move(cheie));
#ifdef OSTREL_ARE_STORE
    co_return co_await Store::_get(std::move(cheie));
#else
    // Built without the store: nothing is kept, everything reads as absent.
    co_return QString();
#endif
}

QCoro::Task<> scrie(QString cheie, QString valoare)
{
    if (scriere()) {
        co_await scriere()(std::move(cheie), std::move(valoare));
        co_return;
    }
#ifdef OSTREL_ARE_STORE
    co_await Store::_set(std::move(cheie), std::move(valoare));
#endif
}

void inlocuieste(Citire c, Scriere s)
{
    citire() = std::move(c);
    scriere() = std::move(s);
}

} // namespace DepozitPC
