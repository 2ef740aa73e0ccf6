/*
 * Shows the state of one device's door as a small card that reads itself when created and again at
 * the press of its reload button. citeste turns a reply into stare_ and eroare_, and
 * reconstruieste draws from those two. Without a state the card is a single line of text with the
 * button; with one it has a title, possibly an error, and a row per reading. A failed read keeps
 * the earlier state on screen, while an answer without a state removes it.
 */
#include "ecrane/acces/usa_stare.h"

#include "ecrane/acces/pictograme_acces.h"
#include "nucleu/acces/usa_terminal.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/coloana.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

namespace {
// The switch has no default, so a compiler can warn when a new kind is added without a case.
// Tampering leaves the switch and gets the warning icon, as would a value outside the enumeration.
ui::Pictograma pictogramaRand(acces::RandUsa::Fel f)
{
    switch (f) {
    case acces::RandUsa::Fel::mod:
        return pictograme_acces::usa();
    case acces::RandUsa::Fel::yala:
        return pictograme_acces::lacat();
    case acces::RandUsa::Fel::contact:
        return pictograme_acces::usaIntrare();
    case acces::RandUsa::Fel::cititor:
        return pictograme_acces::contactless();
    case acces::RandUsa::Fel::sabotaj:
        break;
    }
    return pictograme_acces::avertizare();
}

QPushButton* butonReincarca(int marime)
{
    auto* b = new QPushButton;
    b->setObjectName(QStringLiteral("reincarca"));
    b->setProperty("rol", QStringLiteral("text"));
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(QStringLiteral("Reîncarcă"));
    b->setAccessibleName(QStringLiteral("Reîncarcă"));
    b->setIcon(ui::iconDin(ui::pictograme::reimprospatare(), ui::kMut(), marime));
    // The button is 16 larger than its icon: 20 gives a square of 36, 18 one of 34.
    b->setFixedSize(marime + 16, marime + 16);
    return b;
}
} // namespace

UsaStare::UsaStare(QString echipament, QWidget* parinte) : QWidget(parinte), echipament_(std::move(echipament))
{
    setObjectName(QStringLiteral("usaStare"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 12);
    auto* card = new QFrame;
    card->setProperty("rol", QStringLiteral("card"));
    l->addWidget(card);
    coloana_ = new QVBoxLayout(card);
    coloana_->setContentsMargins(14, 10, 8, 10);
    coloana_->setSpacing(6);
    reconstruieste();
    // Started after the first build, because the read ends in a rebuild that needs coloana_.
    neasteptat(citeste());
}

QCoro::Task<> UsaStare::citeste()
{
    ++generatie_;
    try {
        auto t = raspunsActual(this, generatie_, acces::citesteStareUsa(echipament_));
        // The two levels mean different things. An empty outer optional says the reply is to be
        // ignored, and the coroutine ends without a redraw or citit(). An empty inner one is an
        // answer that holds no door state.
        std::optional<std::optional<QJsonObject>> r = co_await t;
        if (!r)
            co_return;
        if (*r) {
            stare_ = std::move(**r);
            eroare_.reset();
        } else {
            // The old state must go here, or the card would keep showing readings beside the text
            // that the door is unavailable.
            stare_.reset();
            eroare_ = acces::textUsaIndisponibila;
        }
    } catch (const ApiError& e) {
        // The last state stays, with the failure's line above it.
        eroare_ = e.mesaj;
    }
    // The only redraw of a read: nothing is cleared at its start, so the earlier state stays
    // visible until the answer comes.
    reconstruieste();
    Q_EMIT citit();
}

void UsaStare::reconstruieste()
{
    golesteColoana(coloana_);
    if (!stare_) {
        auto* rand = new QWidget;
        auto* r = new QHBoxLayout(rand);
        r->setContentsMargins(0, 0, 0, 0);
        // With neither a state nor an error, as while the first read runs, the line shows
        // textCitescUsa.
        QLabel* t = ui::etichetaText(eroare_.value_or(acces::textCitescUsa), ui::stil(13.5, 500, 0, ui::kMut()));
        t->setObjectName(QStringLiteral("textUsa"));
        r->addWidget(t, 1);
        QPushButton* b = butonReincarca(20);
        connect(b, &QPushButton::clicked, this, [this] { neasteptat(citeste()); });
        r->addWidget(b);
        coloana_->addWidget(rand);
        return;
    }
    auto* randAntet = new QWidget;
    auto* antet = new QHBoxLayout(randAntet);
    antet->setContentsMargins(0, 0, 0, 0);
    QLabel* titlu = ui::etichetaText(QStringLiteral("Ușa"), ui::stil(15, 800, 0, ui::kTxt()));
    titlu->setObjectName(QStringLiteral("titluUsa"));
    antet->addWidget(titlu, 1);
    QPushButton* b = butonReincarca(18);
    connect(b, &QPushButton::clicked, this, [this] { neasteptat(citeste()); });
    antet->addWidget(b);
    coloana_->addWidget(randAntet);
    // State and error exist together only after a read that threw: a good reply clears the error,
    // and an answer without a state clears the state.
    if (eroare_) {
        QLabel* e = ui::etichetaText(*eroare_, ui::stil(12.5, 500, 0, ui::kEroare()));
        e->setObjectName(QStringLiteral("eroareUsa"));
        coloana_->addWidget(e);
    }
    for (const acces::RandUsa& r : acces::randuriUsa(*stare_)) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("randUsa"));
        // The flag is also put on the widget as a property; below it turns the icon and the value
        // to the error colour, while the label stays muted.
        w->setProperty("alerta", r.alerta);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 6, 0);
        l->setSpacing(10);
        l->addWidget(new ui::Icon(pictogramaRand(r.fel), r.alerta ? ui::kEroare() : ui::kMut(), 18));
        QLabel* et = ui::etichetaText(r.eticheta, ui::stil(13.5, 400, 0, ui::kMut()));
        et->setObjectName(QStringLiteral("eticheta"));
        l->addWidget(et, 1);
        QLabel* v = ui::etichetaText(r.valoare, ui::stil(13.5, 700, 0, r.alerta ? ui::kEroare() : ui::kTxt()),
                                     Qt::AlignRight | Qt::AlignVCenter);
        v->setObjectName(QStringLiteral("valoare"));
        l->addWidget(v);
        coloana_->addWidget(w);
    }
}

#include "moc_usa_stare.cpp"
