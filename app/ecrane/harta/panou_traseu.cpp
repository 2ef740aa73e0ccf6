/*
 * Turns the data of one vehicle route into Qt widgets: a header card, a colour legend, the panel
 * with the timeline and the camera lists, and a list of passes. Small hand-painted widgets and
 * label helpers are the building blocks; the functions that assemble them read a DateTraseu once
 * and return a new widget without a parent, which the caller has to place. Nothing here refreshes
 * a widget's data afterwards, so new data calls for a new build. Control goes back to the caller
 * through copied std::function objects, and rows pass zero-based indexes fixed at build time,
 * valid for the lists used in that build.
 */
#include "ecrane/harta/panou_traseu.h"

#include "media/evenimente/viteza_est.h"
#include "nucleu/harta/texte_traseu.h"
#include "nucleu/modele.h"
#include "ui/desen.h"
#include "ui/eticheta_scurtata.h"
#include "ui/mesaj_eroare.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace traseu_ecran {

namespace {

QString nivel(const traseu::PunctTraseu& p) { return p.nivel(); }

// A row that a tap, Enter or Space opens; a light tint under the pointer and with focus.
class Rand : public QWidget {
public:
    // An invalid `fond`, the default, means no fill of its own, only the hover and focus tints.
    // The function may be empty: a tap then does nothing and the keys go on to the parent.
    Rand(std::function<void()> f, QColor fond = {}, int raza = 10) : f_(std::move(f)), fond_(fond), raza_(raza)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the row when the pointer enters or leaves; paintEvent reads
        // underMouse(), so without it the tint would appear or vanish only at the next unrelated
        // repaint.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so that the antialiased edge of the rounded shape isn't
        // cut off by the widget's border.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (fond_.isValid())
            p.fillPath(cale(r), fond_);
        if (underMouse() || hasFocus())
            p.fillPath(cale(r), ui::cuOpacitate(ui::kTxt(), 0.05));
        // The ring comes after both fills, and one pixel further in, so that its 1.5 px stroke
        // stays visible and inside the row.
        if (hasFocus()) {
            p.setPen(ui::creion(albastru, 1.5));
            p.drawPath(cale(r.adjusted(1, 1, -1, -1)));
        }
    }
    // Accepting the press makes this row the receiver of the matching release. QWidget's default
    // ignores the press, which would hand both events to the parent and the tap would be lost.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The release has to fall inside the row, so pressing, dragging off and letting go cancels
        // the tap.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && f_)
            f_();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && f_) {
            f_();
            return;
        }
        // Other keys go to the base class, which ignores them, so that a parent can still use
        // them, for instance to scroll.
        QWidget::keyPressEvent(e);
    }

private:
    QPainterPath cale(const QRectF& r) const
    {
        QPainterPath c;
        c.addRoundedRect(r, raza_, raza_);
        return c;
    }
    std::function<void()> f_;
    QColor fond_;
    int raza_;
};

// A card drawn under its children: a fill, rounded corners and, raised, a soft shadow.
class Card : public QWidget {
public:
    // `margine` draws the card smaller than its widget by that much on each side; with 0, as
    // cardPesteHarta leaves it, the fill covers the whole widget.
    Card(QColor fond, int raza, bool ridicat, int margine = 0) : fond_(fond), raza_(raza), ridicat_(ridicat), margine_(margine) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(margine_, margine_, -margine_, -margine_);
        // The shadow is painted before the fill so that the card lies over it; the shift of 1.5 px
        // moves it slightly downwards.
        if (ridicat_)
            ui::umbraDreptunghi(p, r.translated(0, 1.5), raza_, 4, 0.22);
        QPainterPath c;
        c.addRoundedRect(r, raza_, raza_);
        p.fillPath(c, fond_);
    }

private:
    QColor fond_;
    int raza_;
    bool ridicat_;
    int margine_;
};

// A filled dot of `d` pixels.
QWidget* punct(const QColor& c, int d)
{
    // The drawing function captures nothing: rectangle and colour reach it as arguments, and the
    // diameter `d` is the size given to the icon.
    return new ui::Icon([](QPainter& p, const QRectF& r, const QColor& culoare) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(culoare);
        p.drawEllipse(r);
    }, c, d);
}

// The timeline's left column: the connector above, the numbered circle, the connector below.
class Coloana : public QWidget {
public:
    // Each row draws only its own halves of the connector. The first point has none above and the
    // last none below, so a single point, being both, shows just its circle.
    Coloana(int numar, QColor c, bool primul, bool ultimul) : numar_(numar), c_(c), primul_(primul), ultimul_(ultimul)
    {
        setFixedWidth(28);
        setMinimumHeight(48);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double x = width() / 2.0, y = height() / 2.0;
        const QColor leg = ui::cuOpacitate(albastru, 0.35);
        // The halves stop at the circle's edge, 12 px from the centre. In a row 48 high the centre
        // is at 24: the upper half runs from 0 to 12, the circle from 12 to 36, the lower half
        // from 36 to 48. A taller row, with wrapped text, lengthens only the connectors.
        if (!primul_)
            p.fillRect(QRectF(x - 1, 0, 2, y - 12), leg);
        if (!ultimul_)
            p.fillRect(QRectF(x - 1, y + 12, 2, height() - y - 12), leg);
        p.setPen(Qt::NoPen);
        p.setBrush(c_);
        p.drawEllipse(QPointF(x, y), 12, 12);
        ui::textCentrat(p, QRectF(x - 12, y - 12, 24, 24), QString::number(numar_), ui::fontPx(11, 900), Qt::white);
    }

private:
    int numar_;
    QColor c_;
    bool primul_, ultimul_;
};

ui::Pictograma pictogramaRedare();

// The blue filled button with an icon: a pill at least 40 high, white text, a ring with focus.
class ButonPlin : public QPushButton {
public:
    ButonPlin(const QString& text, ui::Pictograma icon) : QPushButton(text), icon_(std::move(icon))
    {
        setCursor(Qt::PointingHandCursor);
        setFont(ui::fontPx(14, 800));
        setMinimumHeight(40);
    }
    QSize sizeHint() const override
    {
        // Text width plus an 18 px icon, a 6 px gap and 16 px of padding at each end. These
        // numbers have to match paintEvent: for a text 80 wide the hint is 136, the content 104,
        // and so it starts at x = 16.
        return {int(QFontMetricsF(font()).horizontalAdvance(text())) + 18 + 6 + 32, 40};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // One pixel in, because the focus ring's pen is 2 px wide and centred on the outline, so
        // half of it falls outside the shape.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(hasFocus() ? ui::creion(QColor(0x93, 0xC5, 0xFD), 2) : Qt::NoPen);
        p.setBrush(isDown() ? albastru.darker(115) : albastru);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        const double lt = QFontMetricsF(font()).horizontalAdvance(text());
        const double x = (width() - (18 + 6 + lt)) / 2;
        icon_(p, QRectF(x, (height() - 18) / 2.0, 18, 18), Qt::white);
        p.setPen(Qt::white);
        p.setFont(font());
        // The text starts 24 px after the icon's left edge, which is icon plus gap; the 2 px added
        // to the width keep rounding from clipping the last letter.
        p.drawText(QRectF(x + 24, 0, lt + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    ui::Pictograma icon_;
};

// The radio mark of a pass: filled blue for the current one, an empty muted ring otherwise.
class Radio : public QWidget {
public:
    // The state is fixed at construction and also decides the object name; a change of the current
    // pass needs a new mark.
    explicit Radio(bool plin) : plin_(plin)
    {
        setFixedSize(20, 20);
        setObjectName(plin ? u"radioPlin"_s : u"radioGol"_s);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = plin_ ? albastru : ui::kMut();
        p.setPen(ui::creion(c, 2));
        p.setBrush(Qt::NoBrush);
        // With a 2 px pen on a circle from 2 to 18, the stroke reaches from 1 to 19 and fits the
        // 20 px widget; the inner dot, from 6 to 14, shares its centre.
        p.drawEllipse(QRectF(2, 2, 16, 16));
        if (plin_) {
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QRectF(6, 6, 8, 8));
        }
    }

private:
    bool plin_;
};

// The plate badge.
class Placuta : public QWidget {
public:
    // Size and font are settled here from the text and the factor `m`, so the badge can't change
    // its text later. Tests and screen readers find it by the names set here.
    Placuta(QString text, double m) : text_(std::move(text)), m_(m)
    {
        setObjectName(u"placuta"_s);
        setAccessibleName(u"Număr "_s + text_);
        QFont f = ui::fontPx(15 * m_, 900);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2 * m_);
        font_ = f;
        // Left to right: border, 14 for the blue band, 7 of space, the text, 7 of space, border.
        // With m = 1 and a text 80 wide that is 110.8, rounded up to 111; the height 28.8 becomes
        // 29. Rounding up keeps the text from being cut.
        const double l = 1.4 * m_ + 14 * m_ + 7 * m_ + QFontMetricsF(font_).horizontalAdvance(text_) + 7 * m_ + 1.4 * m_;
        setFixedSize(int(std::ceil(l)), int(std::ceil(26 * m_ + 2.8 * m_)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double b = 1.4 * m_;
        // The pen is centred on the outline, so moving the box in by half the border's width keeps
        // the whole border inside the widget.
        const QRectF cutie = QRectF(rect()).adjusted(b / 2, b / 2, -b / 2, -b / 2);
        p.setPen(QPen(QColor(0, 0, 0, 222), b));
        p.setBrush(Qt::white);
        p.drawRoundedRect(cutie, 4 * m_, 4 * m_);
        const QRectF banda(b, b, 14 * m_, height() - 2 * b);
        QPainterPath c;
        // The band is rounded only on the left, where it follows the frame, and straight towards
        // the text. Its radius is smaller than the frame's 4 * m_ because it lies inside the
        // border. Each arc turns 90 degrees counterclockwise, from the top to the left and then
        // from the left to the bottom.
        const double r = 3 * m_;
        c.moveTo(banda.right(), banda.top());
        c.lineTo(banda.left() + r, banda.top());
        c.arcTo(QRectF(banda.left(), banda.top(), 2 * r, 2 * r), 90, 90);
        c.lineTo(banda.left(), banda.bottom() - r);
        c.arcTo(QRectF(banda.left(), banda.bottom() - 2 * r, 2 * r, 2 * r), 180, 90);
        c.lineTo(banda.right(), banda.bottom());
        c.closeSubpath();
        p.fillPath(c, QColor(0x1D, 0x4E, 0xD8));
        const QFont ro = ui::fontPx(6.5 * m_, 900);
        const double hRo = QFontMetricsF(ro).height();
        ui::textCentrat(p, QRectF(banda.left(), banda.bottom() - 2 * m_ - hRo, banda.width(), hRo), u"RO"_s, ro, Qt::white);
        // What the band, both 7 * m_ spaces and the right border leave free. In the 111 px example
        // it starts at 22.4 and is 80.2 wide, just enough for the 80 px text, so a change to the
        // constructor's sum has to be repeated here.
        const QRectF t(banda.right() + 7 * m_, 0, width() - banda.right() - 14 * m_ - b, height());
        p.setFont(font_);
        p.setPen(Qt::black);
        p.drawText(t, Qt::AlignCenter, text_);
    }

private:
    QString text_;
    double m_;
    QFont font_;
};

// The object name is set only when one is given, so purely decorative labels stay unnamed.
QLabel* eticheta(const QString& text, const ui::StilText& s, const QString& nume = {})
{
    QLabel* l = ui::etichetaText(text, s);
    if (!nume.isEmpty())
        l->setObjectName(nume);
    return l;
}

// The muted colour is asked for at each call instead of being kept in a constant, so a newly built
// label gets the value kMut() returns at that moment.
ui::StilText mut(double marime, int greutate = 400, double spatiere = 0) { return ui::stil(marime, greutate, spatiere, ui::kMut()); }

ui::Pictograma pictogramaRedare()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // The corners are given on a 24-unit grid and scaled by the width. At 18 px the unit is
        // 0.75, which puts the tip, (19, 12) on the grid, at (14.25, 9).
        const double s = r.width() / 24;
        p.drawPolygon(QPolygonF({r.topLeft() + QPointF(7 * s, 5 * s), r.topLeft() + QPointF(19 * s, 12 * s),
                                 r.topLeft() + QPointF(7 * s, 19 * s)}));
    };
}

ui::Pictograma pictogramaExtinde()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolyline(QPolygonF({QPointF(7, 9), QPointF(12, 4), QPointF(17, 9)}));
        p.drawPolyline(QPolygonF({QPointF(7, 15), QPointF(12, 20), QPointF(17, 15)}));
    });
}

bool peHarta(const QList<CameraHarta>& camere, const QString& id)
{
    for (const CameraHarta& c : camere)
        if (c.id == id)
            return true;
    return false;
}

// A camera's row under the timeline: a grey dot, the name and "offline" when it is not online;
// pressable only with an action.
QWidget* randCamera(const QString& nume, bool online, std::function<void()> actiune)
{
    // Without an action the row is a plain widget, so it gets no hand cursor, no tint and no place
    // in the focus order. The function is tested before it is moved.
    QWidget* r = actiune ? new Rand(std::move(actiune)) : new QWidget;
    r->setAccessibleName(nume);
    auto* rl = new QHBoxLayout(r);
    rl->setContentsMargins(6, 6, 6, 6);
    rl->setSpacing(10);
    rl->addWidget(punct(gri, 10));
    rl->addWidget(eticheta(nume, mut(13.5)), 1);
    if (!online)
        rl->addWidget(eticheta(u"offline"_s, mut(12)));
    return r;
}

// Finds the pass whose id equals `evId`, the first one if several do; null when no current pass is
// set or none matches. The pointer leads into `d.treceri` and holds only as long as that list
// stays unchanged.
const traseu::TrecereTraseu* curenta(const DateTraseu& d)
{
    for (const traseu::TrecereTraseu& t : d.treceri)
        if (d.evId && t.evId() == d.evId)
            return &t;
    return nullptr;
}

} // namespace

// The start flag plays no part here, unlike in culoareCronologie, and a level not named below ends
// up blue, while the timeline would show it grey.
QColor culoareHarta(const traseu::PunctTraseu& p)
{
    const QString n = nivel(p);
    if (n == u"probabil")
        return ambra;
    if (n == u"timp")
        return albastruDeschis;
    if (n == u"fara_detectie")
        return gri;
    return albastru;
}

QColor culoareCronologie(const traseu::PunctTraseu& p)
{
    // Tested before the level, so the start point is green whatever level it carries.
    if (p.start())
        return verde;
    const QString n = nivel(p);
    return n == u"sigur" ? albastru : n == u"probabil" ? ambra : gri;
}

QString cuvant(const traseu::PunctTraseu& p)
{
    if (p.start())
        return u"citirea ANPR"_s;
    const QString n = nivel(p);
    if (n == u"sigur" || n == u"probabil")
        return n;
    if (n == u"timp")
        return u"neverificat"_s;
    if (n == u"fara_detectie")
        return u"fără detecție"_s;
    // An unknown level gives no word, and continutPanou then leaves it out of the detail line,
    // separator included.
    return {};
}

QWidget* placuta(const QString& text, double marime) { return new Placuta(text, marime); }

// A card in `kCard` at `opacitate`.
Card* cardPesteHarta(double opacitate, int raza, bool ridicat, const QString& nume)
{
    // kCard() is copied before its alpha changes, so the theme's own colour stays opaque for other
    // users.
    QColor fond = ui::kCard();
    fond.setAlphaF(opacitate);
    auto* c = new Card(fond, raza, ridicat);
    c->setObjectName(nume);
    return c;
}

QWidget* antet(const DateTraseu& d, const QString& text)
{
    Card* c = cardPesteHarta(0.96, 16, true, u"antetTraseu"_s);
    auto* l = new QHBoxLayout(c);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(10);
    // An empty text means there is no plate to show, so the badge is left out and the column takes
    // the full width.
    if (!text.isEmpty())
        l->addWidget(placuta(text, 1), 0, Qt::AlignVCenter);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    // `traseu` has to point to a route here and in continutPanou, an empty one included, since it
    // is used directly.
    const traseu::Traseu& t = *d.traseu;
    if (!t.vehicul().isEmpty()) {
        auto* v = new ui::EtichetaScurtata(t.vehicul());
        v->setObjectName(u"antetVehicul"_s);
        ui::stil(13.5, 800).aplica(v);
        col->addWidget(v);
    }
    // The route words this line itself and needs the number of cameras on the map for it. It may
    // wrap, while the vehicle above it is given to a label that shortens.
    QLabel* linie = eticheta(t.antet(int(d.camere.size())), mut(12.5), u"antetLinie"_s);
    linie->setWordWrap(true);
    col->addWidget(linie);
    l->addLayout(col, 1);
    return c;
}

QWidget* legenda()
{
    Card* c = cardPesteHarta(0.92, 20, false, u"legendaTraseu"_s);
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(10, 6, 12, 6);
    l->setSpacing(3);
    // One row per pair, so a further colour needs only another pair in this list.
    for (const auto& [culoare, text] : {std::pair {verde, u"l-a prins"_s}, std::pair {gri, u"nu l-a prins"_s}}) {
        auto* r = new QHBoxLayout;
        r->setSpacing(6);
        r->addWidget(punct(culoare, 10));
        r->addWidget(eticheta(text, ui::stil(11.5, 600)));
        l->addLayout(r);
    }
    return c;
}

// Builds the panel from top to bottom; the layout order is the reading order, and a section
// without content adds nothing. The row actions capture copies of the functions and their index,
// not references to `d` or `a`, because they run long after this function has returned.
QWidget* continutPanou(const DateTraseu& d, const ActiuniTraseu& a)
{
    const traseu::Traseu& t = *d.traseu;
    const QList<traseu::PunctTraseu>& puncte = t.puncte();
    auto* w = new QWidget;
    w->setObjectName(u"continutPanou"_s);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(16, 0, 16, 24);
    l->setSpacing(8);

    // 2. The title and the replay.
    auto* sus = new QHBoxLayout;
    sus->addWidget(eticheta(u"Traseul"_s, ui::stil(18, 800), u"titluPanou"_s), 1);
    if (!puncte.isEmpty()) {
        auto* b = new ButonPlin(u"Traseu live"_s, pictogramaRedare());
        b->setObjectName(u"traseuLive"_s);
        // The function is copied into the connection and may be empty, hence the test at the
        // click.
        QObject::connect(b, &QPushButton::clicked, b, [f = a.live] {
            if (f)
                f();
        });
        sus->addWidget(b);
    }
    l->addLayout(sus);

    // 3. The plate's passes.
    if (!d.treceri.isEmpty()) {
        QColor fond = albastru;
        fond.setAlphaF(0.12);
        // The whole card is one pressable row: the labels inside don't handle the mouse, so a tap
        // on them reaches it.
        auto* card = new Rand(a.treceri, fond, 12);
        card->setObjectName(u"cardTreceri"_s);
        auto* cl = new QHBoxLayout(card);
        cl->setContentsMargins(12, 10, 12, 10);
        cl->setSpacing(10);
        cl->addWidget(new ui::Icon(ui::pictograme::ceas(), albastru, 20));
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        col->addWidget(eticheta(traseu::treceri(d.treceri.size()), ui::stil(13.5, 800), u"treceriTitlu"_s));
        // Null when the current pass isn't in the list; the date is then left empty.
        const traseu::TrecereTraseu* c = curenta(d);
        QLabel* acum = eticheta(u"Acum: "_s + (c ? traseu::dataScurta(c->ora(), d.tz) : QString()) + u" · atinge pentru altă trecere"_s,
                                mut(12), u"treceriAcum"_s);
        acum->setWordWrap(true);
        col->addWidget(acum);
        cl->addLayout(col, 1);
        cl->addWidget(new ui::Icon(pictogramaExtinde(), ui::kMut(), 20));
        card->setAccessibleName(traseu::treceri(d.treceri.size()));
        l->addWidget(card);
    }

    // 4. No points: the error of a failed first load, or the plain text.
    if (puncte.isEmpty()) {
        if (d.eroare) {
            auto* e = new ui::MesajEroare(*d.eroare);
            e->setObjectName(u"eroareTraseu"_s);
            l->addWidget(e);
        } else {
            QLabel* f = eticheta(u"Nicio altă cameră de pe hartă n-a văzut vehicule în jurul acestei treceri."_s, mut(13), u"faraPuncte"_s);
            f->setWordWrap(true);
            l->addWidget(f);
        }
    }

    // 5. The timeline.
    auto* cronologie = new QVBoxLayout;
    // No space between rows, so that the lower connector half of one row meets the upper half of
    // the next and they read as one line.
    cronologie->setSpacing(0);
    for (int i = 0; i < puncte.size(); ++i) {
        const traseu::PunctTraseu& p = puncte.at(i);
        // The wrapper, unlike `a.punct` itself, always counts as set, so the row accepts taps and
        // keys even without an action and then does nothing.
        auto* r = new Rand([f = a.punct, i] {
            if (f)
                f(i);
        });
        r->setObjectName(u"randPunct"_s);
        r->setProperty("punct", i);
        auto* rl = new QHBoxLayout(r);
        rl->setContentsMargins(0, 0, 4, 0);
        rl->setSpacing(10);
        // Circles are numbered from 1, while the action and the "punct" property carry the index
        // from 0.
        rl->addWidget(new Coloana(i + 1, culoareCronologie(p), i == 0, i == puncte.size() - 1));
        auto* mij = new QVBoxLayout;
        mij->setSpacing(1);
        // The stretches above and below centre the text vertically, level with the circle that
        // Coloana draws at half height.
        mij->addStretch();
        QLabel* nume = eticheta(p.nume(), ui::stil(13.5, p.start() ? 900 : 600), u"numePunct"_s);
        nume->setWordWrap(true);
        mij->addWidget(nume);
        // The detail line joins only the parts that exist. A "probabil" point with a plate and no
        // `potrivire` gives the plate, " · " and "probabil"; a "timp" point with neither gives
        // just "neverificat".
        QStringList parti;
        if (p.start())
            parti << u"citirea ANPR"_s;
        if (!p.placuta().isEmpty() && !p.start())
            parti << p.placuta();
        // cuvant() also returns a word for the start point, already added above, so that point is
        // excluded here to avoid showing it twice.
        if (!p.start() && !cuvant(p).isEmpty())
            parti << cuvant(p);
        if (!p.potrivire().isEmpty())
            parti << p.potrivire();
        QLabel* detalii = eticheta(parti.join(u" · "_s), mut(11.5), u"detaliiPunct"_s);
        detalii->setWordWrap(true);
        mij->addWidget(detalii);
        mij->addStretch();
        rl->addLayout(mij, 1);
        auto* dr = new QVBoxLayout;
        dr->setSpacing(0);
        dr->addStretch();
        // Relies on texte() holding one entry per point, in the same order as puncte().
        const traseu::TextePunct& tx = t.texte().at(i);
        ui::StilText sc = ui::stil(13, 700);
        // Asks the font for digits of equal width, so the clock times line up from row to row.
        sc.trasaturi.insert(u"tnum"_s, 1);
        dr->addWidget(eticheta(tx.ceas, sc, u"ceasPunct"_s), 0, Qt::AlignRight);
        dr->addWidget(eticheta(tx.decalaj, mut(11.5), u"decalajPunct"_s), 0, Qt::AlignRight);
        if (!tx.viteza.isEmpty())
            dr->addWidget(eticheta(tx.viteza, ui::stil(12, 800, 0, albastru), u"vitezaPunct"_s), 0, Qt::AlignRight);
        dr->addStretch();
        rl->addLayout(dr);
        r->setAccessibleName(QString::number(i + 1) + u". "_s + p.nume() + u", "_s + tx.ceas);
        cronologie->addWidget(r);
    }
    l->addLayout(cronologie);

    // 6. The map's cameras that did not see it.
    QList<int> neprinse;
    for (int i = 0; i < d.camere.size(); ++i)
        if (!t.prinse().contains(d.camere.at(i).id))
            neprinse << i;
    if (!neprinse.isEmpty()) {
        l->addSpacing(6);
        l->addWidget(eticheta(u"NU L-AU VĂZUT · "_s + QString::number(neprinse.size()), mut(11.5, 800, 0.4), u"titluNeprinse"_s));
        for (int i : neprinse) {
            const CameraHarta& c = d.camere.at(i);
            QWidget* r = randCamera(c.nume, c.on, [f = a.camera, i] {
                if (f)
                    f(i);
            });
            r->setObjectName(u"randNeprins"_s);
            r->setProperty("camera", i);
            l->addWidget(r);
        }
    }

    // 7. The account's cameras not placed on the map.
    QList<std::shared_ptr<Camera>> faraLoc;
    // Null entries are skipped here, so the loop that builds the rows can use the pointers
    // directly. Cameras are compared by id.
    for (const std::shared_ptr<Camera>& c : d.contului)
        if (c && !peHarta(d.camere, c->id()))
            faraLoc << c;
    if (!faraLoc.isEmpty()) {
        l->addSpacing(6);
        l->addWidget(eticheta(u"FĂRĂ LOC PE HARTĂ · "_s + QString::number(faraLoc.size()), mut(11.5, 800, 0.4), u"titluFaraLoc"_s));
        QLabel* n = eticheta(u"Nu intră în traseu până nu li se pune locul în CRM (Harta camerelor)."_s, mut(11.5));
        n->setWordWrap(true);
        l->addWidget(n);
        for (const std::shared_ptr<Camera>& c : faraLoc) {
            // The empty action makes the row plain text: a camera without a place has nothing on
            // the map to go to.
            QWidget* r = randCamera(c->nume(), c->online(), {});
            r->setObjectName(u"randFaraLoc"_s);
            l->addWidget(r);
        }
    }

    // 8. The backend's remark.
    if (!t.nota().isEmpty()) {
        l->addSpacing(12);
        QLabel* n = eticheta(t.nota(), mut(11.5), u"notaTraseu"_s);
        n->setWordWrap(true);
        l->addWidget(n);
    }
    // Takes up the spare height, so that a short panel stays at the top instead of spreading its
    // rows.
    l->addStretch();
    return w;
}

// Builds one row per pass in the order of `d.treceri`; a tap calls `alege` with the position in
// that list, also for the pass already shown.
QWidget* listaTreceri(const DateTraseu& d, const QString& text, std::function<void(int)> alege)
{
    auto* w = new QWidget;
    w->setObjectName(u"listaTreceri"_s);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(16, 4, 16, 20);
    l->setSpacing(4);
    QLabel* titlu = eticheta(u"Trecerile lui "_s + text + u" · "_s + QString::number(d.treceri.size()), ui::stil(17, 800), u"titluTreceri"_s);
    titlu->setWordWrap(true);
    l->addWidget(titlu);
    l->addSpacing(6);
    for (int i = 0; i < d.treceri.size(); ++i) {
        const traseu::TrecereTraseu& t = d.treceri.at(i);
        // The same rule as in curenta(): without an `evId` no row is marked.
        const bool acum = d.evId && t.evId() == d.evId;
        // Left invalid for the other passes, which Rand takes as no fill.
        QColor fond;
        if (acum) {
            fond = albastru;
            fond.setAlphaF(0.15);
        }
        auto* r = new Rand([alege, i] { alege(i); }, fond, 12);
        r->setObjectName(u"randTrecere"_s);
        r->setProperty("trecere", i);
        r->setProperty("curenta", acum);
        auto* rl = new QHBoxLayout(r);
        rl->setContentsMargins(10, 8, 10, 8);
        rl->setSpacing(12);
        rl->addWidget(new Radio(acum));
        auto* col = new QVBoxLayout;
        col->setSpacing(1);
        const QString data = traseu::dataScurta(t.ora(), d.tz);
        col->addWidget(eticheta(data, ui::stil(14, 700), u"dataTrecere"_s));
        col->addWidget(eticheta(t.camera(), mut(12), u"cameraTrecere"_s));
        rl->addLayout(col, 1);
        const std::optional<double> v = t.viteza();
        // A missing, infinite or not-a-number speed gets no chip, nor does one below 1 after
        // cutting the decimals: 0.9 is left out, 53.8 shows 53. The upper bound also keeps the
        // conversion to int within its range, outside which the result would be undefined.
        if (v && std::isfinite(*v) && std::trunc(*v) >= 1 && *v < 1e6) {
            auto* chip = new VitezaEst(int(std::trunc(*v)), 50, true);
            chip->setObjectName(u"vitezaTrecere"_s);
            rl->addWidget(chip, 0, Qt::AlignVCenter);
        }
        // Read out as one sentence; the current pass is named in words, since its tint and radio
        // mark are only visible.
        r->setAccessibleName(data + u", "_s + t.camera() + (acum ? u", trecerea de acum"_s : QString()));
        l->addWidget(r);
    }
    l->addStretch();
    return w;
}

} // namespace traseu_ecran
