/*
 * Draws a week as seven horizontal bars, Monday first, coloured over the active intervals, under a
 * scale of hours and above a legend. `SaptamanaBenzi` builds the grid once and gives each
 * `BandaZi` the intervals of its day through `seteaza`; the bar then scales minutes of the day to
 * its present width when it paints, so a resize needs no new data.
 */
#include "ecrane/alarme/saptamana_benzi.h"

#include "ui/text.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Used for both the labels and the grid's first column, so the scale and the bars start at the
// same place.
constexpr int latimeEtichete = 34;

// "00" … "24" spread over the bars' width: the first at their left edge, the last at their
// right edge, the others centred on their hour.
class ScalaOre : public QWidget {
public:
    ScalaOre()
    {
        setFont(ui::stil(12, 600).font(font()));
        // Must follow `setFont`, since the metrics are those of the font just set.
        setFixedHeight(fontMetrics().height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(ui::kMut());
        const QStringList texte {QStringLiteral("00"), QStringLiteral("06"), QStringLiteral("12"), QStringLiteral("18"),
                                 QStringLiteral("24")};
        const int w = width();
        for (int i = 0; i < texte.size(); ++i) {
            // At a width of 240, "06" is centred on 240 * 1 / 4 = 60. The end labels are not
            // centred, as half of each would fall outside the widget.
            const int x = w * i / 4;
            const int lt = fontMetrics().horizontalAdvance(texte.at(i));
            const int stanga = i == 0 ? 0 : i == 4 ? w - lt : x - lt / 2;
            p.drawText(QRect(stanga, 0, lt, height()), Qt::AlignCenter, texte.at(i));
        }
    }
};

} // namespace

BandaZi::BandaZi(QWidget* parinte)
    : QWidget(parinte)
{
    setFixedHeight(16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

bool BandaZi::seteaza(std::shared_ptr<const IntervaleZi> intervale, const QColor& culoare, const QColor& fundal)
{
    // Compares the pointers, not the intervals: a new object with equal content still counts as a
    // change and repaints.
    if (intervale == intervale_ && culoare == culoare_ && fundal == fundal_)
        return false;
    intervale_ = std::move(intervale);
    culoare_ = culoare;
    fundal_ = fundal;
    update();
    return true;
}

void BandaZi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath contur;
    contur.addRoundedRect(QRectF(rect()), 6, 6);
    // The clip comes before the fills, so the background and an interval that touches an end both
    // get the rounded corners.
    p.setClipPath(contur);
    p.fillRect(rect(), fundal_);
    if (!intervale_)
        return;
    const qreal w = width();
    // Bounds are minutes from midnight: at a width of 288, 480 to 720 (08:00 to 12:00) starts at
    // 96 and is 48 wide. Dividing by 1440.0 keeps the fractions.
    for (const Interval& i : *intervale_)
        p.fillRect(QRectF(i.inceput / 1440.0 * w, 0, (i.sfarsit - i.inceput) / 1440.0 * w, height()), culoare_);
}

SaptamanaBenzi::SaptamanaBenzi(const PlanZile& intervale, std::optional<QColor> culoare, const QString& legenda,
                               QWidget* parinte)
    : QWidget(parinte)
    , culoare_(culoare.value_or(QColor::fromRgba(ui::kBrandRgb)))
{
    setObjectName(QStringLiteral("saptamanaBenzi"));
    setAccessibleName(QStringLiteral("Săptămâna pe zile și ore; intervalele colorate sunt cele active."));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    auto* grila = new QGridLayout;
    grila->setContentsMargins(0, 0, 0, 0);
    grila->setHorizontalSpacing(0);
    grila->setVerticalSpacing(6);
    grila->setColumnMinimumWidth(0, latimeEtichete);
    grila->setColumnStretch(1, 1);
    grila->addWidget(new ScalaOre, 0, 1);
    const QStringList zile {QStringLiteral("L"), QStringLiteral("Ma"), QStringLiteral("Mi"), QStringLiteral("J"),
                            QStringLiteral("V"), QStringLiteral("S"), QStringLiteral("D")};
    for (int i = 0; i < 7; ++i) {
        QLabel* e = ui::etichetaText(zile.at(i), ui::stil(12, 600, 0, ui::kMut()));
        e->setFixedWidth(latimeEtichete);
        e->setWordWrap(false);
        auto* b = new BandaZi;
        b->setObjectName(QStringLiteral("banda%1").arg(i + 1));
        // The plan counts days from 0, the object names from 1. A day missing from the plan gives
        // no intervals, so its bar shows only the background.
        b->seteaza(std::make_shared<const IntervaleZi>(intervale.value(i)), culoare_, ui::kCard2());
        grila->addWidget(e, i + 1, 0);
        grila->addWidget(b, i + 1, 1);
        benzi_.append(b);
    }
    col->addLayout(grila);
    auto* l = new ui::TextSpatiat(legenda, ui::stil(13, 400, 0, ui::kMut()), 1.4);
    l->setObjectName(QStringLiteral("legenda"));
    col->addWidget(l);
}

#include "moc_saptamana_benzi.cpp"
