/*
 * Draws and animates a set of Qt widgets: spaced text, icons, glass cards, a spinner, list
 * placeholders, entrance and switch transitions, press feedback, a connection diagram with its
 * check screen, and a search field. The helpers at the top supply pens, fonts, blurs and repeating
 * animations to the widgets below. The usual path is that a setter or animation tick stores a
 * value and calls update(), and paintEvent derives the picture from the stored values. Widgets
 * with endless animations create them in showEvent and delete them in hideEvent. Costly unchanging
 * drawing goes into a pixmap that is emptied when its inputs change.
 */
#include "ui/design3.h"

#include "nucleu/api.h"
#include "nucleu/setari.h"
#include "ui/theme.h"
#include "ui/navigator.h"

#include <QAccessible>
#include <QEvent>
#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>
#include <typeinfo>

namespace ui {

namespace {

constexpr qreal kPi = std::numbers::pi;
constexpr quint32 kRosuSpinner = 0xFFE5262D;
constexpr quint32 kAlbastru = 0xFF3B82F6;
constexpr quint32 kViolet = 0xFF8B5CF6;
constexpr quint32 kVerde = 0xFF22C55E;

QPen creion(const QColor& c, qreal w, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPen p(c, w);
    p.setCapStyle(cap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// A repeating 0 → 1 animation of `ms`, owned by `parinte`, that calls `pas` on every tick.
QVariantAnimation* animatieRepetata(QObject* parinte, int ms, std::function<void(qreal)> pas)
{
    // The animation is a child of `parinte`, which is also the context of the connection, so
    // destroying `parinte` ends the ticks before `pas` can run on a dead object. A caller that
    // deletes the animation earlier must also clear its own pointer.
    auto* a = new QVariantAnimation(parinte);
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    a->setDuration(ms);
    // A loop count of -1 repeats until the animation is stopped or deleted, so the owner has to
    // end it when its widget is hidden.
    a->setLoopCount(-1);
    QObject::connect(a, &QVariantAnimation::valueChanged, parinte, [pas](const QVariant& v) { pas(v.toReal()); });
    return a;
}

void textCentrat(QPainter& p, const QRectF& r, const QString& t, const QFont& f, const QColor& c,
                 int aliniere = Qt::AlignCenter)
{
    // Font and pen are restored afterwards, so a caller can draw text between two shapes without
    // setting its own pen again. An opacity set by the caller still applies to the text.
    p.save();
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, aliniere, t);
    p.restore();
}

QFont fontPx(qreal px, int greutate)
{
    QFont f;
    // Qt rejects a pixel size of 0 or less, so a very small request is raised to 1.
    f.setPixelSize(qMax(1, qRound(px)));
    f.setWeight(QFont::Weight(greutate));
    return f;
}

// A blurred copy of the shape, as a shadow: drawn once into an image and box-blurred three
// times (close to a normal blur of `sigma`).
void umbra(QPainter& p, const QPainterPath& forma, const QColor& c, qreal sigma)
{
    // The margin must hold the whole spread of the blur, or the shadow would end in a straight
    // cut. With sigma about 9.74 it is 30 + 2 = 32 pixels a side, while three passes of radius 10
    // reach 30.
    const int m = int(std::ceil(sigma * 3)) + 2;
    const QRect r = forma.boundingRect().toAlignedRect().adjusted(-m, -m, m, m);
    // Premultiplied pixels let the four bytes be averaged independently: a transparent pixel adds
    // no colour of its own, so the blurred edge doesn't darken.
    QImage img(r.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter q(&img);
        q.setRenderHint(QPainter::Antialiasing);
        // The shape keeps its own coordinates; the shift puts the top-left corner of the enlarged
        // rectangle at the image's origin. drawImage at the end undoes it by drawing at that same
        // corner.
        q.translate(-r.topLeft());
        q.fillPath(forma, c);
    }
    // Three box passes of width sqrt(12·sigma²/3 + 1) have about the variance of the wanted
    // Gaussian, and half that width is the radius. For sigma 9.74 the width is about 19.5, so the
    // radius rounds to 10 and the box covers 21 pixels. The minimum of 1 keeps a tiny sigma from
    // giving no blur.
    const int raza = qMax(1, int(std::round(std::sqrt(12 * sigma * sigma / 3 + 1) / 2)));
    const int w = img.width(), h = img.height();
    // One buffer serves rows and columns, so it takes the longer side.
    std::vector<quint32> linie(size_t(qMax(w, h)));
    // Blurs every row (`oriz`) or every column in place. Each line is copied to `linie` first,
    // because the running sum still needs the original values of pixels that have already been
    // overwritten.
    auto treceri = [&](bool oriz) {
        const int n = oriz ? w : h, k = oriz ? h : w;
        for (int j = 0; j < k; ++j) {
            for (int i = 0; i < n; ++i)
                linie[size_t(i)] = oriz ? reinterpret_cast<const quint32*>(img.constScanLine(j))[i]
                                        : reinterpret_cast<const quint32*>(img.constScanLine(i))[j];
            // One running sum per colour byte. Sliding the window costs one subtraction and one
            // addition per pixel, so the time doesn't depend on the radius.
            int s[4] = {0, 0, 0, 0};
            auto adauga = [&](int i, int semn) {
                // Positions outside the line count as transparent. Both the adding and the
                // removing side skip them, which keeps the sum balanced at the ends.
                if (i < 0 || i >= n)
                    return;
                const quint32 v = linie[size_t(i)];
                for (int b = 0; b < 4; ++b)
                    s[b] += semn * int((v >> (8 * b)) & 0xFF);
            };
            // Fills the window for pixel 0; the negative positions are skipped by `adauga`.
            for (int i = -raza; i <= raza; ++i)
                adauga(i, 1);
            // The divisor is the full window width even near the ends, so the shadow fades out
            // there instead of staying bright.
            const int latime = 2 * raza + 1;
            for (int i = 0; i < n; ++i) {
                quint32 v = 0;
                for (int b = 0; b < 4; ++b)
                    v |= quint32(qBound(0, s[b] / latime, 255)) << (8 * b);
                if (oriz)
                    reinterpret_cast<quint32*>(img.scanLine(j))[i] = v;
                else
                    reinterpret_cast<quint32*>(img.scanLine(i))[j] = v;
                // Moves the window from i to i + 1: with radius 10 and i = 20, pixel 10 leaves and
                // pixel 31 enters. This has to follow the write of pixel i, which needs the sum
                // centred on i.
                adauga(i - raza, -1);
                adauga(i + raza + 1, 1);
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        treceri(true);
        treceri(false);
    }
    p.drawImage(r.topLeft(), img);
}

} // namespace

StilText stil(qreal marime, int greutate, qreal spatiere, QColor culoare)
{
    StilText s;
    s.marime = marime;
    s.greutate = greutate;
    s.spatiere = spatiere;
    s.culoare = culoare;
    return s;
}

// The widget's height depends on its width, so the size policy announces height-for-width; without
// it a layout would not ask heightForWidth() and wrapped text could be cut. The document is a
// child of the widget and is freed with it.
TextSpatiat::TextSpatiat(const QString& text, const StilText& stil, qreal inaltimeLinie, Qt::Alignment aliniere,
                         QWidget* parinte)
    : QWidget(parinte), text_(text), stil_(stil), inaltime_(inaltimeLinie), aliniere_(aliniere), doc_(new QTextDocument(this))
{
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setAccessibleName(text);
    refa();
}

TextSpatiat::~TextSpatiat() = default;

void TextSpatiat::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text);
    refa();
}

// Rebuilds the document from text_ and stil_. setPlainText has to come before the cursor selects
// the document, since the block and character formats are merged into the text that is there. It
// ends with updateGeometry() because new text can change the wanted size.
void TextSpatiat::refa()
{
    doc_->setDocumentMargin(0);
    doc_->setDefaultFont(stil_.font(font()));
    doc_->setPlainText(text_); // never markup
    QTextCursor c(doc_);
    c.select(QTextCursor::Document);
    QTextBlockFormat b;
    // Qt takes the proportional height in percent, so a line height of 1.45 is passed as 145.
    b.setLineHeight(inaltime_ * 100, QTextBlockFormat::ProportionalHeight);
    b.setAlignment(aliniere_ & Qt::AlignHorizontal_Mask);
    c.mergeBlockFormat(b);
    QTextCharFormat f;
    // An invalid colour in the style means the theme's text colour, read at the time of the
    // rebuild.
    f.setForeground(stil_.culoare.isValid() ? stil_.culoare : kTxt());
    c.mergeCharFormat(f);
    updateGeometry();
    update();
}

int TextSpatiat::heightForWidth(int w) const
{
    if (text_.isEmpty())
        return 0;
    // Although const, this changes the wrap width of the shared document. No caller may rely on
    // the width left behind, which is why paintEvent sets it again before drawing. The minimum of
    // 1 matters because a negative width would turn wrapping off.
    doc_->setTextWidth(std::max(1, w));
    return int(std::ceil(doc_->size().height()));
}

QSize TextSpatiat::sizeHint() const
{
    // A width of -1 turns wrapping off, so idealWidth() measures the longest line. The extra pixel
    // keeps rounding from wrapping the last word, and longer text is capped at 360 and wraps.
    doc_->setTextWidth(-1);
    const int w = std::min(360, int(std::ceil(doc_->idealWidth())) + 1);
    return QSize(w, heightForWidth(w));
}

// The least size is 40 wide and one line of the font high, or 0 high for empty text, so an empty
// label takes no vertical room.
QSize TextSpatiat::minimumSizeHint() const { return QSize(40, text_.isEmpty() ? 0 : heightForWidth(40) > 0 ? QFontMetrics(stil_.font(font())).height() : 0); }

void TextSpatiat::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    doc_->setTextWidth(width());
    doc_->drawContents(&p, QRectF(rect()));
}

// Linear in each channel: f = 0 gives `a`, f = 1 gives `b`, and 0.45 between a colour and white
// lifts each channel 45 % of the way to full. `f` isn't clamped here, so callers keep it within 0
// and 1.
QColor amesteca(const QColor& a, const QColor& b, qreal f)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * f), float(a.greenF() + (b.greenF() - a.greenF()) * f),
                            float(a.blueF() + (b.blueF() - a.blueF()) * f), float(a.alphaF() + (b.alphaF() - a.alphaF()) * f));
}

QColor cuOpacitate(QColor c, qreal opacitate)
{
    // Replaces the alpha the colour had instead of multiplying it. A caller that wants to keep the
    // old alpha multiplies by c.alphaF() first, as discNeclar does.
    c.setAlphaF(float(qBound<qreal>(0, opacitate, 1)));
    return c;
}

// Approximates the blurred disc with nine gradient stops, so nothing is rendered to an image and
// it can be drawn every frame. `sigma` must be above 0 because the profile divides by it.
void discNeclar(QPainter& p, QPointF centru, qreal raza, const QColor& c, qreal sigma)
{
    if (c.alphaF() <= 0)
        return;
    // Three sigmas past the edge the profile is down to about 0.1 %, so the ellipse can end there
    // without a visible rim.
    const qreal R = raza + 3 * sigma;
    QRadialGradient g(centru, R);
    // A blurred disc: the cumulative normal profile across its edge.
    for (int i = 0; i <= 8; ++i) {
        const qreal d = R * i / 8;
        // At the centre d is 0 and at the disc's edge d equals `raza`, where erfc(0) / 2 gives
        // exactly half the opacity. For radius 6 and sigma 5, R is 21, the centre gets about 0.88
        // and the outermost stop about 0.001.
        const qreal a = 0.5 * std::erfc((d - raza) / (sigma * std::numbers::sqrt2));
        g.setColorAt(qreal(i) / 8, cuOpacitate(c, c.alphaF() * qMin<qreal>(1, a)));
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centru, R, R);
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// Icons

namespace pictograme {

// The icons here share one scheme: each returned function draws on a grid of 24 units, with u as
// the size of one unit in pixels. u comes from the width alone, so the rectangle is expected to be
// square. Strokes scale with u too, and save/restore leaves the caller's painter as it was.
Pictograma calculator()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        p.save();
        p.setPen(creion(c, 2 * u));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(r.left() + 3 * u, r.top() + 4 * u, 18 * u, 12 * u), 2 * u, 2 * u);
        p.drawLine(QPointF(r.left() + 8 * u, r.top() + 20 * u), QPointF(r.left() + 16 * u, r.top() + 20 * u));
        p.drawLine(QPointF(r.center().x(), r.top() + 16 * u), QPointF(r.center().x(), r.top() + 20 * u));
        p.restore();
    };
}

Pictograma glob()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const QPointF m = r.center();
        p.save();
        p.setPen(creion(c, 1.8 * u));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m, 9 * u, 9 * u);
        // The narrower ellipse has the same height as the outer circle, so it touches it at top
        // and bottom and reads as a meridian.
        p.drawEllipse(m, 4 * u, 9 * u);
        p.drawLine(QPointF(m.x() - 9 * u, m.y()), QPointF(m.x() + 9 * u, m.y()));
        p.restore();
    };
}

Pictograma scut()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const qreal x = r.left(), y = r.top();
        QPainterPath s;
        s.moveTo(x + 12 * u, y + 2.5 * u);
        s.lineTo(x + 20 * u, y + 5.5 * u);
        s.cubicTo(x + 20 * u, y + 13 * u, x + 17 * u, y + 18.5 * u, x + 12 * u, y + 21.5 * u);
        s.cubicTo(x + 7 * u, y + 18.5 * u, x + 4 * u, y + 13 * u, x + 4 * u, y + 5.5 * u);
        s.closeSubpath();
        p.save();
        p.setPen(creion(c, 1.9 * u));
        p.setBrush(Qt::NoBrush);
        p.drawPath(s);
        p.drawPolyline(QPolygonF({QPointF(x + 8.5 * u, y + 12 * u), QPointF(x + 11 * u, y + 14.5 * u),
                                  QPointF(x + 15.5 * u, y + 9.5 * u)}));
        p.restore();
    };
}

Pictograma cronometru()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const QPointF m(r.center().x(), r.top() + 13.5 * u);
        p.save();
        p.setPen(creion(c, 2.2 * u));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m, 8 * u, 8 * u);
        p.drawLine(m, m + QPointF(0, -4.5 * u));
        p.drawLine(QPointF(m.x() - 3 * u, r.top() + 2.5 * u), QPointF(m.x() + 3 * u, r.top() + 2.5 * u));
        p.restore();
    };
}

Pictograma wifiOprit()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const QPointF m(r.center().x(), r.top() + 19 * u);
        p.save();
        p.setPen(creion(c, 2 * u));
        p.setBrush(Qt::NoBrush);
        // The three arcs share one centre near the bottom and span 45° to 135°. Qt counts arc
        // angles in sixteenths of a degree, hence the factors of 16.
        for (qreal raza : {13.0, 8.5, 4.0})
            p.drawArc(QRectF(m.x() - raza * u, m.y() - raza * u, 2 * raza * u, 2 * raza * u), 45 * 16, 90 * 16);
        p.setBrush(c);
        p.drawEllipse(m, 0.8 * u, 0.8 * u);
        p.drawLine(QPointF(r.left() + 3 * u, r.top() + 3 * u), QPointF(r.right() - 3 * u, r.bottom() - 3 * u));
        p.restore();
    };
}

Pictograma exclamare()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const QPointF m = r.center();
        p.save();
        p.setPen(creion(c, 2 * u));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m, 9.5 * u, 9.5 * u);
        p.drawLine(m + QPointF(0, -5 * u), m + QPointF(0, 1 * u));
        // The dot is a single point, so its size is the pen's width: the round cap turns it into a
        // disc 2.6 units across.
        p.setPen(creion(c, 2.6 * u));
        p.drawPoint(m + QPointF(0, 4.5 * u));
        p.restore();
    };
}

Pictograma reimprospatare()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const QPointF m = r.center();
        p.save();
        p.setPen(creion(c, 2 * u));
        p.setBrush(Qt::NoBrush);
        // Starts at 60° and runs 290° counter-clockwise to 350°, which leaves a 70° gap on the
        // right for the arrowhead.
        p.drawArc(QRectF(m.x() - 7.5 * u, m.y() - 7.5 * u, 15 * u, 15 * u), 60 * 16, 290 * 16);
        // The arrow's tip sits on the arc's starting point, at 60° on the radius of 7.5 units. The
        // sine is subtracted because y grows downwards; changing the arc's start angle means
        // changing kPi / 3 as well.
        const QPointF v(m.x() + 7.5 * u * std::cos(kPi / 3), m.y() - 7.5 * u * std::sin(kPi / 3));
        p.drawPolyline(QPolygonF({v + QPointF(-4.5 * u, -1 * u), v, v + QPointF(0.5 * u, 4.5 * u)}));
        p.restore();
    };
}

Pictograma bifa()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        p.save();
        p.setPen(creion(c, 2.4 * u));
        p.drawPolyline(QPolygonF({QPointF(r.left() + 5 * u, r.top() + 12.5 * u), QPointF(r.left() + 10 * u, r.top() + 17.5 * u),
                                  QPointF(r.left() + 19 * u, r.top() + 7 * u)}));
        p.restore();
    };
}

Pictograma inchide()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        p.save();
        p.setPen(creion(c, 2 * u));
        p.drawLine(QPointF(r.left() + 6 * u, r.top() + 6 * u), QPointF(r.left() + 18 * u, r.top() + 18 * u));
        p.drawLine(QPointF(r.left() + 18 * u, r.top() + 6 * u), QPointF(r.left() + 6 * u, r.top() + 18 * u));
        p.restore();
    };
}

Pictograma lupa()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const QPointF m(r.left() + 10.5 * u, r.top() + 10.5 * u);
        p.save();
        p.setPen(creion(c, 2 * u));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m, 6.5 * u, 6.5 * u);
        p.drawLine(m + QPointF(4.8 * u, 4.8 * u), QPointF(r.left() + 20.5 * u, r.top() + 20.5 * u));
        p.restore();
    };
}

Pictograma cutie()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const qreal x = r.left(), y = r.top();
        p.save();
        p.setPen(creion(c, 1.8 * u));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(x + 3 * u, y + 13 * u), QPointF(x + 8 * u, y + 13 * u), QPointF(x + 9.5 * u, y + 16 * u),
                                  QPointF(x + 14.5 * u, y + 16 * u), QPointF(x + 16 * u, y + 13 * u), QPointF(x + 21 * u, y + 13 * u)}));
        QPainterPath c2;
        c2.moveTo(x + 3 * u, y + 13 * u);
        c2.lineTo(x + 6 * u, y + 5 * u);
        c2.lineTo(x + 18 * u, y + 5 * u);
        c2.lineTo(x + 21 * u, y + 13 * u);
        c2.lineTo(x + 21 * u, y + 19 * u);
        c2.lineTo(x + 3 * u, y + 19 * u);
        c2.closeSubpath();
        p.drawPath(c2);
        p.restore();
    };
}

} // namespace pictograme

// The icon lets mouse events through, so one placed inside a button, like the clear button of
// CautareAnimata, doesn't swallow the click.
Icon::Icon(Pictograma p, QColor culoare, int marime, QWidget* parinte)
    : QWidget(parinte), p_(std::move(p)), culoare_(culoare)
{
    setFixedSize(marime, marime);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Icon::seteaza(Pictograma p, QColor culoare)
{
    p_ = std::move(p);
    culoare_ = culoare;
    update();
}

void Icon::paintEvent(QPaintEvent*)
{
    if (!p_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The dynamic property "apare" carries the progress of an appearance from 0 to 1, written by
    // CautareAnimata's icon animation. An icon without it is drawn at full size.
    const qreal v = property("apare").isValid() ? property("apare").toReal() : 1.0;
    if (v < 1) {
        // Scaling about the centre needs the move there and back; otherwise the icon would grow
        // from its top-left corner. At v = 0.4 it is drawn at 0.7 of its size and 0.4 opacity.
        const QPointF m = QRectF(rect()).center();
        p.translate(m);
        p.scale(0.5 + 0.5 * v, 0.5 + 0.5 * v);
        p.translate(-m);
        p.setOpacity(v);
    }
    p_(p, QRectF(rect()), culoare_);
}

// ---------------------------------------------------------------------------------------------
// Glass

Sticla sticla(qreal raza, QColor fundal, QColor contur) { return Sticla{raza, fundal, contur}; }

void Sticla::deseneaza(QPainter& p, const QRectF& r) const
{
    // A one-pixel pen is centred on its path, so the half-pixel inset puts the outline on whole
    // pixels and keeps it inside `r`.
    const QRectF d = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(d, raza, raza);
    // An invalid `fundal` or `contur` stands for the theme's colour. It is looked up at each
    // paint, so a box with default colours follows a theme change on its next repaint.
    p.fillPath(forma, fundal.isValid() ? fundal : kCard());
    if (temaIntunecata) {
        // A faint sheen: white at 6 % in the top-left corner to 1.2 % in the bottom-right.
        QLinearGradient g(d.topLeft(), d.bottomRight());
        g.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.06f));
        g.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0.012f));
        p.fillPath(forma, g);
    }
    p.setPen(QPen(contur.isValid() ? contur : kLine(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(forma);
    p.restore();
}

CutieSticla::CutieSticla(Sticla s, QWidget* parinte) : QFrame(parinte), s_(s)
{
    setAttribute(Qt::WA_StyledBackground, false);
}

void CutieSticla::seteazaSticla(const Sticla& s)
{
    s_ = s;
    update();
}

void CutieSticla::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    s_.deseneaza(p, QRectF(rect()));
}

// ---------------------------------------------------------------------------------------------
// Spinner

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

// The ring is 8.5 % of the size but at least 2 pixels: a 16-pixel spinner would get 1.36 and is
// raised to 2, while a 72-pixel one gets 6.12.
qreal Incarcare::grosime(qreal w) { return std::max(0.085 * w, 2.0); }

bool Incarcare::animat() const { return anim_ && anim_->state() == QAbstractAnimation::Running; }

// The animation is made on demand, because hideEvent deletes it. The start call is outside the
// condition and has no effect on one that is already running.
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
    // The stroke reaches s / 2 beyond the radius, so taking off a whole s leaves the ring inside
    // the widget with s / 2 to spare.
    const qreal r = w / 2 - s;
    const QColor arc = culoareArc();

    p.setPen(QPen(kLine(), s));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);

    // Angles clockwise on screen from three o'clock; Qt counts them the other way.
    const qreal start = 2 * kPi * t_ + 0.25;
    const qreal grade = 180 / kPi;
    // The gradient runs counter-clockwise from the turning angle, opposite to the arc's direction.
    // The arc's tail, 0.25 rad past that angle, falls at position 0.96, where the colour is almost
    // transparent. Its head, 252° further on, falls at 0.26, inside the bright part that ends at
    // 0.28. Changing the offset, the span or the stops needs the others adjusted.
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
    // Negative angles make Qt draw clockwise; both values are in sixteenths of a degree.
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(-start * grade * 16), int(-252 * 16));

    // 1.4·pi is the arc's 252° in radians, so the glow sits on the head of the arc. The two must
    // change together.
    const qreal sf = start + 1.4 * kPi;
    discNeclar(p, c + QPointF(r * std::cos(sf), r * std::sin(sf)), 1.6 * s, cuOpacitate(arc, 0.5), 1.6 * s);
}

// ---------------------------------------------------------------------------------------------
// Skeleton

namespace {
int inaltimeInterioara(bool miniaturi) { return miniaturi ? 64 : 52; }
} // namespace

// At least one row is kept, so a count of 0 or less still shows a placeholder.
ScheletLista::ScheletLista(int numar, bool miniaturi, QWidget* parinte)
    : QWidget(parinte), numar_(qMax(1, numar)), miniaturi_(miniaturi)
{
    setAccessibleName(QStringLiteral("Se încarcă"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

ScheletLista::~ScheletLista() = default;

// Counts the whole rows that fit in `inaltime`. A negative height means there is no limit and
// returns `numar`. The 32 are 8 pixels above and 24 below, and each row takes its inner height
// plus 20 of padding and 8 of gap. At 432 pixels, (432 - 32) / 80 gives 5 plain rows, or 400 / 92
// gives 4 with thumbnails, then limited to between 1 and `numar`.
int ScheletLista::randuri(int numar, bool miniaturi, int inaltime)
{
    if (inaltime < 0)
        return numar;
    const int b = inaltimeInterioara(miniaturi);
    const int n = (inaltime - 32) / (b + 20 + 8);
    return std::clamp(n, 1, qMax(1, numar));
}

int ScheletLista::randuriAfisate() const { return randuri(numar_, miniaturi_, inDerulare() ? -1 : height()); }

// Looks through all ancestors, because the skeleton can sit several widgets deep inside a scroll
// area. There its height isn't a limit, so all the rows are shown.
bool ScheletLista::inDerulare() const
{
    for (const QWidget* a = parentWidget(); a; a = a->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(a))
            return true;
    return false;
}

// Inside a scroll area the minimum is the full size, which makes the area scroll instead of
// squeezing the rows. Elsewhere one plain row is enough, 8 + 52 + 28 + 24 = 112, and randuri()
// drops those that don't fit.
QSize ScheletLista::minimumSizeHint() const { return inDerulare() ? sizeHint() : QSize(120, 8 + 52 + 28 + 24); }

// Varies the text bars from row to row in a fixed pattern of four, so repaints don't make them
// jump. `i` must not be negative, as it indexes the table.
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
    // With reduced motion no animation is made, straluceste() stays false and paintEvent stops
    // after the still rows.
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
    // Each row takes b + 28 including the gap after it; the 8 taken off at the end removes the gap
    // after the last row.
    const QRectF zona(16, 8, width() - 32, n * (b + 28) - 8);
    QPainterPath randuri;
    for (int i = 0; i < n; ++i) {
        const QRectF rand(zona.left(), zona.top() + i * (b + 28), zona.width(), b + 20);
        QPainterPath forma;
        forma.addRoundedRect(rand.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        p.fillPath(forma, kCard());
        p.setPen(QPen(kLine(), 1));
        p.drawPath(forma);
        // Collects the row shapes so that the moving band can later be clipped to them and leave
        // the gaps between rows untouched.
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
        // The two bars and the space between them are 12 + 8 + 10 = 30 high, so this centres the
        // block in the row. The second bar therefore starts 20 below the first.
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
    // The band is one unit wide, half the rows' width. At mid-height its bright middle moves from
    // -1.1 at t_ = 0 to 2.1 at t_ = 1; both lie outside -1 … 1, so the peak enters and leaves out
    // of sight. The differing heights of the two points slant it.
    QLinearGradient g(punct(3.2 * t_ - 1.6, -0.3), punct(3.2 * t_ - 0.6, 0.3));
    g.setColorAt(0, cuOpacitate(kSoft(), 0));
    g.setColorAt(0.5, amesteca(kSoft(), kTxt(), 0.1));
    g.setColorAt(1, cuOpacitate(kSoft(), 0));
    p.setClipPath(randuri);
    p.fillRect(zona, g);
}

// ---------------------------------------------------------------------------------------------
// Entrance

class Aparitie::Efect : public QGraphicsEffect {
public:
    Efect(qreal d, QObject* parinte) : QGraphicsEffect(parinte), d_(d) {}
    qreal v = 0;
    void seteaza(qreal x)
    {
        v = x;
        update();
    }
    // Adds the distance below the child, because the shifted picture reaches that far at the start
    // and would otherwise be cut off.
    QRectF boundingRectFor(const QRectF& r) const override { return r.adjusted(0, 0, 0, d_); }

protected:
    void draw(QPainter* p) override
    {
        // Nothing is drawn before the entrance starts, so a child waiting for its delay takes up
        // its place but can't be seen.
        if (v <= 0)
            return;
        QPoint decalaj;
        const QPixmap px = sourcePixmap(Qt::LogicalCoordinates, &decalaj, QGraphicsEffect::NoPad);
        p->save();
        p->setOpacity(v);
        // With a distance of 12 and v = 0.25 the child is drawn 9 pixels low at a quarter of its
        // opacity; at v = 1 it is in place.
        p->drawPixmap(QPointF(decalaj) + QPointF(0, (1 - v) * d_), px);
        p->restore();
    }

private:
    qreal d_;
};

Aparitie::Aparitie(QWidget* copil, int index, qreal distanta, QWidget* parinte)
    : QWidget(parinte), copil_(copil), index_(index), distanta_(distanta)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (copil)
        l->addWidget(copil);
    // With reduced motion, or with nothing to show, the entrance counts as finished from the
    // start: no effect is installed and showEvent returns at once.
    if (MiscareRedusa::activa() || !copil) {
        terminata_ = true;
        return;
    }
    efect_ = new Efect(distanta_, copil);
    copil->setGraphicsEffect(efect_);
}

Aparitie::~Aparitie() = default;

// Staggers the first ten items by 35 ms each: index 3 waits 105 ms and index 9 waits 315. From
// index 10 on, and for negative ones, the delay is 0, so items far down a list appear without a
// long wait.
int Aparitie::intarziere(int index) { return (index >= 0 && index < 10) ? index * 35 : 0; }

qreal Aparitie::valoare() const
{
    if (terminata_)
        return 1;
    return efect_ ? efect_->v : 0;
}

void Aparitie::showEvent(QShowEvent*)
{
    // The entrance runs once in the widget's life. programata_ keeps a second showing during the
    // delay from setting another timer.
    if (pornita_ || terminata_ || programata_)
        return;
    const int ms = intarziere(index_);
    if (ms == 0) {
        porneste();
        return;
    }
    programata_ = true;
    // `this` is the timer's context, so the callback is dropped if the widget is destroyed during
    // the delay. programata_ is cleared before the visibility check, so that a later showing can
    // schedule again.
    QTimer::singleShot(ms, this, [this] {
        programata_ = false;
        // Left the screen before its turn: it waits for the next showing.
        if (isVisible())
            porneste();
    });
}

// Nothing to undo here: a pending timer checks visibility itself, and an entrance already started
// runs on to termina().
void Aparitie::hideEvent(QHideEvent*) {}

void Aparitie::porneste()
{
    if (pornita_ || terminata_)
        return;
    pornita_ = true;
    anim_ = new QVariantAnimation(this);
    anim_->setStartValue(0.0);
    anim_->setEndValue(1.0);
    anim_->setDuration(durata);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& x) {
        if (efect_)
            efect_->seteaza(curbe::easeOutCubic(x.toReal()));
    });
    connect(anim_, &QVariantAnimation::finished, this, &Aparitie::termina);
    // The animation deletes itself when it stops, so termina() clears anim_ and must not delete
    // it.
    anim_->start(QAbstractAnimation::DeleteWhenStopped);
}

void Aparitie::termina()
{
    terminata_ = true;
    anim_ = nullptr;
    // The child is drawn directly again: nothing is left between it and the screen.
    if (copil_ && efect_)
        copil_->setGraphicsEffect(nullptr);
    // Removing the effect from the widget deletes it, so the pointer has to be cleared here.
    // valoare() then answers from terminata_.
    efect_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Content switch

Schimbare::Schimbare(QWidget* parinte) : QWidget(parinte)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

Schimbare::~Schimbare() = default;

bool Schimbare::inTranzitie() const { return anim_ != nullptr; }

// Takes over `nou` and disposes of the widget it replaces, so the caller must not use the old one
// afterwards. Passing the current widget does nothing, and null leaves the container empty.
void Schimbare::seteaza(QWidget* nou)
{
    QWidget* vechi = copil_;
    if (nou == vechi)
        return;
    // Two widgets of the same dynamic type count as an update of the same content and are swapped
    // without a fade. The comparison dereferences both, so the null checks must come first.
    const bool acelasiFel = vechi && nou && typeid(*vechi) == typeid(*nou);
    const bool anima = vechi && nou && !acelasiFel && isVisible() && !MiscareRedusa::activa();
    if (anima) {
        // The picture has to be taken while the old widget is still laid out and visible, before
        // it is removed and hidden below.
        vechi_ = vechi->grab();
    }
    if (vechi) {
        layout()->removeWidget(vechi);
        vechi->hide();
        // Deletion is put off to the event loop, because this call may come from a signal of the
        // old widget itself.
        vechi->deleteLater();
    }
    copil_ = nou;
    if (!nou)
        return;
    layout()->addWidget(nou);
    nou->show();
    if (!anima)
        return;
    // An earlier fade still running is dropped, so that two animations don't both write v_.
    if (anim_) {
        anim_->stop();
        delete anim_;
    }
    auto* efect = new QGraphicsOpacityEffect(nou);
    // The new widget starts transparent; without this it could flash at full opacity before the
    // first tick.
    efect->setOpacity(0);
    nou->setGraphicsEffect(efect);
    v_ = 0;
    anim_ = new QVariantAnimation(this);
    anim_->setStartValue(0.0);
    anim_->setEndValue(1.0);
    anim_->setDuration(durata);
    // `nou` may be replaced and deleted while its fade runs. The callbacks use the effect only if
    // the widget still exists and still carries that same effect, since `efect` is a plain pointer
    // that would otherwise dangle.
    QPointer<QWidget> pn(nou);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this, efect, pn](const QVariant& x) {
        v_ = x.toReal();
        if (pn && pn->graphicsEffect() == efect)
            efect->setOpacity(curbe::easeOutCubic(v_));
        update();
    });
    connect(anim_, &QVariantAnimation::finished, this, [this, pn, efect] {
        // This runs inside the animation's own signal, so it is deleted later, not on the spot.
        // Clearing anim_ at once makes inTranzitie() false.
        anim_->deleteLater();
        anim_ = nullptr;
        vechi_ = QPixmap();
        v_ = 1;
        if (pn && pn->graphicsEffect() == efect)
            pn->setGraphicsEffect(nullptr);
        update();
    });
    anim_->start();
}

// A parent is painted before its children, so the fading picture of the old content lies beneath
// the new widget. It is centred horizontally and aligned to the top, using its size in logical
// pixels so that it isn't enlarged on a high-density screen.
void Schimbare::paintEvent(QPaintEvent*)
{
    if (vechi_.isNull() || !anim_)
        return;
    QPainter p(this);
    p.setOpacity(curbe::easeInCubic(1 - v_));
    const QSizeF m = vechi_.deviceIndependentSize();
    p.drawPixmap(QPointF((width() - m.width()) / 2, 0), vechi_);
}

void Schimbare::resizeEvent(QResizeEvent*) {}

// ---------------------------------------------------------------------------------------------
// Press feedback

class ApasareArc::Efect : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;
    qreal s = 1;

protected:
    void draw(QPainter* p) override
    {
        QPoint decalaj;
        const QPixmap px = sourcePixmap(Qt::LogicalCoordinates, &decalaj, QGraphicsEffect::NoPad);
        const QRectF r(QPointF(decalaj), px.deviceIndependentSize());
        p->save();
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->translate(r.center());
        p->scale(s, s);
        p->translate(-r.center());
        p->drawPixmap(r.topLeft(), px);
        p->restore();
    }
};

ApasareArc::ApasareArc(QWidget* copil, qreal scara, QWidget* parinte) : QWidget(parinte), copil_(copil), scara_(scara)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (!copil)
        return;
    l->addWidget(copil);
    // Watches the child's own presses without taking them: its clicks work as before.
    copil->installEventFilter(this);
    // Mouse events go to the innermost widget, so the descendants are watched too. They are
    // collected once, which means `copil` should be fully built before it is wrapped.
    for (QWidget* w : copil->findChildren<QWidget*>())
        w->installEventFilter(this);
    efect_ = new Efect(copil);
    // The effect is on only while the scale differs from 1, so at rest the child is painted
    // directly, without the detour through a pixmap.
    efect_->setEnabled(false);
    copil->setGraphicsEffect(efect_);
}

ApasareArc::~ApasareArc() = default;

bool ApasareArc::eventFilter(QObject* o, QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        apasa(true);
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Hide:
        // A release or a cancelled touch counts from any watched widget, but a Hide only from the
        // child itself. An inner part that disappears during a press doesn't end it.
        if (o == copil_ || ev->type() != QEvent::Hide)
            apasa(false);
        break;
    default:
        break;
    }
    // The filter reports the event as not handled, so the child receives the press and release as
    // usual.
    return false;
}

// Repeated calls with the same state are ignored, as when a press is seen on a descendant and
// again on its parent.
void ApasareArc::apasa(bool da)
{
    if (da == apasat_)
        return;
    apasat_ = da;
    if (!efect_)
        return;
    if (anim_)
        anim_->stop();
    else {
        anim_ = new QVariantAnimation(this);
        connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& x) {
            s_ = x.toReal();
            efect_->s = s_;
            // Turned off once the scale is back at 1; qFuzzyCompare allows for the rounding of the
            // interpolation.
            efect_->setEnabled(!qFuzzyCompare(s_, 1.0));
            efect_->update();
        });
    }
    // Starts from the scale reached so far, so a quick release turns back smoothly from, say, 0.98
    // instead of jumping to the full press first. The press takes 90 ms; the return takes 220 and
    // OutBack carries it slightly past 1 before it settles.
    anim_->setStartValue(s_);
    anim_->setEndValue(da ? scara_ : 1.0);
    anim_->setDuration(da ? 90 : 220);
    QEasingCurve c(da ? QEasingCurve::OutCubic : QEasingCurve::OutBack);
    anim_->setEasingCurve(c);
    anim_->start();
}

// ---------------------------------------------------------------------------------------------
// Logo

OstrelLogo::OstrelLogo(int marime, bool stralucire, QWidget* parinte)
    : QWidget(parinte), marime_(marime), stralucire_(stralucire)
{
    setFixedSize(marime, marime);
    setAccessibleName(QStringLiteral("Ostrel"));
    if (stralucire) {
        // The glow lies outside the square; the effect draws it around the widget.
        auto* u = new QGraphicsDropShadowEffect(this);
        u->setOffset(0, 0);
        u->setBlurRadius(0.5 * marime);
        u->setColor(cuOpacitate(kBrand(), 0.45));
        setGraphicsEffect(u);
    }
}

// The family named in the settings is used only if it is installed. An empty or unknown name falls
// back to the system's general font, which keeps Qt from choosing a substitute by itself.
QString OstrelLogo::familieFont()
{
    const QString dorit = Setari::text(QStringLiteral("ui/font_logo")).trimmed();
    if (!dorit.isEmpty() && QFontDatabase::hasFamily(dorit))
        return dorit;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

void OstrelLogo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(0, 0, marime_, marime_);
    QPainterPath forma;
    forma.addRoundedRect(r, 0.26 * marime_, 0.26 * marime_);
    if (stralucire_) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor::fromRgba(0xFFF0343B));
        g.setColorAt(1, QColor::fromRgba(0xFFC3141B));
        p.fillPath(forma, g);
    } else {
        p.fillPath(forma, kBrand());
    }
    QFont f(familieFont());
    f.setPixelSize(qMax(1, qRound(0.62 * marime_)));
    f.setWeight(QFont::Bold);
    textCentrat(p, r, QStringLiteral("O"), f, Qt::white);
}

// ---------------------------------------------------------------------------------------------
// Connection path

namespace {
// The line runs through the middle of the 54-pixel node squares. Painting of the line and the area
// refreshed on each tick both depend on this value.
constexpr int kLinieY = 27;
constexpr int kInaltimeSimpla = 82;
constexpr int kInaltimeCuLatenta = 112;
} // namespace

// segment_ tells where the path is broken: 0 nowhere, 1 between the first and second node, 2
// between the second and third. The height is fixed according to whether the latency pill is
// shown, 112 or 82 pixels.
DrumConexiune::DrumConexiune(int segment, std::optional<qint64> latenta, QWidget* parinte)
    : QWidget(parinte), segment_(segment), latenta_(latenta)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(arataLatenta() ? kInaltimeCuLatenta : kInaltimeSimpla);
}

DrumConexiune::~DrumConexiune() = default;

QSize DrumConexiune::sizeHint() const { return QSize(360, height()); }
// Each label may be 86 wide around its node and the outer nodes are 43 from the sides. At 3 · 86 =
// 258 the centres are 86 apart, so the labels touch but don't overlap.
QSize DrumConexiune::minimumSizeHint() const { return QSize(3 * 86, height()); }

void DrumConexiune::seteaza(int segment, std::optional<qint64> latenta)
{
    if (segment == segment_ && latenta == latenta_)
        return;
    segment_ = segment;
    latenta_ = latenta;
    setFixedHeight(arataLatenta() ? kInaltimeCuLatenta : kInaltimeSimpla);
    // Segment and latency both appear in the cached part, so it is thrown away and made again at
    // the next paint.
    static_ = QPixmap();
    update();
}

QString DrumConexiune::textLatenta() const
{
    // Dereferences latenta_, so it relies on arataLatenta() being true only when there is a value.
    return arataLatenta() ? QString::number(*latenta_) + QStringLiteral(" ms") : QString();
}

// A node is lit if it can be reached from the first one: all three with segment 0, the first two
// with segment 2, and just the first with segment 1.
bool DrumConexiune::nodAprins(int nod) const
{
    if (nod == 0)
        return true;
    if (nod == 1)
        return segment_ != 1;
    return segment_ == 0;
}

bool DrumConexiune::animat() const { return anim_ && anim_->state() == QAbstractAnimation::Running; }

void DrumConexiune::showEvent(QShowEvent*)
{
    if (!anim_)
        anim_ = animatieRepetata(this, durata, [this](qreal t) {
            t_ = t;
            actualizeazaLinia();
        });
    anim_->start();
}

void DrumConexiune::hideEvent(QHideEvent*)
{
    delete anim_;
    anim_ = nullptr;
}

void DrumConexiune::resizeEvent(QResizeEvent*) { static_ = QPixmap(); }

void DrumConexiune::changeEvent(QEvent* ev)
{
    // The cached picture contains theme colours and text, which a new palette or style can change.
    if (ev->type() == QEvent::PaletteChange || ev->type() == QEvent::StyleChange)
        static_ = QPixmap();
    QWidget::changeEvent(ev);
}

void DrumConexiune::actualizeazaLinia()
{
    // Only the band of the line changes from one frame to the next.
    update(QRect(0, kLinieY - 18, width(), 36));
}

// The nodes, labels and pill, with their blurred shadows, are made once at the screen's pixel
// density and reused for every frame. The pixmap is mostly transparent and goes on top, so the
// moving lights pass beneath the nodes.
void DrumConexiune::paintEvent(QPaintEvent*)
{
    if (static_.isNull() || static_.deviceIndependentSize() != QSizeF(size())) {
        const qreal dpr = devicePixelRatioF();
        static_ = QPixmap((QSizeF(size()) * dpr).toSize());
        static_.setDevicePixelRatio(dpr);
        static_.fill(Qt::transparent);
        QPainter s(&static_);
        deseneazaStatic(s);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    deseneazaLinie(p);
    p.drawPixmap(0, 0, static_);
}

void DrumConexiune::deseneazaStatic(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal W = width();
    const qreal xs[3] = {43, W / 2, W - 43};
    const Pictograma icoane[3] = {pictograme::calculator(), pictograme::glob(), pictograme::scut()};
    const QString etichete[3] = {QStringLiteral("Calculatorul"), QStringLiteral("Internet"), QStringLiteral("Ostrel")};
    const QColor culori[3] = {QColor::fromRgba(kAlbastru), QColor::fromRgba(kViolet), QColor::fromRgba(kVerde)};
    for (int i = 0; i < 3; ++i) {
        const bool aprins = nodAprins(i);
        // The square is 54 wide and centred on the node, so the icon's box is centred at y = 27
        // too, the same height as the line.
        const QRectF patrat(xs[i] - 27, 0, 54, 54);
        QPainterPath forma;
        forma.addRoundedRect(patrat, 16, 16);
        if (aprins)
            umbra(p, forma, cuOpacitate(culori[i], 0.28), 16 * 0.57735 + 0.5);
        p.fillPath(forma, kCard2());
        p.setPen(QPen(aprins ? cuOpacitate(culori[i], 0.7) : kLine(), 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(patrat.adjusted(0.65, 0.65, -0.65, -0.65), 16, 16);
        icoane[i](p, QRectF(xs[i] - 12.5, 27 - 12.5, 25, 25), aprins ? culori[i] : kMut());
        QFont f = fontPx(11.5, 600);
        // The label is shortened with dots at 86 pixels, the width of the box it is drawn in, so
        // long text can't run into the next node's label.
        const QString t = QFontMetricsF(f).elidedText(etichete[i], Qt::ElideRight, 86);
        textCentrat(p, QRectF(xs[i] - 43, 54 + 8, 86, 16), t, f, aprins ? kTxt() : kMut(), Qt::AlignHCenter | Qt::AlignTop);
    }
    if (arataLatenta()) {
        QFont f = fontPx(12, 700);
        const QString t = textLatenta();
        const qreal lt = QFontMetricsF(f).horizontalAdvance(t);
        // Left margin 10, icon 13, gap 5, text, right margin 10. The text below starts at 28, the
        // sum of the first three, so those numbers change together.
        const qreal w = 10 + 13 + 5 + lt + 10, h = 24;
        const QRectF pastila((W - w) / 2, kInaltimeCuLatenta - h - 1, w, h);
        p.setPen(QPen(kLine(), 1));
        p.setBrush(kCard2());
        p.drawRoundedRect(pastila, h / 2, h / 2);
        pictograme::cronometru()(p, QRectF(pastila.left() + 10, pastila.center().y() - 6.5, 13, 13), QColor::fromRgba(kVerde));
        textCentrat(p, QRectF(pastila.left() + 28, pastila.top(), lt + 1, h), t, f, kTxt());
    }
}

void DrumConexiune::deseneazaLinie(QPainter& p)
{
    const qreal W = width();
    const qreal xs[3] = {43, W / 2, W - 43};
    const QColor lumini[2] = {QColor::fromRgba(kAlbastru), QColor::fromRgba(kVerde)};
    for (int i = 0; i < 2; ++i) {
        // The line stops 35 from each node's centre, 8 pixels clear of the square's edge. At a
        // width of 360 the centres are 43, 180 and 317, so the first stretch runs from 78 to 145.
        // A widget too narrow to leave any stretch skips it.
        const qreal a = xs[i] + 35, b = xs[i + 1] - 35;
        if (b <= a)
            continue;
        const bool rupt = segment_ == i + 1;
        // A stretch beyond the break gets its grey dashes but no lights, since nothing gets that
        // far. A stretch before the break keeps its lights.
        const bool dupaRupere = segment_ != 0 && segment_ < i + 1;
        p.setPen(creion(rupt ? cuOpacitate(kEroare(), 0.8) : kLine(), 1.4, Qt::FlatCap));
        // Dashes of 3.85 with gaps of 3.15; the last one is cut at b so that it doesn't run
        // towards the node.
        for (qreal x = a; x < b; x += 7)
            p.drawLine(QPointF(x, kLinieY), QPointF(std::min(x + 3.85, b), kLinieY));
        if (rupt) {
            const qreal m = (a + b) / 2;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(0xFF7F1D1D));
            p.drawEllipse(QPointF(m, kLinieY), 9, 9);
            p.setPen(creion(Qt::white, 2));
            // 23.5 and 30.5 are kLinieY minus and plus 3.5, written out, so the cross has to be
            // moved by hand if the line moves.
            p.drawLine(QPointF(m - 3.5, 23.5), QPointF(m + 3.5, 30.5));
            p.drawLine(QPointF(m + 3.5, 23.5), QPointF(m - 3.5, 30.5));
            // A dot runs from the node towards the break and fades on the way, stopping 12 short
            // of the centre to clear the 9-pixel disc. At t_ = 0.5, puls is 0.7: the dot is 70 %
            // along and at 0.3 opacity.
            const qreal puls = std::fmod(1.4 * t_, 1.0);
            p.setPen(Qt::NoPen);
            p.setBrush(cuOpacitate(kEroare(), 1 - puls));
            p.drawEllipse(QPointF(a + (m - 12 - a) * puls, kLinieY), 3, 3);
            continue;
        }
        if (dupaRupere)
            continue;
        for (int j = 0; j < 2; ++j) {
            // Two lights per stretch, half a cycle apart, with the second stretch a quarter ahead.
            // t_ has a factor of 1 and fmod wraps at 1, so the jump of t_ from 1 to 0 between
            // loops can't be seen.
            const qreal q = std::fmod(0.5 * j + t_ + 0.25 * i, 1.0);
            // The sine is 0 at both ends and 1 in the middle, so lights fade in after one node and
            // out before the next instead of popping up.
            const qreal s = std::sin(kPi * q);
            const QPointF c(a + (b - a) * q, kLinieY);
            discNeclar(p, c, 6, cuOpacitate(lumini[i], 0.35 * s), 5);
            p.setPen(Qt::NoPen);
            p.setBrush(cuOpacitate(amesteca(lumini[i], Qt::white, 0.4), s));
            p.drawEllipse(c, 2.6, 2.6);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Connection check

namespace {
QString textMentenanta()
{
    return QStringLiteral("Lucrări de întreținere sau o problemă temporară. Camerele înregistrează în continuare "
                          "pe echipament, iar aplicația reîncearcă singură.");
}
} // namespace

// Maps the problem's text to the broken segment: no problem gives 0, a text with the separate word
// "internet" gives 1, and any other text gives 2. The title, the explanation and the diagram all
// depend on this, so the wording of the messages matters.
int VerificareConexiune::segmentCazut(const std::optional<QString>& problema)
{
    if (!problema)
        return 0;
    // The look-arounds refuse a letter, digit or underscore on either side, accented letters
    // included. "Nu ai internet" matches, while "internetul" does not and leads to segment 2. The
    // expression is built once and shared by later calls.
    static const QRegularExpression internet(QStringLiteral("(?<![\\p{L}\\p{N}_])internet(?![\\p{L}\\p{N}_])"),
                                             QRegularExpression::CaseInsensitiveOption
                                                 | QRegularExpression::UseUnicodePropertiesOption);
    return internet.match(*problema).hasMatch() ? 1 : 2;
}

QString VerificareConexiune::titluPentru(const std::optional<QString>& problema)
{
    switch (segmentCazut(problema)) {
    case 0: return QStringLiteral("Mă conectez la Ostrel");
    case 1:
        // `problema` may be dereferenced here and in the default case because segmentCazut()
        // returns 0 whenever it is empty. The test for "slabă" is case-sensitive.
        return problema->contains(QStringLiteral("slabă")) ? QStringLiteral("Internetul e foarte slab")
                                                           : QStringLiteral("Nu ai internet");
    default: return QStringLiteral("Ostrel nu răspunde");
    }
}

QString VerificareConexiune::explicatiePentru(const std::optional<QString>& problema)
{
    switch (segmentCazut(problema)) {
    case 0: return QStringLiteral("Verific conexiunea și încarc camerele tale.");
    case 1:
        return QStringLiteral("Verifică ") + QStringLiteral("rețeaua calculatorului")
            + QStringLiteral(". Aplicația reîncearcă singură.");
    default:
        // A text with this beginning is replaced by the longer maintenance message; any other
        // problem is shown to the user word for word, so it has to be readable.
        return problema->startsWith(QStringLiteral("Serverul Ostrel nu răspunde")) ? textMentenanta() : *problema;
    }
}

QString VerificareConexiune::textReincercare(int secunde)
{
    // From one second up the countdown is shown; 0 or a negative value means the attempt is due
    // now.
    if (secunde >= 1)
        return QStringLiteral("Reîncerc automat în ") + QString::number(secunde) + QStringLiteral(" s");
    return QStringLiteral("Reîncerc…");
}

// Builds the whole screen once; actualizeaza() later changes texts, colours and visibility.
// Without a latency source the application's own, Api::ms(), is used. An empty `reincearca` is
// allowed and leaves the button without effect.
VerificareConexiune::VerificareConexiune(std::function<void()> reincearca, NotificatorMs* latenta, QWidget* parinte)
    : QWidget(parinte), reincearca_(std::move(reincearca)), latenta_(latenta ? latenta : &Api::ms())
{
    auto* radacina = new QVBoxLayout(this);
    radacina->setContentsMargins(0, 0, 0, 0);
    radacina->setSpacing(0);
    radacina->addSpacing(48);
    auto* randLogo = new QHBoxLayout;
    randLogo->addStretch();
    randLogo->addWidget(new OstrelLogo(72, true));
    randLogo->addStretch();
    radacina->addLayout(randLogo);

    auto* derulare = new QScrollArea;
    derulare->setWidgetResizable(true);
    derulare->setFrameShape(QFrame::NoFrame);
    derulare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* continut = new QWidget;
    continut->setAttribute(Qt::WA_TranslucentBackground);
    auto* col = new QVBoxLayout(continut);
    col->setContentsMargins(20, 24, 20, 24);
    col->setSpacing(0);
    col->addStretch();

    card_ = new CutieSticla(sticla(24));
    card_->setMaximumWidth(420);
    card_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* c = new QVBoxLayout(card_);
    c->setContentsMargins(22, 24, 22, 22);
    c->setSpacing(0);
    drum_ = new DrumConexiune(0, latenta_ ? latenta_->valoare() : std::nullopt);
    c->addWidget(drum_);
    c->addSpacing(16);
    titlu_ = new QLabel;
    titlu_->setTextFormat(Qt::PlainText);
    titlu_->setAlignment(Qt::AlignCenter);
    titlu_->setWordWrap(true);
    stil(17, 700, -0.2, kTxt()).aplica(titlu_);
    c->addWidget(titlu_);
    c->addSpacing(6);
    explicatie_ = new TextSpatiat(QString(), stil(13.5, 400, 0, kMut()), 1.45, Qt::AlignHCenter);
    c->addWidget(explicatie_);
    auto* randCard = new QHBoxLayout;
    randCard->addStretch();
    // The stretches on both sides have factor 0, so the card takes the available width up to its
    // limit of 420 and is centred beyond that.
    randCard->addWidget(card_, 1);
    randCard->addStretch();
    col->addLayout(randCard);

    jos_ = new QWidget;
    auto* j = new QVBoxLayout(jos_);
    j->setContentsMargins(0, 18, 0, 0);
    j->setSpacing(4);
    auto* rand = new QHBoxLayout;
    rand->setSpacing(8);
    rand->addStretch();
    rand->addWidget(new Incarcare(16));
    reincercare_ = new QLabel;
    reincercare_->setTextFormat(Qt::PlainText);
    stil(13, 500, 0, kMut()).aplica(reincercare_);
    rand->addWidget(reincercare_);
    rand->addStretch();
    j->addLayout(rand);
    acum_ = new QPushButton(QStringLiteral("Încearcă acum"));
    acum_->setProperty("rol", QStringLiteral("text"));
    acum_->setCursor(Qt::PointingHandCursor);
    connect(acum_, &QPushButton::clicked, this, [this] {
        if (reincearca_)
            reincearca_();
    });
    auto* randButon = new QHBoxLayout;
    randButon->addStretch();
    randButon->addWidget(acum_);
    randButon->addStretch();
    j->addLayout(randButon);
    col->addWidget(jos_);
    // A spacer that stands in for the retry block: actualizeaza() shows one of the two, so the
    // card keeps some room below it in both states.
    spatiuJos_ = new QWidget;
    spatiuJos_->setFixedHeight(60);
    col->addWidget(spatiuJos_);
    col->addStretch();

    derulare->setWidget(continut);
    derulare->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns automatic background filling on for its content, so this must
    // come after it; otherwise the content would cover what lies behind the screen.
    continut->setAutoFillBackground(false);
    radacina->addWidget(derulare, 1);

    if (latenta_)
        connect(latenta_, &NotificatorMs::schimbat, this, &VerificareConexiune::latentaSchimbata);
    // Puts the screen in its starting state, connecting with no problem. It touches the diagram,
    // card, labels and both lower blocks, so it has to stay after their creation.
    actualizeaza(std::nullopt, 0);
}

void VerificareConexiune::latentaSchimbata()
{
    // A new latency value doesn't change the problem, so the segment is worked out again from the
    // stored problema_ and only the diagram is refreshed.
    drum_->seteaza(segmentCazut(problema_), latenta_ ? latenta_->valoare() : std::nullopt);
}

void VerificareConexiune::actualizeaza(const std::optional<QString>& problema, int secunde)
{
    problema_ = problema;
    secunde_ = secunde;
    const int seg = segmentCazut(problema);
    drum_->seteaza(seg, latenta_ ? latenta_->valoare() : std::nullopt);
    // A broken path gives the card a reddish outline; an invalid colour brings back the theme's.
    card_->seteazaSticla(sticla(24, {}, seg != 0 ? cuOpacitate(kEroare(), 0.35) : QColor()));
    titlu_->setText(titluPentru(problema));
    explicatie_->setText(explicatiePentru(problema));
    explicatie_->setVisible(!explicatie_->text().isEmpty());
    reincercare_->setText(textReincercare(secunde));
    jos_->setVisible(problema.has_value());
    spatiuJos_->setVisible(!problema.has_value());
}

QString VerificareConexiune::titlu() const { return titlu_->text(); }
QString VerificareConexiune::explicatie() const { return explicatie_->text(); }
// The label keeps a text even while its block is hidden, so the answer depends on problema_ and is
// empty when there is none.
QString VerificareConexiune::reincercare() const { return problema_ ? reincercare_->text() : QString(); }

// ---------------------------------------------------------------------------------------------
// Animated search field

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
        // Asking for the state it is already in changes nothing, so reimprospateaza() can call
        // this on every change without restarting the sweep.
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
        // Clips to the outline of the whole field, moved up so that its bottom matches the
        // strip's. With a field of 50 and a strip of 2 it starts at y = -48, and the light follows
        // the rounded corners instead of sticking out.
        clip.addRoundedRect(QRectF(0, -(c_->height() - height()), W, c_->height()), raza, raza);
        p.setClipPath(clip);
        // The light is 35 % of the width. For W = 200 its left edge goes from -70 at v = 0 to 200
        // at v = 1, so it is fully outside at both ends and the loop has no visible jump.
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

// The search button, with four looks derived from the field's state. It keeps the previous and the
// current one and blends width, background and content between them as v_ goes from 0 to 1.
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
            updateGeometry();
            update();
        });
        // Reads the field's options and text, so the field must have its line edit in place before
        // it creates the button.
        stare_ = stareCurenta();
    }
    enum class Stare { Cauta, Gata, AreText, Gol };
    Stare stare() const { return stare_; }
    QString text() const { return textPentru(stare_); }

    void actualizeaza()
    {
        const Stare s = stareCurenta();
        if (s == stare_)
            return;
        vechi_ = stare_;
        stare_ = s;
        v_ = 0;
        // Hidden, or with reduced motion, v_ goes straight to 1, so the button is drawn in its new
        // look at once and takes its final width.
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
        // The width is interpolated, and each tick calls updateGeometry(), so the layout moves the
        // text field along as the button grows or shrinks.
        const qreal w = latime(vechi_) + (latime(stare_) - latime(vechi_)) * v_;
        return QSize(qRound(w), c_->o_.compact ? 28 : 36);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* ev) override
    {
        // Releasing outside the button cancels the click. trimite() itself ignores an empty text
        // or a running search.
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
        if (f < 1)
            continut(p, vechi_, 1 - f);
        continut(p, stare_, f);
        pozitioneazaSpinner();
    }

private:
    Stare stareCurenta() const
    {
        // The order is a priority: a running search wins over "done", and "done" over having text.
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
        // The searching look adds 13 for the spinner and 7 for the gap, which is the same 20 by
        // which continut() moves the text to the right.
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

// Wraps a line edit, either the caller's `controler` or one of its own, and remembers which in
// campPropriu_ for the destructor. The final reimprospateaza() uses the icon, clear button, search
// button, strip and animation, so they are all created before it.
CautareAnimata::CautareAnimata(Optiuni o, QLineEdit* controler, QWidget* parinte)
    : QWidget(parinte), o_(std::move(o)), camp_(controler)
{
    if (!camp_) {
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
    // Ends the "done" look after durataGata; reimprospateaza() then brings back the normal icon
    // and button.
    connect(ceasGata_, &QTimer::timeout, this, [this] {
        gata_ = false;
        reimprospateaza();
    });

    // textChanged also fires when the text is set from code, so the look always follows the
    // content. Emptying the field ends the "done" look at once and stops its timer.
    connect(camp_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty() && gata_) {
            gata_ = false;
            ceasGata_->stop();
        }
        reimprospateaza();
    });
    // textEdited fires for the user's own edits and not for setText() or clear(), so a program
    // that fills the field doesn't get its own change reported back.
    connect(camp_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (o_.laSchimbare)
            o_.laSchimbare(t);
    });
    // Enter passes the text on as it stands, even when empty, whereas trimite() refuses an empty
    // text or a running search.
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
    reimprospateaza();
}

CautareAnimata::~CautareAnimata()
{
    if (camp_ && !campPropriu_) {
        // The caller's controller outlives the field.
        camp_->removeEventFilter(this);
        disconnect(camp_, nullptr, this, nullptr);
        // The line edit was made a child of this widget, and children are deleted with their
        // parent. Taking it out first hands it back alive but without a parent, so the caller has
        // to own it.
        camp_->setParent(nullptr);
    }
}

bool CautareAnimata::areText() const { return camp_ && !camp_->text().trimmed().isEmpty(); }
bool CautareAnimata::cauta() const { return o_.cautare && areText(); }
bool CautareAnimata::dungaActiva() const { return dunga_->anim != nullptr; }
// isHidden() tells whether the button itself was hidden, so the answer is right even while the
// field or its window isn't on screen yet.
bool CautareAnimata::butonStergereVizibil() const { return !sterge_->isHidden(); }
QString CautareAnimata::textButon() const { return buton_ ? buton_->text() : QString(); }
QWidget* CautareAnimata::butonCautare() const { return buton_; }
QWidget* CautareAnimata::butonStergere() const { return sterge_; }

// Called when a search begins and ends. The "done" look appears only if the search was seen
// starting with some text and there is still text at its end, so an empty search never shows a
// tick.
void CautareAnimata::seteazaCautare(bool cautare)
{
    if (cautare == o_.cautare)
        return;
    o_.cautare = cautare;
    if (cautare) {
        if (areText()) {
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
    // The icon's colour serves as the record of what it shows: green means the tick. The icon is
    // therefore replaced, and its animation started, only when that differs from gata_.
    const bool aveaBifa = iconStanga_->culoare() == QColor::fromRgba(kVerde);
    if (aveaBifa != gata_) {
        iconStanga_->seteaza(gata_ ? pictograme::bifa() : (o_.icon ? o_.icon : pictograme::lupa()),
                             gata_ ? QColor::fromRgba(kVerde) : kMut());
        if (isVisible() && !MiscareRedusa::activa())
            animIcon_->start();
    }
    // Clearing is offered only for a text at rest, not during a search or while the tick is shown.
    sterge_->setVisible(areText() && !cauta() && !gata_);
    if (buton_)
        buton_->actualizeaza();
    pornesteDunga(cauta() && isVisible());
    update();
}

void CautareAnimata::pornesteDunga(bool da)
{
    // The strip isn't part of the layout, so it is placed by hand along the bottom edge and raised
    // above the other children each time.
    dunga_->setGeometry(0, height() - 2, width(), 2);
    dunga_->raise();
    dunga_->porneste(da);
}

// A search that began while the field was hidden left the strip off; showing the field starts it
// here.
void CautareAnimata::showEvent(QShowEvent*) { pornesteDunga(cauta()); }
void CautareAnimata::hideEvent(QHideEvent*) { pornesteDunga(false); }

void CautareAnimata::trimite()
{
    if (!areText() || cauta())
        return;
    // Focus is dropped before the callback runs, so the border returns to its normal colour when a
    // search is sent with the button.
    camp_->clearFocus();
    if (o_.laTrimitere)
        o_.laTrimitere(camp_->text());
}

// A laStergere callback replaces the whole default action, so it must also empty the field if that
// is wanted. Otherwise the field is cleared and both callbacks get an empty text; laSchimbare is
// called by hand because clear() doesn't emit textEdited.
void CautareAnimata::sterge()
{
    if (o_.laStergere) {
        o_.laStergere();
        return;
    }
    camp_->clear();
    if (o_.laSchimbare)
        o_.laSchimbare(QString());
    if (o_.laTrimitere)
        o_.laTrimitere(QString());
}

bool CautareAnimata::eventFilter(QObject* o, QEvent* ev)
{
    if (o == camp_ && (ev->type() == QEvent::FocusIn || ev->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(o, ev);
}

void CautareAnimata::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const qreal raza = o_.compact ? 10 : 16;
    sticla(raza, {}, camp_ && camp_->hasFocus() ? kBorder() : kLine()).deseneaza(p, QRectF(rect()));
}

// ---------------------------------------------------------------------------------------------
// Aurora

FundalAurora::FundalAurora(QWidget* copil, QWidget* parinte) : QWidget(parinte), copil_(copil)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (copil)
        l->addWidget(copil);
}

// The glow depends on the widget's size and its colours are fixed, so a resize is what makes the
// cached picture out of date.
void FundalAurora::resizeEvent(QResizeEvent*) { cache_ = QPixmap(); }

void FundalAurora::paintEvent(QPaintEvent* ev)
{
    // On the light theme nothing is painted and no picture is made; the child is shown on whatever
    // lies behind.
    if (!temaIntunecata)
        return;
    if (cache_.isNull() || cache_.deviceIndependentSize() != QSizeF(size())) {
        const qreal dpr = devicePixelRatioF();
        cache_ = QPixmap((QSizeF(size()) * dpr).toSize());
        cache_.setDevicePixelRatio(dpr);
        cache_.fill(Qt::transparent);
        QPainter q(&cache_);
        q.setRenderHint(QPainter::Antialiasing);
        const qreal W = width(), H = height(), S = latimeReper(W);
        struct Cerc { qreal x, y, r; quint32 c; qreal a; };
        // Centres are fractions of the widget's size and radii fractions of S. The third centre is
        // at 1.02 of the height, just below the bottom edge, so only its upper part is seen.
        const Cerc cercuri[3] = {{0.08 * W, 0.04 * H, 0.8 * S, 0xFFE5262D, 0.20},
                                 {0.98 * W, 0.30 * H, 0.7 * S, 0xFF3B82F6, 0.13},
                                 {0.30 * W, 1.02 * H, 0.75 * S, 0xFF8B5CF6, 0.10}};
        for (const Cerc& c : cercuri) {
            QRadialGradient g(QPointF(c.x, c.y), c.r);
            g.setColorAt(0, cuOpacitate(QColor::fromRgba(c.c), c.a));
            g.setColorAt(1, cuOpacitate(QColor::fromRgba(c.c), 0));
            q.setPen(Qt::NoPen);
            q.setBrush(g);
            q.drawEllipse(QPointF(c.x, c.y), c.r, c.r);
        }
    }
    QPainter p(this);
    // Copies just the area being repainted, which keeps small updates of the child cheap. The
    // source rectangle is in the pixmap's own pixels: at a density of 1.5 the area (10, 20, 100,
    // 50) is read from (15, 30, 150, 75).
    p.drawPixmap(ev->rect(), cache_, QRectF(QPointF(ev->rect().topLeft()) * cache_.devicePixelRatio(),
                                             QSizeF(ev->rect().size()) * cache_.devicePixelRatio()));
}

} // namespace ui
