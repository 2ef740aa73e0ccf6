#include "ecrane/evenimente/marcaj_ai.h"

#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/actiuni_evenimente.h"
#include "nucleu/neprinse.h"
#include "ui/mesaje.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

MarcajAi::MarcajAi(EvenimentPtr eveniment, QWidget* parinte)
    : QWidget(parinte)
    , ev_(std::move(eveniment))
{
    setObjectName(QStringLiteral("MarcajAi"));
    if (!ev_ || ev_->aiClasa().isEmpty()) {
        hide();
        return;
    }
    marcaj_ = ev_->marcaj();
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 8, 0, 8);
    col->addWidget(ui::etichetaText(QStringLiteral("A avut AI-ul dreptate?"), ui::stil(14, 600, 0, ui::kTxt())));
    auto* rand = new QHBoxLayout;
    for (bool v : {true, false}) {
        auto* b = new QPushButton(v ? QStringLiteral("Corect") : QStringLiteral("Greșit"));
        b->setObjectName(v ? QStringLiteral("corect") : QStringLiteral("gresit"));
        b->setProperty("rol", QStringLiteral("chip"));
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        // The check follows the state alone, not the press.
        connect(b, &QPushButton::clicked, this, [this, v] {
            arata();
            neasteptat(pune(v));
        });
        rand->addWidget(b);
        (v ? corect_ : gresit_) = b;
    }
    rand->addStretch();
    col->addLayout(rand);
    // Another holder of the record wrote an answer.
    connect(ev_.get(), &Eveniment::schimbat, this, [this] {
        if (!trimite_) {
            marcaj_ = ev_->marcaj();
            arata();
        }
    });
    arata();
}

void MarcajAi::arata()
{
    if (!corect_)
        return;
    corect_->setChecked(marcaj_ == true);
    gresit_->setChecked(marcaj_ == false);
    corect_->setEnabled(!trimite_);
    gresit_->setEnabled(!trimite_);
}

QCoro::Task<> MarcajAi::pune(bool valoare)
{
    QPointer<MarcajAi> eu(this);
    if (trimite_ || !ev_)
        co_return;
    const std::optional<bool> raspuns = marcaj_ == valoare ? std::nullopt : std::optional<bool>(valoare);
    const EvenimentPtr ev = ev_; // the record outlives the control
    trimite_ = true;
    arata();
    try {
        auto t = trimiteMarcaj(ev->id(), raspuns);
        co_await t;
        if (eu) {
            eu->marcaj_ = raspuns;
            eu->trimite_ = false;
        }
        // The backend holds the answer now: the record takes it even when the control went.
        ev->puneMarcaj(raspuns);
        if (eu && raspuns)
            ui::mesaj(eu, QString::fromUtf8("Mulțumim! Ne ajută să învățăm AI-ul."));
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(eu, e.mesaj, {.eroare = true});
    }
    if (!eu)
        co_return;
    eu->trimite_ = false;
    eu->arata();
    Q_EMIT eu->trimis();
}

#include "moc_marcaj_ai.cpp"
