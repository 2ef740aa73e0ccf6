/*
 * Draws the camera screen's round buttons, pills, legend entries and badge. Each button class
 * supplies its outline through forma(); its paintEvent fills that outline, draws the content on
 * top and ends with deseneazaApasat, which shades the same outline while the button is down. The
 * callback given to a constructor decides whether the button is enabled, and Rotund_ derives its
 * colours from that. Text widths in the sizeHint methods and the offsets in the matching
 * paintEvent belong together, so a change to one needs the other.
 */
#include "ecrane/camera/blocuri_camera.h"

#include "ui/theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

// The largest circle centred in `r`, one pixel smaller than its short side so that a 1-pixel
// outline stays inside. For 44×44 the diameter is 43, from 0.5 to 43.5, and the pen covers 0 to
// 44.
QPainterPath cerc(const QRectF& r)
{
    QPainterPath c;
    const qreal d = std::min(r.width(), r.height()) - 1;
    c.addEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
    return c;
}

} // namespace

QPainterPath stadion(const QRectF& r)
{
    QPainterPath c;
    // Half a pixel in on each side keeps the 1-pixel pen, which straddles the path, within the
    // widget. A 34-high pill gives a height of 33 and ends with radius 16.5.
    const QRectF i = r.adjusted(0.5, 0.5, -0.5, -0.5);
    c.addRoundedRect(i, i.height() / 2, i.height() / 2);
    return c;
}

// Starts from the widget's own font, so the family is kept and just size and weight change. A
// fractional `marime` is cut to whole pixels.
QFont fontDe(const QWidget* w, qreal marime, int greutate)
{
    QFont f = w->font();
    f.setPixelSize(int(marime));
    f.setWeight(QFont::Weight(greutate));
    return f;
}

ButonForma_::ButonForma_(std::function<void()> laApasare, QWidget* parinte) : QAbstractButton(parinte)
{
    // An empty callback makes a disabled button with the plain arrow. Both tests must come before
    // the std::move below, which leaves `laApasare` unusable.
    setCursor(laApasare ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setEnabled(bool(laApasare));
    setFocusPolicy(Qt::TabFocus);
    if (laApasare)
        connect(this, &QAbstractButton::clicked, this, [f = std::move(laApasare)] { f(); });
}

// Call it last in a paintEvent, so that the shade lies over the icon and text too. It is the text
// colour at 12 %, which contrasts with the card in either palette.
void ButonForma_::deseneazaApasat(QPainter& p) const
{
    if (!isDown())
        return;
    QColor umbra = ui::kTxt();
    umbra.setAlphaF(0.12);
    p.fillPath(forma(), umbra);
}

// ---- Rot_ ----

Rot_::Rot_(ui::Pictograma icon, std::function<void()> laApasare, QWidget* parinte)
    : ButonForma_(std::move(laApasare), parinte), icon_(std::move(icon))
{
}

QPainterPath Rot_::forma() const { return cerc(rect()); }

void Rot_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(forma(), ui::kSoft());
    // rect() has whole-pixel coordinates, so its centre is rounded down; the 0.5 added below moves
    // the icon back towards the true middle.
    const qreal m = std::min(width(), height()) * 0.45;
    if (icon_)
        icon_(p, QRectF(rect().center().x() - m / 2 + 0.5, rect().center().y() - m / 2 + 0.5, m, m), ui::kTxt());
    deseneazaApasat(p);
}

// ---- Rotund_ ----

Rotund_::Rotund_(std::function<void()> laApasare, const QString& eticheta, std::optional<ui::Pictograma> icon,
                 const QString& text, bool principal, QWidget* parinte)
    : ButonForma_(std::move(laApasare), parinte), icon_(std::move(icon)), text_(text), principal_(principal)
{
    setToolTip(eticheta);
    setAccessibleName(eticheta);
}

// Disabled is tested first, so it wins over `principal_`; the fill and outline below follow the
// same rule through isEnabled().
QColor Rotund_::culoareContinut() const
{
    if (!isEnabled())
        return ui::kOff();
    return principal_ ? ui::kBg() : ui::kTxt();
}
QColor Rotund_::culoareFundal() const { return principal_ && isEnabled() ? ui::kTxt() : ui::kCard(); }
QColor Rotund_::culoareContur() const { return principal_ && isEnabled() ? ui::kTxt() : ui::kLine(); }

QPainterPath Rotund_::forma() const { return cerc(rect()); }

void Rotund_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath c = forma();
    p.fillPath(c, culoareFundal());
    p.setPen(QPen(culoareContur(), 1));
    p.drawPath(c);
    const QRectF r = c.boundingRect();
    // The icon wins over the text when both are given, and an optional that holds an empty icon
    // falls through to the text. At 52×52 the circle is 51 wide and the icon 51 × 0.42 = 21.42.
    if (icon_ && *icon_) {
        const qreal m = r.width() * 0.42;
        (*icon_)(p, QRectF(r.center().x() - m / 2, r.center().y() - m / 2, m, m), culoareContinut());
    } else if (!text_.isEmpty()) {
        p.setPen(culoareContinut());
        p.setFont(fontDe(this, 13, 700));
        p.drawText(r, Qt::AlignCenter, text_);
    }
    deseneazaApasat(p);
}

// ---- Filtru_ ----

Filtru_::Filtru_(const QString& text, bool ales, std::function<void()> laApasare, std::optional<QColor> culoare,
                 QWidget* parinte)
    : ButonForma_(std::move(laApasare), parinte), text_(text), culoare_(culoare)
{
    // Must come before setChecked, which QAbstractButton ignores on a button that is not
    // checkable.
    setCheckable(true);
    setChecked(ales);
    setText(text); // what it is announced as
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont Filtru_::font_() const { return fontDe(this, 13, isChecked() ? 700 : 500); }

QSize Filtru_::sizeHint() const
{
    // Measured in the bold weight even when the pill is not selected, so selected and unselected
    // pills ask for the same width.
    const QFontMetrics fm(fontDe(this, 13, 700));
    return {fm.horizontalAdvance(text_) + 28 + (culoare_ ? 14 : 0), 34};
}

QPainterPath Filtru_::forma() const { return stadion(rect()); }

void Filtru_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool ales = isChecked();
    const QPainterPath c = forma();
    p.fillPath(c, ales ? ui::kTxt() : ui::kCard());
    p.setPen(QPen(ales ? ui::kTxt() : ui::kLine(), 1));
    p.drawPath(c);
    // 14 pixels of left margin; a dot takes 8 and leaves a gap of 6, so the text then starts at
    // 28. The 12 kept on the right leaves the text 2 pixels more than sizeHint measured.
    qreal x = 14;
    if (culoare_) {
        p.setPen(Qt::NoPen);
        p.setBrush(*culoare_);
        p.drawEllipse(QRectF(x, height() / 2.0 - 4, 8, 8));
        x += 14;
    }
    p.setPen(ales ? ui::kBg() : ui::kTxt());
    p.setFont(font_());
    p.drawText(QRectF(x, 0, width() - x - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
    deseneazaApasat(p);
}

// ---- Legenda_ ----

void deseneazaMostra(QPainter& p, const QRectF& r, QColor culoare, bool hasura, qreal opacitate)
{
    // The painter belongs to the caller, so brush, pen and render hint are put back at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor fundal = culoare;
    if (hasura)
        fundal.setAlphaF(opacitate);
    p.setBrush(fundal);
    p.setPen(hasura ? QPen(culoare, 1) : Qt::NoPen);
    // Just the bordered swatch is inset, to keep its pen inside `r`; the plain one has no pen and
    // fills `r` whole.
    p.drawRoundedRect(hasura ? r.adjusted(0.5, 0.5, -0.5, -0.5) : r, 2, 2);
    p.restore();
}

Legenda_::Legenda_(QColor culoare, const QString& text, bool hasura, QWidget* parinte)
    : QWidget(parinte), culoare_(culoare), text_(text), hasura_(hasura)
{
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize Legenda_::sizeHint() const
{
    const QFontMetrics fm(fontDe(this, 12, 500));
    // The text starts at 16, after the 10-pixel swatch and a gap of 6; the other 2 pixels are
    // slack against rounding in the elision.
    return {18 + fm.horizontalAdvance(text_), std::max(18, fm.height())};
}

void Legenda_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    deseneazaMostra(p, QRectF(0, height() / 2.0 - 5, 10, 10), culoare_, hasura_, 0.28);
    p.setFont(fontDe(this, 12, 500));
    p.setPen(ui::kMut());
    const QRect r(16, 0, width() - 16, height());
    p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(text_, Qt::ElideRight, r.width()));
}

// ---- Legatura_ ----

Legatura_::Legatura_(ui::Pictograma icon, const QString& text, std::function<void()> laApasare, QWidget* parinte)
    : ButonForma_(std::move(laApasare), parinte), icon_(std::move(icon)), text_(text)
{
    setText(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Legatura_::sizeHint() const
{
    const QFontMetrics fm(fontDe(this, 13, 600));
    // Left margin 12, icon 18, gap 8, right margin 14. The text therefore starts at 38, the offset
    // that paintEvent uses.
    return {fm.horizontalAdvance(text_) + 12 + 18 + 8 + 14, 36};
}

QPainterPath Legatura_::forma() const { return stadion(rect()); }

void Legatura_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath c = forma();
    p.fillPath(c, ui::kCard());
    p.setPen(QPen(ui::kLine(), 1));
    p.drawPath(c);
    if (icon_)
        icon_(p, QRectF(12, height() / 2.0 - 9, 18, 18), ui::kTxt());
    p.setPen(ui::kTxt());
    p.setFont(fontDe(this, 13, 600));
    p.drawText(QRectF(38, 0, width() - 38 - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
    deseneazaApasat(p);
}

// ---- Insigna_ ----

Insigna_::Insigna_(QWidget* copil, QColor culoare, QWidget* parinte) : QWidget(parinte), culoare_(culoare)
{
    // The layout makes `copil` a child of the badge, which then owns it and takes its size from it
    // plus the margins. A null `copil` leaves an empty box.
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(8, 3, 8, 3);
    if (copil)
        l->addWidget(copil);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Insigna_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(culoare_);
    p.drawRoundedRect(QRectF(rect()), 6, 6);
}

#include "moc_blocuri_camera.cpp"
