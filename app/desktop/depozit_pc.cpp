#include "desktop/depozit_pc.h"

#include "nucleu/store.h"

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
    co_return co_await Store::_get(std::move(cheie));
}

QCoro::Task<> scrie(QString cheie, QString valoare)
{
    if (scriere()) {
        co_await scriere()(std::move(cheie), std::move(valoare));
        co_return;
    }
    co_await Store::_set(std::move(cheie), std::move(valoare));
}

void inlocuieste(Citire c, Scriere s)
{
    citire() = std::move(c);
    scriere() = std::move(s);
}

} // namespace DepozitPC
