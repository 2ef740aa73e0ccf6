/*
 * Turns presses, moves and releases into a horizontal offset and a decision to switch. A press
 * records where and when the drag began, moves lock it or drop it, and a release either returns a
 * direction or starts the spring back that `pas()` advances from the clock. Once `start_` is
 * empty, moves are ignored until a new drag begins.
 */
#include "ui/gest_glisare.h"

#include "ui/curbe.h"

#include <cmath>

namespace ui {

GestGlisare::GestGlisare(Conditii conditii, Ceas& ceas) : conditii_(std::move(conditii)), ceas_(ceas) {}

// The test is written so that a NaN width also takes the default. With w = 360 a travel of 90
// gives 90 × (1 − 90/1080) = 82.5; from 270 on the cap holds and the offset is 75 % of the travel.
qreal GestGlisare::decalajPentru(qreal dx, qreal w)
{
    if (!(w > 0))
        w = latimeImplicita;
    return dx * (1 - std::min(std::abs(dx) / (3 * w), intarziereMaxima));
}

bool GestGlisare::esteFlick(qint64 ms, qreal dx, qreal dy)
{
    return ms >= 0 && ms <= flickMs && std::abs(dx) >= flickMinim && std::abs(dx) >= raportFlick * std::abs(dy);
}

void GestGlisare::seteazaLatime(qreal w)
{
    if (std::isfinite(w) && w > 0)
        latime_ = w;
}

void GestGlisare::apasa(int id, QPointF p)
{
    pointeri_.insert(id, p);
    // Lifting one finger of a pinch leaves `multi_` set, so the finger still down cannot resume
    // the drag.
    if (pointeri_.size() > 1) {
        multi_ = true;
        _revino();
        return;
    }
    revenire_.reset(); // the picture keeps its offset until the new drag locks
    start_ = p;
    jos_ = p;
    timpJos_ = ceas_.acum();
    multi_ = blocat_ = armat_ = false;
}

void GestGlisare::muta(int id, QPointF p)
{
    if (!start_ || multi_ || pointeri_.size() != 1 || !pointeri_.contains(id) || zoom() || redusa())
        return;
    const qreal dx = p.x() - start_->x(), dy = p.y() - start_->y();
    if (!blocat_) {
        if (std::hypot(dx, dy) < pragBlocare)
            return;
        if (std::abs(dx) >= raportBlocare * std::abs(dy)) {
            blocat_ = true;
        } else {
            start_.reset(); // vertical: the picture does not follow this drag
            return;
        }
    }
    seteaza(decalajPentru(dx, latime_));
    armat_ = std::abs(dx) > pragArmare * latime_;
}

GestGlisare::Comutare GestGlisare::ridica(int id, QPointF p)
{
    pointeri_.remove(id);
    if (!pointeri_.isEmpty())
        return Comutare::Niciuna;
    if (timpJos_ && jos_) {
        const std::optional<QPointF> start = start_;
        const QPointF jos = *jos_;
        const qint64 ms = timpJos_->msecsTo(ceas_.acum());
        start_.reset();
        jos_.reset();
        timpJos_.reset();
        if (!multi_ && !zoom()) {
            // The flick is measured from where the pointer went down, also after the drag was
            // taken as vertical; the long drag needs a locked drag.
            const bool flick = esteFlick(ms, p.x() - jos.x(), p.y() - jos.y());
            const bool lung = blocat_ && start && std::abs(p.x() - start->x()) > pragArmare * latime_;
            if (flick || lung)
                return p.x() - jos.x() >= 0 ? Comutare::Anterioara : Comutare::Urmatoare;
        }
    }
    _revino();
    return Comutare::Niciuna;
}

void GestGlisare::anuleaza(int id)
{
    pointeri_.remove(id);
    start_.reset();
    jos_.reset();
    timpJos_.reset();
    _revino();
}

void GestGlisare::anuleazaTot()
{
    pointeri_.clear();
    // The identifier does not matter, as the table is already empty; the call is for the resets
    // and the spring back.
    anuleaza(0);
}

void GestGlisare::laRepaus()
{
    pointeri_.clear();
    start_.reset();
    jos_.reset();
    timpJos_.reset();
    revenire_.reset();
    multi_ = blocat_ = armat_ = false;
    seteaza(0);
}

void GestGlisare::_revino()
{
    if (valoare() == 0) {
        revenire_.reset();
        return;
    }
    // Called during a spring back, this starts a new run from the offset reached so far, without a
    // jump.
    revenire_ = Revenire {ceas_.acum(), valoare()};
}

bool GestGlisare::pas()
{
    if (!revenire_)
        return false;
    const qreal t = std::clamp(qreal(revenire_->start.msecsTo(ceas_.acum())) / revenireMs, 0.0, 1.0);
    if (t >= 1) {
        revenire_.reset();
        // An exact 0, since `_revino()` and the widget compare the offset with 0.
        seteaza(0);
        return false;
    }
    seteaza(revenire_->de * (1 - curbe::easeOutBack(t)));
    return true;
}

AspectGlisare aspectGlisare(qreal v, qreal w)
{
    if (!(w > 0))
        w = GestGlisare::latimeImplicita;
    AspectGlisare a;
    a.f = std::min(std::abs(v) / w, 1.0);
    a.scara = 1 - 0.06 * a.f;
    a.opacitate = 1 - 0.35 * a.f;
    a.directieVecin = v > 0 ? -1 : v < 0 ? 1 : 0;
    // At v = 50.4 and w = 360, f is 0.14, so the label is half opaque and 20 beyond its edge.
    const qreal intrare = std::min(a.f / GestGlisare::pragArmare, 1.0);
    a.opacitateEticheta = intrare;
    a.iesireEticheta = (1 - intrare) * 40;
    return a;
}

} // namespace ui
