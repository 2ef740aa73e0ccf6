/*
 * Builds the widget tree that presents what the AI said about one event. The sections go into a
 * single column from top to bottom, each added only when the event has data for it, and an empty
 * description ends the work before anything is created. The confidence colour is computed once and
 * shared by the badge, the percentage and the bar. Values are read while building, so a changed
 * event needs a new box.
 */
#include "ecrane/evenimente/cutie_ai.h"

#include "media/evenimente/etichete_ai.h"
#include "media/evenimente/pictograme_ai.h"
#include "media/evenimente/pictograme_eveniment.h"
#include "nucleu/evenimente/texte_ai.h"
#include "nucleu/modele.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The confidence as a thin bar: `fractie` of it in `culoare` over the placeholder colour.
class BaraIncredere : public QWidget {
public:
    // The fraction is held within 0 to 1, so a confidence above 100 fills the bar and cannot paint
    // past its end.
    BaraIncredere(qreal fractie, QColor culoare) : f_(qBound(0.0, fractie, 1.0)), c_(culoare), pista_(ui::kSoft())
    {
        setObjectName(QStringLiteral("baraIncredere"));
        setFixedHeight(6);
    }
    qreal fractie() const { return f_; }
    QColor culoare() const { return c_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(pista_);
        const QRectF r(rect());
        p.drawRoundedRect(r, 3, 3);
        // At 0 the fill is skipped and just the track shows; at 0.5 a 200-pixel bar is filled for
        // 100 pixels.
        if (f_ > 0) {
            p.setBrush(c_);
            p.drawRoundedRect(QRectF(0, 0, r.width() * f_, r.height()), 3, 3);
        }
    }

private:
    qreal f_;
    QColor c_;
    QColor pista_; // the scheme's, when made
};

// The object name identifies the label within the box. Wrapping is on by default here, and a
// caller that needs a single line turns it off afterwards.
QLabel* text(const QString& t, const char* nume, qreal marime, int greutate, const QColor& culoare)
{
    QLabel* l = ui::etichetaText(t, ui::stil(marime, greutate, 0, culoare));
    l->setObjectName(QString::fromLatin1(nume));
    l->setWordWrap(true);
    return l;
}

} // namespace

// The box is returned without a parent, so the caller has to place it in a layout or otherwise own
// it, and must handle null.
QWidget* cutieAi(const Eveniment& ev)
{
    const QString descriere = ev.aiDescriere();
    if (descriere.isEmpty())
        return nullptr;
    auto* cutie = new QFrame;
    cutie->setObjectName(QStringLiteral("cutieAi"));
    // The selector names this one frame; a bare QFrame rule would also style the labels and frames
    // inside it.
    cutie->setStyleSheet(QStringLiteral("QFrame#cutieAi { background: %1; border-radius: 12px; }")
                             .arg(ui::culoareCss(ui::kZona())));
    auto* col = new QVBoxLayout(cutie);
    col->setContentsMargins(14, 12, 14, 14);
    col->setSpacing(8);
    const std::optional<int> incredere = ev.aiIncredere();
    // Computed even when there is no confidence, because the verified badge is drawn in this
    // colour too.
    const QColor culoare = culoareIncredereAi(incredere);

    auto* antet = new QHBoxLayout;
    antet->setSpacing(6);
    antet->addWidget(text(QStringLiteral("CE S-A ÎNTÂMPLAT"), "antetAi", 12, 700, ui::kMut()));
    if (ev.aiVerificat()) {
        auto* v = new ui::Icon(pictograme_ai::verificat(), culoare, 16);
        v->setObjectName(QStringLiteral("verificatAi"));
        v->setToolTip(QStringLiteral("Verificat a doua oară, cu un model mai puternic"));
        antet->addWidget(v);
    }
    // The stretch takes the spare width and keeps the badge next to the heading.
    antet->addStretch(1);
    col->addLayout(antet);
    col->addWidget(text(descriere, "descriereAi", 15, 400, ui::kTxt()));
    // Only this one state gives a note; any other value adds nothing.
    if (ev.aiReverificare() == u"asteapta")
        col->addWidget(text(QStringLiteral("AI-ul nu e sigur pe această detecție: o reverificăm la noapte cu un model "
                                           "mai puternic, iar rezultatul apare aici."),
                            "reverificareAi", 13, 400, ui::kMut()));
    // This tests for presence and not for the number, so a confidence of 0 still shows as "0%"
    // with an empty bar.
    if (incredere) {
        auto* r = new QHBoxLayout;
        r->addWidget(text(QStringLiteral("Cât de sigur e AI-ul"), "sigurAi", 13, 400, ui::kMut()), 1);
        QLabel* procent = text(QString::number(*incredere) + u'%', "procentAi", 13, 700, culoare);
        procent->setWordWrap(false);
        r->addWidget(procent);
        col->addLayout(r);
        col->addWidget(new BaraIncredere(*incredere / 100.0, culoare));
    }
    // A verdict is enough for the chip row, even when the event has no tags.
    if (!ev.aiTaguri().isEmpty() || textVerdictAi(ev)) {
        auto* chipuri = new EticheteAi(ev, 20, false, {ui::kSoft(), ui::kSoft(), ui::kMut()});
        col->addWidget(chipuri);
    }
    if (const std::optional<RiscAi> risc = riscAi(ev)) {
        // Trimming makes a reason of blanks count as no reason, which would otherwise leave a
        // colon with nothing after it.
        const QString motiv = json::text(ev.ai().value(QLatin1String("motiv_risc"))).trimmed();
        auto* r = new QFrame;
        r->setObjectName(QStringLiteral("riscAi"));
        QColor fundal = risc->culoare;
        // Only the background copy is made faint; the icon and text keep the full risk colour.
        fundal.setAlphaF(0.12);
        r->setStyleSheet(QStringLiteral("QFrame#riscAi { background: %1; border-radius: 10px; }").arg(ui::culoareCss(fundal)));
        auto* h = new QHBoxLayout(r);
        h->setContentsMargins(10, 8, 10, 8);
        h->setSpacing(8);
        h->addWidget(new ui::Icon(pictogramaEveniment(IconEveniment::IntrareAlarma), risc->culoare, 18), 0, Qt::AlignTop);
        // The separator appears only between two parts: label and reason become "label: reason",
        // while a label alone stays as it is.
        QStringList parti {risc->eticheta};
        if (!motiv.isEmpty())
            parti << motiv;
        h->addWidget(text(parti.join(QStringLiteral(": ")), "textRisc", 13, 600, risc->culoare), 1);
        col->addWidget(r);
    }
    const QList<RandAi> detalii = detaliiAi(ev);
    // The heading is tied to the rows, so it does not stand above an empty section.
    if (!detalii.isEmpty()) {
        col->addWidget(text(QStringLiteral("DETALII"), "antetDetalii", 12, 700, ui::kMut()));
        for (const RandAi& d : detalii) {
            auto* h = new QHBoxLayout;
            h->setSpacing(8);
            // Top alignment keeps the icon beside the first line when the text wraps.
            h->addWidget(new ui::Icon(pictograme_ai::detaliu(d.icon), ui::kMut(), 16), 0, Qt::AlignTop);
            h->addWidget(text(d.text, "randDetaliu", 13, 400, ui::kTxt()), 1);
            col->addLayout(h);
        }
    }
    return cutie;
}
