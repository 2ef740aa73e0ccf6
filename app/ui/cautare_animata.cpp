/*
 * Wraps a line edit in a search field whose look follows three facts: whether there is text,
 * whether the caller says a search runs, and whether one has just finished. Text changes,
 * seteazaCautare() and the done timer update those facts and then call reimprospateaza(), which
 * derives the icon, the clear button, the search button and the streak from them. User actions
 * leave through the callbacks in o_. The field does not start the busy state itself: the caller
 * reports it through seteazaCautare().
 */
#include "ui/cautare_animata.h"
#include "ui/desen.h"
#include "ui/incarcare.h"
#include "ui/sticla.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace ui {

namespace {
constexpr quint32 kVerde = 0xFF22C55E;
} // namespace

// A bright band that sweeps along the bottom edge of the field. Its animation exists only while it
// runs, so the anim pointer doubles as the running flag that dungaActiva() reads.
class CautareAnimata::Dunga : public QWidget {
public:
    explicit Dunga(CautareAnimata* c) : QWidget(c), c_(c)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    qreal v = 0;
    QVariantAnimation* anim = nullptr;
    void porneste(bool da)
    {
        // Refreshes call this repeatedly with the same value; returning here keeps a running sweep
        // from starting over.
        if (da == bool(anim))
            return;
        if (da) {
            anim = animatieRepetata(this, durataDunga, [this](qreal x) {
                v = x;
                update();
            });
            anim->start();
            show();
        } else {
            delete anim;
            anim = nullptr;
            v = 0;
            hide();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal W = width();
        const qreal raza = c_->o_.compact ? 10 : 16;
        QPainterPath clip;
        // The clip is the outline of the whole field, shifted up so that its bottom meets the
        // strip's. With a field 50 high and a strip 2 high it starts at y = -48, and the band is
        // cut by the field's rounded lower corners.
        clip.addRoundedRect(QRectF(0, -(c_->height() - height()), W, c_->height()), raza, raza);
        p.setClipPath(clip);
        // The band is 0.35 W wide and moves from just outside the left edge to just outside the
        // right one. For W = 200 it is 70 wide, with its left side at -70 for v = 0, 65 for v =
        // 0.5 and 200 for v = 1.
        const QRectF r(-0.35 * W + 1.35 * W * v, 0, 0.35 * W, height());
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, cuOpacitate(kTxt(), 0));
        g.setColorAt(0.5, kTxt());
        g.setColorAt(1, cuOpacitate(kTxt(), 0));
        p.fillRect(r, g);
    }

private:
    CautareAnimata* c_;
};

// The search button, which blends from the look of vechi_ to that of stare_ as v_ goes from 0 to
// 1. The state is computed from the field, and actualizeaza() must be called after a change for
// the button to notice it.
class CautareAnimata::Buton : public QWidget {
public:
    explicit Buton(CautareAnimata* c) : QWidget(c), c_(c)
    {
        setCursor(Qt::PointingHandCursor);
        spinner_ = new Incarcare(13, kMut(), this);
        spinner_->hide();
        anim_ = new QVariantAnimation(this);
        anim_->setStartValue(0.0);
        anim_->setEndValue(1.0);
        anim_->setDuration(220);
        connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& x) {
            v_ = x.toReal();
            // sizeHint() depends on v_, so the layout has to ask for it again at each step.
            updateGeometry();
            update();
        });
        // vechi_ stays Gol here, but v_ starts at 1, so only stare_ shows.
        stare_ = stareCurenta();
    }
    enum class Stare { Cauta, Gata, AreText, Gol };
    Stare stare() const { return stare_; }
    QString text() const { return textPentru(stare_); }

    void actualizeaza()
    {
        const Stare s = stareCurenta();
        // Typing more text usually keeps the state, and then no new transition begins.
        if (s == stare_)
            return;
        vechi_ = stare_;
        stare_ = s;
        v_ = 0;
        // Unseen or with reduced motion, the button jumps straight to the end of the transition.
        if (isVisible() && !MiscareRedusa::activa())
            anim_->start();
        else
            v_ = 1;
        spinner_->setVisible(stare_ == Stare::Cauta);
        updateGeometry();
        update();
    }
    QSize sizeHint() const override
    {
        // Going from 70 to 110 wide, v_ = 0.25 gives 70 + 40 * 0.25 = 80.
        const qreal w = latime(vechi_) + (latime(stare_) - latime(vechi_)) * v_;
        return QSize(qRound(w), c_->o_.compact ? 28 : 36);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* ev) override
    {
        // A release outside the button does not submit, so a press can be abandoned by dragging
        // away.
        if (ev->button() == Qt::LeftButton && rect().contains(ev->position().toPoint()))
            c_->trimite();
    }
    void resizeEvent(QResizeEvent*) override { pozitioneazaSpinner(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(amesteca(fundal(vechi_), fundal(stare_), v_));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        // The content cross-fades over the first 180 ms of the 220.
        const qreal f = std::min<qreal>(1, v_ * 220 / 180);
        // At v_ = 0.45, f is 0.55: the old content is drawn at 0.45 opacity and the new at 0.55.
        // Once f reaches 1 the old content is skipped.
        if (f < 1)
            continut(p, vechi_, 1 - f);
        continut(p, stare_, f);
        pozitioneazaSpinner();
    }

private:
    Stare stareCurenta() const
    {
        // The order sets the priority: a running search hides the done state, and the done state
        // hides the plain text state.
        if (c_->cauta())
            return Stare::Cauta;
        if (c_->gata_)
            return Stare::Gata;
        return c_->areText() ? Stare::AreText : Stare::Gol;
    }
    static QString textPentru(Stare s)
    {
        switch (s) {
        case Stare::Cauta: return QStringLiteral("Caut…");
        case Stare::Gata: return QStringLiteral("Gata");
        default: return QStringLiteral("Caută");
        }
    }
    static QColor fundal(Stare s)
    {
        switch (s) {
        case Stare::Gata: return cuOpacitate(QColor::fromRgba(kVerde), 0.16);
        case Stare::AreText: return kTxt();
        default: return kSoft();
        }
    }
    static QColor culoareText(Stare s)
    {
        switch (s) {
        case Stare::Gata: return QColor::fromRgba(kVerde);
        case Stare::AreText: return kBg();
        default: return kMut();
        }
    }
    qreal pad() const { return c_->o_.compact ? 10 : 13; }
    qreal latime(Stare s) const
    {
        const qreal t = QFontMetricsF(fontPx(13, 700)).horizontalAdvance(textPentru(s));
        // The extra 20 is the 13 px spinner and a 7 px gap; continut() starts the text at the same
        // offset, so the two must change together.
        return 2 * pad() + t + (s == Stare::Cauta ? 13 + 7 : 0);
    }
    void continut(QPainter& p, Stare s, qreal opacitate)
    {
        if (opacitate <= 0)
            return;
        p.save();
        p.setOpacity(opacitate);
        const qreal x = s == Stare::Cauta ? pad() + 20 : 0;
        const QRectF r = s == Stare::Cauta ? QRectF(x, 0, width() - x - pad(), height()) : QRectF(rect());
        textCentrat(p, r, textPentru(s), fontPx(13, 700), culoareText(s), Qt::AlignVCenter | (s == Stare::Cauta ? Qt::AlignLeft : Qt::AlignHCenter));
        p.restore();
    }
    void pozitioneazaSpinner() { spinner_->move(int(pad()), (height() - 13) / 2); }

    CautareAnimata* c_;
    Incarcare* spinner_;
    QVariantAnimation* anim_;
    Stare stare_ = Stare::Gol, vechi_ = Stare::Gol;
    qreal v_ = 1;
};

CautareAnimata::CautareAnimata(Optiuni o, QLineEdit* controler, QWidget* parinte)
    : QWidget(parinte), o_(std::move(o)), camp_(controler)
{
    if (!camp_) {
        // A field made here is remembered as our own, because the destructor treats it differently
        // from the caller's.
        camp_ = new QLineEdit;
        campPropriu_ = true;
    }
    const bool c = o_.compact;
    setFixedHeight(c ? 38 : 50);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(c ? 10 : 14, 0, 0, 0);
    l->setSpacing(0);
    iconStanga_ = new Icon(o_.icon ? o_.icon : pictograme::lupa(), kMut(), c ? 17 : 20);
    l->addWidget(iconStanga_, 0, Qt::AlignVCenter);

    camp_->setParent(this);
    camp_->setPlaceholderText(o_.indiciu);
    camp_->setFrame(false);
    camp_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    camp_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; font-size: %2pt;"
                                        " padding: 0px %3px; }")
                             .arg(culoareCss(kTxt()))
                             .arg((c ? 12.5 : 15) * 0.75)
                             .arg(c ? 8 : 10));
    QPalette pal = camp_->palette();
    pal.setColor(QPalette::PlaceholderText, kMut());
    camp_->setPalette(pal);
    camp_->installEventFilter(this);
    l->addWidget(camp_, 1);

    auto* sterge = new QPushButton;
    sterge->setFlat(true);
    sterge->setCursor(Qt::PointingHandCursor);
    sterge->setToolTip(QStringLiteral("Șterge căutarea"));
    sterge->setAccessibleName(QStringLiteral("Șterge căutarea"));
    sterge->setFixedSize(c ? 30 : 36, c ? 30 : 36);
    sterge->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    auto* ls = new QHBoxLayout(sterge);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->addWidget(new Icon(pictograme::inchide(), kMut(), 19), 0, Qt::AlignCenter);
    connect(sterge, &QPushButton::clicked, this, &CautareAnimata::sterge);
    sterge_ = sterge;
    l->addWidget(sterge_, 0, Qt::AlignVCenter);

    if (o_.cuButon) {
        buton_ = new Buton(this);
        l->addWidget(buton_, 0, Qt::AlignVCenter);
        l->addSpacing(c ? 5 : 7);
    } else {
        l->addSpacing(6);
    }
    dunga_ = new Dunga(this);

    ceasGata_ = new QTimer(this);
    ceasGata_->setSingleShot(true);
    ceasGata_->setInterval(durataGata);
    connect(ceasGata_, &QTimer::timeout, this, [this] {
        gata_ = false;
        reimprospateaza();
    });

    connect(camp_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Emptying the field ends the done state at once instead of waiting for the timer.
        if (t.trimmed().isEmpty() && gata_) {
            gata_ = false;
            ceasGata_->stop();
        }
        reimprospateaza();
    });
    // textEdited comes only from the user's edits, so setText() or clear() on the controller
    // refreshes the look through textChanged but does not reach laSchimbare.
    connect(camp_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (o_.laSchimbare)
            o_.laSchimbare(t);
    });
    // Enter passes on the text as it stands, even when empty or during a search; the checks in
    // trimite() apply to the button only.
    connect(camp_, &QLineEdit::returnPressed, this, [this] {
        if (o_.laTrimitere)
            o_.laTrimitere(camp_->text());
    });

    animIcon_ = new QVariantAnimation(this);
    animIcon_->setStartValue(0.0);
    animIcon_->setEndValue(1.0);
    animIcon_->setDuration(220);
    connect(animIcon_, &QVariantAnimation::valueChanged, this, [this](const QVariant& x) {
        iconStanga_->setProperty("apare", x.toReal());
        iconStanga_->update();
    });
    // Has to come last, since it uses the icon, its animation, the clear button and the streak
    // created above.
    reimprospateaza();
}

CautareAnimata::~CautareAnimata()
{
    // camp_ is null here if its owner deleted it first. A caller's field is unparented so that
    // destroying this widget does not delete it too; our own goes as a child.
    if (camp_ && !campPropriu_) {
        // The caller's controller outlives the field.
        camp_->removeEventFilter(this);
        disconnect(camp_, nullptr, this, nullptr);
        camp_->setParent(nullptr);
    }
}

bool CautareAnimata::areText() const { return camp_ && !camp_->text().trimmed().isEmpty(); }
// The caller's flag alone is not enough: with an empty field nothing shows as busy.
bool CautareAnimata::cauta() const { return o_.cautare && areText(); }
bool CautareAnimata::dungaActiva() const { return dunga_->anim != nullptr; }
// isHidden() reports the button's own setting, so the answer is right even before the field itself
// is shown.
bool CautareAnimata::butonStergereVizibil() const { return !sterge_->isHidden(); }
QString CautareAnimata::textButon() const { return buton_ ? buton_->text() : QString(); }
QWidget* CautareAnimata::butonCautare() const { return buton_; }
QWidget* CautareAnimata::butonStergere() const { return sterge_; }

void CautareAnimata::seteazaCautare(bool cautare)
{
    if (cautare == o_.cautare)
        return;
    o_.cautare = cautare;
    if (cautare) {
        if (areText()) {
            // Remembers that the search began with text, which the done state needs later. A
            // search begun on an empty field, or already set in the options, ends without the
            // tick.
            cautarePornita_ = true;
            gata_ = false;
            ceasGata_->stop();
        }
    } else {
        if (cautarePornita_ && areText()) {
            gata_ = true;
            ceasGata_->start();
        }
        cautarePornita_ = false;
    }
    reimprospateaza();
}

void CautareAnimata::reimprospateaza()
{
    // The icon's colour records which picture it shows, so the icon is replaced and animated only
    // when gata_ has changed, not on each keystroke.
    const bool aveaBifa = iconStanga_->culoare() == QColor::fromRgba(kVerde);
    if (aveaBifa != gata_) {
        iconStanga_->seteaza(gata_ ? pictograme::bifa() : (o_.icon ? o_.icon : pictograme::lupa()),
                             gata_ ? QColor::fromRgba(kVerde) : kMut());
        if (isVisible() && !MiscareRedusa::activa())
            animIcon_->start();
    }
    sterge_->setVisible(areText() && !cauta() && !gata_);
    if (buton_)
        buton_->actualizeaza();
    // A field not yet visible gets no streak here; showEvent() starts it if the search is still
    // running.
    pornesteDunga(cauta() && isVisible());
    update();
}

void CautareAnimata::pornesteDunga(bool da)
{
    // The strip is in no layout, so its place is taken from the field's current size on each call,
    // and it is raised above the other children.
    dunga_->setGeometry(0, height() - 2, width(), 2);
    dunga_->raise();
    dunga_->porneste(da);
}

void CautareAnimata::showEvent(QShowEvent*) { pornesteDunga(cauta()); }
void CautareAnimata::hideEvent(QHideEvent*) { pornesteDunga(false); }

void CautareAnimata::trimite()
{
    // areText() is also false when camp_ is gone, so the uses of camp_ below rely on this check.
    if (!areText() || cauta())
        return;
    camp_->clearFocus();
    if (o_.laTrimitere)
        o_.laTrimitere(camp_->text());
}

void CautareAnimata::sterge()
{
    // laStergere replaces the whole default, including emptying the field: the text stays unless
    // that callback clears it.
    if (o_.laStergere) {
        o_.laStergere();
        return;
    }
    camp_->clear();
    // clear() does not emit textEdited, so laSchimbare is told by hand, and then laTrimitere gets
    // an empty query.
    if (o_.laSchimbare)
        o_.laSchimbare(QString());
    if (o_.laTrimitere)
        o_.laTrimitere(QString());
}

bool CautareAnimata::eventFilter(QObject* o, QEvent* ev)
{
    // The outline colour depends on the focus, which belongs to the child, so this widget has to
    // be repainted when it changes. The event still goes on to the line edit.
    if (o == camp_ && (ev->type() == QEvent::FocusIn || ev->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(o, ev);
}

void CautareAnimata::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The same radii as in Dunga's clip; different values would let the streak stray from the
    // outline at the corners.
    const qreal raza = o_.compact ? 10 : 16;
    sticla(raza, {}, camp_ && camp_->hasFocus() ? kBorder() : kLine()).deseneaza(p, QRectF(rect()));
}

} // namespace ui

#include "moc_cautare_animata.cpp"
