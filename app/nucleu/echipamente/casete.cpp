/*
 * Keeps one process-wide map of per-device choices in step with a single JSON text in the store.
 * The stored map replaces the one in memory instead of merging with it, so a change first waits
 * for that read, then edits memory, raises the change counter and writes the whole map.
 */
#include "nucleu/echipamente/casete.h"

#include "nucleu/citire_unica.h"
#include "nucleu/store.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QHash<QString, bool>& harta_()
{
    static QHash<QString, bool> m;
    return m;
}

// The read of this run: started by the first call, finished once the map is in place.
CitireUnica& citire()
{
    static CitireUnica c;
    return c;
}

} // namespace

bool Casete::arata(const QString& id) { return harta_().value(id, false); }

const QHash<QString, bool>& Casete::harta() { return harta_(); }

ValoareNotificata<int>& Casete::schimbat()
{
    static ValoareNotificata<int> v(0);
    return v;
}

bool Casete::incarcat() { return citire().gata(); }

// Text that does not parse gives a document that is no object, hence an empty map. {"7": true,
// "8": 1, "": true} keeps only "7".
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
    auto t = citire().citeste(cheieStore, [](const QString& stocat) {
        QHash<QString, bool> citite = din(stocat);
        // A read that brought nothing leaves both the map and the counter alone, so listeners are
        // not woken for it.
        if (citite.isEmpty())
            return;
        harta_() = std::move(citite);
        schimbat().seteaza(schimbat().valoare() + 1);
    });
    co_await t;
}

QCoro::Task<> Casete::seteaza(QStringList iduri, bool valoare)
{
    // Without this wait, a read ending later would replace the map and lose the new values, and
    // the text written below would lack the stored choices of other devices.
    auto citita = incarca();
    co_await citita;
    for (const QString& id : std::as_const(iduri))
        if (!id.isEmpty())
            harta_().insert(id, valoare);
    // Listeners hear of the change before the write has finished, and also when the values set
    // equal the old ones.
    schimbat().seteaza(schimbat().valoare() + 1);
    auto scriere = Store::_set(cheieStore, text());
    co_await scriere;
}

void Casete::reseteaza()
{
    citire().uita();
    harta_().clear();
}
