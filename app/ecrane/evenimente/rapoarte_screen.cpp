#include "ecrane/evenimente/rapoarte_screen.h"

#include "ecrane/evenimente/raport_screen.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/blocuri.h"
#include "ui/coloana.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

RapoarteScreen::RapoarteScreen(QWidget* parinte) : ui::Pagina(QStringLiteral("Rapoarte"), {}, parinte)
{
    setObjectName(QStringLiteral("RapoarteScreen"));
    auto* continut = new QWidget;
    corp_ = new QVBoxLayout(continut);
    corp_->setContentsMargins(0, 0, 0, 0);
    corp_->setSpacing(10);
    adauga(new ui::TragereReimprospatare(continut, [this] { return reincarca(); }));
    reconstruieste();
    neasteptat(reincarca());
}

QCoro::Task<> RapoarteScreen::reincarca()
{
    ++generatie_;
    try {
        auto t = raspunsActual(this, generatie_, cereRapoarte());
        std::optional<QList<RaportObiectiv>> r = co_await t;
        if (!r)
            co_return;
        rapoarte_ = std::move(*r);
        eroare_.reset();
    } catch (const ApiError& e) {
        eroare_ = e.mesaj;
    }
    seCiteste_ = false;
    reconstruieste();
    Q_EMIT citit();
}

void RapoarteScreen::reconstruieste()
{
    golesteColoana(corp_);
    if (seCiteste_) {
        auto* s = new ui::ScheletLista(5);
        s->setObjectName(QStringLiteral("schelet"));
        corp_->addWidget(s);
        return;
    }
    if (eroare_) {
        auto* card = new ui::MesajEroare(*eroare_);
        card->setObjectName(QStringLiteral("eroare"));
        corp_->addWidget(card);
    }
    if (rapoarte_.isEmpty() && !eroare_) {
        QLabel* gol = ui::etichetaText(QStringLiteral("Niciun raport încă"), ui::stil(15, 500, 0, ui::kMut()),
                                       Qt::AlignCenter);
        gol->setObjectName(QStringLiteral("gol"));
        corp_->addWidget(gol);
    }
    for (const RaportObiectiv& r : std::as_const(rapoarte_)) {
        auto* card = new QPushButton;
        card->setObjectName(QStringLiteral("raport"));
        card->setStyleSheet(QStringLiteral("QPushButton#raport { background: %1; border: 1px solid %2; border-radius: 14px; }"
                                           "QPushButton#raport:hover { border-color: %3; }")
                                .arg(ui::kCard().name(), ui::kLine().name(), ui::kMut().name()));
        card->setCursor(Qt::PointingHandCursor);
        card->setMinimumHeight(72);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(14, 10, 14, 10);
        // A button's size hint ignores its layout, and a style sheet's button height (the
        // desktop's) replaces setMinimumHeight: the layout sets the card's least height from
        // its text instead.
        col->setSizeConstraint(QLayout::SetMinimumSize);
        const QString titlu = r.titlu.isEmpty()
            ? (r.tip == QLatin1String("lunar") ? QStringLiteral("Raport lunar") : QStringLiteral("Raport săptămânal"))
            : r.titlu;
        for (auto [text, nume, marime, greutate, culoare] :
             {std::tuple {titlu, "titluRaport", 15.0, 600, ui::kTxt()},
              std::tuple {r.perioada, "perioada", 13.0, 400, ui::kTxt()},
              std::tuple {r.creat, "creat", 12.0, 400, ui::kMut()}}) {
            if (text.isEmpty())
                continue;
            QLabel* l = ui::etichetaText(text, ui::stil(marime, greutate, 0, culoare));
            l->setObjectName(QString::fromLatin1(nume));
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            col->addWidget(l);
        }
        connect(card, &QPushButton::clicked, this, [this, r] {
            if (auto* nav = ui::Navigator::alLui(this))
                neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(
                    nav->push(ui::rutaPagina(new RaportScreen(r)))));
        });
        corp_->addWidget(card);
    }
    corp_->addStretch();
}

#include "moc_rapoarte_screen.cpp"
