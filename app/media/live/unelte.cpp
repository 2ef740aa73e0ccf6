/*
 * Provides hand-painted buttons for the live views and a strip that spaces tools out in a row.
 * ButonLive keeps one action, runs it on a click and ties the enabled state to whether it exists.
 * Each concrete button paints its own shape, then hands that outline to deseneazaStari for the
 * hover, press and focus marks. In the animated tile, a change of action or of the active flag
 * picks new target colours, and the painted ones move towards them from wherever they are.
 */
#include "media/live/unelte.h"

#include "ui/desen.h"
#include "ui/theme.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
QColor alb() { return QColor(Qt::white); }
} // namespace

// ---------------------------------------------------------------------------------------------
// ButonLive

ButonLive::ButonLive(QWidget* parinte) : QAbstractButton(parinte)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // There is no action yet; seteazaActiune enables the block once it gets one.
    setEnabled(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The action may rebuild or delete this block: it runs on a copy.
        if (auto a = actiune_)
            a();
    });
}

void ButonLive::seteazaActiune(std::function<void()> actiune)
{
    actiune_ = std::move(actiune);
    // A change of the enabled state reaches the subclass's changeEvent inside this very call, so a
    // subclass must already have set the fields its colours depend on.
    setEnabled(bool(actiune_));
}

void ButonLive::deseneazaStari(QPainter& p, const QPainterPath& forma) const
{
    // The painter belongs to the calling paintEvent, so its pen, brush and hints are put back at
    // the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // isDown is tested apart from the hover, so a press with the Space key darkens the block too,
    // with the pointer elsewhere.
    if (isEnabled() && (underMouse() || isDown()))
        p.fillPath(forma, ui::cuOpacitate(ui::kTxt(), isDown() ? 0.10 : 0.05));
    if (hasFocus() && focusTastatura_) {
        p.setPen(ui::creion(ui::kInfo(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(forma);
    }
    p.restore();
}

void ButonLive::focusInEvent(QFocusEvent* ev)
{
    // The ring appears only when focus came by Tab or Shift+Tab; a click also gives focus, but
    // without the ring.
    focusTastatura_ = ev->reason() == Qt::TabFocusReason || ev->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(ev);
    update();
}

void ButonLive::focusOutEvent(QFocusEvent* ev)
{
    focusTastatura_ = false;
    QAbstractButton::focusOutEvent(ev);
    update();
}

void ButonLive::enterEvent(QEnterEvent* ev)
{
    // The hover shade depends on underMouse(), so both entering and leaving ask for a repaint.
    QAbstractButton::enterEvent(ev);
    update();
}

void ButonLive::leaveEvent(QEvent* ev)
{
    QAbstractButton::leaveEvent(ev);
    update();
}

// ---------------------------------------------------------------------------------------------
// ButonActiune

ButonActiune::ButonActiune(ui::Pictograma icon, const QString& eticheta, std::function<void()> onTap, bool activ,
                           QWidget* parinte)
    : ButonLive(parinte)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    icon_ = std::move(icon);
    setText(eticheta);
    setAccessibleName(eticheta);
    activ_ = activ;
    // anim_ is still null here, so an enabled change raised by this call starts no animation;
    // changeEvent tests for that.
    seteazaActiune(std::move(onTap));
    // The first state shows at once; only later changes animate.
    din_ = spre_ = culoriPentru(!isEnabled(), activ_);
    anim_ = new QVariantAnimation(this);
    anim_->setDuration(durata);
    anim_->setStartValue(0.0);
    anim_->setEndValue(1.0);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        t_ = v.toReal();
        update();
    });
}

void ButonActiune::actualizeaza(ui::Pictograma icon, const QString& eticheta, std::function<void()> onTap, bool activ)
{
    icon_ = std::move(icon);
    setText(eticheta);
    setAccessibleName(eticheta);
    activ_ = activ;
    // activ_ has to be set before this call, which may enter changeEvent and work out the target
    // colours at once.
    seteazaActiune(std::move(onTap));
    // If the enabled state changed, changeEvent has already set this target and the call returns
    // early. It is needed when only the active flag changed.
    spreStare();
    update();
}

ButonActiune::Culori ButonActiune::culoriPentru(bool dezactivat, bool activ)
{
    // Disabled wins over active: an active tile without an action gets the plain card fill and the
    // dimmed content.
    if (activ && !dezactivat)
        return {ui::kBrand(), ui::kBrand(), alb()};
    return {ui::kCard(), ui::kLine(), dezactivat ? ui::kOff() : ui::kTxt()};
}

ButonActiune::Culori ButonActiune::culoriAcum() const
{
    // At rest the target is returned unblended. During a change each colour is mixed by t_, so 0.5
    // lies halfway between din_ and spre_.
    if (t_ >= 1)
        return spre_;
    return {ui::amesteca(din_.fundal, spre_.fundal, t_), ui::amesteca(din_.margine, spre_.margine, t_),
            ui::amesteca(din_.continut, spre_.continut, t_)};
}

void ButonActiune::spreStare()
{
    const Culori tinta = culoriPentru(!isEnabled(), activ_);
    // The comparison is with the target, not with the painted colours, so a repeated call lets a
    // running change finish instead of restarting it.
    if (tinta == spre_)
        return;
    // Reads the colours on screen before spre_ and t_ are replaced; a change in the middle of
    // another then goes on without a jump.
    din_ = culoriAcum();
    spre_ = tinta;
    t_ = 0;
    anim_->stop();
    anim_->start();
}

void ButonActiune::changeEvent(QEvent* ev)
{
    ButonLive::changeEvent(ev);
    if (ev->type() == QEvent::EnabledChange && anim_)
        spreStare();
}

// One width for every tile, so a row of them shares its width equally.
QSize ButonActiune::sizeHint() const { return {72, inaltime}; }

QSize ButonActiune::minimumSizeHint() const { return {48, inaltime}; }

void ButonActiune::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Culori c = culoriAcum();
    // The half-pixel inset puts the 1-px border exactly on whole pixels instead of smearing it
    // over two.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forma;
    forma.addRoundedRect(r, 14, 14);
    p.fillPath(forma, c.fundal);
    p.setPen(ui::creion(c.margine, 1));
    p.drawPath(forma);

    constexpr int marimeIcon = 22;
    const QFont font = ui::fontPx(11, 600);
    const QFontMetrics fm(font);
    // Icon, gap and label are centred as one block: with a label 14 px high it is 22 + 4 + 14 =
    // 40, so it starts at (60 − 40) / 2 = 10.
    const int inalt = marimeIcon + 4 + fm.height();
    const qreal sus = (height() - inalt) / 2.0;
    if (icon_)
        icon_(p, QRectF((width() - marimeIcon) / 2.0, sus, marimeIcon, marimeIcon), c.continut);
    const QString t = fm.elidedText(text(), Qt::ElideRight, width() - 8);
    ui::textCentrat(p, QRectF(4, sus + marimeIcon + 4, width() - 8, fm.height()), t, font, c.continut);
    deseneazaStari(p, forma);
}

// ---------------------------------------------------------------------------------------------
// Unealta

Unealta::Unealta(ui::Pictograma icon, std::function<void()> onTap, const QString& eticheta, bool activ, QWidget* parinte)
    : ButonLive(parinte)
{
    setFixedSize(44, 44);
    actualizeaza(std::move(icon), std::move(onTap), eticheta, activ);
}

void Unealta::actualizeaza(ui::Pictograma icon, std::function<void()> onTap, const QString& eticheta, bool activ)
{
    icon_ = std::move(icon);
    setToolTip(eticheta);
    setAccessibleName(eticheta);
    activ_ = activ;
    seteazaActiune(std::move(onTap));
    // A new icon or active flag alone does not change the enabled state, so the repaint is asked
    // for explicitly.
    update();
}

QColor Unealta::culoareIcon() const
{
    if (!isEnabled())
        return ui::kOff();
    return activ_ ? ui::kBrand() : ui::kTxt();
}

void Unealta::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (icon_)
        icon_(p, QRectF(10, 10, 24, 24), culoareIcon());
    QPainterPath forma;
    forma.addEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    deseneazaStari(p, forma);
}

// ---------------------------------------------------------------------------------------------
// BaraUnelte

BaraUnelte::BaraUnelte(const QList<QWidget*>& unelte, QWidget* parinte) : QWidget(parinte)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 4, 0, 0);
    l->setSpacing(0);
    rand_ = new QHBoxLayout;
    rand_->setContentsMargins(0, 0, 0, 0);
    rand_->setSpacing(0);
    l->addLayout(rand_);
    seteazaUnelte(unelte);
}

void BaraUnelte::seteazaUnelte(const QList<QWidget*>& unelte)
{
    // A tool found in both lists is kept. The others are deleted later, not at once, because the
    // change may come from a click on one of them. Tools already destroyed elsewhere read as null
    // and are skipped.
    for (const QPointer<QWidget>& w : unelte_)
        if (w && !unelte.contains(w.data()))
            w->deleteLater();
    // takeAt hands over the layout item, which must be deleted here; the widget it refers to stays
    // alive. The old stretches go the same way.
    while (QLayoutItem* it = rand_->takeAt(0))
        delete it;
    unelte_.clear();
    // Spaced evenly: the same stretch before, between and after the tools.
    rand_->addStretch(1);
    for (QWidget* w : unelte) {
        rand_->addWidget(w);
        rand_->addStretch(1);
        unelte_.append(w);
    }
}

QList<QWidget*> BaraUnelte::unelte() const
{
    QList<QWidget*> r;
    // Tools destroyed since they were set are left out, so the result can be shorter than the list
    // given.
    for (const QPointer<QWidget>& w : unelte_)
        if (w)
            r.append(w);
    return r;
}

void BaraUnelte::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), ui::kBara()); }

// ---------------------------------------------------------------------------------------------
// Pastila

Pastila::Pastila(ui::Pictograma icon, const QString& eticheta, std::function<void()> onTap, const QColor& culoare,
                 QWidget* parinte)
    : ButonLive(parinte)
    , icon_(std::move(icon))
    , culoare_(culoare)
{
    setText(eticheta);
    setAccessibleName(eticheta);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    seteazaActiune(std::move(onTap));
}

QSize Pastila::sizeHint() const
{
    const QFontMetrics fm(ui::fontPx(15, 600));
    // Icon, gap, label and 20 px of padding at each end: a 100-px label gives 20 + 8 + 100 + 40 =
    // 168.
    return {20 + 8 + fm.horizontalAdvance(text()) + 40, 48};
}

QSize Pastila::minimumSizeHint() const { return {20 + 40, 48}; }

void Pastila::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    const QRectF r(rect());
    forma.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(forma, ui::kSoft());
    const QFont font = ui::fontPx(15, 600);
    const QFontMetrics fm(font);
    constexpr int marimeIcon = 20, spatiu = 8;
    // At the minimum width of 60 the room left is 60 − 40 − 20 − 8 = −8, so it is held at 0.
    const QString t = fm.elidedText(text(), Qt::ElideRight, std::max(0, width() - 40 - marimeIcon - spatiu));
    const int latime = marimeIcon + spatiu + fm.horizontalAdvance(t);
    const qreal x = (width() - latime) / 2.0;
    if (icon_)
        icon_(p, QRectF(x, (height() - marimeIcon) / 2.0, marimeIcon, marimeIcon), isEnabled() ? culoare_ : ui::kOff());
    ui::textCentrat(p, QRectF(x + marimeIcon + spatiu, 0, latime - marimeIcon - spatiu + 1, height()), t, font,
                    isEnabled() ? ui::kTxt() : ui::kOff(), Qt::AlignLeft | Qt::AlignVCenter);
    deseneazaStari(p, forma);
}

// ---------------------------------------------------------------------------------------------
// Scurtatura_

Scurtatura_::Scurtatura_(ui::Pictograma icon, const QString& eticheta, std::function<void()> onTap, QWidget* parinte)
    : ButonLive(parinte)
    , icon_(std::move(icon))
{
    setText(eticheta);
    setToolTip(eticheta);
    setAccessibleName(eticheta);
    seteazaActiune(std::move(onTap));
}

QSize Scurtatura_::sizeHint() const
{
    const QFontMetrics fm(ui::fontPx(12, 500));
    // A 40-px label asks for 48 and gets 58; a 120-px one asks for 128 and gets 96, and paintEvent
    // then shortens it.
    return {std::clamp(fm.horizontalAdvance(text()) + 8, 58, 96), 50 + 6 + fm.height() + 2};
}

void Scurtatura_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cerc((width() - 50) / 2.0, 0, 50, 50);
    QPainterPath forma;
    forma.addEllipse(cerc);
    p.fillPath(forma, ui::kSoft());
    if (icon_)
        icon_(p, cerc.adjusted(14, 14, -14, -14), isEnabled() ? ui::kBrand() : ui::kOff());
    const QFont font = ui::fontPx(12, 500);
    const QFontMetrics fm(font);
    ui::textCentrat(p, QRectF(0, 56, width(), fm.height() + 2), fm.elidedText(text(), Qt::ElideRight, width()), font,
                    ui::kMut());
    // The marks follow the circle alone, although the label below it can be clicked too.
    deseneazaStari(p, forma);
}

#include "moc_unelte.cpp"
