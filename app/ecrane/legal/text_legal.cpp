/*
 * Turns the elements read from a document's markup into a column of widgets, in their order. Each
 * element adds its own gap below, and its kind is kept in the "felLegal" property. The bullet row
 * is a separate function because the list of news uses it too.
 */
#include "ecrane/legal/text_legal.h"

#include "nucleu/legal/legal.h"
#include "ui/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The bullet does not wrap and is aligned to the top, so it stays beside the first line when the
// text runs over several. The text takes the remaining width.
QWidget* randPunct(const QString& text, const ui::StilText& stil, const QColor& culoareBulina)
{
    auto* rand = new QWidget;
    auto* l = new QHBoxLayout(rand);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* bulina = ui::etichetaText(QStringLiteral("•  "), ui::stil(stil.marime, 700, 0, culoareBulina),
                                    Qt::AlignLeft | Qt::AlignTop);
    bulina->setWordWrap(false);
    l->addWidget(bulina, 0, Qt::AlignTop);
    l->addWidget(new ui::TextSpatiat(text, stil, 1.5), 1);
    return rand;
}

QWidget* textLegal(const QString& markup, const InvCulori& c)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("textLegal"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    bool primul = true;
    for (const legal::Element& e : legal::elemente(markup)) {
        switch (e.fel) {
        case legal::Element::Fel::titlu: {
            // A heading that opens the document gets no gap above. Elsewhere its 18 is added to
            // the gap of the element before: after a paragraph, 10 + 18 = 28.
            if (!primul)
                l->addSpacing(18);
            auto* t = new ui::TextSpatiat(e.text, ui::stil(17, 700, 0, c.text), 1.3);
            t->setProperty("felLegal", QStringLiteral("titlu"));
            l->addWidget(t);
            l->addSpacing(8);
            break;
        }
        case legal::Element::Fel::punct: {
            auto* rand = randPunct(e.text, ui::stil(14, 400, 0, c.text), c.mut);
            rand->setProperty("felLegal", QStringLiteral("punct"));
            // The indent is set on the row from outside, so that other users of randPunct keep
            // theirs flush left.
            rand->setContentsMargins(8, 0, 0, 0);
            l->addWidget(rand);
            l->addSpacing(6);
            break;
        }
        case legal::Element::Fel::paragraf: {
            auto* t = new ui::TextSpatiat(e.text, ui::stil(14, 400, 0, c.text), 1.6);
            t->setProperty("felLegal", QStringLiteral("paragraf"));
            l->addWidget(t);
            l->addSpacing(10);
            break;
        }
        }
        primul = false;
    }
    return w;
}
