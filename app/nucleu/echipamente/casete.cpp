#include "nucleu/echipamente/casete.h"

#include "nucleu/store.h"

#include <QFuture>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>

#include <QCoroFuture>

#include <memory>

namespace {

QHash<QString, bool>& harta_()
{
    static QHash<QString, bool> m;
    return m;
}

// The read of this run: started by the first call, finished once the map is in place.
std::shared_ptr<QPromise<void>>& citire()
{
    static std::shared_ptr<QPromise<void>> p;
    return p;
}

} // namespace

bool Casete::arata(const QString& id) { return harta_().value(id, false); }

const QHash<QString, bool>& Casete::harta() { return harta_(); }

ValoareNotificata<int>& Casete::schimbat()
{
    static ValoareNotificata<int> v(0);
    return v;
}

bool Casete::incarcat() { return citire() && citire()->future().isFinished(); }

QHash<QString, bool> Casete::din(const QString& json)
{
    QHash<QString, bool> r;
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8());
    if (!d.isObject())
        return r;
    const QJsonObject o = d.object();
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!it.key().isEmpty() && it.value().isBool())
            r.insert(it.key(), it.value().toBool());
    return r;
}

QString Casete::text()
{
    QJsonObject o;
    for (auto it = harta_().cbegin(); it != harta_().cend(); ++it)
        o.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QCoro::Task<> Casete::incarca()
{
    auto& p = citire();
    if (p) {
        QFuture<void> f = p->future();
        co_await f;
        co_return;
    }
    p = std::make_shared<QPromise<void>>();
    p->start();
    auto eu = p;
    const QString stocat = co_await Store::_get(cheieStore);
    // A reset meanwhile (tests) leaves this read out.
    if (citire() == eu) {
        QHash<QString, bool> citite = din(stocat);
        if (!citite.isEmpty()) {
            harta_() = std::move(citite);
            schimbat().seteaza(schimbat().valoare() + 1);
        }
    }
    eu->finish();
}

QCoro::Task<> Casete::seteaza(QStringList iduri, bool valoare)
{
    auto citita = incarca();
    co_await citita;
    for (const QString& id : std::as_const(iduri))
        if (!id.isEmpty())
            harta_().insert(id, valoare);
    schimbat().seteaza(schimbat().valoare() + 1);
    auto scriere = Store::_set(cheieStore, text());
    co_await scriere;
}

void Casete::reseteaza()
{
    citire().reset();
    harta_().clear();
}
