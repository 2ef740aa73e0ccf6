/*
 * Builds a page with a title bar, a row of three tabs and a stack holding one view per tab. The
 * constructor does all the work: it reads the palette once, hands the same colours to the three
 * views, and links the tab row to the stack. From then on each view reads and redraws its own
 * data, and the page only switches between them.
 */
#include "ecrane/clipuri/clipuri_screen.h"

#include "ecrane/clipuri/clipuri_vedere.h"
#include "ecrane/clipuri/descarcari_vedere.h"
#include "ecrane/clipuri/linkuri_vedere.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

ClipuriScreen::ClipuriScreen(QWidget* parinte) : QWidget(parinte)
{
    setObjectName(QStringLiteral("ClipuriScreen"));
    setProperty("ui_pagina", true);
    setAttribute(Qt::WA_StyledBackground);
    const InvCulori c = InvCulori::dinPaleta();

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* bara = new QWidget;
    bara->setProperty("rol", QStringLiteral("bara"));
    bara->setAttribute(Qt::WA_StyledBackground);
    bara->setFixedHeight(56);
    auto* lb = new QHBoxLayout(bara);
    lb->setContentsMargins(16, 0, 16, 0);
    QLabel* titlu = ui::etichetaText(titluEcran, ui::stil(17, 700, 0, c.text));
    titlu->setObjectName(QStringLiteral("titlu"));
    lb->addWidget(titlu);
    l->addWidget(bara);

    taburi_ = new QTabBar;
    taburi_->setObjectName(QStringLiteral("taburi"));
    taburi_->setExpanding(true);
    taburi_->setDrawBase(false);
    taburi_->setDocumentMode(true);
    taburi_->setStyleSheet(QStringLiteral("QTabBar::tab { color: %1; background: transparent; border: none; padding: 10px 12px;"
                                          " border-bottom: 2px solid transparent; font-weight: 600; }"
                                          "QTabBar::tab:selected { color: %2; border-bottom: 2px solid %3; }")
                               .arg(c.mut.name(), c.text.name(), c.brand.name()));
    for (const char* t : {"În cloud", "Descărcări", "Linkuri trimise"})
        taburi_->addTab(QString::fromUtf8(t));
    l->addWidget(taburi_);

    auto* stiva = new QStackedWidget;
    // The `false` selects the 16 pixel margin, the same value the two other views pass for their
    // own columns.
    cloud_ = new ClipuriVedere(c, false);
    descarcari_ = new DescarcariVedere(c);
    linkuri_ = new LinkuriVedere(c);
    stiva->addWidget(cloud_);
    stiva->addWidget(descarcari_);
    stiva->addWidget(linkuri_);
    l->addWidget(stiva, 1);
    // The tab number is used directly as the page number, so labels and pages must be added in the
    // same order: 0 cloud, 1 downloads, 2 links. Both sides already stand on 0 here, so no first
    // signal is needed.
    connect(taburi_, &QTabBar::currentChanged, stiva, &QStackedWidget::setCurrentIndex);
}

#include "moc_clipuri_screen.cpp"
