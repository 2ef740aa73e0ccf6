/*
 * Lays one month out as a Monday-first grid of square cells and paints each day by hand. Data
 * enters through seteaza, which throws the old cells away, works out a StareCelula per day with
 * the pure functions, and makes a button for a selectable day or a plain drawing widget for
 * another. A button's click leaves the grid as the signal ales with that day's date. Painting,
 * accessibility and stare() read copies of the same state, so they agree until the next seteaza.
 */
#include "ecrane/inregistrari/grila_zile.h"

#include "ui/theme.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>

namespace inregistrari {

namespace {

constexpr quint32 kRosu = ui::kBrandRgb;
constexpr quint32 kVerde = 0xFF22C55E;
constexpr quint32 kGriHasura = 0x55808080;
constexpr int kPasHasura = 6;
constexpr int kLatura = 44; // the cell's side in the size hints

// A day cell on top of `Baza`: it draws its day.
template <class Baza>
class Celula : public Baza {
public:
    Celula(int zi, const StareCelula& s, QWidget* parinte) : Baza(parinte), zi_(zi), s_(s) {}
    const StareCelula& stare() const { return s_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        deseneazaCelula(p, this->rect(), zi_, s_);
    }

private:
    int zi_;
    StareCelula s_;
};

// A day that cannot be chosen: it only draws.
using CelulaInactiva = Celula<QWidget>;

// A selectable day: a button (a checkable one would be read out as a check box).
class CelulaButon : public Celula<QAbstractButton> {
public:
    CelulaButon(int zi, const StareCelula& s, QWidget* parinte) : Celula(zi, s, parinte)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    bool aleasa() const { return stare().aleasa; }
};

// What assistive technology reads of a selectable day: a button, selected when chosen,
// pressed by its default action.
class AccesCelula : public QAccessibleWidget {
public:
    explicit AccesCelula(CelulaButon* c) : QAccessibleWidget(c, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = celula()->aleasa();
        return s;
    }
    QStringList actionNames() const override { return QStringList {pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& actiune) override
    {
        if (actiune == pressAction())
            celula()->click();
        else
            QAccessibleWidget::doAction(actiune);
    }

private:
    // The cast holds because the constructor takes a CelulaButon and hands that same object to the
    // base class.
    CelulaButon* celula() const { return static_cast<CelulaButon*>(widget()); }
};

// Qt offers an object that needs an interface to the installed factories, and null lets it look
// further. The class name argument cannot tell these cells apart: CelulaButon has no Q_OBJECT, so
// it reports the name of QAbstractButton, and the dynamic cast finds the real type instead.
QAccessibleInterface* fabricaAcces(const QString&, QObject* o)
{
    if (auto* c = dynamic_cast<CelulaButon*>(o))
        return new AccesCelula(c);
    return nullptr;
}

} // namespace

int zileInLuna(int an, int luna)
{
    switch (luna) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2: {
        // A century year is a leap year only when 400 divides it: 2000 and 2024 have 29 days, 1900
        // has 28.
        const bool bisect = (an % 4 == 0 && an % 100 != 0) || an % 400 == 0;
        return bisect ? 29 : 28;
    }
    default:
        return 0;
    }
}

int celuleGoale(QDate luna)
{
    // dayOfWeek counts Monday as 1, so 1 February 2024, a Thursday, gives 4 - 1 = 3 empty cells.
    // An invalid date gives 0.
    const QDate intai(luna.year(), luna.month(), 1);
    return intai.isValid() ? intai.dayOfWeek() - 1 : 0;
}

QString numeLuna(int luna)
{
    static const char* const nume[] = {"ianuarie", "februarie", "martie",     "aprilie",   "mai",      "iunie",
                                       "iulie",    "august",    "septembrie", "octombrie", "noiembrie", "decembrie"};
    return luna >= 1 && luna <= 12 ? QString::fromUtf8(nume[luna - 1]) : QString();
}

StareCelula stareCelula(QDate zi, const ZileLuna& zile, QDate ziAleasa, QDate ziMax, QDate ziMin)
{
    StareCelula s;
    // Both levels of the optional must hold a value. An unanswered month and one the service
    // cannot tell are treated alike: no dots, no hatching, and only the range limits the choice.
    const bool cunoscute = zile.has_value() && zile->has_value();
    s.cuInregistrari = cunoscute && (*zile)->contains(zi.day());
    const bool fara = cunoscute && !s.cuInregistrari;
    s.selectabila = !(zi > ziMax) && !(zi < ziMin) && !fara;
    s.aleasa = zi == ziAleasa;
    s.azi = zi == ziMax;
    s.hasurata = fara && !(zi > ziMax);
    return s;
}

QString numeAccesibil(QDate zi, bool cuInregistrari)
{
    QString n = QString::number(zi.day()) + u' ' + numeLuna(zi.month());
    if (cuInregistrari)
        n += QStringLiteral(", are înregistrări");
    return n;
}

void _Hasura(QPainter& p, const QRectF& zona)
{
    p.save();
    QPainterPath elipsa;
    elipsa.addEllipse(zona.adjusted(1, 1, -1, -1));
    p.setClipPath(elipsa, Qt::IntersectClip);
    p.setPen(QPen(QColor::fromRgba(kGriHasura), 1));
    const qreal w = zona.width();
    const qreal h = zona.height();
    p.translate(zona.topLeft());
    // Starting at -h lets the slanted lines cover the upper left corner too. With w = h = 38, x
    // runs from -38 to 34, which makes 13 lines.
    for (qreal x = -h; x < w; x += kPasHasura)
        p.drawLine(QPointF(x, h), QPointF(x + h, 0));
    p.restore();
}

void deseneazaCelula(QPainter& p, const QRectF& r, int zi, const StareCelula& s)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A 44 pixel cell leaves a circle of 38, 3 pixels clear on each side. The number and the dot
    // scale from it: a font of 13 pixels and a dot radius of 2.28.
    const qreal latura = std::min(r.width(), r.height()) - 6;
    const QRectF cerc(r.center().x() - latura / 2, r.center().y() - latura / 2, latura, latura);
    if (s.hasurata)
        _Hasura(p, cerc);
    if (s.aleasa) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kRosu));
        p.drawEllipse(cerc);
    } else if (s.azi) {
        p.setPen(QPen(QColor::fromRgba(kRosu), 1.5));
        p.setBrush(Qt::NoBrush);
        // Moved inward by half the pen's width, so the ring's outer edge falls where the filled
        // circle of a chosen day ends.
        p.drawEllipse(cerc.adjusted(0.75, 0.75, -0.75, -0.75));
    }

    QFont f = p.font();
    f.setPixelSize(std::max(10, int(latura * 0.36)));
    f.setWeight(s.aleasa ? QFont::ExtraBold : QFont::Medium);
    p.setFont(f);
    p.setPen(s.aleasa ? QColor(Qt::white) : s.selectabila ? ui::kTxt() : ui::kOff());
    const qreal punct = std::max(2.0, latura * 0.06);
    QRectF text = cerc;
    text.translate(0, -punct);
    p.drawText(text, Qt::AlignCenter, QString::number(zi));

    // The dot keeps its place when it is not drawn, so every number sits at the same height.
    if (s.cuInregistrari) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kVerde));
        p.drawEllipse(QPointF(cerc.center().x(), cerc.center().y() + latura * 0.27), punct, punct);
    }
    p.restore();
}

GrilaZile::GrilaZile(QWidget* parinte) : QWidget(parinte)
{
    // The factory list belongs to the whole process, so the static initialiser installs the
    // factory with the first grid and later grids skip it.
    static const bool fabrica = [] {
        QAccessible::installFactory(fabricaAcces);
        return true;
    }();
    Q_UNUSED(fabrica);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

void GrilaZile::seteaza(const Date& d)
{
    // The list holds QPointers, so a cell destroyed elsewhere reads as null here and deleting it
    // does nothing.
    for (const QPointer<QWidget>& c : std::as_const(celule_))
        delete c.data();
    celule_.clear();
    stari_.clear();
    d_ = d;
    goale_ = celuleGoale(d.luna);
    const int n = zileInLuna(d.luna.year(), d.luna.month());
    for (int zi = 1; zi <= n; ++zi) {
        const QDate data(d.luna.year(), d.luna.month(), zi);
        const StareCelula s = stareCelula(data, d.zile, d.ziAleasa, d.ziMax, d.ziMin);
        QWidget* c = nullptr;
        if (s.selectabila) {
            auto* b = new CelulaButon(zi, s, this);
            b->setAccessibleName(numeAccesibil(data, s.cuInregistrari));
            connect(b, &QAbstractButton::clicked, this, [this, data] { Q_EMIT ales(data); });
            c = b;
        } else {
            c = new CelulaInactiva(zi, s, this);
        }
        // A child created after its parent became visible stays hidden until it is shown
        // explicitly.
        c->show();
        celule_.append(c);
        stari_.append(s);
    }
    // The number of rows may have changed, so the layout must ask for the height again. The cells
    // are placed at once as well, since no resize event comes when the size stays the same.
    updateGeometry();
    aranjeaza();
}

QWidget* GrilaZile::celula(int zi) const
{
    return zi >= 1 && zi <= celule_.size() ? celule_[zi - 1].data() : nullptr;
}

StareCelula GrilaZile::stare(int zi) const { return zi >= 1 && zi <= stari_.size() ? stari_[zi - 1] : StareCelula{}; }

// Rounds up to whole weeks: February 2024 gives (3 + 29 + 6) / 7 = 5 rows, and a grid without data
// gives 0.
int GrilaZile::randuri() const { return (goale_ + int(celule_.size()) + 6) / 7; }

int GrilaZile::heightForWidth(int w) const { return randuri() * (w / 7); }

QSize GrilaZile::sizeHint() const { return {7 * kLatura, randuri() * kLatura}; }

QSize GrilaZile::minimumSizeHint() const { return {7 * 28, randuri() * 28}; }

void GrilaZile::resizeEvent(QResizeEvent*) { aranjeaza(); }

void GrilaZile::aranjeaza()
{
    const int latura = width() / 7;
    // The pixels left over by the division are split between both sides: a width of 360 gives
    // cells of 51, 3 pixels over, and a left margin of 1.
    const int stanga = (width() - 7 * latura) / 2;
    for (int i = 0; i < celule_.size(); ++i) {
        // The position counted from the first Monday slot: with 3 empty cells, day 1 lands in
        // column 3 of row 0 and day 5 in column 0 of row 1.
        const int k = goale_ + i;
        if (QWidget* c = celule_[i])
            c->setGeometry(stanga + (k % 7) * latura, (k / 7) * latura, latura, latura);
    }
}

} // namespace inregistrari

#include "moc_grila_zile.cpp"
