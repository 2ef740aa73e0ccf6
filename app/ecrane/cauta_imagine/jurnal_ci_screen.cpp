/*
 * Shows the account's image-search journal as a page that reads its data once and redraws a single
 * column from it. The constructor prepares the column, draws it while nothing is known yet, then
 * starts the read; the read stores either a list or an error text and draws again. Two optional
 * members decide which view is drawn, and since the read runs once per page, at most one of them
 * is ever set. The `citit` signal follows the second drawing, so a listener finds the finished
 * widgets.
 */
#include "ecrane/cauta_imagine/jurnal_ci_screen.h"

#include "ecrane/cauta_imagine/pictograme_ci.h"
#include "nucleu/eroare_api.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/cauta_imagine/rezultate_ci.h"
#include "nucleu/cauta_imagine/texte_ci.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/coloana.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <exception>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

CautaImagineJurnalScreen::CautaImagineJurnalScreen(QWidget* parinte)
    : ui::Pagina(ci::randJurnal(), {}, parinte)
{
    setObjectName(QStringLiteral("CautaImagineJurnalScreen"));
    auto* continut = new QWidget;
    corp_ = new QVBoxLayout(continut);
    corp_->setContentsMargins(0, 0, 0, 0);
    corp_->setSpacing(0);
    adauga(continut);
    // Drawn before the read starts: both optionals are still empty here, so this puts up the
    // spinner.
    construieste();
    neasteptat(incarca());
}

QCoro::Task<> CautaImagineJurnalScreen::incarca()
{
    // The outcome is gathered in locals and reaches the members after the try block, so a dropped
    // reply leaves the page's state untouched.
    std::optional<QString> eroare;
    QList<QJsonObject> lista;
    try {
        auto t = raspunsActual(this, citesteJurnalCi());
        const std::optional<QList<QJsonObject>> r = co_await t;
        // An empty result is a dropped reply: the page may be gone, so no member is touched from
        // here on and `citit` is not emitted.
        if (!r)
            co_return;
        lista = *r;
    } catch (const ApiError& e) {
        eroare = e.mesaj;
    } catch (const std::exception&) {
        // Any other failure (an unreadable reply) has the journal's own wording.
        eroare = ci::jurnalNecitit();
    }
    if (eroare)
        eroare_ = eroare;
    else
        intrari_ = lista;
    construieste();
    Q_EMIT citit();
}

// The error is tested first, then the missing list, then the empty one, so the loop at the end can
// rely on `intrari_` holding at least one entry.
void CautaImagineJurnalScreen::construieste()
{
    golesteColoana(corp_);
    if (eroare_) {
        auto* card = new ui::MesajEroare(*eroare_);
        card->setObjectName(QStringLiteral("eroare"));
        corp_->addSpacing(24);
        corp_->addWidget(card, 0, Qt::AlignHCenter);
        return;
    }
    if (!intrari_) {
        auto* s = new ui::Incarcare(28);
        s->setObjectName(QStringLiteral("incarcare"));
        corp_->addWidget(s, 0, Qt::AlignHCenter);
        return;
    }
    if (intrari_->isEmpty()) {
        corp_->addSpacing(24);
        QLabel* gol = ui::etichetaText(ci::jurnalGol(), ui::stil(15, 500, 0, ui::kMut()), Qt::AlignCenter);
        gol->setObjectName(QStringLiteral("gol"));
        corp_->addWidget(gol);
        return;
    }
    AppState* s = AppState::curent();
    // One clock serves all the subtitles; without a current AppState it is a default-made one.
    const CeasCamera ceas = s ? CeasCamera::al(*s) : CeasCamera {};
    bool primul = true;
    for (const QJsonObject& e : std::as_const(*intrari_)) {
        // The divider goes in before each entry except the first, so three entries get two
        // dividers and none trails the list.
        if (!primul) {
            auto* linie = new QFrame;
            linie->setObjectName(QStringLiteral("separator"));
            linie->setFixedHeight(1);
            linie->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(ui::kLine().name()));
            corp_->addWidget(linie);
        }
        primul = false;
        auto* rand = new QWidget;
        rand->setObjectName(QStringLiteral("intrare"));
        auto* l = new QHBoxLayout(rand);
        l->setContentsMargins(4, 10, 4, 10);
        l->setSpacing(12);
        const bool persoana = ci::intrarePersoana(e);
        auto* icon = new ui::Icon(persoana ? pictograme_ci::persoanaCauta() : pictograme_ci::masina(), ui::kTxt(), 24);
        icon->setObjectName(persoana ? QStringLiteral("iconPersoana") : QStringLiteral("iconVehicul"));
        l->addWidget(icon, 0, Qt::AlignTop);
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        QLabel* titlu = ui::etichetaText(ci::titluIntrare(e), ui::stil(15, 600, 0, ui::kTxt()));
        titlu->setObjectName(QStringLiteral("titlu"));
        col->addWidget(titlu);
        QLabel* sub = ui::etichetaText(ci::subtitluIntrare(e, ceas), ui::stil(13, 400, 0, ui::kMut()));
        sub->setObjectName(QStringLiteral("subtitlu"));
        col->addWidget(sub);
        l->addLayout(col, 1);
        corp_->addWidget(rand);
    }
}

#include "moc_jurnal_ci_screen.cpp"
