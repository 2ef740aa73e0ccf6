#pragma once
// One site report's page: its title, period and date, then its body as widgets (headings,
// bullets, paragraphs; `blocuriRaport`), every text shown plain, never as markup.
#include "nucleu/evenimente/raport_obiectiv.h"
#include "ui/blocuri.h"

class RaportScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit RaportScreen(RaportObiectiv raport, QWidget* parinte = nullptr);
    const RaportObiectiv& raport() const { return raport_; }

private:
    RaportObiectiv raport_;
};
