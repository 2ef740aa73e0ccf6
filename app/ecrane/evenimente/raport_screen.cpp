/*
 * Lays out one report that is handed in complete, so the page is built once in the constructor and
 * never rebuilt. The heading, the card and the footer are added from top to bottom. For the card,
 * `blocuriRaport` splits the report's text into typed blocks and a loop turns each into a widget,
 * setting the vertical gaps itself. The helpers above the class return widgets without a parent,
 * which the layout they are added to takes over.
 */
#include "ecrane/evenimente/raport_screen.h"

#include "nucleu/state.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QLabel* eticheta(const QString& text, const char* nume, const ui::StilText& stil, Qt::Alignment a = Qt::AlignLeft)
{
    QLabel* l = ui::etichetaText(text, stil, a | Qt::AlignVCenter);
    l->setObjectName(QString::fromLatin1(nume));
    l->setWordWrap(true);
    // Lets the user select and copy the text with the mouse.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

ui::TextSpatiat* textSpatiat(const QString& text, const char* nume)
{
    auto* t = new ui::TextSpatiat(text, ui::stil(15, 400), 1.4);
    t->setObjectName(QString::fromLatin1(nume));
    return t;
}

// The bullet's 6 × 6 brand-red dot, 7 pixels below the line's top.
class Punct : public QWidget {
public:
    Punct()
    {
        setObjectName(QStringLiteral("semn"));
        // The height is the 7-pixel offset plus the 6-pixel dot, so the dot ends exactly at the
        // widget's lower edge.
        setFixedSize(6, 13);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::kBrand());
        p.drawEllipse(QRectF(0, 7, 6, 6));
    }
};

} // namespace

// The base class is initialised before the members, so the title is read from `raport` before it
// is moved from. The body must use `raport_` only.
RaportScreen::RaportScreen(RaportObiectiv raport, QWidget* parinte)
    : ui::Pagina(raport.perioada.isEmpty() ? QStringLiteral("Raport") : raport.perioada, {}, parinte)
    , raport_(std::move(raport))
{
    setObjectName(QStringLiteral("RaportScreen"));
    seteazaLatimeMaxima(560);
    // May be null; the date line below then uses 0 for the time zone value.
    AppState* s = AppState::curent();

    auto* antet = new QWidget;
    auto* la = new QVBoxLayout(antet);
    la->setContentsMargins(0, 4, 0, 14);
    la->setSpacing(6);
    QLabel* titlu = eticheta(raport_.titlu.isEmpty() ? raport_.perioada : raport_.titlu, "titlu",
                             [] { ui::StilText t = ui::tTitlu(); t.marime = 22; return t; }());
    la->addWidget(titlu);
    auto* sub = new ui::TextSpatiat(raport_.textPregatit(s ? s->tz() : 0), ui::stil(13, 400, 0, ui::kMut()), 1.4);
    sub->setObjectName(QStringLiteral("pregatit"));
    la->addWidget(sub);
    adauga(antet);

    auto* corp = new QWidget;
    corp->setObjectName(QStringLiteral("corp"));
    auto* col = new QVBoxLayout(corp);
    col->setContentsMargins(0, 0, 0, 0);
    // No automatic spacing, so the gaps are just the ones the loop adds: 8 after each block and 16
    // more before a heading that is not the first block. A paragraph followed by a heading is thus
    // 8 + 16 = 24 pixels apart.
    col->setSpacing(0);
    bool primul = true;
    for (const BlocRaport& b : blocuriRaport(raport_.text)) {
        switch (b.tip) {
        case BlocRaport::Titlu:
            if (!primul)
                col->addSpacing(16);
            col->addWidget(eticheta(b.text, "titluBloc", ui::stil(17, 700, -0.2)));
            col->addSpacing(8);
            break;
        case BlocRaport::Punct: {
            auto* r = new QWidget;
            r->setObjectName(QStringLiteral("punct"));
            auto* l = new QHBoxLayout(r);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(8);
            // Aligned to the top so the dot stays beside the first line when the bullet's text
            // wraps.
            l->addWidget(new Punct, 0, Qt::AlignTop);
            l->addWidget(textSpatiat(b.text, "textPunct"), 1);
            col->addWidget(r);
            col->addSpacing(8);
            break;
        }
        case BlocRaport::Paragraf:
            col->addWidget(textSpatiat(b.text, "paragraf"));
            col->addSpacing(8);
            break;
        }
        // Cleared after a block of any type, so a heading gets its extra gap whenever something
        // stands above it.
        primul = false;
    }
    auto* card = new ui::CardV2(corp, 16);
    card->setObjectName(QStringLiteral("cardCorp"));
    adauga(card);

    QLabel* subsol = eticheta(textSubsol, "subsol", ui::stil(12, 600, 0, ui::kMut()), Qt::AlignHCenter);
    subsol->setContentsMargins(0, 14, 0, 16);
    adauga(subsol);
}

#include "moc_raport_screen.cpp"
