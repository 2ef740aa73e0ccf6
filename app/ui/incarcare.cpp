/*
 * Paints two loading placeholders: a turning arc, and card rows with a band sweeping over them.
 * Each is driven by a repeating animation whose step stores the progress in t_ and asks for a
 * repaint, and paintEvent derives the picture from t_. The animation is made on show and deleted
 * on hide, so a null anim_ means that nothing runs. The list fits its row count to its height,
 * unless a scroll area holds it; there it asks for its full height.
 */
#include "ui/incarcare.h"
#include "ui/desen.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QAbstractScrollArea>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

namespace ui {

namespace {
constexpr quint32 kRosuSpinner = 0xFFE5262D;
} // namespace

Incarcare::Incarcare(int marime, QColor culoare, QWidget* parinte) : QWidget(parinte), culoare_(culoare)
{
    setFixedSize(marime, marime);
    setAccessibleName(QStringLiteral("Se încarcă"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Incarcare::~Incarcare() = default;

void Incarcare::seteazaCuloare(const QColor& c)
{
    if (c == culoare_)
        return;
    culoare_ = c;
    update();
}

QColor Incarcare::culoareArc() const { return culoare_.isValid() ? culoare_ : QColor::fromRgba(kRosuSpinner); }

// Below a side of about 23.5 the floor takes over: 16 would give 1.36 and gets 2, while 34 gives
// 2.89.
qreal Incarcare::grosime(qreal w) { return std::max(0.085 * w, 2.0); }

bool Incarcare::animat() const { return anim_ && anim_->state() == QAbstractAnimation::Running; }

void Incarcare::showEvent(QShowEvent*)
{
    if (!anim_)
        anim_ = animatieRepetata(this, durata, [this](qreal t) {
            if (t != t_) {
                t_ = t;
                update();
            }
        });
    anim_->start();
}

void Incarcare::hideEvent(QHideEvent*)
{
    // Nothing ticks for a spinner that is not on screen.
    delete anim_;
    anim_ = nullptr;
}

void Incarcare::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = std::min(width(), height());
    const QPointF c = QRectF(rect()).center();
    const qreal s = grosime(w);
    const qreal r = w / 2 - s;
    const QColor arc = culoareArc();

    p.setPen(QPen(kLine(), s));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);

    // Angles clockwise on screen from three o'clock; Qt counts them the other way.
    const qreal start = 2 * std::numbers::pi * t_ + 0.25;
    const qreal grade = 180 / std::numbers::pi;
    // The gradient turns with the arc, but its stops run anticlockwise. The arc's tail, 14.3°
    // (0.25 rad) clockwise from the gradient's start, falls near stop 0.96 and is almost
    // transparent; its leading end, at 266.3°, falls near 0.26, inside the `cap` stretch that ends
    // at 0.28.
    QConicalGradient g(c, -360 * t_);
    const QColor cap = amesteca(arc, QColor(Qt::white), 0.45);
    g.setColorAt(0, cap);
    g.setColorAt(0.28, cap);
    g.setColorAt(0.40, arc);
    g.setColorAt(1, cuOpacitate(arc, 0));
    p.setPen(creion(QColor(), s));
    QPen pen(QBrush(g), s);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(-start * grade * 16), int(-252 * 16));

    // 1.4π is the arc's 252° in radians, so the disc sits on the leading end; the two numbers must
    // change together.
    const qreal sf = start + 1.4 * std::numbers::pi;
    discNeclar(p, c + QPointF(r * std::cos(sf), r * std::sin(sf)), 1.6 * s, cuOpacitate(arc, 0.5), 1.6 * s);
}

// ---------------------------------------------------------------------------------------------
// Skeleton

namespace {
int inaltimeInterioara(bool miniaturi) { return miniaturi ? 64 : 52; }
} // namespace

ScheletLista::ScheletLista(int numar, bool miniaturi, QWidget* parinte)
    : QWidget(parinte), numar_(qMax(1, numar)), miniaturi_(miniaturi)
{
    setAccessibleName(QStringLiteral("Se încarcă"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

ScheletLista::~ScheletLista() = default;

int ScheletLista::randuri(int numar, bool miniaturi, int inaltime)
{
    if (inaltime < 0)
        return numar;
    const int b = inaltimeInterioara(miniaturi);
    // 32 is the 8 above the first row plus the 24 below the last, as in sizeHint. Without
    // thumbnails a row takes 52 + 28 = 80, so a height of 400 gives 368 / 80 = 4 rows; a height
    // too small for one still gives 1.
    const int n = (inaltime - 32) / (b + 20 + 8);
    return std::clamp(n, 1, qMax(1, numar));
}

int ScheletLista::randuriAfisate() const { return randuri(numar_, miniaturi_, inDerulare() ? -1 : height()); }

bool ScheletLista::inDerulare() const
{
    for (const QWidget* a = parentWidget(); a; a = a->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(a))
            return true;
    return false;
}

// Inside a scroll area the minimum is the whole list, so a layout can't squeeze it; elsewhere one
// row without a thumbnail is enough, 112 high.
QSize ScheletLista::minimumSizeHint() const { return inDerulare() ? sizeHint() : QSize(120, 8 + 52 + 28 + 24); }

qreal ScheletLista::fractie(int i)
{
    static constexpr qreal f[4] = {0.72, 0.55, 0.64, 0.48};
    return f[i % 4];
}

bool ScheletLista::straluceste() const { return anim_ && anim_->state() == QAbstractAnimation::Running; }

QSize ScheletLista::sizeHint() const
{
    return QSize(320, 8 + numar_ * (inaltimeInterioara(miniaturi_) + 28) + 24);
}

void ScheletLista::showEvent(QShowEvent*)
{
    // With reduced motion no animation is made, so straluceste is false and paintEvent stops after
    // the rows.
    if (MiscareRedusa::activa())
        return;
    if (!anim_)
        anim_ = animatieRepetata(this, durata, [this](qreal t) {
            t_ = t;
            update();
        });
    anim_->start();
}

void ScheletLista::hideEvent(QHideEvent*)
{
    delete anim_;
    anim_ = nullptr;
}

void ScheletLista::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int b = inaltimeInterioara(miniaturi_);
    const int n = randuriAfisate();
    const QRectF zona(16, 8, width() - 32, n * (b + 28) - 8);
    QPainterPath randuri;
    for (int i = 0; i < n; ++i) {
        const QRectF rand(zona.left(), zona.top() + i * (b + 28), zona.width(), b + 20);
        QPainterPath forma;
        forma.addRoundedRect(rand.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        p.fillPath(forma, kCard());
        p.setPen(QPen(kLine(), 1));
        p.drawPath(forma);
        // The gathered outlines later clip the band, which would otherwise cross the gaps between
        // rows.
        randuri.addPath(forma);
        qreal x = rand.left() + 10;
        const qreal y = rand.top() + 10;
        p.setPen(Qt::NoPen);
        p.setBrush(kSoft());
        if (miniaturi_) {
            p.drawRoundedRect(QRectF(x, y, b * 16.0 / 9.0, b), 8, 8);
            x += b * 16.0 / 9.0 + 12;
        }
        const qreal coloana = rand.right() - 10 - x;
        // The two bars, 12 and 10 high with 8 between them, form a block of 30 centred in the
        // inner height: 11 from its top when b is 52.
        const qreal sus = y + (b - 30) / 2.0;
        p.drawRoundedRect(QRectF(x, sus, coloana * fractie(i), 12), 6, 6);
        p.drawRoundedRect(QRectF(x, sus + 20, coloana * fractie(i) * 0.6, 10), 5, 5);
    }
    if (!straluceste())
        return;
    // The band lives in alignment coordinates (−1 … 1 across the rows).
    auto punct = [&](qreal ax, qreal ay) {
        return QPointF(zona.left() + (ax + 1) / 2 * zona.width(), zona.top() + (ay + 1) / 2 * zona.height());
    };
    // As t_ goes from 0 to 1, the middle stop's point moves from −1.1 to 2.1 across, starting and
    // ending beyond the rows' edges.
    QLinearGradient g(punct(3.2 * t_ - 1.6, -0.3), punct(3.2 * t_ - 0.6, 0.3));
    g.setColorAt(0, cuOpacitate(kSoft(), 0));
    g.setColorAt(0.5, amesteca(kSoft(), kTxt(), 0.1));
    g.setColorAt(1, cuOpacitate(kSoft(), 0));
    p.setClipPath(randuri);
    p.fillRect(zona, g);
}

} // namespace ui

#include "moc_incarcare.cpp"
