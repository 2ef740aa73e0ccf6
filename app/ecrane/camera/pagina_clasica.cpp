/*
 * Lays out the recorded day of one camera as a page, with the picture on top and the controls
 * below. The constructor builds the widgets once, many still without values; then each change
 * announced by the state or the day model runs reconstruieste, which reads stare_ afresh and
 * writes it into the widgets. Buttons go the other way: they call the state and leave the redraw
 * to its signal. The video area is one widget that moves between the column and the full-screen
 * page. The player's picture is borrowed, so it must be detached before its zoom is deleted.
 */
#include "ecrane/camera/pagina_clasica.h"

#include "ecrane/camera/actiuni_camera.h"
#include "ecrane/camera/blocuri_camera.h"
#include "ecrane/camera/ecran_complet.h"
#include "ecrane/camera/fragment_dialog.h"
#include "ecrane/camera/legenda_culori.h"
#include "ecrane/camera/linie_camera.h"
#include "ecrane/camera/pictograme_clasic.h"
#include "ecrane/camera/playback_screen.h"
#include "ecrane/inregistrari/linie_timp.h"
#include "media/camera/export_clip.h"
#include "media/live/pictograme_live.h"
#include "media/live/unelte.h"
#include "media/live/zoom_imagine.h"
#include "nucleu/camera/etichete_zi.h"
#include "nucleu/camera/filtre_clasice.h"
#include "nucleu/camera/text_bara.h"
#include "nucleu/inregistrari/fragment_actiune.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "nucleu/neprinse.h"
#include "ui/eticheta_camera.h"
#include "ui/glisare.h"
#include "ui/incarcare.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QRgb kFundalVideo = 0xFF0B0B0C;
// The top byte is the opacity (0xCC is 204 of 255, 80 %), so the value must go through
// QColor::fromRgba; the plain QRgb constructor of QColor drops it.
constexpr QRgb kCloud = 0xCC0D9488;
constexpr QRgb kPunctRedare = 0xFFFACC15;

// A plain text label in a style; its colour is set again with `culoare`.
QLabel* text(const QString& t, qreal marime, int greutate, QColor culoare, Qt::Alignment a = Qt::AlignCenter)
{
    return ui::etichetaText(t, ui::stil(marime, greutate, 0, culoare), a);
}

// Applies a whole style again, since size, weight and colour travel together in ui::stil; the
// caller repeats the parts that stay the same.
void culoare(QLabel* l, qreal marime, int greutate, QColor c) { ui::stil(marime, greutate, 0, c).aplica(l); }

// A frameless scroll area around `continut`, which keeps its own background (none unless it
// paints one); it scrolls vertically, or horizontally when `orizontal`.
QScrollArea* derulare(const QString& nume, QWidget* continut, bool orizontal = false)
{
    auto* s = new QScrollArea;
    s->setObjectName(nume);
    s->setFrameShape(QFrame::NoFrame);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (orizontal)
        s->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content follows the viewport's size and scrolls once its minimum size no longer fits.
    s->setWidgetResizable(true);
    s->setWidget(continut);
    continut->setAutoFillBackground(false); // setWidget turned it on
    return s;
}

// A widget that paints one colour behind its children (the scrolled part's card colour).
class Fundal : public QWidget {
public:
    // The colour comes from a function called at each paint, so a changed theme colour shows at
    // the next repaint without anyone setting it here.
    explicit Fundal(std::function<QColor()> c) : c_(std::move(c)) {}

protected:
    void paintEvent(QPaintEvent* e) override { QPainter(this).fillRect(e->rect(), c_()); }

private:
    std::function<QColor()> c_;
};

// A hairline in kLine.
class Separator : public QWidget {
public:
    Separator() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ui::kLine()); }
};

// The outlined group of the day row.
class GrupZi : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::kLine(), 1));
        // Half a pixel inwards on each side, so that the 1 px pen falls on whole pixels and is not
        // cut at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// The day label of the day row: a flat text button that opens the calendar.
class EtichetaZi : public QAbstractButton {
public:
    explicit EtichetaZi(std::function<void()> f)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        connect(this, &QAbstractButton::clicked, this, [f = std::move(f)] { f(); });
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // The 16 px beyond the text must stay above the 8 px that paintEvent keeps free: a 100 px
        // text asks for 116 and may use 108, so it is not elided at its preferred width.
        return {QFontMetrics(fontDe(this, 14, 600)).horizontalAdvance(text()) + 16, 40};
    }
    // Far below the text's width on purpose: in a narrow window the label gives way and elides,
    // and the arrows beside it keep their place.
    QSize minimumSizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(fontDe(this, 14, 600));
        p.setPen(ui::kTxt());
        p.drawText(rect(), Qt::AlignCenter, QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, width() - 8));
    }
};

// The filled brand-red "Live" button with its sensor icon.
class ButonLiveRosu : public ButonForma_ {
public:
    explicit ButonLiveRosu(std::function<void()> f) : ButonForma_(std::move(f))
    {
        setText(u"Live"_s);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // Left margin 14, icon 18, gap 6, the text, right margin 16. paintEvent repeats the first
        // three numbers (the text starts at 38), so both places must change together.
        return {QFontMetrics(fontDe(this, 14, 700)).horizontalAdvance(text()) + 14 + 18 + 6 + 16, 36};
    }

protected:
    QPainterPath forma() const override { return stadion(rect()); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(forma(), ui::kBrand());
        pictogrameClasic::senzor()(p, QRectF(14, (height() - 18) / 2.0, 18, 18), Qt::white);
        p.setFont(fontDe(this, 14, 700));
        p.setPen(Qt::white);
        p.drawText(QRect(14 + 18 + 6, 0, width() - 38, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (isDown())
            deseneazaApasat(p);
    }
};

// One speed chip: "½×" or "N×", filled with kTxt (its text in kBg) when it is the current
// speed, transparent with the text in kTxt otherwise.
class CipViteza : public ButonForma_ {
public:
    CipViteza(double viteza, std::function<void()> f) : ButonForma_(std::move(f)), viteza_(viteza)
    {
        setCheckable(true);
        // An exact comparison works here because 0.5 has an exact binary form and the value
        // arrives as the same literal.
        const bool jumatate = viteza == 0.5;
        // int() drops any fraction, so apart from 0.5 the label is right for whole speeds alone;
        // 1.5 would read "1×".
        setText(jumatate ? u"½×"_s : QString::number(int(viteza)) + u'×');
        setAccessibleName(u"Viteză "_s + (jumatate ? u"0,5"_s : QString::number(int(viteza))) + u" ori"_s);
    }
    double viteza() const { return viteza_; }
    QSize sizeHint() const override { return {44, 32}; }

protected:
    void nextCheckState() override {} // follows the state's speed alone
    QPainterPath forma() const override { return stadion(rect()); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (isChecked())
            p.fillPath(forma(), ui::kTxt());
        // The text shrinks with the chip when SelectorViteza scales it: 32 px high gives 13.44, 24
        // px gives 10.08, and from about 19 px down it stays at 8.
        p.setFont(fontDe(this, std::max(8.0, height() * 0.42), 700));
        p.setPen(isChecked() ? ui::kBg() : ui::kTxt());
        p.drawText(rect(), Qt::AlignCenter, text());
        if (isDown())
            deseneazaApasat(p);
    }

private:
    double viteza_;
};

// The speed chips, right-aligned and scaled down together when the row is narrower than they
// want.
class SelectorViteza : public QWidget {
public:
    // The chips are in no layout: resizeEvent alone gives them a place, so they must be added
    // before the selector gets its size.
    void adauga(QAbstractButton* b)
    {
        b->setParent(this);
        cipuri_ << b;
    }
    // Each chip takes a step of 46 px, 44 for itself and 2 of space, so five chips ask for 230 x
    // 32. The same numbers return in resizeEvent.
    QSize sizeHint() const override { return {int(cipuri_.size()) * 46, 32}; }
    QSize minimumSizeHint() const override { return {int(cipuri_.size()) * 16, 14}; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const QSize dorit = sizeHint();
        // One factor for both directions keeps the chips' proportions, and the 1.0 keeps them from
        // growing. With five chips in 115 x 32 it is 115 / 230 = 0.5: chips of 22 x 16 at steps of
        // 23.
        const qreal s = std::min({1.0, qreal(width()) / dorit.width(), qreal(height()) / dorit.height()});
        const int w = int(44 * s), h = int(32 * s), pas = int(46 * s);
        // Counted back from the right edge: at 300 px wide the five full steps take 230 and the
        // first chip's step starts at 70.
        int x = width() - pas * int(cipuri_.size());
        for (QAbstractButton* b : cipuri_) {
            b->setGeometry(x + (pas - w) / 2, (height() - h) / 2, w, h);
            x += pas;
        }
    }

private:
    QList<QAbstractButton*> cipuri_;
};

// A class chip: a compact choice chip whose avatar is the swatch (a circle for a class, a
// square for "Toate"), or the input chip "Doar evenimentul ales" with its delete mark.
class CipClasa : public ButonForma_ {
public:
    // A chip that does not react gets an empty function in place of its action; its look still
    // comes from the same data.
    CipClasa(const CipFiltruDate& d, std::function<void()> f)
        : ButonForma_(d.reactioneaza ? std::move(f) : std::function<void()> {}), d_(d)
    {
        setCheckable(true);
        setChecked(d.ales);
        setText(d.eticheta);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // The input chip.
    CipClasa(const QString& eticheta, std::function<void()> f) : ButonForma_(std::move(f)), sterge_(true)
    {
        // Of the data just the label is set; sterge_ makes the size and the painting leave out the
        // swatch and add the delete mark.
        d_.eticheta = eticheta;
        setText(eticheta);
        setAccessibleDescription(u"Apasă ca să vezi toate detecțiile zilei"_s);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    const CipFiltruDate& date() const { return d_; }
    QColor culoareText() const { return d_.stins ? ui::kOff() : ui::kTxt(); }
    QSize sizeHint() const override
    {
        // The swatch takes 18 px (12 and a gap of 6), the delete mark 22. A 60 px label gives 10 +
        // 18 + 60 + 10 = 98 for a class chip and 10 + 60 + 10 + 22 = 102 for the input chip.
        const int avatar = sterge_ ? 0 : 18;
        return {QFontMetrics(font_()).horizontalAdvance(d_.eticheta) + 10 + avatar + 10 + (sterge_ ? 22 : 0), 32};
    }

protected:
    // A click must not toggle the chip by itself: the chosen mark follows the filter, and
    // actualizeazaCipuri makes new chips when that changes.
    void nextCheckState() override {}
    QPainterPath forma() const override
    {
        QPainterPath c;
        c.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        return c;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath f = forma();
        if (d_.ales) {
            QColor umplere = d_.culoare;
            // The alpha is set on a copy, so the border and the swatch keep the class colour in
            // full.
            umplere.setAlphaF(0.22);
            p.fillPath(f, umplere);
            p.setPen(QPen(d_.culoare, 1.2));
        } else {
            p.setPen(QPen(ui::kBorder(), 1));
        }
        p.drawPath(f);
        int x = 10;
        if (!sterge_) {
            const QRectF m(x, (height() - 12) / 2.0, 12, 12);
            p.setPen(Qt::NoPen);
            p.setBrush(d_.culoare);
            if (d_.rotund)
                p.drawEllipse(m);
            else
                p.drawRoundedRect(m, 2, 2);
            x += 18;
        }
        p.setFont(font_());
        p.setPen(culoareText());
        p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, d_.eticheta);
        // The mark starts 24 px from the right edge, which in the 102 px example is at 78, past
        // the label's end at 70.
        if (sterge_)
            ui::pictograme::inchide()(p, QRectF(width() - 24, (height() - 14) / 2.0, 14, 14), ui::kMut());
        if (isDown())
            deseneazaApasat(p);
    }

private:
    // A chosen chip is bolder and so wider; sizeHint and paintEvent both take the font from here,
    // which keeps the measured and the drawn text equal.
    QFont font_() const { return fontDe(this, 13, d_.ales ? 700 : 500); }
    CipFiltruDate d_;
    bool sterge_ = false;
};

// A plain text label on a filled shape: a stadium (the time of the transport row, in kSoft) or
// a rounded box (the cloud badge); the fill is read at every paint.
class EtichetaPlina : public QLabel {
public:
    // A negative `raza` asks for the stadium; zero or more is the corner radius of a box.
    EtichetaPlina(std::function<QColor()> fundal, qreal raza, const ui::StilText& stil, QMargins margini)
        : fundal_(std::move(fundal)), raza_(raza)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setContentsMargins(margini);
        stil.aplica(this);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        {
            // This painter lives in a block of its own because it must end before
            // QLabel::paintEvent opens another one on the same widget.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(fundal_());
            if (raza_ < 0)
                p.drawPath(stadion(rect()));
            else
                p.drawRoundedRect(QRectF(rect()), raza_, raza_);
        }
        // Last, so that the text lies on top of the fill.
        QLabel::paintEvent(e);
    }

private:
    std::function<QColor()> fundal_;
    qreal raza_;
};

// The "Redare" pill of the video's top left corner: a translucent black stadium with the
// yellow dot.
class PastilaRedare : public QWidget {
public:
    // The pill lies over the picture, so the mouse has to reach what is below it.
    PastilaRedare() { setAttribute(Qt::WA_TransparentForMouseEvents); }
    QSize sizeHint() const override
    {
        // Margin 10, dot 8, gap 6, the text, margin 10; the text is therefore drawn from 24 in
        // paintEvent.
        return {QFontMetrics(fontDe(this, 12, 700)).horizontalAdvance(u"Redare"_s) + 10 + 8 + 6 + 10, 24};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 140));
        p.drawPath(stadion(rect()));
        p.setBrush(QColor::fromRgba(kPunctRedare));
        p.drawEllipse(QRectF(10, (height() - 8) / 2.0, 8, 8));
        p.setFont(fontDe(this, 12, 700));
        p.setPen(Qt::white);
        p.drawText(QRect(24, 0, width() - 24, height()), Qt::AlignVCenter | Qt::AlignLeft, u"Redare"_s);
    }
};

// A crossed-out video camera, drawn in white.
class IconEroare : public QWidget {
public:
    // Straturi::aseaza counts these 40 px in the height of the error block, so the two must change
    // together.
    IconEroare() { setFixedSize(40, 40); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        pictogrameClasic::cameraTaiata()(p, QRectF(rect()), QColor(255, 255, 255, 200));
    }
};

} // namespace

// ---- the video area ----------------------------------------------------------------------

// The layers of the video area on near black; each placed on every resize.
class PaginaClasica::Straturi : public QWidget {
public:
    explicit Straturi(PaginaClasica& p) : p_(p)
    {
        // paintEvent fills all that it is asked to repaint, so Qt need not clear the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setObjectName(u"straturiVideo"_s);
    }
    // Places every layer by hand. It runs on each resize and also from actualizeazaVideo, because
    // the badge and the error text change size with their words. The pill, badge, spinner and
    // error block must exist by then; construiesteVideo makes them before the area gets its slot.
    // The zoom and the camera name may be missing and are checked.
    void aseaza()
    {
        const QRect r = rect();
        if (p_.zoom_) {
            // The picture at the video's own proportions (16:9 until the player knows them),
            // as large as fits, centred.
            const JucatorInregistrarePtr& j = p_.stare_.player();
            platforma::JucatorVideo* v = j ? j->jucator() : nullptr;
            const QSize m = v ? v->stare().marime : QSize();
            const QSizeF aspect = m.isEmpty() ? QSizeF(16, 9) : QSizeF(m);
            // The largest size of that shape that fits: a 400 x 300 area with a 16:9 video gives
            // 400 x 225, with the rest split equally above and below.
            const QSizeF s = aspect.scaled(QSizeF(r.size()), Qt::KeepAspectRatio);
            p_.zoom_->setGeometry(QRectF(QPointF((r.width() - s.width()) / 2, (r.height() - s.height()) / 2), s).toRect());
        }
        pastila_->adjustSize();
        pastila_->move(10, 10);
        p_.insignaCloud_->adjustSize();
        // The badge may be at most the area's width less 10 px on each side, but the limit does
        // not fall below 40 px in a very narrow area.
        p_.insignaCloud_->setMaximumWidth(std::max(40, r.width() - 20));
        // Below the pill, so the pill must have its size first: with its 24 px the badge starts at
        // 10 + 24 + 6 = 40.
        p_.insignaCloud_->move(10, 10 + pastila_->height() + 6);
        const QSize sp = p_.spinner_->size();
        p_.spinner_->move((r.width() - sp.width()) / 2, (r.height() - sp.height()) / 2);
        const int latime = std::max(0, r.width() - 40);
        // Icon 40, the layout's spacing 8, then the message as high as it gets when wrapped to
        // `latime`; a longer message thus keeps the block centred.
        const int inalt = 40 + 8 + p_.textEroare_->heightForWidth(latime);
        p_.eroare_->setGeometry(20, (r.height() - inalt) / 2, latime, inalt);
        if (eticheta_)
            eticheta_->setGeometry(r);
    }
    QWidget* pastila_ = nullptr;
    QPointer<ui::EtichetaCamera> eticheta_;

protected:
    void resizeEvent(QResizeEvent*) override { aseaza(); }
    void paintEvent(QPaintEvent* e) override { QPainter(this).fillRect(e->rect(), QColor::fromRgba(kFundalVideo)); }

private:
    PaginaClasica& p_;
};

// The 16:9 slot of the column that holds the video area while not in full screen; the area
// fills it.
class PaginaClasica::Cutie : public QWidget {
public:
    Cutie() { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred); }
    // Called for the first placing and again on the way back from full screen. Qt hides a widget
    // whose parent changes, hence the show at the end.
    void primeste(QWidget* w)
    {
        copil_ = w;
        w->setParent(this);
        w->setGeometry(rect());
        w->show();
    }
    bool hasHeightForWidth() const override { return true; }
    // Whole-number division rounds down: 440 px wide gives 247 high.
    int heightForWidth(int w) const override { return w * 9 / 16; }
    QSize sizeHint() const override { return {440, 248}; }
    QSize minimumSizeHint() const override { return {160, 90}; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // 16:9 of the width, however short the parent (the column scrolls then).
        if (minimumHeight() != width() * 9 / 16)
            setMinimumHeight(width() * 9 / 16);
        // While in full screen the area has another parent, and this slot must not resize it
        // there.
        if (copil_ && copil_->parentWidget() == this)
            copil_->setGeometry(rect());
    }

private:
    QPointer<QWidget> copil_;
};

// ---- the page ------------------------------------------------------------------------------

PaginaClasica::PaginaClasica(PlaybackScreenState_& stare, QWidget* parinte)
    : QWidget(parinte), stare_(stare), viu_(&stare)
{
    setObjectName(u"paginaClasica"_s);
    // Made before the column because construiesteVideo hands it to the swipe callbacks; the page
    // keeps it hidden.
    actiuni_ = new ActiuniCamera(stare_, this);
    actiuni_->hide();
    stiva_ = new QStackedLayout(this);
    stiva_->setContentsMargins(0, 0, 0, 0);
    // In a parent too short for the column (an embedded screen) the whole column scrolls; the
    // scrolled part below the picture keeps a useful height.
    coloana_ = derulare(u"derulareColoana"_s, construiesteColoana());
    stiva_->addWidget(coloana_);
    // Both signals lead to the same full rebuild, since the shown values mix the state (second,
    // speed, player) with the day (filter, lists).
    connect(&stare_, &PlaybackScreenState_::schimbat, this, &PaginaClasica::reconstruieste);
    connect(&stare_.zi(), &inregistrari::ModelZi::schimbat, this, &PaginaClasica::reconstruieste);
    // The first fill: the next-day and zoom buttons, for example, are built without an action and
    // get one here.
    reconstruieste();
}

PaginaClasica::~PaginaClasica()
{
    // The order matters: first no more calls from the player, then its picture is taken out of the
    // zoom, so that it is not deleted with this page's children.
    disconnect(ascultareJucator_);
    lasaImaginea();
}

// The detection clip comes first: with both flags true the text speaks of the clip and not of the
// device.
QString PaginaClasica::textCloud(bool cloudHd, bool echipamentulNuRaspunde)
{
    if (cloudHd)
        return u"Din cloud Ostrel · clipul detecției"_s;
    if (echipamentulNuRaspunde)
        return u"Din cloud Ostrel · echipamentul nu răspunde"_s;
    return u"Din cloud Ostrel"_s;
}

void PaginaClasica::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    QLinearGradient g = ui::kHeaderGradient();
    p.fillRect(e->rect(), g);
}

void PaginaClasica::inchide() { ui::Navigator::inchide(this); }

QWidget* PaginaClasica::construiesteColoana()
{
    auto* c = new QWidget;
    c->setObjectName(u"coloanaClasica"_s);
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    // The title row.
    auto* titlu = new QWidget;
    auto* lt = new QHBoxLayout(titlu);
    lt->setContentsMargins(4, 4, 12, 4);
    lt->setSpacing(4);
    auto* inapoi = new Unealta(ui::pictograme::inapoi(), [this] { inchide(); }, u"Înapoi"_s);
    lt->addWidget(inapoi);
    const QString nume = stare_.camera() ? stare_.camera()->nume() : QString();
    auto* numeL = text(nume, 17, 700, ui::kTxt(), Qt::AlignLeft | Qt::AlignVCenter);
    numeL->setObjectName(u"numeCamera"_s);
    numeL->setWordWrap(false);
    numeL->setMinimumWidth(0);
    // With the width hint ignored and a minimum of 0, a long camera name cannot widen the page;
    // the label takes what the row has left.
    numeL->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Elided by hand: a QLabel cuts a long line instead.
    struct Elidata : QObject {
        QLabel* l;
        QString t;
        // The filter is a child of its label and goes with it. It keeps the full name, because the
        // label itself holds the shortened one.
        Elidata(QLabel* l, QString t) : QObject(l), l(l), t(std::move(t)) { l->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* e) override
        {
            // Each resize shortens the full name again, so a wider label gets back the letters
            // that a narrow one lost.
            if (e->type() == QEvent::Resize)
                l->setText(l->fontMetrics().elidedText(t, Qt::ElideRight, l->width()));
            // The event is only watched; the label still has to handle it.
            return false;
        }
    };
    new Elidata(numeL, nume);
    numeL->setToolTip(ui::indiciuSimplu(nume));
    lt->addWidget(numeL, 1);
    l->addWidget(titlu);

    cutie_ = new Cutie;
    cutie_->setObjectName(u"cutieVideo"_s);
    cutie_->primeste(construiesteVideo());
    l->addWidget(cutie_);

    // The tool bar.
    QList<QWidget*> unelte;
    playPauza_ = new Unealta(pictogrameLive::redare(), [this] { stare_._playPauza(); }, u"Redă"_s);
    unelte << playPauza_;
    const CameraPtr& cam = stare_.camera();
    // Without this right sunet_ is not set here, and actualizeazaUnelte checks for that.
    if (cam && cam->can(u"audio"_s)) {
        sunet_ = new Unealta(pictogrameLive::difuzor(false), [this] { stare_._sunet(); }, u"Sunet"_s);
        unelte << sunet_;
    }
    if (cam && !cam->echipament().isEmpty())
        unelte << new Unealta(ui::pictograme::descarca(), [this] {
            // Read at the click and not when the button is made, so the export starts from the
            // second shown at that moment.
            const inregistrari::ModelZi& z = stare_.zi();
            neasteptat(exportaClip(this, stare_.camera(), z._start(stare_.secunda()), inregistrari::_hms(stare_.secunda())));
        }, u"Exportă clip"_s);
    unelte << new Unealta(pictogrameLive::ecranComplet(), [this] { stare_._pornesteEcranComplet(true); }, u"Ecran complet"_s);
    if (cam && inregistrari::fragmentPosibil(*cam))
        unelte << new Unealta(pictogramaFragment(), [this] {
            // The interval dialog, and the day reloaded when an action on it succeeded.
            const QString start = stare_.zi()._start(stare_.secunda()).remove(u'Z');
            QPointer<PaginaClasica> eu(this);
            // The page pointer and the start text are parameters, so the coroutine owns copies of
            // them; the closure itself is gone long before the dialog closes.
            neasteptat([](QPointer<PaginaClasica> eu, QString start) -> QCoro::Task<> {
                const bool gata = co_await fragmentDialog(eu, eu->stare_.camera(), start,
                                                          {&eu->stare_.ceas(), eu->stare_.argumente().tz});
                // The page or the state may have gone while the dialog was open, so both are
                // checked before the day is reloaded; a dialog closed without a successful action
                // gives false and changes nothing.
                if (gata && eu && eu->viu_)
                    neasteptat(eu->stare_.zi()._incarcaSegmente());
            }(eu, start));
        }, u"Blochează / șterge clip"_s);
    unelte_ = new BaraUnelte(unelte);
    unelte_->setObjectName(u"baraUnelte"_s);
    l->addWidget(unelte_);

    l->addWidget(construiesteRandLive());
    l->addWidget(construiesteDerulare(), 1);
    return c;
}

QWidget* PaginaClasica::construiesteVideo()
{
    straturi_ = new Straturi(*this);
    straturi_->pastila_ = new PastilaRedare;
    straturi_->pastila_->setParent(straturi_);
    straturi_->pastila_->setObjectName(u"pastilaRedare"_s);
    insignaCloud_ = new EtichetaPlina([] { return QColor::fromRgba(kCloud); }, 6, ui::stil(11.5, 700, 0, Qt::white),
                                      QMargins(8, 4, 8, 4));
    insignaCloud_->setAttribute(Qt::WA_TransparentForMouseEvents);
    insignaCloud_->setParent(straturi_);
    insignaCloud_->setObjectName(u"insignaCloud"_s);
    insignaCloud_->hide();
    spinner_ = new ui::Incarcare(34, Qt::white, straturi_);
    spinner_->hide();
    eroare_ = new QWidget(straturi_);
    eroare_->setObjectName(u"eroareVideo"_s);
    eroare_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* le = new QVBoxLayout(eroare_);
    le->setContentsMargins(0, 0, 0, 0);
    le->setSpacing(8);
    le->addWidget(new IconEroare, 0, Qt::AlignHCenter);
    textEroare_ = text(QString(), 14, 500, Qt::white);
    textEroare_->setObjectName(u"mesajVideo"_s);
    le->addWidget(textEroare_);
    eroare_->hide();
    // The name layer exists just for a screen reached with `glisat` set; elsewhere eticheta_ stays
    // null and is skipped when the layers are placed and raised.
    if (stare_.argumente().glisat && stare_.camera())
        straturi_->eticheta_ = new ui::EtichetaCamera(stare_.camera()->nume(), straturi_, stare_.ceas());
    // The callbacks hold a guarded pointer: once the actions widget has gone, a swipe does nothing
    // and the neighbour's name is empty.
    const QPointer<ActiuniCamera> a(actiuni_);
    glisare_ = new ui::Glisare(
        straturi_, [a] { if (a) a->_alta(1); }, [a] { if (a) a->_alta(-1); },
        [a](int d) { return a ? a->_vecinNume(d).value_or(QString()) : QString(); }, nullptr, stare_.ceas());
    glisare_->setObjectName(u"zonaVideo"_s);
    return glisare_;
}

QWidget* PaginaClasica::construiesteRandLive()
{
    auto* r = new QWidget;
    auto* l = new QHBoxLayout(r);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(12);
    // This button closes the page exactly as the back arrow does; it does not ask the state for a
    // live start.
    auto* live = new ButonLiveRosu([this] { inchide(); });
    live->setObjectName(u"butonLive"_s);
    l->addWidget(live);
    auto* sel = new SelectorViteza;
    sel->setObjectName(u"vitezeRedare"_s);
    // These literals are handed to the state and later compared with its speed by ==, so a chip is
    // marked when the state keeps the value unchanged.
    for (double v : {0.5, 1.0, 2.0, 4.0, 8.0}) {
        auto* c = new CipViteza(v, [this, v] { stare_._puneViteza(v); });
        sel->adauga(c);
        viteze_ << c;
    }
    // The selector takes the rest of the row and pushes the chips to the right itself.
    sel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sel->setFixedHeight(32);
    l->addWidget(sel, 1);
    return r;
}

QWidget* PaginaClasica::construiesteDerulare()
{
    auto* continut = new Fundal([] { return ui::kCard(); });
    continut->setObjectName(u"derulareClasica"_s);
    auto* l = new QVBoxLayout(continut);
    l->setContentsMargins(12, 10, 12, 16);
    l->setSpacing(10);

    // The day row.
    auto* rand = new QWidget;
    auto* lr = new QHBoxLayout(rand);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->setSpacing(4);
    auto* grup = new GrupZi;
    auto* lg = new QHBoxLayout(grup);
    lg->setContentsMargins(2, 0, 2, 0);
    lg->setSpacing(0);
    lg->addWidget(new Unealta(pictogrameClasic::chevron(-1), [this] { neasteptat(stare_._ziua(-1)); }, u"Ziua dinainte"_s));
    eticheteZi_ = new EtichetaZi([this] { neasteptat(stare_._alegeData()); });
    eticheteZi_->setObjectName(u"etichetaZi"_s);
    lg->addWidget(eticheteZi_, 1);
    // Without an action for now: actualizeazaLinia gives it one unless the shown day is today.
    ziuaUrmatoare_ = new Unealta(pictogrameClasic::chevron(1), {}, u"Ziua următoare"_s);
    lg->addWidget(ziuaUrmatoare_);
    lr->addWidget(grup, 1);
    lr->addStretch(0);
    auto* legenda = new Unealta(pictogrameClasic::intrebare(), [this] { arataLegenda(this, stare_.zi().istoric()); },
                                u"Ce înseamnă culorile"_s);
    legenda->setObjectName(u"legenda"_s);
    lr->addWidget(legenda);
    lr->addWidget(new Unealta(pictogrameClasic::calendar(), [this] { neasteptat(stare_._alegeData()); }, u"Alege data"_s));
    l->addWidget(rand);
    l->addWidget(new Separator);

    // The class chips, for a camera with a recorder registration.
    if (stare_.camera() && !stare_.camera()->echipament().isEmpty()) {
        // For a camera with an empty echipament() this row is not made, and actualizeazaCipuri
        // returns at once.
        randCipuri_ = new QWidget;
        auto* lc = new QHBoxLayout(randCipuri_);
        lc->setContentsMargins(0, 0, 0, 0);
        lc->setSpacing(8);
        // The stretch stays last: chips are inserted by index before it, which keeps them at their
        // own width on the left.
        lc->addStretch(1);
        QScrollArea* d = derulare(u"cipuriFiltre"_s, randCipuri_, true);
        d->setFixedHeight(36);
        l->addWidget(d);
    }

    linie_ = new LinieTimp;
    linie_->setObjectName(u"linieTimp"_s);
    l->addWidget(linie_);

    // The zoom row.
    auto* zoom = new QWidget;
    auto* lz = new QHBoxLayout(zoom);
    lz->setContentsMargins(0, 0, 0, 0);
    // Both zoom buttons get their actions in actualizeazaLinia, which knows whether the span is
    // already at its end.
    micsoreaza_ = new Unealta(pictogrameClasic::zoom(false), {}, u"Micșorează linia de timp"_s);
    mareste_ = new Unealta(pictogrameClasic::zoom(true), {}, u"Mărește linia de timp"_s);
    textInterval_ = text(QString(), 13, 500, ui::kMut());
    textInterval_->setObjectName(u"textInterval"_s);
    lz->addStretch(1);
    lz->addWidget(micsoreaza_);
    lz->addWidget(textInterval_);
    lz->addWidget(mareste_);
    lz->addStretch(1);
    l->addWidget(zoom);

    faraInregistrari_ = text(u"Nu există înregistrări în această zi."_s, 13, 600, ui::kAmbra());
    faraInregistrari_->setObjectName(u"faraInregistrari"_s);
    l->addWidget(faraInregistrari_);
    nota_ = text(QString(), 13, 500, ui::kMut());
    nota_->setObjectName(u"notaFiltru"_s);
    l->addWidget(nota_);

    // The transport row.
    auto* transport = new QWidget;
    transport->setObjectName(u"transport"_s);
    auto* lt = new QHBoxLayout(transport);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->setSpacing(10);
    saltInapoi_ = new Rot_(pictogrameClasic::salt(-1), [this] { stare_._saltFragment(-1); });
    saltInapoi_->setToolTip(u"Detecția anterioară"_s);
    zeceInapoi_ = new Rot_(pictogrameClasic::zeceSecunde(-1), [this] { stare_._salt(-10); });
    zeceInapoi_->setToolTip(u"Înapoi 10 secunde"_s);
    ui::StilText cifre = ui::stil(15, 700, 0, ui::kTxt());
    // "tnum" gives the digits one common width, so the time does not shift as the seconds run.
    cifre.trasaturi = {{u"tnum"_s, 1}};
    ora_ = new EtichetaPlina([] { return ui::kSoft(); }, -1, cifre, QMargins(14, 6, 14, 6));
    ora_->setObjectName(u"oraRedare"_s);
    zeceInainte_ = new Rot_(pictogrameClasic::zeceSecunde(1), [this] { stare_._salt(10); });
    zeceInainte_->setToolTip(u"Înainte 10 secunde"_s);
    saltInainte_ = new Rot_(pictogrameClasic::salt(1), [this] { stare_._saltFragment(1); });
    saltInainte_->setToolTip(u"Detecția următoare"_s);
    lt->addStretch(1);
    // A braced list in a range loop needs one element type, hence the cast of the time label.
    for (QWidget* w : {saltInapoi_, zeceInapoi_, static_cast<QWidget*>(ora_), zeceInainte_, saltInainte_})
        lt->addWidget(w);
    lt->addStretch(1);
    l->addWidget(transport);

    // The searches.
    cautari_ = new QWidget;
    cautari_->setObjectName(u"cautari"_s);
    auto* lc = new QHBoxLayout(cautari_);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(10);
    for (auto* b : {new Legatura_(pictogrameClasic::tastatura(), u"Caută număr"_s, [this] { neasteptat(stare_._cautaNumar()); }),
                    new Legatura_(pictogrameClasic::fata(), u"Fețe detectate"_s, [this] { neasteptat(stare_._cautaFete()); })}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        lc->addWidget(b, 1);
    }
    l->addWidget(cautari_);
    l->addStretch(1);

    QScrollArea* s = derulare(u"derulare"_s, continut);
    // With this minimum a short window makes the outer column scroll instead of squeezing the
    // timeline and the buttons to nothing.
    s->setMinimumHeight(220);
    return s;
}

// ---- updates -------------------------------------------------------------------------------

void PaginaClasica::reconstruieste()
{
    // stare_ is a reference and cannot show that the state has gone; viu_ is what gets checked
    // before anything is read through it.
    if (!viu_)
        return;
    // Full screen goes first, so that the video area already has its new parent when the layers
    // are placed.
    comutaEcranComplet(stare_.fs());
    actualizeazaVideo();
    actualizeazaUnelte();
    actualizeazaCipuri();
    actualizeazaLinia();
}

void PaginaClasica::comutaEcranComplet(bool complet)
{
    // complet_ doubles as the record of the present mode, so a rebuild without a change of mode
    // stops here.
    if (complet == bool(complet_))
        return;
    if (complet) {
        complet_ = new EcranComplet(stare_, glisare_, this);
        complet_->setObjectName(u"ecranComplet"_s);
        stiva_->addWidget(complet_);
        stiva_->setCurrentWidget(complet_);
        // The area changed parents on its way to the full-screen page and needs an explicit show
        // after that.
        glisare_->show();
    } else {
        // The area comes back to its slot; the full-screen page goes on a later turn (this may
        // run inside one of its own buttons' clicks).
        cutie_->primeste(glisare_);
        stiva_->setCurrentWidget(coloana_);
        EcranComplet* vechi = complet_;
        // Cleared before the old page is taken apart, so that ecranComplet() and the next rebuild
        // already see the column mode.
        complet_ = nullptr;
        stiva_->removeWidget(vechi);
        vechi->hide();
        vechi->deleteLater();
    }
}

void PaginaClasica::lasaImaginea()
{
    if (imagine_) {
        imagine_->hide();
        // Out of the zoom before that is deleted: a QWidget deletes its children, and the picture
        // belongs to the player, which may still use it.
        imagine_->setParent(nullptr);
    }
    imagine_ = nullptr;
    delete zoom_.data();
}

// Follows the state's player: its picture goes into a zoom of its own, and the page listens to
// the player's changes (buffering, size, play and pause), which the state does not announce.
void PaginaClasica::urmaresteJucatorul()
{
    const JucatorInregistrarePtr& j = stare_.player();
    platforma::JucatorVideo* v = j ? j->jucator() : nullptr;
    QWidget* imagine = v ? v->imagine() : nullptr;
    // This runs at every update, so the same picture must change nothing; a new zoom each time
    // would lose the user's enlargement.
    if (imagine == imagine_)
        return;
    // The old player's signal and picture are let go even when no new picture follows; the page
    // then stays without a zoom until a later update.
    disconnect(ascultareJucator_);
    lasaImaginea();
    if (!imagine)
        return;
    imagine_ = imagine;
    auto* z = new ZoomImagine(v, straturi_);
    z->setObjectName(u"zoom"_s);
    // The zoom goes with the player's picture.
    connect(imagine, &QObject::destroyed, z, &QObject::deleteLater);
    zoom_ = z;
    // At the bottom of the layers, below the pill, the badge, the spinner and the error that
    // already exist.
    z->lower();
    z->show();
    ascultareJucator_ = connect(v, &platforma::JucatorVideo::schimbat, this, [this] {
        if (!viu_)
            return;
        // Just the parts that depend on the player; day, chips and timeline are left alone.
        actualizeazaVideo();
        actualizeazaUnelte();
    });
}

void PaginaClasica::actualizeazaVideo()
{
    // First, because zoom_ below has to belong to the player that is current now.
    urmaresteJucatorul();
    const JucatorInregistrarePtr& j = stare_.player();
    platforma::JucatorVideo* v = j ? j->jucator() : nullptr;
    const bool initializat = v && v->stare().initializat;
    const bool bufferizeaza = v && v->stare().bufferizeaza;
    // While a new start is loading, an earlier error is not shown; the spinner takes its place.
    const bool eroare = stare_.eroare().has_value() && !stare_.seIncarca();
    // The picture shows from the start, so that it has its drawing surface before the stream
    // opens (the player cannot start on a hidden one); it draws black until its first frame.
    if (zoom_)
        zoom_->setVisible(!eroare);
    textEroare_->setText(stare_.eroare().value_or(QString()));
    eroare_->setVisible(eroare);
    // Waiting has two sources, the state's own loading and the player's buffering; an error hides
    // the spinner in either case.
    spinner_->setVisible((stare_.seIncarca() || bufferizeaza) && !eroare);
    // The badge waits for an opened stream: during a load the source may still change.
    const bool cloud = initializat && stare_.peCloud() && !stare_.seIncarca();
    if (cloud) {
        const auto m = stare_.motivCloud();
        insignaCloud_->setText(textCloud(stare_.cloudHd(), m == PlaybackScreenState_::MotivCloud::Offline
                                                               || m == PlaybackScreenState_::MotivCloud::DispozitivEsuat));
    }
    insignaCloud_->setVisible(cloud);
    // Placed after the texts are set, since their sizes depend on them and no resize event follows
    // a new text.
    straturi_->aseaza();
    // Each raise puts its layer on top of those before, so the order of these calls is the
    // stacking order, with the camera name uppermost.
    spinner_->raise();
    eroare_->raise();
    straturi_->pastila_->raise();
    insignaCloud_->raise();
    if (straturi_->eticheta_)
        straturi_->eticheta_->raise();
}

void PaginaClasica::actualizeazaUnelte()
{
    const JucatorInregistrarePtr& j = stare_.player();
    platforma::JucatorVideo* v = j ? j->jucator() : nullptr;
    // The pause icon needs both an opened stream and running playback; without a player the button
    // offers play.
    const bool reda = v && v->stare().initializat && v->stare().reda;
    playPauza_->actualizeaza(reda ? ui::pictograme::pauza() : pictogrameLive::redare(), [this] { stare_._playPauza(); },
                             reda ? u"Pauză"_s : u"Redă"_s, false);
    if (sunet_)
        sunet_->actualizeaza(pictogrameLive::difuzor(!stare_.mut()), [this] { stare_._sunet(); }, u"Sunet"_s, !stare_.mut());
    // The cast holds because construiesteRandLive puts nothing but CipViteza into viteze_.
    for (QAbstractButton* b : viteze_)
        b->setChecked(static_cast<CipViteza*>(b)->viteza() == stare_.viteza());
}

void PaginaClasica::actualizeazaCipuri()
{
    if (!randCipuri_)
        return;
    const inregistrari::VederiZi& v = stare_.zi().vederi();
    const QList<CipFiltruDate> date = cipuriFiltre([&v](const QString& k) { return v._nrFiltru(k); }, stare_.zi().filtru());
    // Made anew only when what they show changed.
    QString semnatura = stare_.doarEv() ? u"ev|"_s : u"|"_s;
    for (const CipFiltruDate& d : date)
        semnatura += d.cheie.value_or(QString()) + u'=' + d.eticheta + (d.ales ? u"*"_s : u""_s) + u';';
    if (semnatura == semnaturaCipuri_)
        return;
    // The signature joins the "only the event" flag with each chip's key, label and chosen mark.
    // An update that merely moves the second gives the same string, and the chips stay as they
    // are.
    semnaturaCipuri_ = semnatura;
    for (const QPointer<QAbstractButton>& b : std::as_const(cipuri_))
        delete b.data();
    cipuri_.clear();
    auto* l = static_cast<QHBoxLayout*>(randCipuri_->layout());
    int i = 0;
    if (stare_.doarEv()) {
        // The present filter is passed back unchanged: _alegeFiltru then clears the "only the
        // event" mode and reloads the detections, and the class choice stays.
        auto* c = new CipClasa(u"Doar evenimentul ales"_s, [this] { stare_._alegeFiltru(stare_.zi().filtru()); });
        c->setObjectName(u"doarEvenimentul"_s);
        l->insertWidget(i++, c);
        cipuri_ << c;
    }
    for (const CipFiltruDate& d : date) {
        // A tap on the chosen chip passes no key, which clears the filter; any other chip passes
        // its own.
        const std::optional<QString> cheie = d.ales ? std::nullopt : d.cheie;
        auto* c = new CipClasa(d, [this, cheie] { stare_._alegeFiltru(cheie); });
        c->setObjectName(u"cip_"_s + d.cheie.value_or(u"toate"_s));
        l->insertWidget(i++, c);
        cipuri_ << c;
    }
}

void PaginaClasica::actualizeazaLinia()
{
    inregistrari::ModelZi& z = stare_.zi();
    const inregistrari::VederiZi& v = z.vederi();
    const bool azi = z._esteAzi();
    eticheteZi_->setText(etichetaZi(z.zi(), z._azi()));
    eticheteZi_->updateGeometry();
    eticheteZi_->update();
    // On today the action is empty, so there is no step into the future; _ziua refuses such a day
    // as well.
    ziuaUrmatoare_->actualizeaza(pictogrameClasic::chevron(1),
                                 azi ? std::function<void()> {} : [this] { neasteptat(stare_._ziua(1)); },
                                 u"Ziua următoare"_s, false);

    LinieTimp::Date d = dateLinieCamera(stare_);
    // A drag is start, moves, end. The moves change just the shown second; the seek comes at the
    // end, and a drag that never moved causes none.
    d.laInceput = [this] { stare_._incepeTras(); };
    d.laMutare = [this](int s) { stare_._trageLa(s); };
    d.laGata = [this] { stare_._gataTras(); };
    // The bar reports the span it wants, the state expects a factor: with 3600 s shown and 1800
    // wanted it is 2. A span of zero or less is dropped before the division.
    d.laZoom = [this](double span) {
        if (span > 0)
            stare_._zoomLinie(stare_.interval() / span);
    };
    d.laAtingere = [this](int s) { stare_._atingeMarcaj(s); };
    linie_->seteaza(std::move(d));

    const double interval = stare_.interval();
    // A factor below 1 widens the span, here to three times as long; at the full day of 86400 s
    // there is nothing more to show and the action is empty.
    micsoreaza_->actualizeaza(pictogrameClasic::zoom(false),
                              interval < 86400 ? [this] { stare_._zoomLinie(1.0 / 3); } : std::function<void()> {},
                              u"Micșorează linia de timp"_s, false);
    // The opposite step, a third of the span, offered while more than 30 s are shown.
    mareste_->actualizeaza(pictogrameClasic::zoom(true),
                           interval > 30 ? [this] { stare_._zoomLinie(3); } : std::function<void()> {},
                           u"Mărește linia de timp"_s, false);
    textInterval_->setText(textPeEcran(interval));

    // Three conditions: the list has arrived (before that nothing is known about the day), it is
    // empty, and no filter is on, since the note below speaks for a filtered day.
    faraInregistrari_->setVisible(z.segmente() && z.segmente()->isEmpty() && !z.filtru());
    if (z.filtru()) {
        // Filtered detections that are not there yet count as 0 in the note.
        const auto filtrate = v._frFiltrate();
        const NotaFiltru n = notaFiltru(*z.filtru(), filtrate ? filtrate->size() : 0);
        nota_->setText(n.text);
        // The label is used again for both kinds of note, so weight and colour are set each time.
        culoare(nota_, 13, n.ambra ? 600 : 500, n.ambra ? ui::kAmbra() : ui::kMut());
        nota_->setProperty("ambra", n.ambra);
        nota_->show();
    } else {
        nota_->hide();
    }

    // On a day without detections the two jump buttons go away; the ten-second steps and the time
    // stay.
    const bool detectii = !z.fragmente().isEmpty();
    saltInapoi_->setVisible(detectii);
    saltInainte_->setVisible(detectii);
    ora_->setText(inregistrari::_hms(stare_.secunda()));
    cautari_->setVisible(z.cautaPlacuta() || z.cautaFata());
}

// ---- tests ---------------------------------------------------------------------------------

Unealta* PaginaClasica::unealta(const QString& eticheta) const
{
    // The first tool with exactly this label among all descendants, in whichever row it sits; null
    // when there is none.
    for (Unealta* u : findChildren<Unealta*>())
        if (u->eticheta() == eticheta)
            return u;
    return nullptr;
}

QList<QAbstractButton*> PaginaClasica::cipuri() const
{
    QList<QAbstractButton*> r;
    for (const QPointer<QAbstractButton>& b : cipuri_)
        if (b)
            r << b.data();
    return r;
}

EcranComplet* PaginaClasica::ecranComplet() const { return complet_; }
ZoomImagine* PaginaClasica::zoom() const { return zoom_; }

QList<QAbstractButton*> PaginaClasica::viteze() const { return viteze_; }

QList<QWidget*> PaginaClasica::transport() const
{
    QList<QWidget*> r;
    // isHidden tells whether a button was hidden itself, so the list is right even while the page
    // is not on screen, when isVisible would be false for all of them.
    for (QWidget* w : {saltInapoi_, zeceInapoi_, static_cast<QWidget*>(ora_), zeceInainte_, saltInainte_})
        if (!w->isHidden())
            r << w;
    return r;
}

#include "moc_pagina_clasica.cpp"
