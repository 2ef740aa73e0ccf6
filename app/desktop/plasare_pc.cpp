#include "desktop/plasare_pc.h"
#include "nucleu/neprinse.h"
#include "desktop/depozit_pc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

const QString cheieFereastra = QStringLiteral("pc_fereastra");
const QString cheieMare = QStringLiteral("pc_mare");

// The largest coordinate or size a window can have on X11 (16-bit signed); anything beyond
// is a damaged value, never a placement.
constexpr double limitaCoordonata = 32767;

QString numarJson(const QJsonValue& v)
{
    const QByteArray a = QJsonDocument(QJsonArray {v}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

// The map as JSON with the placement's members first, in the order x, y, w, h, max, full.
QString serializeaza(const QJsonObject& m)
{
    static const QStringList ordine {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"),
                                     QStringLiteral("h"), QStringLiteral("max"), QStringLiteral("full")};
    QStringList parti;
    auto adauga = [&](const QString& k) {
        parti << numarJson(k) + u':' + numarJson(m.value(k));
    };
    for (const QString& k : ordine)
        if (m.contains(k))
            adauga(k);
    for (auto it = m.begin(); it != m.end(); ++it)
        if (!ordine.contains(it.key()))
            adauga(it.key());
    return u'{' + parti.join(u',') + u'}';
}

QJsonObject citesteHarta(const QString& text)
{
    const QJsonDocument d = QJsonDocument::fromJson(text.toUtf8());
    return d.isObject() ? d.object() : QJsonObject();
}

} // namespace

StarePC& StarePC::i()
{
    static StarePC* s = new StarePC; // lives for the whole run
    return *s;
}

void StarePC::configureaza(platforma::Fereastra* fereastra, platforma::Ecrane* ecrane, Ceas* ceas)
{
    if (fereastra_ && ascultator_)
        fereastra_->nuMaiAsculta(ascultator_);
    ascultator_ = 0;
    temporizator_.reset();
    fereastra_ = fereastra;
    ecrane_ = ecrane;
    ceas_ = ceas;
    minimaAplicata_ = QSize();
}

QRect StarePC::zonaPentru(const QRectF& r, const QList<QRect>& zone)
{
    QRect gasita;
    qreal celMaiMult = 0;
    for (const QRect& z : zone) {
        const QRectF comun = r.intersected(QRectF(z));
        const qreal arie = comun.isEmpty() ? 0 : comun.width() * comun.height();
        if (arie > celMaiMult) {
            celMaiMult = arie;
            gasita = z;
        }
    }
    if (!gasita.isNull())
        return gasita;
    // Off every display: the nearest one.
    qreal celMaiAproape = -1;
    for (const QRect& z : zone) {
        const QPointF d = QRectF(z).center() - r.center();
        const qreal dist = d.x() * d.x() + d.y() * d.y();
        if (celMaiAproape < 0 || dist < celMaiAproape) {
            celMaiAproape = dist;
            gasita = z;
        }
    }
    return gasita;
}

QRectF StarePC::incadrat(const QRectF& r, const QRect& zona)
{
    if (zona.isEmpty())
        return r;
    const QRectF z(zona);
    const qreal w = std::min(r.width(), z.width()), h = std::min(r.height(), z.height());
    const qreal x = std::clamp(r.x(), z.left(), z.right() - w);
    const qreal y = std::clamp(r.y(), z.top(), z.bottom() - h);
    return QRectF(x, y, w, h);
}

QSize StarePC::minimaIn(QSize dorita, const QRect& zona)
{
    return zona.isEmpty() ? dorita : dorita.boundedTo(zona.size());
}

void StarePC::actualizeazaMinima()
{
    platforma::Fereastra* f = fereastra_;
    if (!f || !f->disponibil() || !ecrane_ || !minimaDorita_.isValid())
        return;
    const QSize m = minimaIn(minimaDorita_, zonaPentru(f->limite(), ecrane_->zone()));
    if (m != minimaAplicata_) {
        minimaAplicata_ = m;
        f->seteazaMarimeMinima(m);
    }
}

void StarePC::incadreaza()
{
    platforma::Fereastra* f = fereastra_;
    if (!f || !f->disponibil() || !ecrane_)
        return;
    actualizeazaMinima();
    if (f->maximizata() || f->ecranComplet())
        return;
    const QRectF b = f->limite();
    const QRect zona = zonaPentru(b, ecrane_->zone());
    const QRectF tinta = incadrat(b, zona);
    if (!zona.isEmpty() && tinta != b)
        f->seteazaLimite(tinta);
}

void StarePC::urmareste()
{
    if (!fereastra_ || ascultator_)
        return;
    using E = platforma::Fereastra::Eveniment;
    ascultator_ = fereastra_->asculta([this](E e) {
        switch (e) {
        case E::Mutata:
            // Another display may be smaller: the minimum size follows the window.
            actualizeazaMinima();
            programeaza();
            break;
        case E::Redimensionata:
        case E::Maximizata:
        case E::Demaximizata:
        case E::EcranCompletIntrat:
        case E::EcranCompletIesit:
            programeaza();
            break;
        default:
            break;
        }
    });
}

void StarePC::programeaza()
{
    // A burst of events (a drag, a resize) saves once, after the last of them.
    Ceas& c = ceas_ ? *ceas_ : Ceas::sistem();
    temporizator_ = c.porneste(intarziereSalvare, [this] {
        // Dropped only after the save has started; the handle keeps the callback alive.
        auto termen = std::move(temporizator_);
        neasteptat(salveaza());
        Q_UNUSED(termen);
    });
}

QCoro::Task<> StarePC::salveaza()
{
    platforma::Fereastra* f = fereastra_;
    if (!f || !f->disponibil())
        co_return;
    // The states and the bounds are read together, before the store: a window maximised
    // while the store is being read must not store its maximised bounds as the normal ones.
    const bool full = f->ecranComplet();
    const bool max = f->maximizata();
    const QRectF b = f->limite();
    QJsonObject m = citesteHarta(co_await DepozitPC::citeste(cheieFereastra));
    if (f != fereastra_)
        co_return;
    if (!full && !max) {
        m.insert(QStringLiteral("x"), b.left());
        m.insert(QStringLiteral("y"), b.top());
        m.insert(QStringLiteral("w"), b.right() - b.left());
        m.insert(QStringLiteral("h"), b.bottom() - b.top());
    }
    m.insert(QStringLiteral("max"), max);
    m.insert(QStringLiteral("full"), full);
    // Nothing is stored while no normal placement was ever seen.
    if (!m.contains(QStringLiteral("x")))
        co_return;
    co_await DepozitPC::scrie(cheieFereastra, serializeaza(m));
}

QCoro::Task<> StarePC::restaureazaFereastra()
{
    const QJsonObject m = citesteHarta(co_await DepozitPC::citeste(cheieFereastra));
    platforma::Fereastra* f = fereastra_;
    if (m.isEmpty() || !f || !f->disponibil())
        co_return;
    double v[4];
    const char* nume[4] = {"x", "y", "w", "h"};
    for (int k = 0; k < 4; ++k) {
        const QJsonValue x = m.value(QLatin1String(nume[k]));
        if (!x.isDouble())
            co_return;
        v[k] = x.toDouble();
        if (!std::isfinite(v[k]) || std::abs(v[k]) > limitaCoordonata)
            co_return;
    }
    const QRectF r(v[0], v[1], v[2], v[3]);
    if (r.width() >= latimeMinima && r.height() >= inaltimeMinima && ecrane_ && peEcran(r, ecrane_->zone())) {
        // On the display it is on now, which may be smaller than the one it was saved on.
        f->seteazaLimite(incadrat(r, zonaPentru(r, ecrane_->zone())));
        actualizeazaMinima();
    }
    if (m.value(QStringLiteral("max")).toBool(false))
        f->maximizeaza();
    if (m.value(QStringLiteral("full")).toBool(false))
        f->seteazaEcranComplet(true);
}

QCoro::Task<QString> StarePC::mare() { co_return co_await DepozitPC::citeste(cheieMare); }

QCoro::Task<> StarePC::salveazaMare(std::optional<QString> camera)
{
    co_await DepozitPC::scrie(cheieMare, camera.value_or(QString()));
}

bool StarePC::peEcran(const QRectF& r, const QList<QRect>& zone)
{
    for (const QRect& z : zone) {
        const QRectF comun = r.intersected(QRectF(z));
        if (comun.width() >= suprapunereLatime && comun.height() >= suprapunereInaltime)
            return true;
    }
    return false;
}
