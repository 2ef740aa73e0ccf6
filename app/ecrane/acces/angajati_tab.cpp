/*
 * Shows the employees of one access group as cards in a scrolling list, with a button floating
 * over its lower right corner. The constructor builds the whole list once from grup_, and nothing
 * here refills it. A pull on the list runs the reincarca callback, while a click on a card or on
 * the button goes out through deschide_, with the employee's map for a card and std::nullopt for a
 * new one. resizeEvent places the floating button, which belongs to no layout.
 */
#include "ecrane/acces/angajati_tab.h"

#include "ecrane/acces/pictograme_acces.h"
#include "ecrane/acces/randuri_acces.h"
#include "nucleu/acces/pontaj.h"
#include "nucleu/modele.h"
#include "ui/blocuri.h"
#include "ui/desen.h"
#include "ui/mesaj_eroare.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

namespace {
constexpr int kSpatiuButon = 96; // left free at the list's end, so the floating button covers nothing

// A round avatar with one letter, in a colour on the same colour at 15 %.
class AvatarLitera : public QWidget {
public:
    AvatarLitera(QString litera, QColor culoare) : litera_(std::move(litera)), culoare_(std::move(culoare))
    {
        setFixedSize(40, 40);
        // Lets clicks through to the card's button, which the avatar lies on.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("avatar"));
        // Read from the members, because the parameters were moved from in the initialiser list.
        setProperty("litera", litera_);
        setProperty("culoare", culoare_);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The disc is filled without an outline; the pen is then set to the full colour, which
        // drawText uses for the letter.
        p.setBrush(ui::cuOpacitate(culoare_, 0.15));
        p.drawEllipse(rect());
        p.setPen(culoare_);
        p.setFont(ui::stil(16, 700).font(font()));
        p.drawText(rect(), Qt::AlignCenter, litera_);
    }

private:
    QString litera_;
    QColor culoare_;
};
} // namespace

AngajatiTab::AngajatiTab(QJsonObject grup, Reincarca reincarca, Deschide deschide, QWidget* parinte)
    : QWidget(parinte), grup_(std::move(grup)), deschide_(std::move(deschide))
{
    setObjectName(QStringLiteral("angajatiTab"));
    auto* continut = new QWidget;
    auto* col = new QVBoxLayout(continut);
    col->setContentsMargins(16, 14, 16, 0);
    col->setSpacing(10);
    QLabel* intro = ui::etichetaText(acces::textIntroAngajati(grup_), ui::stil(13, 400, 0, ui::kMut()));
    intro->setObjectName(QStringLiteral("intro"));
    intro->setWordWrap(true);
    col->addWidget(intro);
    const QList<QJsonObject> angajati = acces::angajatiGrup(grup_);
    // The empty state is added to the same column, so the list can still be pulled to reload when
    // there is nobody in it.
    if (angajati.isEmpty()) {
        auto* gol = new ui::GolState(pictograme_acces::ecuson(), QStringLiteral("Niciun angajat încă"));
        gol->setObjectName(QStringLiteral("gol"));
        col->addWidget(gol);
    }
    for (int i = 0; i < angajati.size(); ++i)
        col->addWidget(card(angajati.at(i), i));
    // The gap comes before the stretch, so it is kept when the cards fill the view and the last
    // one can be scrolled clear of the button.
    col->addSpacing(kSpatiuButon);
    col->addStretch();

    auto* derulare = ui::derulareVerticala(continut);
    tragere_ = new ui::TragereReimprospatare(derulare, std::move(reincarca));
    tragere_->setObjectName(QStringLiteral("tragere"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(tragere_);

    // Made a child of the tab but not added to its layout, which is what lets it lie over the
    // list.
    adauga_ = new QPushButton(QStringLiteral("Adaugă angajat"), this);
    adauga_->setObjectName(QStringLiteral("adaugaAngajat"));
    adauga_->setProperty("rol", QStringLiteral("plin"));
    adauga_->setCursor(Qt::PointingHandCursor);
    adauga_->setIcon(ui::iconDin(pictograme_acces::persoanaPlus(), Qt::white, 20));
    adauga_->setStyleSheet(QStringLiteral("QPushButton { border-radius: 16px; padding: 0 20px; }"));
    adauga_->setMinimumHeight(52);
    connect(adauga_, &QPushButton::clicked, this, [this] {
        // The callback may be empty, and calling an empty one would fail.
        if (deschide_)
            deschide_(std::nullopt);
    });
}

// Keeps the button 20 pixels from the right and bottom edges and at least 52 high. For a tab of
// 400 by 600 and a size hint of 180 by 48, the size becomes 180 by 52 and the position 200, 528.
// raise() puts it above the scrolling list, which would otherwise be able to cover it.
void AngajatiTab::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    adauga_->adjustSize();
    const QSize m = adauga_->sizeHint().expandedTo(QSize(0, 52));
    adauga_->setGeometry(width() - m.width() - 20, height() - m.height() - 20, m.width(), m.height());
    adauga_->raise();
}

// Builds one card as a button whose contents are laid out inside it; the texts, avatar and sign
// ignore the mouse, so a click anywhere lands on the card. An inactive employee gets a muted
// avatar and name.
QWidget* AngajatiTab::card(const QJsonObject& a, int i)
{
    auto* b = new acces_ui::ButonRand;
    b->setObjectName(QStringLiteral("angajat"));
    b->setProperty("index", i);
    b->setProperty("rol", QStringLiteral("cardPersoana"));
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 16px; padding: 0; }"
                                    "QPushButton:hover { border-color: %3; }"
                                    "QPushButton:focus { border: 2px solid %3; }")
                         .arg(ui::culoareCss(ui::kCard()), ui::culoareCss(ui::kBorder()), ui::culoareCss(ui::kBrand())));
    const bool activ = acces::activ(a);
    const QString nume = json::text(a.value(QLatin1String("nume")));
    b->setAccessibleName(nume);
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(14, 10, 14, 10);
    l->setSpacing(14);
    l->addWidget(new AvatarLitera(acces::initiala(a), activ ? ui::kBrand() : ui::kMut()), 0, Qt::AlignTop);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    QLabel* n = ui::etichetaText(nume, ui::stil(15, 700, 0, activ ? ui::kTxt() : ui::kMut()));
    n->setObjectName(QStringLiteral("nume"));
    n->setWordWrap(true);
    n->setAttribute(Qt::WA_TransparentForMouseEvents);
    texte->addWidget(n);
    const std::optional<QString> eroare = acces::eroareSincronizare(a);
    // The lines of the subtitle are joined into one label, so a synchronisation error colours all
    // of them, not just its own line.
    QLabel* sub = ui::etichetaText(acces::subtitluAngajat(a).join(u'\n'), ui::stil(12.5, 400, 0, eroare ? ui::kEroare() : ui::kMut()));
    sub->setObjectName(QStringLiteral("subtitlu"));
    sub->setProperty("eroare", eroare.has_value());
    sub->setWordWrap(true);
    sub->setAttribute(Qt::WA_TransparentForMouseEvents);
    texte->addWidget(sub);
    l->addLayout(texte, 1);
    const bool complet = acces::sincronizat(a);
    // Complete is tested first, then the error, and whatever is left counts as still
    // synchronising. The "fel" property repeats this order and has to change along with it.
    ui::Icon* semn = complet ? new ui::Icon(ui::pictograme::bifa(), QColor::fromRgba(0xFF22C55E), 22)
        : eroare             ? new ui::Icon(ui::pictograme::exclamare(), ui::kEroare(), 22)
                             : new ui::Icon(pictograme_acces::sincronizare(), ui::kMut(), 22);
    semn->setObjectName(QStringLiteral("semn"));
    semn->setProperty("fel", complet ? QStringLiteral("bifa") : eroare ? QStringLiteral("eroare") : QStringLiteral("sincronizare"));
    semn->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(semn, 0, Qt::AlignVCenter);
    // The map is captured by value: the parameter refers to an entry of a list local to the
    // constructor, gone long before the click.
    connect(b, &QPushButton::clicked, this, [this, a] {
        if (deschide_)
            deschide_(a);
    });
    return b;
}

#include "moc_angajati_tab.cpp"
