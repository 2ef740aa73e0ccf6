/*
 * Draws the logo as a fixed square whose parts scale with its side: corners of 0.26, a letter of
 * 0.62 and a glow blur of 0.5. The flag given at construction governs both the glow, set up once
 * as an effect, and the gradient, chosen at each paint. The font family is also looked up at each
 * paint.
 */
#include "ui/sigla.h"
#include "ui/desen.h"
#include "ui/theme.h"
#include "nucleu/setari.h"

#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ui {

OstrelLogo::OstrelLogo(int marime, bool stralucire, QWidget* parinte)
    : QWidget(parinte), marime_(marime), stralucire_(stralucire)
{
    setFixedSize(marime, marime);
    setAccessibleName(QStringLiteral("Ostrel"));
    if (stralucire) {
        // The glow lies outside the square; the effect draws it around the widget.
        auto* u = new QGraphicsDropShadowEffect(this);
        // With no offset the shadow spreads evenly on all sides and reads as a glow; Qt's default
        // would push it down and to the right.
        u->setOffset(0, 0);
        u->setBlurRadius(0.5 * marime);
        u->setColor(cuOpacitate(kBrand(), 0.45));
        setGraphicsEffect(u);
    }
}

QString OstrelLogo::familieFont()
{
    // Trimming makes a setting of blanks count as not set. The family is checked because Qt would
    // otherwise silently substitute another font for a missing one.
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
    // Qt refuses a pixel size of zero or less, so tiny logos are held at 1. A side of 40 gives
    // 24.8, rounded to 25.
    f.setPixelSize(qMax(1, qRound(0.62 * marime_)));
    f.setWeight(QFont::Bold);
    textCentrat(p, r, QStringLiteral("O"), f, Qt::white);
}

} // namespace ui

#include "moc_sigla.cpp"
