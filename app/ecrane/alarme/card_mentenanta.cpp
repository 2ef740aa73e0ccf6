/*
 * Builds the maintenance card and the dialog that asks for a contract. The card is drawn once from
 * the parsed data and only calls back when its button is pressed; it opens nothing itself. The
 * dialog keeps its text within maxMesajMentenanta as the user types and hands it back through
 * Navigator::inchide. Sending the request is left to the caller in both cases.
 */
#include "ecrane/alarme/card_mentenanta.h"

#include "ecrane/alarme/cadru_inventar.h"
#include "ecrane/alarme/pictograme_inventar.h"
#include "nucleu/alarme/mentenanta.h"
#include "ui/dialoguri.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// An empty strip that asks for the dialog's content width and takes less when the window has
// no room: the dialog is 420 wide where it can be, never wider than its window.
class Latime : public QWidget {
public:
    Latime() { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }
    QSize sizeHint() const override { return {420, 0}; }
    // The zero minimum lets the layout squeeze the strip in a narrow window, and its zero height
    // leaves no gap above the text.
    QSize minimumSizeHint() const override { return {0, 0}; }
};

} // namespace

// `trimite` says whether a request is being sent. It is read once, when the button is made, so the
// card does not follow later changes by itself.
QWidget* _cardMentenanta(const QJsonObject& mentenanta, const InvCulori& culori, bool trimite, std::function<void()> cere)
{
    const CardMentenanta m = cardMentenanta(mentenanta);
    QColor verde(0xFF22C55E);
    QColor margine = verde;
    // The border of an active contract is the icon's green at 45% opacity; without a contract the
    // ordinary line colour is used.
    margine.setAlphaF(0.45);
    auto* card = new CadruInv(culori.card, m.activ ? margine : culori.linie, 12);
    card->setObjectName(m.activ ? QStringLiteral("mentenantaActiva") : QStringLiteral("faraMentenanta"));
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(12);
    auto* r = new QHBoxLayout;
    r->setSpacing(14);
    r->addWidget(new ui::Icon(m.activ ? pictograme_inventar::scutVerificat() : pictograme_inventar::unelte(),
                              m.activ ? verde : culori.mut, 26),
                 0, Qt::AlignTop);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(4);
    QLabel* titlu = ui::etichetaText(m.titlu, ui::stil(15, 700, 0, culori.text));
    titlu->setObjectName(QStringLiteral("titluMentenanta"));
    texte->addWidget(titlu);
    for (int i = 0; i < m.linii.size(); ++i) {
        QLabel* l = ui::etichetaText(m.linii[i], ui::stil(13, 400, 0, culori.mut));
        l->setObjectName(QStringLiteral("linieMentenanta_") + QString::number(i));
        texte->addWidget(l);
    }
    r->addLayout(texte, 1);
    v->addLayout(r);
    if (m.buton) {
        // Under the whole card, so that its text has room on a phone's width too.
        QPushButton* b = ui::butonPlin(QStringLiteral("Cere contract de mentenanță"), 100, 44);
        b->setObjectName(QStringLiteral("cereMentenanta"));
        b->setIcon(ui::iconDin(pictograme_inventar::oferta(), Qt::white, 18));
        b->setEnabled(!trimite);
        // The callback moves into the connection and lives as long as it does; an empty function
        // is accepted and the click then does nothing.
        QObject::connect(b, &QPushButton::clicked, card, [cere = std::move(cere)] {
            if (cere)
                cere();
        });
        v->addWidget(b);
    }
    return card;
}

// Returns the frame for the caller to show. It closes with the text when sent and with an invalid
// QVariant when given up.
QWidget* dialogMentenanta(const InvCulori& culori)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(QStringLiteral("Contract de mentenanță"), c, a);
    f->setObjectName(QStringLiteral("dialogMentenanta"));
    // 420 for the content where the window has room; narrower windows get a narrower dialog.
    f->setMaximumWidth(420 + 48);
    QLabel* text = ui::etichetaText(
        QStringLiteral("Îți trimitem o ofertă pentru verificarea periodică și intervenția prioritară la sistemele tale."),
        ui::stil(13, 400, 0, culori.mut));
    text->setObjectName(QStringLiteral("textMentenanta"));
    c->addWidget(new Latime);
    c->addWidget(text);
    c->addSpacing(12);

    auto* camp = new QPlainTextEdit;
    camp->setObjectName(QStringLiteral("detaliiMentenanta"));
    camp->setAccessibleName(QStringLiteral("Detalii"));
    camp->setPlaceholderText(QStringLiteral("Detalii (opțional): ce sisteme, ce te interesează"));
    camp->setTabChangesFocus(true);
    camp->setMinimumWidth(0);
    // Ignoring the field's own width hint leaves the width to the strip above, so the field cannot
    // force the dialog wider.
    camp->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    camp->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 12px; "
                                       "padding: 6px; } QPlainTextEdit:focus { border-color: %4; }")
                            .arg(ui::culoareCss(culori.card), ui::culoareCss(culori.text), ui::culoareCss(culori.linie),
                                 ui::culoareCss(culori.brand)));
    // Applies the style sheet now, since the font and frame measured below could otherwise still
    // be those from before styling.
    camp->ensurePolished();
    const int rand = camp->fontMetrics().lineSpacing();
    // Room for three lines: with a line spacing of 17, a document margin of 4 and a frame of 1
    // this is 51 + 8 + 2 + 12 + 4 = 77. The 12 matches the 6px padding above and below, so the two
    // must change together.
    camp->setFixedHeight(3 * rand + 2 * int(camp->document()->documentMargin()) + 2 * camp->frameWidth() + 12 + 4);
    c->addWidget(camp);
    QLabel* contor = ui::etichetaText(QStringLiteral("0/%1").arg(maxMesajMentenanta), ui::stil(11, 400, 0, culori.mut),
                                      Qt::AlignRight);
    contor->setObjectName(QStringLiteral("contor"));
    c->addWidget(contor);
    // The field takes no more than the limit: what was typed or pasted beyond it, just before
    // the cursor, is dropped, and the cursor stays where it was.
    QObject::connect(camp, &QPlainTextEdit::textChanged, camp, [camp, contor] {
        QString t = camp->toPlainText();
        if (t.size() > maxMesajMentenanta) {
            const int peste = int(t.size()) - maxMesajMentenanta;
            QTextCursor cur = camp->textCursor();
            const int poz = cur.position();
            // The excess is cut just before the cursor, where it was entered. With a limit of 10,
            // 13 characters and the cursor at 8, positions 5 to 7 go and the cursor lands at 5.
            // With the cursor at 2 there is not enough text before it, so the tail from 10 on is
            // cut.
            const int de = poz >= peste ? poz - peste : maxMesajMentenanta;
            t.remove(de, peste);
            // Setting the text would emit textChanged and enter this handler again; the signal is
            // held until the end of the block.
            const QSignalBlocker b(camp);
            camp->setPlainText(t);
            // Replacing the whole text resets the cursor, so it is taken anew and put back at the
            // cut.
            cur = camp->textCursor();
            cur.setPosition(std::min(de, int(t.size())));
            camp->setTextCursor(cur);
        }
        // Counts the shortened text, so the number shown never passes the limit.
        contor->setText(QStringLiteral("%1/%2").arg(t.size()).arg(maxMesajMentenanta));
    });

    auto* nu = ui::butonText(QStringLiteral("Renunță"));
    nu->setObjectName(QStringLiteral("renunta"));
    nu->setStyleSheet(QStringLiteral("color: %1;").arg(ui::culoareCss(culori.mut)));
    auto* da = ui::butonPlin(QStringLiteral("Trimite cererea"));
    da->setObjectName(QStringLiteral("trimite"));
    QObject::connect(nu, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant()); });
    // An empty field still gives a valid QVariant holding an empty string, so the caller can tell
    // a request without details from a cancelled one.
    QObject::connect(da, &QPushButton::clicked, f, [f, camp] { ui::Navigator::inchide(f, QVariant(camp->toPlainText())); });
    a->addWidget(nu);
    a->addWidget(da);
    camp->setFocus();
    return f;
}
