#include "desktop/depozit_pc.h"

#include "nucleu/neprinse.h"
#include "nucleu/store.h"

#include <QHash>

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

// Per key: the value last seen, and how many writes were asked, so that a read answered after
// a later write (the store runs them in call order, so it read the value before) is not kept.
struct Memorie {
    std::optional<QString> valoare;
    quint64 scrieri = 0;
};
QHash<QString, Memorie>& memorie()
{
    static QHash<QString, Memorie> m;
    return m;
}
// Bumped when the store is replaced: what is answered by the previous one is not kept.
quint64& generatie()
{
    static quint64 g = 0;
    return g;
}
} // namespace

namespace DepozitPC {

QCoro::Task<QString> citeste(QString cheie)
{
    const quint64 scrieri = memorie().value(cheie).scrieri, gen = generatie();
    QString v;
    if (citire()) {
        auto t = citire()(cheie);
        v = co_await t;
    } else {
        auto t = Store::_get(cheie);
        v = co_await t;
    }
    if (gen == generatie()) {
        Memorie& m = memorie()[cheie];
        if (m.scrieri == scrieri)
            m.valoare = v;
    }
    co_return v;
}

QCoro::Task<> scrie(QString cheie, QString valoare)
{
    Memorie& m = memorie()[cheie];
    ++m.scrieri;
    m.valoare = valoare;
    if (scriere()) {
        auto t = scriere()(std::move(cheie), std::move(valoare));
        co_await t;
        co_return;
    }
    auto t = Store::_set(std::move(cheie), std::move(valoare));
    co_await t;
}

std::optional<QString> memorat(const QString& cheie) { return memorie().value(cheie).valoare; }

void preincarca(const QStringList& chei)
{
    for (const QString& c : chei)
        neasteptat(citeste(c));
}

void uita()
{
    memorie().clear();
    ++generatie();
}

void inlocuieste(Citire c, Scriere s)
{
    citire() = std::move(c);
    scriere() = std::move(s);
    uita();
}

} // namespace DepozitPC
