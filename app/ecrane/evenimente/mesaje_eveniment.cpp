/*
 * Builds a heading row and an empty-state block in one column, all in the constructor; nothing
 * changes afterwards, and the widget owns its parts through the layouts.
 */
#include "ecrane/evenimente/mesaje_eveniment.h"

#include "ui/blocuri.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

MesajeEveniment::MesajeEveniment(QWidget* parinte) : QWidget(parinte)
{
    setObjectName(QStringLiteral("mesajeEveniment"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto* titlu = new QHBoxLayout;
    titlu->setSpacing(8);
    titlu->addWidget(new ui::Icon(ui::pictograme::cutie(), ui::kMut(), 22));
    // The stretch of 1 gives the title all the width the icon leaves, so the two stay together at
    // the left.
    titlu->addWidget(ui::etichetaText(QStringLiteral("Mesaje eveniment"), ui::stil(16, 700, 0, ui::kTxt())), 1);
    l->addLayout(titlu);
    auto* gol = new ui::GolState(ui::pictograme::clopot(), QStringLiteral("Nu sunt mesaje"),
                                 QStringLiteral("Alertele de mișcare vor apărea aici și se păstrează 7 zile."));
    gol->setObjectName(QStringLiteral("mesajeEvenimentGol"));
    l->addWidget(gol);
}

#include "moc_mesaje_eveniment.cpp"
