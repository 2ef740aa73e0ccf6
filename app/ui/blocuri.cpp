/*
 * Builds the shared widgets that screens are put together from, styled by the theme's colours and
 * by the "rol" property. A page stacks a title bar over a scrolling column and asks the Navigator
 * whether it may go back. The other classes each wrap one small behaviour: a line that hides
 * itself, a button that can be busy, a dot, an empty state, a tappable card, a badge. The free
 * functions return widgets without a parent, so the caller must place them in a layout or give
 * them an owner.
 */
#include "ui/blocuri.h"
#include "ui/desen.h"
#include "ui/incarcare.h"
#include "ui/miscare.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/sticla.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QToolButton>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QFrame>
#include <QVBoxLayout>

namespace ui {

Pagina::Pagina(const QString& titlu, const QList<QWidget*>& copii, QWidget* parinte) : QWidget(parinte)
{
    // A page paints the page background of the theme also before it stands on a navigator.
    setProperty("ui_pagina", true);
    setAttribute(Qt::WA_StyledBackground);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* bara = new QWidget;
    bara->setProperty("rol", QStringLiteral("bara"));
    bara->setAttribute(Qt::WA_StyledBackground);
    bara->setFixedHeight(56);
    auto* lb = new QHBoxLayout(bara);
    lb->setContentsMargins(16, 0, 16, 0);
    lb->setSpacing(8);
    auto* inapoi = new QToolButton;
    inapoi->setObjectName(QStringLiteral("inapoi"));
    inapoi->setAccessibleName(QStringLiteral("Înapoi"));
    inapoi->setToolTip(QStringLiteral("Înapoi"));
    inapoi->setCursor(Qt::PointingHandCursor);
    inapoi->setAutoRaise(true);
    inapoi->setIconSize(QSize(22, 22));
    inapoi->setFixedSize(36, 36);
    inapoi->setIcon(iconDin(pictograme::inapoi(), kTxt(), 22));
    // No navigator is known yet at construction; `showEvent` decides whether the button appears.
    inapoi->hide();
    connect(inapoi, &QToolButton::clicked, this, [this] { Navigator::inchide(this); });
    inapoi_ = inapoi;
    lb->addWidget(inapoi);
    titlu_ = etichetaText(titlu, stil(17, 700, 0, kTxt()));
    titlu_->setWordWrap(false);
    // The title takes the spare width, which pushes the actions added later to the right end.
    lb->addWidget(titlu_, 1);
    bara_ = bara;
    l->addWidget(bara);

    auto* derulare = derulare_ = new QScrollArea;
    derulare->setWidgetResizable(true);
    derulare->setFrameShape(QFrame::NoFrame);
    derulare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* corp = new QWidget;
    auto* rand = new QHBoxLayout(corp);
    rand->setContentsMargins(22, 10, 22, 28);
    // The two stretches share what the column cannot use. With 1000 available, the margins leave
    // 956, the column takes 440 and each side gets 258.
    rand->addStretch();
    auto* col = new QWidget;
    coloanaW_ = col;
    col->setMaximumWidth(440);
    col->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    coloana_ = new QVBoxLayout(col);
    coloana_->setContentsMargins(0, 0, 0, 0);
    coloana_->setSpacing(0);
    // This stretch stays the last item, so few blocks gather at the top instead of spreading over
    // the height.
    coloana_->addStretch();
    rand->addWidget(col, 1);
    rand->addStretch();
    derulare->setWidget(corp);
    corp->setAutoFillBackground(false); // setWidget turns it on; the page paints the background
    l->addWidget(derulare, 1);
    for (QWidget* w : copii)
        adauga(w);
}

// Inserts just before the closing stretch: with three blocks the count is 4, so the new one goes
// to index 3.
void Pagina::adauga(QWidget* w) { coloana_->insertWidget(coloana_->count() - 1, w); }

void Pagina::seteazaLatimeMaxima(int latime) { coloanaW_->setMaximumWidth(latime); }

void Pagina::adaugaActiune(QWidget* w) { bara_->layout()->addWidget(w); }

// Call it at most once. The column and its scroll area are deleted afterwards, so
// `seteazaLatimeMaxima`, like `adauga`, has nothing valid to work on.
void Pagina::seteazaCorp(QWidget* corp)
{
    auto* l = static_cast<QVBoxLayout*>(layout());
    l->replaceWidget(derulare_, corp);
    l->setStretchFactor(corp, 1);
    // `replaceWidget` takes the old area out of the layout but leaves it a child of the page, so
    // it must be hidden and deleted separately.
    derulare_->hide();
    derulare_->deleteLater();
}

// Needs a route, a navigator with more than one route, and a route other than the first; a page
// outside a navigator gets false.
bool Pagina::poateInapoi() const
{
    Ruta* r = Navigator::rutaLui(this);
    Navigator* n = r ? r->navigator() : nullptr;
    return n && n->numarRute() > 1 && n->rute().constFirst() != r;
}

void Pagina::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    // Checked again at every show, since the answer depends on where the page stands now.
    inapoi_->setVisible(poateInapoi());
}

void Pagina::keyPressEvent(QKeyEvent* ev)
{
    // Escape counts only without modifiers, and Left only with Alt alone. On a first page the key
    // goes on to QWidget, which leaves it for the parent.
    const bool inapoi = (ev->key() == Qt::Key_Escape && ev->modifiers() == Qt::NoModifier)
        || (ev->key() == Qt::Key_Left && ev->modifiers() == Qt::AltModifier);
    if (inapoi && poateInapoi()) {
        Navigator::inchide(this);
        return;
    }
    QWidget::keyPressEvent(ev);
}

Eroare::Eroare(const std::optional<QString>& text, QWidget* parinte) : QWidget(parinte)
{
    auto* l = new QVBoxLayout(this);
    // The gap of 12 belongs to this widget, so it disappears together with the hidden line.
    l->setContentsMargins(0, 12, 0, 0);
    eticheta_ = new TextSpatiat(QString(), stil(14, 400, 0, kEroare()), 1.35, Qt::AlignHCenter);
    l->addWidget(eticheta_);
    seteaza(text);
}

void Eroare::seteaza(const std::optional<QString>& text)
{
    eticheta_->setText(text.value_or(QString()));
    // No text and an empty text are treated alike: both hide the line.
    setVisible(text && !text->isEmpty());
}

ButonPrincipal::ButonPrincipal(const QString& et, std::function<void()> actiune, bool ocupat, QWidget* parinte)
    : QPushButton(et, parinte), eticheta_(et)
{
    setProperty("rol", QStringLiteral("plin"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(52);
    setCursor(Qt::PointingHandCursor);
    spinner_ = new Incarcare(22, Qt::white, this);
    spinner_->hide();
    // The handler looks at `ocupat_` itself and accepts an empty action, in which case a click
    // does nothing.
    connect(this, &QPushButton::clicked, this, [this, actiune = std::move(actiune)] {
        if (!ocupat_ && actiune)
            actiune();
    });
    seteazaOcupat(ocupat);
}

// The label is taken from `eticheta_`, because the button's own text is emptied while busy. The
// accessible name is set each time, so the button keeps a name without visible text.
void ButonPrincipal::seteazaOcupat(bool ocupat)
{
    ocupat_ = ocupat;
    setEnabled(!ocupat);
    setText(ocupat ? QString() : eticheta_);
    setAccessibleName(eticheta_);
    spinner_->setVisible(ocupat);
}

void ButonPrincipal::resizeEvent(QResizeEvent* ev)
{
    QPushButton::resizeEvent(ev);
    // The spinner is in no layout, so it is centred by hand at each resize: 22 wide in a button of
    // 300, it goes to x 139.
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

StareDot::StareDot(bool bine, int diametru, QWidget* parinte) : QWidget(parinte), bine_(bine), d_(diametru)
{
    setFixedSize(diametru, diametru);
    auto* u = new QGraphicsDropShadowEffect(this);
    u->setOffset(0, 0);
    u->setBlurRadius(6);
    setGraphicsEffect(u);
    // Runs after the effect is installed, since `seteaza` colours the glow through
    // `graphicsEffect()`.
    seteaza(bine);
}

QColor StareDot::culoare() const { return bine_ ? QColor::fromRgba(0xFF22C55E) : kAmbra(); }

void StareDot::seteaza(bool bine)
{
    // Must come before `culoare()` is read, which picks the colour by this field; the glow is the
    // same colour at half opacity.
    bine_ = bine;
    if (auto* u = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect()))
        u->setColor(cuOpacitate(culoare(), 0.5));
    update();
}

void StareDot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(culoare());
    p.drawEllipse(QRectF(0, 0, d_, d_));
}

GolState::GolState(Pictograma icon, const QString& titlu, const std::optional<QString>& text, QWidget* buton, QWidget* parinte)
    : QWidget(parinte)
{
    auto* col = new QWidget;
    auto* l = new QVBoxLayout(col);
    l->setContentsMargins(24, 32, 24, 24);
    l->setSpacing(0);
    auto* cerc = new Cerc(84, kCard(), kLine(), true);
    auto* lc = new QVBoxLayout(cerc);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(new Icon(std::move(icon), kMut(), 38), 0, Qt::AlignCenter);
    l->addWidget(cerc, 0, Qt::AlignHCenter);
    l->addSpacing(20);
    titlu_ = etichetaText(titlu, tSectiune(), Qt::AlignCenter);
    l->addWidget(titlu_);
    // Each optional part brings its own spacing, so a missing one leaves no gap. Without a text
    // `text_` stays null, and users of `text()` must check for it.
    if (text) {
        l->addSpacing(8);
        text_ = new TextSpatiat(*text, stil(13, 400, 0, kMut()), 1.4, Qt::AlignHCenter);
        l->addWidget(text_);
    }
    if (buton) {
        l->addSpacing(24);
        l->addWidget(buton, 0, Qt::AlignHCenter);
    }
    auto* e = new QVBoxLayout(this);
    e->setContentsMargins(0, 0, 0, 0);
    // The whole column goes into one `Aparitie`, so icon, title, text and button are handled as a
    // single block.
    e->addWidget(new Aparitie(col, 0, 18));
}

CardV2::CardV2(QWidget* copil, int spatiere, std::function<void()> atingere, QWidget* parinte)
    : QWidget(parinte), atingere_(std::move(atingere))
{
    cutie_ = new CutieSticla(sticla());
    auto* lc = new QVBoxLayout(cutie_);
    lc->setContentsMargins(spatiere, spatiere, spatiere, spatiere);
    if (copil)
        lc->addWidget(copil);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // Tests the member, as the parameter has been moved from. Without an action the box goes
    // straight into the layout, no filter is installed and `apasare_` stays null.
    if (!atingere_) {
        l->addWidget(cutie_);
        return;
    }
    cutie_->setCursor(Qt::PointingHandCursor);
    cutie_->installEventFilter(this);
    apasare_ = new ApasareArc(cutie_, 0.97);
    l->addWidget(apasare_);
}

// Qt sends the release to the widget that was pressed, even outside it, so the position check
// drops a press dragged off the card. A child that accepts the mouse events itself, such as a
// button, keeps them from the box and the card's action does not run.
bool CardV2::eventFilter(QObject* o, QEvent* ev)
{
    if (o == cutie_ && ev->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(ev);
        if (m->button() == Qt::LeftButton && cutie_->rect().contains(m->position().toPoint()) && atingere_)
            atingere_();
    }
    // The event is only observed; the box still receives it.
    return false;
}

QPushButton *butonRol(const QString &text, const QString &nume,
                      const QString &rol) {
  auto *b = new QPushButton(text);
  b->setObjectName(nume);
  b->setProperty("rol", rol);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

QPushButton* actiuneBara(const QString& nume, const QString& eticheta, const Pictograma& icon)
{
    auto* b = new QPushButton;
    b->setObjectName(nume);
    b->setProperty("rol", QStringLiteral("text"));
    b->setToolTip(eticheta);
    // The button has no text, so this is the name that assistive tools read.
    b->setAccessibleName(eticheta);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(iconDin(icon, kTxt(), 22));
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(38, 38);
    return b;
}

QScrollArea* derulareVerticala(QWidget* corp)
{
    auto* d = new QScrollArea;
    d->setWidgetResizable(true);
    d->setFrameShape(QFrame::NoFrame);
    d->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport and `corp` must both leave their background unpainted; either one alone would
    // cover the page.
    d->viewport()->setAutoFillBackground(false);
    d->setWidget(corp);
    corp->setAutoFillBackground(false); // setWidget turns it on
    return d;
}

// Replaces the maximum width and size policy that `corp` had before.
QScrollArea* derulareCentrata(QWidget* corp, int latimeMaxima, const QMargins& margini)
{
    corp->setMaximumWidth(latimeMaxima);
    corp->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* exterior = new QWidget;
    auto* rand = new QHBoxLayout(exterior);
    rand->setContentsMargins(margini);
    rand->addStretch();
    rand->addWidget(corp, 1);
    rand->addStretch();
    auto* coloana = new QWidget;
    auto* cl = new QVBoxLayout(coloana);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(exterior);
    // The scroll area stretches its content to the viewport's height; this item takes the surplus,
    // so `corp` is not pulled taller.
    cl->addStretch();
    return derulareVerticala(coloana);
}

QFrame* cardRanduri(const QList<QWidget*>& randuri, const QString& nume)
{
    auto* c = new QFrame;
    c->setObjectName(nume);
    c->setProperty("rol", QStringLiteral("card"));
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(0, 4, 0, 4);
    l->setSpacing(0);
    for (qsizetype i = 0; i < randuri.size(); ++i) {
        // A divider goes before every row but the first: three rows get two, one row gets none.
        if (i) {
            auto* s = new QFrame;
            s->setProperty("rol", QStringLiteral("separator"));
            l->addWidget(s);
        }
        l->addWidget(randuri[i]);
    }
    return c;
}

Cerc::Cerc(int d, QColor fond, QColor margine, bool luciu) : fond_(fond), margine_(margine), luciu_(luciu)
{
    setFixedSize(d, d);
}

void Cerc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const qreal d = width();
    if (luciu_) {
        // Half the width as the corner radius turns the glass box into a circle: 84 wide gives 42.
        sticla(d / 2, fond_, margine_).deseneaza(p, QRectF(rect()));
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    // An invalid `margine` means no outline.
    p.setPen(margine_.isValid() ? QPen(margine_, 1) : QPen(Qt::NoPen));
    p.setBrush(fond_);
    // The half pixel inset keeps the 1 wide outline inside the widget: at 84 the circle runs from
    // 0.5 to 83.5.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace ui

#include "moc_blocuri.cpp"
