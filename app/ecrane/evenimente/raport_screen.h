#pragma once
// One site report's page, at most 560 wide and scrolling: the app bar with the period (or
// "Raport"), the heading (the title, else the period), "Raport lunar / săptămânal · pregătit
// DD.MM.YYYY", the body in a card (`blocuriRaport`: headings, bullets with a red dot,
// paragraphs) and the footer. Every text is shown plain, never as markup. It sends nothing.
#include "nucleu/evenimente/raport_obiectiv.h"
#include "ui/blocuri.h"

class RaportScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit RaportScreen(RaportObiectiv raport, QWidget* parinte = nullptr);
    const RaportObiectiv& raport() const { return raport_; }

    static inline const QString textSubsol =
        QStringLiteral("Rezumat pregătit automat de platforma Ostrel pentru obiectivul tău.");

private:
    RaportObiectiv raport_;
};
