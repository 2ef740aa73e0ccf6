#include "ecrane/evenimente/statistici_screen.h"

#include "ecrane/evenimente/bare_ore.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/coloana.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

namespace {

QLabel* eticheta(const QString& text, const char* nume, qreal marime = 14, int greutate = 400, QColor c = ui::kTxt())
{
    QLabel* l = ui::etichetaText(text, ui::stil(marime, greutate, 0, c));
    l->setObjectName(QString::fromLatin1(nume));
    return l;
}

} // namespace

StatisticiScreen::StatisticiScreen(QString echipament, QString titlu, QWidget* parinte)
    : ui::Pagina(titlu, {}, parinte)
    , echipament_(std::move(echipament))
{
    setObjectName(QStringLiteral("StatisticiScreen"));
    chipuri_ = new QWidget;
    chipuri_->setObjectName(QStringLiteral("perioade"));
    auto* rand = new QHBoxLayout(chipuri_);
    rand->setContentsMargins(0, 0, 0, 0);
    for (int z : {7, 30}) {
        auto* b = new QPushButton(z == 7 ? QStringLiteral("7 zile") : QStringLiteral("30 de zile"));
        b->setObjectName(QStringLiteral("zile%1").arg(z));
        b->setProperty("rol", QStringLiteral("chip"));
        b->setProperty("zile", z);
        b->setCheckable(true);
        b->setChecked(z == zile_);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, z] { alegeZile(z); });
        rand->addWidget(b);
    }
    rand->addStretch();
    adauga(chipuri_);
    auto* continut = new QWidget;
    corp_ = new QVBoxLayout(continut);
    corp_->setContentsMargins(0, 12, 0, 0);
    corp_->setSpacing(10);
    adauga(continut);
    neasteptat(citeste());
}

void StatisticiScreen::alegeZile(int zile)
{
    for (auto* b : chipuri_->findChildren<QPushButton*>())
        b->setChecked(b->property("zile").toInt() == zile);
    if (zile == zile_)
        return;
    zile_ = zile;
    neasteptat(citeste());
}

QCoro::Task<> StatisticiScreen::citeste()
{
    ++generatie_;
    seCiteste_ = true;
    eroare_.reset();
    reconstruieste();
    try {
        auto t = raspunsActual(this, generatie_, cereStatistici(zile_, echipament_));
        std::optional<Statistici> r = co_await t;
        if (!r)
            co_return;
        date_ = std::move(*r);
    } catch (const ApiError& e) {
        eroare_ = e.mesaj;
    }
    seCiteste_ = false;
    reconstruieste();
    Q_EMIT citit();
}

void StatisticiScreen::reconstruieste()
{
    golesteColoana(corp_);
    if (eroare_) {
        auto* card = new ui::MesajEroare(*eroare_);
        card->setObjectName(QStringLiteral("eroare"));
        corp_->addWidget(card);
    }
    if (seCiteste_ && !date_) {
        auto* s = new ui::ScheletLista(4);
        s->setObjectName(QStringLiteral("schelet"));
        corp_->addWidget(s);
        return;
    }
    if (!date_)
        return;
    const Statistici& d = *date_;
    corp_->addWidget(eticheta(d.total, "total", 32, 700));
    corp_->addWidget(eticheta(zile_ == 7 ? QStringLiteral("evenimente în ultimele 7 zile")
                                         : QStringLiteral("evenimente în ultimele 30 de zile"),
                              "totalEticheta", 13, 400, ui::kMut()));
    if (d.trunchiat)
        corp_->addWidget(eticheta(QStringLiteral("Au fost numărate doar primele 3000 de evenimente."), "trunchiat", 12,
                                  400, ui::kMut()));

    auto* cifre = new QHBoxLayout;
    for (const auto& [valoare, text, nume] : {std::tuple {d.persoane, "Persoane", "persoane"},
                                              std::tuple {d.vehicule, "Vehicule", "vehicule"}}) {
        auto* c = new QVBoxLayout;
        c->addWidget(eticheta(valoare, nume, 22, 700));
        c->addWidget(eticheta(QString::fromUtf8(text), "", 13, 400, ui::kMut()));
        cifre->addLayout(c);
    }
    cifre->addStretch();
    auto* cifreW = new QWidget;
    cifreW->setLayout(cifre);
    corp_->addWidget(cifreW);

    corp_->addWidget(eticheta(QStringLiteral("Pe ore"), "titluOre", 15, 600));
    corp_->addWidget(new BareOre(d.peOra));

    if (!d.topCamere.isEmpty()) {
        corp_->addWidget(eticheta(QStringLiteral("Camerele cu cele mai multe evenimente"), "titluCamere", 15, 600));
        for (const Statistici::Camera& o : d.topCamere) {
            auto* r = new QWidget;
            r->setObjectName(QStringLiteral("camera"));
            auto* l = new QHBoxLayout(r);
            l->setContentsMargins(0, 2, 0, 2);
            l->addWidget(eticheta(o.nume, "numeCamera"), 1);
            l->addWidget(eticheta(o.n, "nCamera", 14, 600));
            corp_->addWidget(r);
        }
    }
}

#include "moc_statistici_screen.cpp"
