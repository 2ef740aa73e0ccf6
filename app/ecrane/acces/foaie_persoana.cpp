/*
 * Builds the content of a person's sheet from top to bottom: a header, then rows grouped under
 * section labels. The rows carry out nothing themselves. A pressed action row closes the sheet
 * with its own name as the result, and the caller picks the action from that name, so the names in
 * `rand_foaie` are the contract between the two.
 */
#include "ecrane/acces/foaie_persoana.h"

#include "ecrane/acces/pictograme_acces.h"
#include "ecrane/acces/randuri_acces.h"
#include "nucleu/acces/comenzi_acces.h"
#include "nucleu/acces/persoane_terminal.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace acces_ui {

QWidget* foaiePersoana(const QJsonObject& p)
{
    // Made without a parent, so whoever shows the sheet has to take it over.
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("foaiePersoana"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(12, 0, 12, 12);
    l->setSpacing(0);

    auto* antet = new QHBoxLayout;
    antet->setContentsMargins(12, 0, 12, 8);
    antet->setSpacing(14);
    antet->addWidget(pozaPersoana(p, 48));
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    QLabel* nume = ui::etichetaText(numeAfisat(p), ui::stil(17, 800, 0, ui::kTxt()));
    nume->setObjectName(QStringLiteral("numeFoaie"));
    texte->addWidget(nume);
    QLabel* nr = ui::etichetaText(QStringLiteral("nr. ") + acces::idPersoana(p) + QStringLiteral(" pe terminal"),
                                  ui::stil(13, 400, 0, ui::kMut()));
    nr->setObjectName(QStringLiteral("nrFoaie"));
    texte->addWidget(nr);
    // The stretch gives the texts all the width left beside the picture.
    antet->addLayout(texte, 1);
    l->addLayout(antet);

    // Adds one action row at the end of the layout, so the order of the calls below is the order
    // on screen.
    const auto actiune = [l](const QString& numeRand, const ui::Pictograma& icon, const QString& titlu,
                             const QString& subtitlu, bool brand = false) {
        ButonRand* b = randActiune(numeRand, icon, titlu, subtitlu, brand);
        // `numeRand` is captured by value because the click comes long after this call has
        // returned. The button is also the connection's context, so the handler goes with it.
        QObject::connect(b, &QPushButton::clicked, b, [b, numeRand] { ui::Navigator::inchide(b, numeRand); });
        l->addWidget(b);
    };
    actiune(rand_foaie::nume, ui::pictograme::editeaza(), QStringLiteral("Nume"), QStringLiteral("schimbă numele persoanei"));
    l->addWidget(etichetaSectiune(QStringLiteral("CUM DESCHIDE")));
    // Built without `actiune`: pressing it does not close the sheet, and no name in `rand_foaie`
    // stands for it.
    l->addWidget(randInformativ(QStringLiteral("fata"), pictograme_acces::fata(), QStringLiteral("Față"), acces::subtitluFata(p)));
    actiune(rand_foaie::amprenta, pictograme_acces::amprenta(), QStringLiteral("Amprentă"), acces::subtitluAmprenta(p));
    actiune(rand_foaie::carduri, pictograme_acces::card(), QStringLiteral("Carduri"), acces::subtitluCarduri(p));
    actiune(rand_foaie::pin, pictograme_acces::pin(), QStringLiteral("PIN"), QStringLiteral("4–8 cifre; nu se păstrează pe server"));
    l->addWidget(etichetaSectiune(QStringLiteral("PONTAJ")));
    actiune(rand_foaie::pontaj, pictograme_acces::ecuson(), QStringLiteral("Program de lucru și pontaj"),
            QStringLiteral("programul, valabilitatea, alarma în afara programului"));
    actiune(rand_foaie::raport, pictograme_acces::grafic(), QStringLiteral("Raportul pontajului"),
            QStringLiteral("intrări, ieșiri, timp în incintă"));
    l->addWidget(etichetaSectiune(QStringLiteral("CÂND ARE VOIE")));
    actiune(rand_foaie::program, ui::pictograme::calendar(), QStringLiteral("Program"), QStringLiteral("oricând sau pe zile și ore"));
    // The only row with the `brand` flag set, and it has no subtitle.
    actiune(rand_foaie::sterge, pictograme_acces::persoanaMinus(), QStringLiteral("Retrage accesul acestei persoane"), {}, true);
    return w;
}

} // namespace acces_ui
