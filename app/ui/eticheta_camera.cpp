/*
 * Draws a name in a rounded pill over the parent widget, raising and fading it in after the first
 * paint and fading it out after a set delay. `seteaza` changes the two visibility flags and
 * records when the rise and the fade began. Opacity and position are computed from those times and
 * the clock at each paint, so the repeating timer only asks for repaints and a late tick does not
 * slow the movement. `pas` keeps that timer running while something moves, then stops it.
 */
#include "ui/eticheta_camera.h"

#include "ui/curbe.h"
#include "ui/desen.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTimer>

#include <chrono>
#include <cmath>

namespace ui {

namespace {
// Pixels, except `coborareInitiala`, which is a fraction of the pill's height: a pill 40 high
// starts 24 below its resting place.
constexpr qreal interiorOrizontal = 16, interiorVertical = 9, raza = 24, coborareInitiala = 0.6;
QFont fontNume() { return fontPx(16, QFont::Bold); }

// The elapsed share of `durata`, kept within 0 and 1: 50 ms into 200 gives 0.25. An animation that
// has not started counts as 0, and `durata` must not be 0.
qreal progres(const QDateTime& start, const QDateTime& acum, int durata)
{
    if (!start.isValid())
        return 0;
    return std::clamp(qreal(start.msecsTo(acum)) / durata, 0.0, 1.0);
}
} // namespace

EtichetaCamera::EtichetaCamera(const QString& nume, QWidget* parinte, Ceas& ceas)
    : QWidget(parinte), nume_(nume), ceas_(ceas)
{
    // Line breaks become spaces so that the name is measured and drawn as a single line.
    nume_.replace(u'\n', u' ').replace(u'\r', u' ');
    // The widget covers its whole parent, so the mouse must reach what lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    ticaitor_ = new QTimer(this);
    ticaitor_->setInterval(16);
    ticaitor_->setTimerType(Qt::PreciseTimer);
    connect(ticaitor_, &QTimer::timeout, this, &EtichetaCamera::pas);
    if (parinte) {
        parinte->installEventFilter(this);
        setGeometry(parinte->rect());
        raise();
    }
    // Counted from now, whether or not the first frame has come by then. The timers go with
    // the component, so neither acts once it has left the screen.
    ascunde_ = ceas_.porneste(std::chrono::milliseconds(ascundeDupa), [this] { seteaza(aratata_, true); });
}

EtichetaCamera::~EtichetaCamera() = default;

bool EtichetaCamera::eventFilter(QObject* obiect, QEvent* ev)
{
    if (obiect == parentWidget() && ev->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    // The event is only observed; returning true would keep the parent from handling its own
    // resize.
    return false;
}

void EtichetaCamera::seteaza(bool aratata, bool ascunsa)
{
    // Read before the flags change, because `opacitate` depends on them. A label hidden when its
    // fade-in has reached 0.4 then fades out from 0.4 instead of jumping.
    const qreal inainte = opacitate();
    const bool vizibilaInainte = aratata_ && !ascunsa_;
    if (aratata && !aratata_)
        startRidicare_ = ceas_.acum();
    aratata_ = aratata;
    ascunsa_ = ascunsa;
    // A new fade starts only when the combined visibility flips, so repeating the same state does
    // not restart it.
    if ((aratata_ && !ascunsa_) != vizibilaInainte) {
        deOpacitate_ = inainte;
        startOpacitate_ = ceas_.acum();
    }
    pas();
}

qreal EtichetaCamera::opacitate() const
{
    const qreal tinta = aratata_ && !ascunsa_ ? 1 : 0;
    const qreal t = progres(startOpacitate_, ceas_.acum(), durataOpacitate);
    if (!startOpacitate_.isValid())
        return tinta;
    // Fading from 0.4 to 0, a quarter of the way through: 0.4 + (0 - 0.4) * 0.25 = 0.3.
    return deOpacitate_ + (tinta - deOpacitate_) * t; // linear
}

QSizeF EtichetaCamera::marimePastila() const
{
    const QFontMetricsF fm(fontNume());
    // Long names are capped so the pill keeps 16 pixels free on each side: a widget 200 wide
    // leaves 136 for the text and 168 for the pill. The lower bound of 0 covers very narrow
    // widgets.
    const qreal text = std::min(std::ceil(fm.horizontalAdvance(nume_)), std::max<qreal>(0, width() - 2 * 16 - 2 * interiorOrizontal));
    return QSizeF(text + 2 * interiorOrizontal, std::ceil(fm.height()) + 2 * interiorVertical);
}

qreal EtichetaCamera::coborare() const
{
    const qreal h = marimePastila().height();
    if (!aratata_)
        return coborareInitiala * h;
    // An eased value above 1 makes the offset negative, which puts the pill above the centre for a
    // moment.
    return coborareInitiala * h * (1 - curbe::easeOutBack(progres(startRidicare_, ceas_.acum(), durataRidicare)));
}

QRectF EtichetaCamera::zonaPastila() const
{
    QRectF r(QPointF(), marimePastila());
    r.moveCenter(QRectF(rect()).center() + QPointF(0, coborare()));
    return r;
}

void EtichetaCamera::pas()
{
    const bool misca = (startOpacitate_.isValid() && progres(startOpacitate_, ceas_.acum(), durataOpacitate) < 1)
                       || (aratata_ && progres(startRidicare_, ceas_.acum(), durataRidicare) < 1);
    if (misca) {
        // Starting a running timer again would restart its interval.
        if (!ticaitor_->isActive())
            ticaitor_->start();
    } else {
        ticaitor_->stop();
        if (ascunsa_) {
            hide(); // faded out: nothing left to draw over the picture
            return;
        }
    }
    // Also reached on the pass that stops the timer, so the last frame is drawn at the final
    // values.
    update();
}

void EtichetaCamera::paintEvent(QPaintEvent*)
{
    if (!cadruProgramat_) {
        // The first frame of the component is being drawn: the pill shows right after it.
        cadruProgramat_ = true;
        // Deferred to the event loop because `seteaza` asks for a repaint, which does not belong
        // inside painting. `ascunsa_` is read when the timer fires, so a hide that came first is
        // kept.
        primulCadru_ = ceas_.porneste(std::chrono::milliseconds(0), [this] { seteaza(true, ascunsa_); });
    }
    const qreal o = opacitate();
    if (o <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(o);
    const QRectF r = zonaPastila();
    // The radius is at most half the height: a pill 30 high gets 15, not 24.
    const qreal rz = std::min(raza, r.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(fundal));
    p.drawRoundedRect(r, rz, rz);
    const QRectF text = r.adjusted(interiorOrizontal, interiorVertical, -interiorOrizontal, -interiorVertical);
    p.setFont(fontNume());
    p.setPen(Qt::white);
    // The spare pixel keeps rounding from shortening a name that just fits.
    const QString linie = QFontMetricsF(fontNume()).elidedText(nume_, Qt::ElideRight, text.width() + 1);
    p.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, linie);
}

} // namespace ui

#include "moc_eticheta_camera.cpp"
