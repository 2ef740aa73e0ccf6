/*
 * Asks whether the AI classed an event rightly and sends the answer to the backend. A click starts
 * a coroutine that works out the new answer, sends it and then writes it into the shared event
 * record. Both that coroutine and the record's change signal end in one routine that derives
 * checks, enablement and colours from two fields: the current answer and the flag of a running
 * request. The widget may be destroyed while a request runs, so after the wait the coroutine
 * reaches it only through a guarded pointer.
 */
#include "ecrane/evenimente/marcaj_ai.h"

#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/actiuni_evenimente.h"
#include "nucleu/neprinse.h"
#include "media/evenimente/pictograme_ai.h"
#include "ui/mesaje.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"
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
    // Leaving here keeps both button pointers null, which is what arata() tests before it touches
    // them.
    if (!ev_ || ev_->aiClasa().isEmpty()) {
        hide();
        return;
    }
    marcaj_ = ev_->marcaj();
    auto* rand = new RandFlux(this, 10, 8);
    rand->setContentsMargins(0, 8, 0, 8);
    QLabel* intrebare = ui::etichetaText(QStringLiteral("A avut AI-ul dreptate?"), ui::stil(14, 600, 0, ui::kMut()));
    intrebare->setObjectName(QStringLiteral("intrebare"));
    intrebare->setWordWrap(false); // one line beside the answers
    rand->addWidget(intrebare);
    for (bool v : {true, false}) {
        auto* b = new QPushButton(v ? QStringLiteral("Corect") : QStringLiteral("Greșit"));
        b->setObjectName(v ? QStringLiteral("corect") : QStringLiteral("gresit"));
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
    // Another holder of the record wrote an answer.
    connect(ev_.get(), &Eveniment::schimbat, this, [this] {
        // During the control's own request the answer on view is left alone; pune() settles it
        // when the request ends.
        if (!trimite_) {
            marcaj_ = ev_->marcaj();
            arata();
        }
    });
    arata();
}

QColor MarcajAi::culoare(bool valoare) { return valoare ? QColor::fromRgba(0xFF22C55E) : ui::kEroare(); }

void MarcajAi::arata()
{
    if (!corect_)
        return;
    for (bool v : {true, false}) {
        QPushButton* b = v ? corect_ : gresit_;
        // An empty answer equals neither true nor false, so with no answer given both buttons stay
        // unchecked.
        const bool ales = marcaj_ == v;
        const QColor c = culoare(v);
        QColor contur = c;
        contur.setAlphaF(0.6);
        b->setChecked(ales);
        b->setEnabled(!trimite_);
        // The chosen answer filled in its colour, the other outlined in it.
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 17px;"
                                        " padding: 6px 14px; font-weight: 600; }"
                                        " QPushButton:disabled { color: %4; border-color: %4; }")
                             .arg(ales ? ui::culoareCss(c) : QStringLiteral("transparent"),
                                  ales ? QStringLiteral("white") : ui::culoareCss(c), ui::culoareCss(ales ? c : contur),
                                  ales ? QStringLiteral("white") : ui::culoareCss(ui::kMut())));
        b->setIcon(ui::iconDin(v ? pictograme_ai::degetSus() : pictograme_ai::degetJos(), ales ? QColor(Qt::white) : c, 18));
    }
}

QCoro::Task<> MarcajAi::pune(bool valoare)
{
    QPointer<MarcajAi> eu(this);
    if (trimite_ || !ev_)
        co_return;
    // With true held, pune(true) sends the empty answer and pune(false) sends false; with nothing
    // held, the pressed value is sent.
    const std::optional<bool> raspuns = marcaj_ == valoare ? std::nullopt : std::optional<bool>(valoare);
    const EvenimentPtr ev = ev_; // the record outlives the control
    trimite_ = true;
    arata();
    try {
        auto t = trimiteMarcaj(ev->id(), raspuns);
        co_await t;
        // The control may have been deleted during the wait, so members are reached through `eu`
        // from here on. The flag is cleared before the record is written, so a change signal from
        // that write passes the guard in the constructor.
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
    // On success the flag is already down; this line lowers it after a refusal, where marcaj_
    // still holds the earlier answer for arata() to show again.
    eu->trimite_ = false;
    eu->arata();
    Q_EMIT eu->trimis();
}

#include "moc_marcaj_ai.cpp"
