/*
 * Turns an event's AI data into a list of chips, and measures and paints them. chipuriAi decides
 * which chips exist, with their order, texts and colours; everything after it works on that list
 * alone. marimeChipAi and deseneazaChipAi handle a single chip and share the same font, padding
 * and icon helpers, so a chip fits the size measured for it. Two hosts use them: the EticheteAi
 * widget, with one child widget per chip in a wrapping layout, and deseneazaChipuriAi, which does
 * its own row breaking for callers that have only a painter.
 */
#include "media/evenimente/etichete_ai.h"

#include "media/evenimente/pictograme_ai.h"
#include "nucleu/evenimente/texte_ai.h"
#include "ui/rand_flux.h"
#include "ui/text.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Measuring and drawing must both take their font from here: the verdict is bold and so wider, and
// a width measured with another weight would not fit the text.
QFont fontChip(const ChipAi& c, bool compact, const QFont& baza)
{
    QFont f = baza;
    f.setPixelSize(compact ? 11 : 12);
    f.setWeight(c.fel == ChipAi::Fel::verdict ? QFont::Bold : QFont::Medium);
    return f;
}
int padX(bool compact) { return compact ? 7 : 10; }
int marimeIcon(bool compact) { return (compact ? 11 : 12) + 2; }

ui::Pictograma icon(const ChipAi& c)
{
    switch (c.fel) {
    case ChipAi::Fel::verdict: return pictograme_ai::scanteie();
    case ChipAi::Fel::reverificarePendinte: return pictograme_ai::luna();
    case ChipAi::Fel::reverificat: return pictograme_ai::verificat();
    // Leaves the switch for the return below, the one case whose picture depends on the chip's own
    // icon field.
    case ChipAi::Fel::eticheta: break;
    }
    return pictograme_ai::tag(c.icon);
}

// One chip: drawn by the shared routine, in the widget's own font (the theme's, once
// polished: the painter resolves a font against the widget's).
class Chip : public QWidget {
public:
    Chip(const ChipAi& c, bool compact, const CuloriChipuriAi& culori, QWidget* parinte)
        : QWidget(parinte), c_(c), compact_(compact), culori_(culori)
    {
        setObjectName(QStringLiteral("chipAi"));
        setToolTip(ui::indiciuSimplu(c.text));
    }
    // Computed from the current font() on every call, so the size follows a font set after
    // construction.
    QSize sizeHint() const override { return marimeChipAi(c_, compact_, font()); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        deseneazaChipAi(p, QRectF(rect()), c_, compact_, culori_, font());
    }

private:
    ChipAi c_;
    bool compact_;
    CuloriChipuriAi culori_;
};

} // namespace

QSize marimeChipAi(const ChipAi& c, bool compact, const QFont& baza)
{
    const QFontMetrics fm(fontChip(c, compact, baza));
    // Left to right: padding, icon, a gap of 4, the text, 2 spare pixels, padding. Compact, that
    // is 14 + 13 + 4 + 2 = 33 plus the text width. deseneazaChipAi subtracts the same padding,
    // icon and gap, which leaves the text its width plus the 2 spare; change both together.
    return QSize(padX(compact) * 2 + marimeIcon(compact) + 4 + fm.horizontalAdvance(c.text) + 2,
                 fm.height() + (compact ? 6 : 10));
}

void deseneazaChipAi(QPainter& p, const QRectF& zona, const ChipAi& c, bool compact, const CuloriChipuriAi& culori,
                     const QFont& baza)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1-pixel outline lies wholly inside the zone and is not
    // cut at the widget's edge.
    const QRectF r = zona.adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fundal = culori.fundal, contur = culori.contur;
    if (c.fel == ChipAi::Fel::verdict) {
        fundal = c.culoare;
        fundal.setAlphaF(0.16);
        contur = c.culoare;
        contur.setAlphaF(0.5);
    }
    p.setPen(QPen(contur, 1));
    p.setBrush(fundal);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const int m = marimeIcon(compact), x = padX(compact);
    icon(c)(p, QRectF(zona.left() + x, zona.top() + (zona.height() - m) / 2.0, m, m), c.culoare);
    p.setPen(c.culoare);
    p.setFont(fontChip(c, compact, baza));
    p.drawText(QRectF(zona.left() + x + m + 4, zona.top(), zona.width() - x * 2 - m - 4, zona.height()),
               Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, c.text);
    p.restore();
}

int spatiuChipuriAi(bool compact) { return compact ? 5 : 8; }

int deseneazaChipuriAi(QPainter* p, QPointF origine, int latime, const QList<ChipAi>& chipuri, bool compact,
                       const CuloriChipuriAi& culori, const QFont& baza)
{
    // As RandFlux lays the widget's chips: rows from the left, each chip centred in its row.
    const int s = spatiuChipuriAi(compact);
    // Each pass takes one row, the chips from i up to but not including j. With 100 wide, a space
    // of 5 and chips of 40, 50 and 30, the first two take 40 + 5 + 50 = 95; the third would make
    // 130, so it opens the next row.
    int y = 0, i = 0;
    while (i < int(chipuri.size())) {
        int j = i, w = 0, h = 0;
        while (j < int(chipuri.size())) {
            const QSize m = marimeChipAi(chipuri[j], compact, baza);
            const int adaug = (j > i ? s : 0) + m.width();
            // The first chip of a row is taken even when it is wider than the row; without j > i
            // the outer loop would never advance.
            if (j > i && w + adaug > latime)
                break;
            w += adaug;
            h = std::max(h, m.height());
            ++j;
        }
        int x = 0;
        for (int k = i; k < j; ++k) {
            const QSize m = marimeChipAi(chipuri[k], compact, baza);
            // Without a painter the same walk only measures, so the height returned matches what a
            // later drawing call takes.
            if (p)
                deseneazaChipAi(*p, QRectF(origine + QPointF(x, y + (h - m.height()) / 2), m), chipuri[k], compact, culori,
                                baza);
            x += m.width() + s;
        }
        // The space is added only when another row follows, so the height has no trailing gap, and
        // an empty list gives 0.
        y += h + (j < int(chipuri.size()) ? s : 0);
        i = j;
    }
    return y;
}

QColor culoareIncredereAi(std::optional<int> incredere)
{
    if (incredere && *incredere >= 80)
        return QColor::fromRgba(0xFF16A34A);
    if (incredere && *incredere >= 60)
        return QColor::fromRgba(0xFFD97706);
    return QColor::fromRgba(0xFF9CA3AF);
}

QList<ChipAi> chipuriAi(const Eveniment& ev, int maxEtichete, const QColor& stins)
{
    const std::optional<int> incredere = ev.aiIncredere();
    const std::optional<QString> verdict = textVerdictAi(ev);
    QStringList taguri;
    for (const QString& t : ev.aiTaguri()) {
        // This test comes before the limit, so a tag the verdict already covers does not use up
        // one of the maxEtichete places.
        if (verdict && ((t == u"persoana" && verdict->startsWith(u"Persoană")) ||
                        (t == u"vehicul" && verdict->startsWith(u"Vehicul"))))
            continue;
        if (taguri.size() >= maxEtichete)
            break;
        taguri << t;
    }
    QList<ChipAi> r;
    // Either part alone is enough for the chip. A verdict "Persoană" with confidence 85 gives
    // "Persoană · 85%" in green; the same verdict without a confidence stands alone in grey.
    if (verdict || incredere) {
        QStringList parti;
        if (verdict)
            parti << *verdict;
        if (incredere)
            parti << QString::number(*incredere) + u'%';
        r << ChipAi {ChipAi::Fel::verdict, parti.join(QStringLiteral(" · ")), culoareIncredereAi(incredere)};
    }
    const QString reverificare = ev.aiReverificare();
    const QColor& mut = stins;
    if (reverificare == u"asteapta")
        r << ChipAi {ChipAi::Fel::reverificarePendinte, QStringLiteral("Se reverifică la noapte"), mut};
    else if (reverificare == u"facuta")
        r << ChipAi {ChipAi::Fel::reverificat, QStringLiteral("Reverificat noaptea"), mut};
    for (const QString& t : taguri) {
        const TagAi tag = tagAi(t);
        r << ChipAi {ChipAi::Fel::eticheta, tag.eticheta, mut, tag.icon};
    }
    return r;
}

EticheteAi::EticheteAi(const Eveniment& ev, int maxEtichete, bool compact, const CuloriChipuriAi& culori,
                       QWidget* parinte)
    : QWidget(parinte)
    , chipuri_(chipuriAi(ev, maxEtichete, culori.stins))
{
    setObjectName(QStringLiteral("eticheteAi"));
    auto* l = new RandFlux(this, spatiuChipuriAi(compact), spatiuChipuriAi(compact));
    l->setContentsMargins(0, 0, 0, 0);
    for (const ChipAi& c : chipuri_)
        l->addWidget(new Chip(c, compact, culori, this));
    // An explicit hide keeps the empty row hidden when the parent is shown later.
    if (chipuri_.isEmpty())
        hide();
}

#include "moc_etichete_ai.cpp"
