#include "media/evenimente/etichete_ai.h"

#include "media/evenimente/pictograme_ai.h"
#include "nucleu/evenimente/texte_ai.h"
#include "ui/rand_flux.h"
#include "ui/text.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// One chip: an icon and a line of plain text in a rounded frame.
class Chip : public QWidget {
public:
    Chip(const ChipAi& c, bool compact, const CuloriChipuriAi& culori, QWidget* parinte)
        : QWidget(parinte), c_(c), compact_(compact), culori_(culori)
    {
        setObjectName(QStringLiteral("chipAi"));
        setToolTip(ui::indiciuSimplu(c.text));
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(fontChip());
        return QSize(padX() * 2 + marimeIcon() + 4 + fm.horizontalAdvance(c_.text) + 2, fm.height() + (compact_ ? 6 : 10));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fundal = culori_.fundal, contur = culori_.contur;
        if (c_.fel == ChipAi::Fel::verdict) {
            fundal = c_.culoare;
            fundal.setAlphaF(0.16);
            contur = c_.culoare;
            contur.setAlphaF(0.5);
        }
        p.setPen(QPen(contur, 1));
        p.setBrush(fundal);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        const int m = marimeIcon();
        icon()(p, QRectF(padX(), (height() - m) / 2.0, m, m), c_.culoare);
        p.setPen(c_.culoare);
        p.setFont(fontChip());
        p.drawText(QRectF(padX() + m + 4, 0, width() - padX() * 2 - m - 4, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   c_.text);
    }

private:
    // The widget's own font (the theme's, once polished) at the chip's size and weight: the
    // painter resolves a font against the widget's, so measuring any other would not match.
    QFont fontChip() const
    {
        QFont f = font();
        f.setPixelSize(marimeText());
        f.setWeight(c_.fel == ChipAi::Fel::verdict ? QFont::Bold : QFont::Medium);
        return f;
    }
    int marimeText() const { return compact_ ? 11 : 12; }
    int padX() const { return compact_ ? 7 : 10; }
    int marimeIcon() const { return marimeText() + 2; }
    ui::Pictograma icon() const
    {
        switch (c_.fel) {
        case ChipAi::Fel::verdict: return pictograme_ai::scanteie();
        case ChipAi::Fel::reverificarePendinte: return pictograme_ai::luna();
        case ChipAi::Fel::reverificat: return pictograme_ai::verificat();
        case ChipAi::Fel::eticheta: break;
        }
        return pictograme_ai::eticheta();
    }

    ChipAi c_;
    bool compact_;
    CuloriChipuriAi culori_;
};

} // namespace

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
        if (verdict && ((t == u"persoana" && verdict->startsWith(u"Persoană")) ||
                        (t == u"vehicul" && verdict->startsWith(u"Vehicul"))))
            continue;
        if (taguri.size() >= maxEtichete)
            break;
        taguri << t;
    }
    QList<ChipAi> r;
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
    for (QString t : taguri)
        r << ChipAi {ChipAi::Fel::eticheta, t.replace(u'_', u' '), mut};
    return r;
}

EticheteAi::EticheteAi(const Eveniment& ev, int maxEtichete, bool compact, const CuloriChipuriAi& culori,
                       QWidget* parinte)
    : QWidget(parinte)
    , chipuri_(chipuriAi(ev, maxEtichete, culori.stins))
{
    setObjectName(QStringLiteral("eticheteAi"));
    auto* l = new RandFlux(this, compact ? 5 : 8, compact ? 5 : 8);
    l->setContentsMargins(0, 0, 0, 0);
    for (const ChipAi& c : chipuri_)
        l->addWidget(new Chip(c, compact, culori, this));
    if (chipuri_.isEmpty())
        hide();
}

#include "moc_etichete_ai.cpp"
