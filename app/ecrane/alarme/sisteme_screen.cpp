#include "ecrane/alarme/sisteme_screen.h"

#include "ecrane/echipamente/echipamente_screen.h"
#include "nucleu/neprinse.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

SistemeScreen::SistemeScreen(QWidget* parinte) : ui::Pagina(titluEcran, {}, parinte)
{
    auto* rand = new QPushButton;
    rand->setObjectName(QStringLiteral("echipamenteleMele"));
    rand->setProperty("rol", QStringLiteral("contur"));
    rand->setAccessibleName(QStringLiteral("Echipamentele mele"));
    rand->setCursor(Qt::PointingHandCursor);
    auto* l = new QHBoxLayout(rand);
    l->setContentsMargins(16, 12, 12, 12);
    l->setSpacing(12);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    QLabel* titlu = ui::etichetaText(QStringLiteral("Echipamentele mele"), ui::stil(15, 700, 0, ui::kTxt()));
    titlu->setAttribute(Qt::WA_TransparentForMouseEvents);
    texte->addWidget(titlu);
    QLabel* sub = ui::etichetaText(QStringLiteral("Starea, discurile și comenzile lor"),
                                   ui::stil(12.5, 400, 0, ui::kMut()));
    sub->setAttribute(Qt::WA_TransparentForMouseEvents);
    texte->addWidget(sub);
    l->addLayout(texte, 1);
    auto* sageata = new ui::Icon(ui::pictograme::chevronDreapta(), ui::kMut(), 20);
    sageata->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(sageata, 0, Qt::AlignVCenter);
    rand->setMinimumHeight(68);
    connect(rand, &QPushButton::clicked, this, [this] {
        if (ui::Navigator* nav = ui::Navigator::alLui(this))
            neasteptat(nav->push(ui::rutaPagina(new EchipamenteScreen)));
    });
    adauga(rand);
}

#include "moc_sisteme_screen.cpp"
