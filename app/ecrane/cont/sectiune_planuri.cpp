/*
 * Turns the plan rules' answer into cards added to the subscription page's layout.
 * `sectiunePlanuri` asks `planuri::sectiune` which groups to show, then `_tier` or `_upgrade`
 * builds one card per plan from ready-made texts. Both card builders get their frame from `cadru`
 * and their button from `butonPlan`, and a click on an enabled button starts
 * `plata_cloud::schimbaTier`. Nothing is kept between calls: the cards show the page's info as it
 * is at the moment of building.
 */
#include "ecrane/cont/sectiune_planuri.h"

#include "ecrane/cont/cloud_tab.h"
#include "ecrane/cont/eticheta_cont.h"
#include "ecrane/cont/pictograme_cont.h"
#include "ecrane/cont/plata_cloud.h"
#include "nucleu/neprinse.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QRgb kVerde = 0xFF22C55E;


// Returns the frame and hands its layout back through `col`, which the caller fills. The style
// must name the frame by its object name: QLabel is itself a QFrame, so a plain `QFrame` rule
// would also draw the border and background on the labels inside.
QFrame* cadru(const char* nume, bool marcat, QVBoxLayout*& col)
{
    auto* c = new QFrame;
    c->setObjectName(QString::fromLatin1(nume));
    // Exposes the mark as a property, so it can be read without parsing the style sheet.
    c->setProperty("alTau", marcat);
    c->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: %3; border-radius: 16px; }")
                         .arg(QString::fromLatin1(nume), ui::culoareCss(ui::kCard()),
                              marcat ? QStringLiteral("2px solid %1").arg(ui::kBrand().name())
                                     : QStringLiteral("1px solid %1").arg(ui::culoareCss(ui::kLine()))));
    col = new QVBoxLayout(c);
    col->setContentsMargins(16, 14, 16, 16);
    col->setSpacing(6);
    return c;
}

// A line after a green mark (a tick or a plus).
QWidget* linieMarcata(const QString& text, bool plus)
{
    auto* w = new QWidget;
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(8);
    if (plus) {
        QLabel* p = etichetaNumita(QStringLiteral("+"), ui::stil(15, 800, 0, QColor::fromRgba(kVerde)), "plus");
        // As wide as the 16 pixel tick of the other branch, so the texts start at the same place
        // in both kinds of line. The top alignment keeps the mark at the first line of a taller
        // text.
        p->setFixedWidth(16);
        r->addWidget(p, 0, Qt::AlignTop);
    } else {
        r->addWidget(new ui::Icon(ui::pictograme::bifa(), QColor::fromRgba(kVerde), 16), 0, Qt::AlignTop);
    }
    r->addWidget(etichetaNumita(text, ui::stil(13, 400, 0, ui::kTxt()), "beneficiu"), 1);
    return w;
}

// Builds the button from the rules' decision `b` and ties it to plan `p`. The label, the icon and
// the enabled state all come from `b`; nothing is decided again here.
QPushButton* butonPlan(CloudTab* tab, const planuri::Buton& b, const PlanSistem& p, const char* nume)
{
    auto* buton = new QPushButton(b.eticheta);
    buton->setObjectName(QString::fromLatin1(nume));
    buton->setProperty("plan", p.idText);
    buton->setProperty("rol", QStringLiteral("plin"));
    buton->setMinimumHeight(44);
    // An icon kind that is not one of the three tested falls to the cart.
    const ui::Pictograma icon = b.icon == planuri::IconButon::Bifa      ? ui::pictograme::bifa()
        : b.icon == planuri::IconButon::Schimba                          ? ui::pictograme::transfer()
        : b.icon == planuri::IconButon::Upgrade                          ? pictograme_cont::upgrade()
                                                                         : pictograme_cont::cos();
    buton->setIcon(ui::iconDin(icon, b.activ ? QColor(Qt::white) : ui::kMut(), 18));
    buton->setEnabled(b.activ);
    // A disabled button gets neither the hand cursor nor a handler; its label is all it has to
    // say.
    if (b.activ) {
        buton->setCursor(Qt::PointingHandCursor);
        QPointer<CloudTab> t(tab);
        // The plan is captured by value, because the click comes long after the builder's
        // reference has ended. With `tab` as the context, the connection goes away when the tab
        // does.
        QObject::connect(buton, &QPushButton::clicked, tab, [t, p] {
            if (t)
                neasteptat(plata_cloud::schimbaTier(t, p));
        });
    }
    return buton;
}

// Card for buying or changing to `p`, or for the plan the customer already has; `cardPlan` settles
// which, and `alTau` turns on both the thicker border and the badge.
QWidget* _tier(CloudTab* tab, const PlanSistem& p)
{
    const InfoCloud& info = tab->info();
    const planuri::CardPlan c = planuri::cardPlan(p, info);
    QVBoxLayout* col = nullptr;
    QFrame* card = cadru("tier", c.alTau, col);
    card->setProperty("plan", p.idText);
    if (c.alTau) {
        QLabel* insigna = etichetaNumita(QStringLiteral("Abonamentul tău"), ui::stil(12, 700, 0, Qt::white), "alTau");
        // Added to the label's own style sheet rather than set in its place, which would drop the
        // style the label already has.
        insigna->setStyleSheet(insigna->styleSheet()
                               + QStringLiteral(" background: %1; border-radius: 9px; padding: 2px 10px;").arg(ui::kBrand().name()));
        col->addWidget(insigna, 0, Qt::AlignLeft);
    }
    auto* rand = new QHBoxLayout;
    rand->setSpacing(12);
    rand->addWidget(etichetaNumita(c.nume, ui::stil(22, 800, 0, ui::kTxt()), "nume"), 1, Qt::AlignTop);
    auto* pret = new QVBoxLayout;
    pret->setSpacing(2);
    // The list's order is the order from top to bottom; all three labels are right-aligned so that
    // they form one column at the card's edge.
    for (QLabel* l : {etichetaNumita(c.pret, ui::stil(17, 800, 0, ui::kTxt()), "pret"),
                      etichetaNumita(c.subtitlu, ui::stil(12, 400, 0, ui::kMut()), "subtitluPret"),
                      etichetaNumita(c.douasprezece, ui::stil(12, 600, 0, QColor::fromRgba(kVerde)), "douasprezece")}) {
        l->setAlignment(Qt::AlignRight);
        pret->addWidget(l);
    }
    rand->addLayout(pret);
    col->addLayout(rand);
    for (const QString& b : c.beneficii)
        col->addWidget(linieMarcata(b, false));
    col->addSpacing(4);
    col->addWidget(butonPlan(tab, c.buton, p, "tierButon"));
    return card;
}

// Card for moving from `curent` to `p`. It needs the current plan because the benefits listed
// depend on both, and it is never marked as the customer's own, hence the `false`.
QWidget* _upgrade(CloudTab* tab, const PlanSistem& p, const AbonamentCloud& curent)
{
    const planuri::CardUpgrade c = planuri::cardUpgrade(p, curent, tab->info());
    QVBoxLayout* col = nullptr;
    QFrame* card = cadru("upgrade", false, col);
    card->setProperty("plan", p.idText);
    col->addWidget(etichetaNumita(c.nume, ui::stil(17, 800, 0, ui::kTxt()), "nume"));
    for (const QString& b : c.beneficiiNoi)
        col->addWidget(linieMarcata(b, true));
    // The note is optional, and without it no empty label is left in the column.
    if (c.nota)
        col->addWidget(etichetaNumita(*c.nota, ui::stil(13, 400, 0, ui::kMut()), "notaZile"));
    col->addSpacing(4);
    col->addWidget(butonPlan(tab, c.buton, p, "upgradeButon"));
    return card;
}

} // namespace

void sectiunePlanuri(CloudTab* tab, QVBoxLayout* l)
{
    const InfoCloud& info = tab->info();
    const planuri::Sectiune s = planuri::sectiune(info);
    // The full offer excludes the other two groups, so the function ends here. The groups below do
    // not exclude each other: a kept plan and larger plans can both show.
    if (s.alege) {
        l->addSpacing(8);
        l->addWidget(etichetaNumita(QStringLiteral("Alege un abonament"), ui::tSectiune(), "titluPlanuri"));
        for (const PlanSistem& p : s.toate)
            l->addWidget(_tier(tab, p));
        return;
    }
    // Both values are dereferenced below, so the heading and its card appear together or not at
    // all.
    if (s.pastreaza && s.planPastrat) {
        l->addSpacing(8);
        l->addWidget(etichetaNumita(*s.pastreaza, ui::stil(15, 700, 0, ui::kTxt()), "pastreaza"));
        l->addWidget(_tier(tab, *s.planPastrat));
    }
    if (!s.maiMari.isEmpty()) {
        // The dereference relies on the rules filling `maiMari` only when the account has a plan.
        // One copy then serves all the upgrade cards.
        const AbonamentCloud curent = *info.sistemOrice();
        l->addSpacing(8);
        l->addWidget(etichetaNumita(QStringLiteral("Treci pe un plan mai mare"), ui::tSectiune(), "titluMaiMare"));
        for (const PlanSistem& p : s.maiMari)
            l->addWidget(_upgrade(tab, p, curent));
    }
}
