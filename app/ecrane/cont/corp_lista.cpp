#include "ecrane/cont/corp_lista.h"

#include "ui/blocuri.h"
#include "ui/coloana.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"

#include <QVBoxLayout>

#include <QCoro/QCoroTask>

CorpLista::CorpLista(ui::Pagina* pagina, std::function<QCoro::Task<void>()> reincarca, int spatiere)
{
    auto* inLoc = new QWidget;
    inLoc_ = new QVBoxLayout(inLoc);
    inLoc_->setContentsMargins(0, 0, 0, 0);
    pagina->adauga(inLoc);
    auto* continut = new QWidget;
    lista_ = new QVBoxLayout(continut);
    lista_->setContentsMargins(0, 0, 0, 0);
    lista_->setSpacing(spatiere);
    tragere_ = new ui::TragereReimprospatare(continut, std::move(reincarca));
    pagina->adauga(tragere_);
}

void CorpLista::goleste(bool arataLista)
{
    golesteColoana(inLoc_);
    golesteColoana(lista_);
    // Hiding the container takes its pull gesture away too, so no reload can be pulled while the
    // spinner stands in.
    tragere_->setVisible(arataLista);
}

void CorpLista::incarcare()
{
    goleste(false);
    auto* s = new ui::Incarcare(34);
    s->setObjectName(QStringLiteral("incarcare"));
    inLoc_->addSpacing(48);
    inLoc_->addWidget(s, 0, Qt::AlignHCenter);
}
