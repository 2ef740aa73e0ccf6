/*
 * Builds the camera screen's controls and keeps them in step with PlaybackScreenState_. The rows,
 * the filter strip and the links are made on the first request and kept; a change signal from the
 * state or its day model runs actualizeaza, which writes the current values into whichever of them
 * exist. Taps go the other way, through weak pointers, to methods of the state, and the widgets
 * change when its signal comes back. The two chip rows are described first as lists of Chip and
 * are rebuilt when that list differs from the last one.
 */
#include "ecrane/camera/controale_camera.h"

#include "ecrane/camera/blocuri_camera.h"
#include "ecrane/camera/legenda_culori.h"
#include "ecrane/camera/linie_camera.h"
#include "ecrane/camera/playback_screen.h"
#include "ecrane/camera/text_potrivit.h"
#include "ecrane/inlocuitoare/ecrane_altele.h"
#include "ecrane/inregistrari/linie_timp.h"
#include "media/live/pictograme_live.h"
#include "nucleu/camera/etichete_zi.h"
#include "nucleu/camera/text_bara.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <array>

using namespace Qt::StringLiterals;
using namespace inregistrari;

namespace {

// One segment is made for each value, and the one equal to the state's speed is checked; a speed
// outside this list would leave all of them unchecked.
constexpr std::array<int, 4> kViteze {1, 2, 4, 8};

// The filter keys in their order, with their names and the dots of the non-class keys.
struct CheieFiltru {
    QString cheie;
    QString nume;
    std::optional<QColor> punct;  // none: the class colour
};
const QList<CheieFiltru>& cheiFiltre()
{
    // Built once, on the first call, so the returned reference stays valid. The order here is the
    // order of the chips, and `cheie` is both the value handed to _alegeFiltru and the tail of the
    // chip's object name.
    static const QList<CheieFiltru> chei {
        {u"persoana"_s, u"Persoane"_s, {}},
        {u"vehicul"_s, u"Vehicule"_s, {}},
        {u"miscare"_s, u"Mișcare"_s, {}},
        {u"fata"_s, u"Fețe"_s, {}},
        {u"faranet"_s, u"Fără internet"_s, QColor::fromRgba(0xFF94A3B8)},
        {u"salvat"_s, u"Salvate"_s, QColor::fromRgba(0xFF16A34A)},
        {u"blocat"_s, u"Blocate"_s, QColor::fromRgba(0xFF111111)},
    };
    return chei;
}

const QString kDoarEv = u"Doar evenimentul ales  ✕"_s;

// ---- icons of the rows ----

ui::Pictograma chevronStanga()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolyline(QPolygonF({QPointF(14.5, 5.5), QPointF(8, 12), QPointF(14.5, 18.5)}));
    }, 2.2);
}

ui::Pictograma calendar()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(4, 5.5, 16, 14.5), 2.5, 2.5);
        p.drawLine(QPointF(4, 10), QPointF(20, 10));
        p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7));
        p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7));
    });
}

// A magnifier with a minus (zoom out) or a plus (zoom in).
ui::Pictograma lupaSemn(bool plus)
{
    return ui::pictogramaContur([plus](QPainter& p) {
        p.drawEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
        p.drawLine(QPointF(15.5, 15.5), QPointF(20.5, 20.5));
        p.drawLine(QPointF(7.5, 10.5), QPointF(13.5, 10.5));
        if (plus)
            p.drawLine(QPointF(10.5, 7.5), QPointF(10.5, 13.5));
    }, 2);
}

// An identity badge: "Jurnal acces".
ui::Pictograma insigna()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3.5, 6, 17, 13), 2.5, 2.5);
        p.drawEllipse(QPointF(9, 11.5), 2.2, 2.2);
        p.drawLine(QPointF(6, 16.5), QPointF(12, 16.5));
        p.drawLine(QPointF(14, 10.5), QPointF(18, 10.5));
        p.drawLine(QPointF(14, 14), QPointF(17, 14));
    });
}

// A face outline: "Fețe detectate".
ui::Pictograma fata()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        p.drawPoint(QPointF(9, 10.5));
        p.drawPoint(QPointF(15, 10.5));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // from 200° over 140° to 340° is the lower part of the ellipse, a smile.
        p.drawArc(QRectF(8.5, 11, 7, 5), 200 * 16, 140 * 16);
    });
}

// The large button's icons, filled.
ui::Pictograma triunghi()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // The shape is laid out on a 24-unit grid and scaled to the icon's width. In the 60-pixel
        // button the icon is 59 × 0.42 = 24.78 wide, so one unit is about 1.03 pixels.
        const qreal u = r.width() / 24;
        const QPointF o = r.topLeft();
        p.drawPolygon(QPolygonF({o + QPointF(7 * u, 4 * u), o + QPointF(20 * u, 12 * u), o + QPointF(7 * u, 20 * u)}));
        p.restore();
    };
}
ui::Pictograma douaBare()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const qreal u = r.width() / 24;
        // On the 24-unit grid the bars span 5.5 to 10 and 14 to 18.5, which leaves 5.5 free on
        // both sides and a gap of 4.
        p.drawRoundedRect(QRectF(r.left() + 5.5 * u, r.top() + 4 * u, 4.5 * u, 16 * u), u, u);
        p.drawRoundedRect(QRectF(r.left() + 14 * u, r.top() + 4 * u, 4.5 * u, 16 * u), u, u);
        p.restore();
    };
}

// A label without a parent; the layout it is added to gives it one, and with it an owner. Inside
// the button classes below the plain name text() means QAbstractButton::text, which hides this
// function.
QLabel* text(const QString& nume, int px, int greutate, Qt::Alignment a = Qt::AlignCenter)
{
    auto* l = new QLabel;
    l->setObjectName(nume);
    // Plain text stops QLabel from guessing that a string is rich text and reading markup in it.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(a);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(greutate));
    l->setFont(f);
    return l;
}

// A chip that goes when its row is made anew: the tap that caused it may still be on the stack
// inside it, so it goes on a later turn of the event loop, hidden and out of its row now.
void uitaMaiTarziu(QWidget* w)
{
    // Null comes in normally: a scroll area without a row yet, or a layout item that holds no
    // widget.
    if (!w)
        return;
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

// Read again on every change (the theme may have changed); a palette is set only when it
// differs, so a position tick changes nothing here.
void culoareText(QLabel* l, const QColor& c)
{
    if (l->palette().color(QPalette::WindowText) == c)
        return;
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// A row that wraps its items onto as many lines as the width needs.
class RandCurgator : public QLayout {
public:
    // Passing `parinte` to QLayout installs this as that widget's layout, so no setLayout call is
    // needed. The row owns its items, while their widgets belong to the parent widget.
    RandCurgator(QWidget* parinte, int spatiu) : QLayout(parinte), spatiu_(spatiu) { setContentsMargins(0, 0, 0, 0); }
    ~RandCurgator() override
    {
        // takeAt gives null once the list is empty, which ends the loop. QLayout leaves the
        // deletion of items to the subclass.
        while (QLayoutItem* i = takeAt(0))
            delete i;
    }
    void addItem(QLayoutItem* i) override { elemente_ << i; }
    int count() const override { return int(elemente_.size()); }
    // value() gives null for an index out of range, as QLayout expects of itemAt when it walks the
    // items.
    QLayoutItem* itemAt(int i) const override { return elemente_.value(i); }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < elemente_.size() ? elemente_.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // A dry run of the same placement at width `w`, so the height promised to the parent is the
    // one that setGeometry will fill.
    int heightForWidth(int w) const override { return aseaza(QRect(0, 0, w, 0), false); }
    void setGeometry(const QRect& r) override
    {
        QLayout::setGeometry(r);
        aseaza(r, true);
    }
    QSize sizeHint() const override { return minimumSize(); }
    // The widest and the tallest visible item, not their sum: the row may shrink until each line
    // holds one item. The real height comes from heightForWidth.
    QSize minimumSize() const override
    {
        QSize s;
        for (QLayoutItem* i : elemente_)
            if (!i->isEmpty())
                s = s.expandedTo(i->sizeHint());
        return s;
    }

private:
    // Places the items from left to right and returns the height used; with `muta` false it just
    // measures. Width 100, gap 8 and items 60, 50 and 30 wide, all 36 high: the first ends at 60,
    // the second would end at 118 and starts a line at y = 44, the third starts there at 58 and
    // ends at 88. The height is 44 + 36 = 80.
    int aseaza(const QRect& r, bool muta) const
    {
        int x = r.x(), y = r.y(), inaltimeRand = 0;
        bool gol = true;
        for (QLayoutItem* i : elemente_) {
            // Items of hidden widgets count as empty and take neither room nor a gap.
            if (i->isEmpty())
                continue;
            const QSize s = i->sizeHint();
            // QRect::right() is the last pixel inside, so + 1 gives the edge. The height test
            // keeps an item wider than the whole row on the line it starts, instead of leaving an
            // empty line above it.
            if (x + s.width() > r.right() + 1 && inaltimeRand > 0) {
                x = r.x();
                y += inaltimeRand + spatiu_;
                inaltimeRand = 0;
            }
            if (muta)
                i->setGeometry(QRect(QPoint(x, y), s));
            x += s.width() + spatiu_;
            inaltimeRand = std::max(inaltimeRand, s.height());
            gol = false;
        }
        // With no visible item the height is 0; else the last line's bottom relative to the top of
        // `r`, without a trailing gap.
        return gol ? 0 : y + inaltimeRand - r.y();
    }
    QList<QLayoutItem*> elemente_;
    int spatiu_;
};

// A horizontal strip that scrolls: by a touch drag, and by the wheel (vertical turns scroll it
// sideways); it passes the wheel on when it has nothing to scroll.
class DerulareOrizontala : public QScrollArea {
public:
    DerulareOrizontala()
    {
        setFrameShape(QFrame::NoFrame);
        // The row is stretched to the viewport when it is narrower and scrolls when its minimum
        // width is larger.
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        viewport()->setAutoFillBackground(false);
        // Touch alone starts a scroll gesture here, so a mouse press still goes to the chip under
        // it.
        QScroller::grabGesture(viewport(), QScroller::TouchGesture);
    }
    // The height follows the row inside, and is 0 while there is none. The minimum width of 0 lets
    // the strip be narrower than its chips.
    QSize sizeHint() const override { return {200, widget() ? widget()->sizeHint().height() : 0}; }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void wheelEvent(QWheelEvent* e) override
    {
        QScrollBar* b = horizontalScrollBar();
        if (b->maximum() <= 0) {
            e->ignore();
            return;
        }
        const QPoint d = e->angleDelta();
        // A sideways turn is used when there is one, else the vertical one. A usual wheel notch of
        // 120 moves 60 pixels; turning down gives -120 and so moves to the right. setValue keeps
        // the result within the range.
        b->setValue(b->value() - (d.x() ? d.x() : d.y()) / 2);
        e->accept();
    }
};

} // namespace

// ---- the Live pill ----

// Brand red with the white "Live"; while live a white dot before the text and a tap does
// nothing, else a tap goes back to live.
class ControaleCamera::PilulaLive : public ButonForma_ {
public:
    explicit PilulaLive(std::function<void()> laApasare) : ButonForma_(std::move(laApasare))
    {
        setObjectName(u"live"_s);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // `live_` starts as true, so this call counts as a change and sets the name, tooltip and
        // cursor for the state off live.
        seteaza(false);
    }
    void seteaza(bool live)
    {
        // Called on every state change, so the same value returns early without new layout or
        // painting. The name test lets a call through while the labels are still unset.
        if (live == live_ && !accessibleName().isEmpty())
            return;
        live_ = live;
        const QString eticheta = live ? u"Ești pe live"_s : u"Înapoi la live"_s;
        setAccessibleName(eticheta);
        setToolTip(eticheta);
        setCursor(live ? Qt::ArrowCursor : Qt::PointingHandCursor);
        // The live pill is 12 pixels wider for its dot, so the layout has to ask for sizeHint
        // again.
        updateGeometry();
        update();
    }
    bool live() const { return live_; }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(fontDe(this, 14, 800));
        return {fm.horizontalAdvance(u"Live"_s) + 32 + (live_ ? 12 : 0), 36};
    }

protected:
    QPainterPath forma() const override { return stadion(rect()); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(forma(), ui::kBrand());
        const QFont f = fontDe(this, 14, 800);
        const qreal latimeText = QFontMetricsF(f).horizontalAdvance(u"Live"_s);
        // Centres dot and text as one group. At the hinted width there are 16 pixels on each side;
        // the dot takes 7 and a gap of 5, the 12 added to `x` below.
        qreal x = (width() - latimeText - (live_ ? 12 : 0)) / 2;
        if (live_) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(x, height() / 2.0 - 3.5, 7, 7));
            x += 12;
        }
        p.setPen(Qt::white);
        p.setFont(f);
        p.drawText(QRectF(x, 0, latimeText + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, u"Live"_s);
        // On live the pill stays enabled but its tap does nothing, so no pressed shade is drawn.
        if (!live_)
            deseneazaApasat(p);
    }

private:
    bool live_ = true;
};

// ---- the day pill ----

// A stadium that takes the width left: the calendar icon and the day's label shrunk to fit.
class ControaleCamera::PilulaZi : public ButonForma_ {
public:
    // Hands its label back through `text`, so the controls can change the day later; the label
    // itself belongs to the pill.
    PilulaZi(std::function<void()> laApasare, TextPotrivit*& text) : ButonForma_(std::move(laApasare))
    {
        setObjectName(u"alegeZiua"_s);
        setToolTip(u"Alege ziua"_s);
        setAccessibleDescription(u"Alege ziua"_s);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(14, 0, 14, 0);
        l->setSpacing(8);
        auto* icon = new ui::Icon(calendar(), ui::kTxt(), 18);
        // Mouse events over the icon go to the pill, so the tap and the pressed state work there
        // too.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(icon);
        text = new TextPotrivit(QString(), 15, 600);
        text->setObjectName(u"textZi"_s);
        l->addWidget(text, 1);
    }
    QSize sizeHint() const override { return {160, 44}; }
    QSize minimumSizeHint() const override { return {80, 44}; }

protected:
    QPainterPath forma() const override { return stadion(rect()); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath c = forma();
        p.fillPath(c, ui::kCard());
        p.setPen(QPen(ui::kLine(), 1));
        p.drawPath(c);
        deseneazaApasat(p);
    }
};

// ---- one segment of the speed selector ----

class ControaleCamera::SegmentViteza : public QAbstractButton {
public:
    // `laApasare` must hold a function: unlike in ButonForma_, it is connected without a test.
    SegmentViteza(int viteza, std::function<void()> laApasare) : viteza_(viteza)
    {
        setObjectName(u"viteza_%1"_s.arg(viteza));
        setText(u"%1×"_s.arg(viteza));
        setAccessibleName(u"Viteză %1 ori"_s.arg(viteza));
        setCheckable(true);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        connect(this, &QAbstractButton::clicked, this, [f = std::move(laApasare)] { f(); });
    }
    int viteza() const { return viteza_; }
    QSize sizeHint() const override { return {40, 32}; }

protected:
    void nextCheckState() override {} // drawn from the state's speed alone
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // While the selector is disabled the segment stays checked but is drawn like the others,
        // so the speed shows again once it is enabled.
        const bool ales = isChecked() && isEnabled();
        if (ales) {
            p.setPen(Qt::NoPen);
            p.setBrush(ui::kTxt());
            p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 12, 12);
        }
        p.setPen(!isEnabled() ? ui::kOff() : ales ? ui::kBg() : ui::kTxt());
        p.setFont(fontDe(this, 13, ales ? 800 : 600));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    int viteza_;
};

// ---- the legend block ----

// Two rows of three legend entries; a tap anywhere opens the legend sheet.
class ControaleCamera::BlocLegenda : public QAbstractButton {
public:
    explicit BlocLegenda(std::function<void()> laApasare)
    {
        setObjectName(u"legendaBara"_s);
        setAccessibleName(u"Ce înseamnă culorile de pe bara de timp"_s);
        setToolTip(accessibleName());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        connect(this, &QAbstractButton::clicked, this, [f = std::move(laApasare)] { f(); });
        auto* g = new QGridLayout(this);
        g->setContentsMargins(10, 8, 10, 8);
        g->setHorizontalSpacing(10);
        g->setVerticalSpacing(6);
        // Made without a parent; adding them to the grid makes them children of the block. The
        // last one is the hatched swatch.
        const QList<Legenda_*> intrari {
            new Legenda_(QColor::fromRgba(0xFF2F7CF6), u"Înregistrare"_s),
            new Legenda_(culoareClasa(u"persoana"_s), u"Persoană"_s),
            new Legenda_(culoareClasa(u"vehicul"_s), u"Vehicul"_s),
            new Legenda_(QColor::fromRgba(0xFF0D9488), u"Cloud"_s),
            new Legenda_(QColor::fromRgba(0xFF94A3B8), u"Fără internet"_s),
            new Legenda_(QColor::fromRgba(0xFFDC2626), u"Fără înregistrare"_s, true),
        };
        for (int i = 0; i < intrari.size(); ++i) {
            // Without this an entry, not the block, would be the target of a tap on it.
            intrari[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Three to a row: index 4 goes to row 1, column 1.
            g->addWidget(intrari[i], i / 3, i % 3);
        }
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Nothing is painted at rest, so the page behind shows between the entries.
        if (!isDown())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor umbra = ui::kTxt();
        umbra.setAlphaF(0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(umbra);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

// ---- the controls ----

ControaleCamera::ControaleCamera(PlaybackScreenState_& stare, QObject* parinte) : QObject(parinte), stare_(stare)
{
    // Both signals lead to the same full refresh. The day model is connected once, here, so later
    // refreshes rely on the state keeping this ModelZi object.
    connect(&stare_, &PlaybackScreenState_::schimbat, this, &ControaleCamera::actualizeaza);
    connect(&stare_.zi(), &ModelZi::schimbat, this, &ControaleCamera::actualizeaza);
}

ControaleCamera::~ControaleCamera() = default;

namespace {

// A tap of a widget: `f` on the controls while they are there (the widgets may outlive them).
template<class F>
std::function<void()> prin(ControaleCamera* c, F f)
{
    return [eu = QPointer<ControaleCamera>(c), f = std::move(f)] {
        if (eu)
            f(eu.data());
    };
}

// A tap that runs `f` on the screen's state while it is there (the screen drops its state before
// its widgets).
template<class F>
std::function<void()> pe(PlaybackScreenState_& stare, F f)
{
    return [s = QPointer<PlaybackScreenState_>(&stare), f = std::move(f)] {
        if (s)
            f(*s);
    };
}

} // namespace

// Makes a new pill on each call, one for the day row and one for butonLive(). `pilule_` holds weak
// pointers to them, so that actualizeaza can set those that still exist. The first seteaza is
// needed because the constructor leaves the pill off live.
ControaleCamera::PilulaLive* ControaleCamera::pilulaLive()
{
    auto* p = new PilulaLive(pe(stare_, [](PlaybackScreenState_& s) { if (!s.live()) s._laLive(); }));
    pilule_ << p;
    p->seteaza(stare_.live());
    return p;
}

QWidget* ControaleCamera::butonLive()
{
    if (!butonLive_)
        butonLive_ = pilulaLive();
    return butonLive_;
}

QWidget* ControaleCamera::randZi()
{
    auto* rand = new QWidget;
    rand->setObjectName(u"randZi"_s);
    auto* l = new QHBoxLayout(rand);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    // Not kept in a member, since no refresh changes it: the previous day can be asked for
    // whatever day is shown.
    auto* anterioara = new Rotund_(pe(stare_, [](PlaybackScreenState_& s) { neasteptat(s._ziua(-1)); }),
                                   u"Ziua anterioară"_s, chevronStanga());
    anterioara->setObjectName(u"ziuaAnterioara"_s);
    anterioara->setFixedSize(44, 44);
    // Filled by the PilulaZi constructor through its reference parameter, so it may be copied to
    // `textZi_` after that line and not before.
    TextPotrivit* textZi = nullptr;
    auto* zi = new PilulaZi(pe(stare_, [](PlaybackScreenState_& s) { neasteptat(s._alegeData()); }), textZi);
    textZi_ = textZi;
    alegeZiua_ = zi;
    auto* urmatoare = new Rotund_(pe(stare_, [](PlaybackScreenState_& s) { neasteptat(s._ziua(+1)); }),
                                  u"Ziua următoare"_s,
                                  ui::pictograme::chevronDreapta());
    urmatoare->setObjectName(u"ziuaUrmatoare"_s);
    urmatoare->setFixedSize(44, 44);
    ziuaUrmatoare_ = urmatoare;
    l->addWidget(anterioara);
    l->addWidget(zi, 1);
    l->addWidget(urmatoare);
    l->addWidget(pilulaLive());
    return rand;
}

QWidget* ControaleCamera::randRedare()
{
    auto* rand = new QWidget;
    rand->setObjectName(u"randRedare"_s);
    auto* l = new QHBoxLayout(rand);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    // Without an icon Rotund_ draws the text; U+2212 is the true minus sign, as wide as the plus
    // of "+10".
    auto* inapoi = new Rotund_(pe(stare_, [](PlaybackScreenState_& s) { s._salt(-10); }), u"Înapoi 10 secunde"_s, {},
                               u"\u221210"_s);
    inapoi->setObjectName(u"inapoi10"_s);
    inapoi->setFixedSize(48, 48);
    // Play and pause are two widgets with one callback, because a Rotund_ keeps the icon and label
    // it was made with. actualizeazaRanduri shows one of the two.
    const std::function<void()> playPauza = pe(stare_, [](PlaybackScreenState_& s) { s._playPauza(); });
    auto* reda = new Rotund_(playPauza, u"Redă"_s, triunghi(), {}, true);
    reda->setObjectName(u"reda"_s);
    reda->setFixedSize(60, 60);
    auto* pauza = new Rotund_(playPauza, u"Pauză"_s, douaBare(), {}, true);
    pauza->setObjectName(u"pauza"_s);
    pauza->setFixedSize(60, 60);
    auto* inainte = new Rotund_(pe(stare_, [](PlaybackScreenState_& s) { s._salt(10); }), u"Înainte 10 secunde"_s, {},
                                u"+10"_s);
    inainte->setObjectName(u"inainte10"_s);
    inainte->setFixedSize(48, 48);
    reda_ = reda;
    pauza_ = pauza;
    inainte_ = inainte;
    l->addWidget(inapoi);
    l->addWidget(reda);
    l->addWidget(pauza);
    l->addWidget(inainte);
    l->addStretch(1);

    // The speeds: one outlined pill of four segments.
    class Viteze : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            const QPainterPath c = stadion(rect());
            p.fillPath(c, ui::kCard());
            p.setPen(QPen(ui::kLine(), 1));
            p.drawPath(c);
        }
    };
    auto* viteze = new Viteze;
    viteze->setObjectName(u"viteze"_s);
    auto* lv = new QHBoxLayout(viteze);
    // Keeps the segments clear of the outline. Four of 40×32 with no spacing make the pill 166×38.
    lv->setContentsMargins(3, 3, 3, 3);
    lv->setSpacing(0);
    for (int v : kViteze) {
        // `v` is captured by value, so each segment sends its own speed. The tap changes the
        // state; the check mark follows with the next refresh.
        auto* segment = new SegmentViteza(v, pe(stare_, [v](PlaybackScreenState_& s) { s._puneViteza(v); }));
        viteze_ << segment;
        lv->addWidget(segment);
    }
    l->addWidget(viteze, 0, Qt::AlignVCenter);
    return rand;
}

QWidget* ControaleCamera::baraTimp()
{
    auto* bloc = new QWidget;
    bloc->setObjectName(u"baraTimp"_s);
    auto* col = new QVBoxLayout(bloc);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    // Still without data: its contents and callbacks come from actualizeazaRanduri.
    linie_ = new LinieTimp;
    linie_->setObjectName(u"linieTimp"_s);
    col->addWidget(linie_);

    auto* zoom = new QHBoxLayout;
    zoom->setSpacing(8);
    // The argument is a magnification: 1/3 shows three times as much time, and the other button's
    // 3 shows a third of it.
    auto* micsoreaza = new Rotund_(pe(stare_, [](PlaybackScreenState_& s) { s._zoomLinie(1.0 / 3); }),
                                   u"Micșorează bara de timp"_s, lupaSemn(false));
    micsoreaza->setObjectName(u"micsoreaza"_s);
    micsoreaza->setFixedSize(40, 40);
    auto* mareste = new Rotund_(pe(stare_, [](PlaybackScreenState_& s) { s._zoomLinie(3); }),
                                u"Mărește bara de timp"_s, lupaSemn(true));
    mareste->setObjectName(u"mareste"_s);
    mareste->setFixedSize(40, 40);
    micsoreaza_ = micsoreaza;
    mareste_ = mareste;
    peEcran_ = text(u"peEcran"_s, 13, 500);
    zoom->addWidget(micsoreaza);
    zoom->addWidget(peEcran_, 1);
    zoom->addWidget(mareste);
    col->addLayout(zoom);

    faraInregistrari_ = text(u"faraInregistrari"_s, 14, 600);
    faraInregistrari_->setText(u"Nu există înregistrări în această zi."_s);
    faraInregistrari_->setWordWrap(true);
    culoareText(faraInregistrari_, ui::kAmbra());
    col->addWidget(faraInregistrari_);
    clipuri_ = text(u"clipuri"_s, 13, 500);
    clipuri_->setWordWrap(true);
    col->addWidget(clipuri_);

    // `bloc` can be a bare pointer because the button is its descendant and cannot outlive it. The
    // controls can go earlier, hence the weak pointer.
    auto* legenda = new BlocLegenda([eu = QPointer<ControaleCamera>(this), bloc] {
        if (eu)
            arataLegenda(bloc, eu->stare_.zi().istoric());
    });
    col->addWidget(legenda);
    return bloc;
}

// Returns the same widget on later calls. It is made without a parent, so the caller has to place
// it.
QWidget* ControaleCamera::randuri()
{
    if (randuri_)
        return randuri_;
    auto* w = new QWidget;
    w->setObjectName(u"randuriCamera"_s);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    col->addWidget(randZi());
    col->addWidget(randRedare());
    col->addWidget(baraTimp());
    // Set after the three rows are built and before the refresh: actualizeazaRanduri returns while
    // `randuri_` is null, and once it is set uses the labels, buttons and timeline unchecked.
    randuri_ = w;
    actualizeazaRanduri();
    return w;
}

QWidget* ControaleCamera::filtre()
{
    if (filtre_)
        return filtre_;
    auto* d = new DerulareOrizontala;
    d->setObjectName(u"filtre"_s);
    // Must be set before actualizeazaFiltre, which finds the strip through this member and makes
    // the chips and the strip's height.
    filtre_ = d;
    actualizeazaFiltre();
    return d;
}

QWidget* ControaleCamera::legaturi()
{
    if (legaturi_)
        return legaturi_;
    auto* w = new QWidget;
    w->setObjectName(u"legaturi"_s);
    w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The layout attaches itself to `w`, which owns it; actualizeazaLegaturi gets it back through
    // layout().
    new RandCurgator(w, 8);
    legaturi_ = w;
    actualizeazaLegaturi();
    return w;
}

// Safe at any moment of the build-up: destroyed pills are skipped, and each of the three updates
// returns at once if its part has not been asked for.
void ControaleCamera::actualizeaza()
{
    for (const QPointer<PilulaLive>& p : std::as_const(pilule_))
        if (p)
            p->seteaza(stare_.live());
    actualizeazaRanduri();
    actualizeazaFiltre();
    actualizeazaLegaturi();
}

void ControaleCamera::actualizeazaRanduri()
{
    if (!randuri_)
        return;
    ModelZi& zi = stare_.zi();
    const bool live = stare_.live();
    const bool detectie = bool(stare_.detectieAleasa());

    // The day row.
    const QDate azi = zi._azi();
    const QString textZi = etichetaZiCamera(zi.zi(), azi);
    textZi_->setText(textZi);
    if (alegeZiua_->accessibleName() != textZi)
        alegeZiua_->setAccessibleName(textZi); // the day is what the pill says
    // Today, a later day and an invalid date all count as the last day. With today the 5th, the
    // 4th leaves the button enabled and the 5th disables it, with a label that says why.
    const bool ultima = !zi.zi().isValid() || zi.zi() >= azi;
    const QString eticheta = ultima ? u"Nu există zi următoare"_s : u"Ziua următoare"_s;
    ziuaUrmatoare_->setEnabled(!ultima);
    if (ziuaUrmatoare_->accessibleName() != eticheta) {
        ziuaUrmatoare_->setAccessibleName(eticheta);
        ziuaUrmatoare_->setToolTip(eticheta);
    }

    // The play row: the large button shows what a tap does.
    const platforma::JucatorVideo* jucator = stare_.player() ? stare_.player()->jucator() : nullptr;
    // On live, playing means that the live pause is not set. In a recording it needs a player that
    // exists, is initialised and is running, so while one is still loading the play button shows.
    const bool redaAcum = live ? !stare_.pauzaLive().valoare()
                               : jucator && jucator->stare().initializat && jucator->stare().reda;
    reda_->setVisible(!redaAcum);
    pauza_->setVisible(redaAcum);
    reda_->setEnabled(!detectie);
    pauza_->setEnabled(!detectie);
    // Nothing lies ahead of live, so just the forward jump is disabled; the jump back stays
    // available.
    inainte_->setEnabled(!live);
    for (const QPointer<SegmentViteza>& segment : std::as_const(viteze_)) {
        segment->setEnabled(!live && !detectie);
        // setChecked does not emit clicked, so showing the speed here does not send it back to the
        // state.
        segment->setChecked(segment->viteza() == stare_.viteza());
    }

    // The timeline.
    const VederiZi& v = zi.vederi();
    // The data is made anew on each refresh, so the callbacks below have to be attached again
    // before it is moved into the timeline.
    LinieTimp::Date d = dateLinieCamera(stare_);
    // The bar's reports go to the state while it is there (the screen drops it before its widgets).
    const QPointer<PlaybackScreenState_> s(&stare_);
    d.laInceput = [s] {
        if (s)
            s->_incepeTras();
    };
    d.laMutare = [s](int secunda) {
        if (s)
            s->_trageLa(secunda);
    };
    d.laGata = [s] {
        if (s)
            s->_gataTras();
    };
    d.laZoom = [s](double span) {
        // Turns the span the bar reports into the factor _zoomLinie takes: from an interval of
        // 3600 to a span of 1200 is 3, the same as the plus button. The test on `span` keeps a
        // zero from dividing.
        if (s && span > 0)
            s->_zoomLinie(s->interval() / span);
    };
    d.laAtingere = [s](int secunda) {
        if (s)
            s->_atingeMarcaj(secunda);
    };
    linie_->seteaza(std::move(d));

    // The limits depend on the interval alone, so a button goes grey when the interval reaches its
    // end of the range.
    micsoreaza_->setEnabled(poateMicsora(stare_.interval()));
    mareste_->setEnabled(poateMari(stare_.interval()));
    peEcran_->setText(textPeEcran(stare_.interval(), live));
    culoareText(peEcran_, ui::kMut());

    culoareText(faraInregistrari_, ui::kAmbra());
    // An absent list differs from an empty one: the message waits until the segments are there and
    // are none. It is also held back under a filter, where an empty result says nothing about the
    // whole day.
    faraInregistrari_->setVisible(zi.segmente() && zi.segmente()->isEmpty() && !zi.filtru());
    // An absent filtered list counts as 0, which hides the clip line below.
    const qsizetype n = v._frFiltrate() ? v._frFiltrate()->size() : 0;
    const bool arataClipuri = zi.filtru() && !live && n > 0;
    if (arataClipuri)
        clipuri_->setText(QString::number(n) + u" clipuri · redarea sare singură de la unul la altul"_s);
    culoareText(clipuri_, ui::kMut());
    clipuri_->setVisible(arataClipuri);
}

// Describes the chips without making any widget, so that actualizeazaFiltre can compare the result
// with the last one. The name carries the key, the text the count, and both take part in what the
// row shows.
QList<ControaleCamera::Chip> ControaleCamera::chipuriFiltre() const
{
    QList<Chip> r;
    const ModelZi& zi = stare_.zi();
    const bool doarEv = stare_.doarEv();
    if (doarEv)
        r << Chip {u"filtru_doarEv"_s, kDoarEv, true};
    // Selected when neither a filter nor the event-only view narrows the day.
    r << Chip {u"filtru_toate"_s, u"Toate"_s, !zi.filtru() && !doarEv};
    const VederiZi& v = zi.vederi();
    for (const CheieFiltru& c : cheiFiltre()) {
        const int nr = v._nrFiltru(c.cheie);
        const bool ales = zi.filtru() == c.cheie;
        // A filter without hits is left out unless it is the chosen one: that chip stays, as
        // "Persoane · 0" for example, so that a tap can still turn it off.
        if (nr > 0 || ales)
            r << Chip {u"filtru_"_s + c.cheie, c.nume + u" · "_s + QString::number(nr), ales};
    }
    return r;
}

void ControaleCamera::actualizeazaFiltre()
{
    // A null `filtre_` gives null here too, so this also covers a strip that was not made yet. The
    // cast is to QScrollArea because DerulareOrizontala has no Q_OBJECT of its own.
    auto* d = qobject_cast<QScrollArea*>(filtre_.data());
    if (!d)
        return;
    QList<Chip> chipuri = chipuriFiltre();
    // The same chips keep their widgets, and with them the keyboard focus and a press in progress.
    // Position ticks normally end here.
    if (ultimeFiltre_ == chipuri)
        return;
    ultimeFiltre_ = chipuri;
    ++refaceriFiltre_;
    auto* rand = new QWidget;
    rand->setObjectName(u"randFiltre"_s);
    auto* l = new QHBoxLayout(rand);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    for (const Chip& c : std::as_const(chipuri)) {
        std::function<void()> tap;
        std::optional<QColor> punct;
        if (c.nume == u"filtru_doarEv"_s) {
            // The whole day again: the event-only view ends and the day's detections reload.
            tap = pe(stare_, [](PlaybackScreenState_& s) { s._alegeFiltru(s.zi().filtru()); });
        } else if (c.nume == u"filtru_toate"_s) {
            tap = pe(stare_, [](PlaybackScreenState_& s) { s._alegeFiltru(std::nullopt); });
        } else {
            // Cuts the 7 characters of the prefix: "filtru_persoana" gives "persoana". The names
            // in chipuriFiltre must keep this form.
            const QString cheie = c.nume.mid(QStringLiteral("filtru_").size());
            tap = pe(stare_, [cheie](PlaybackScreenState_& s) {
                // The filter is read at the moment of the tap: the chosen key clears it, another
                // key replaces it.
                s._alegeFiltru(s.zi().filtru() == cheie ? std::nullopt : std::optional<QString>(cheie));
            });
            // The selected pill gets no dot. The others take the key's own colour or, when it has
            // none, the class colour.
            if (!c.ales) {
                for (const CheieFiltru& k : cheiFiltre())
                    if (k.cheie == cheie)
                        punct = k.punct ? *k.punct : culoareClasa(cheie);
            }
        }
        auto* f = new Filtru_(c.text, c.ales, std::move(tap), punct);
        f->setObjectName(c.nume);
        l->addWidget(f);
    }
    l->addStretch(1);
    // Read before the old row leaves, since the scroll range changes with the row. Put back at the
    // end, it is limited to the new range if the new row is shorter.
    const int x = d->horizontalScrollBar()->value();
    // Taken out first because setWidget deletes the widget it replaces at once, and that could
    // destroy a chip in the middle of its own click.
    uitaMaiTarziu(d->takeWidget());
    d->setWidget(rand);
    rand->setAutoFillBackground(false); // setWidget turns it on: the page shows through
    // The strip has a fixed height, so it must be set again from the new row.
    d->setFixedHeight(rand->sizeHint().height());
    randFiltre_ = rand;
    d->horizontalScrollBar()->setValue(x);
    d->updateGeometry();
}

// The links that the camera's abilities and the day model allow, in display order. Without a
// camera the list is empty.
QList<ControaleCamera::Chip> ControaleCamera::chipuriLegaturi() const
{
    QList<Chip> r;
    const CameraPtr& c = stare_.camera();
    if (!c)
        return r;
    const bool usa = c->can(u"usa"_s);
    if (usa)
        r << Chip {u"jurnalAcces"_s, u"Jurnal acces"_s};
    // Door access alone is not enough here: the page is opened by `usaDev`, so that must not be
    // empty.
    if (usa && !c->usaDev().isEmpty())
        r << Chip {u"persoane"_s, u"Persoane"_s};
    if (c->can(u"anpr"_s))
        r << Chip {u"vehicule"_s, u"Vehicule"_s};
    const ModelZi& zi = stare_.zi();
    // The two searches need playback as well as their own ability, and both run on the screen's
    // state rather than opening a page from here.
    if (zi._areRedare() && zi.cautaPlacuta())
        r << Chip {u"cautaNumar"_s, u"Caută număr"_s};
    if (zi._areRedare() && zi.cautaFata())
        r << Chip {u"feteDetectate"_s, u"Fețe detectate"_s};
    return r;
}

// Takes ownership of `pagina`. The navigator is looked up from the links row, so without that row
// or a navigator around it the page is deleted, not shown.
void ControaleCamera::deschide(QWidget* pagina)
{
    ui::Navigator* nav = legaturi_ ? ui::Navigator::alLui(legaturi_) : nullptr;
    if (!nav) {
        delete pagina;
        return;
    }
    // push returns a task with the page's result, which is not needed here. The small coroutine
    // awaits and drops it; the task is a parameter, so it lives in the coroutine's own frame after
    // this call returns.
    neasteptat(
        [](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await std::move(t); }(nav->push(ui::rutaPagina(pagina))));
}

void ControaleCamera::actualizeazaLegaturi()
{
    if (!legaturi_)
        return;
    QList<Chip> chipuri = chipuriLegaturi();
    if (ultimeLegaturi_ == chipuri)
        return;
    ultimeLegaturi_ = chipuri;
    ++refaceriLegaturi_;
    QLayout* l = legaturi_->layout();
    // The layout items can go now, but the chips go later, because one of them may be handling the
    // tap that led here.
    while (QLayoutItem* i = l->takeAt(0)) {
        uitaMaiTarziu(i->widget());
        delete i;
    }
    const CameraPtr& camera = stare_.camera();
    const QString talk = camera->talkId(), nume = camera->nume(), usaDev = camera->usaDev();
    for (const Chip& c : std::as_const(chipuri)) {
        // The default, which the number search keeps; the other branches replace it.
        ui::Pictograma icon = ui::pictograme::lupa();
        std::function<void()> tap;
        if (c.nume == u"jurnalAcces"_s) {
            icon = insigna();
            // Opening a page goes through the controls, since deschide needs their links row to
            // find the navigator; `talk` and `nume` are copied into the tap.
            tap = prin(this, [talk, nume](ControaleCamera* eu) {
                eu->deschide(ecraneAltele().evenimente({.stare = AppState::curent(),
                                                        .clase = {u"acces"_s, u"apel"_s},
                                                        .camera = talk,
                                                        .titlu = u"Jurnal acces · "_s + nume}));
            });
        } else if (c.nume == u"persoane"_s) {
            icon = pictogrameLive::persoane();
            tap = prin(this, [usaDev, nume](ControaleCamera* eu) { eu->deschide(ecraneAltele().fete(usaDev, nume)); });
        } else if (c.nume == u"vehicule"_s) {
            icon = pictogrameLive::masina();
            tap = prin(this, [talk, nume](ControaleCamera* eu) {
                eu->deschide(ecraneAltele().evenimente({.stare = AppState::curent(),
                                                        .clase = {u"vehicul"_s},
                                                        .camera = talk,
                                                        .titlu = u"Numere citite · "_s + nume,
                                                        .cautareVehicul = true}));
            });
        } else if (c.nume == u"cautaNumar"_s) {
            tap = pe(stare_, [](PlaybackScreenState_& s) { neasteptat(s._cautaNumar()); });
        } else {
            // Takes whatever name is left, today the face search. A new chip in chipuriLegaturi
            // needs its own branch above, or it would get this icon and tap.
            icon = fata();
            tap = pe(stare_, [](PlaybackScreenState_& s) { neasteptat(s._cautaFete()); });
        }
        auto* b = new Legatura_(std::move(icon), c.text, std::move(tap));
        b->setObjectName(c.nume);
        l->addWidget(b);
    }
    // Without any chip the row takes no space.
    legaturi_->setVisible(!chipuri.isEmpty());
    legaturi_->updateGeometry();
}

#include "moc_controale_camera.cpp"
