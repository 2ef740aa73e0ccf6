/*
 * Shows a group's attendance report for a chosen number of days and offers the same report as a
 * CSV export. Choosing a period, pulling, or receiving a group with another id starts _citeste,
 * which drops the old report, redraws, waits for the reply and redraws from date_ and eroare_.
 * reconstruieste is the one place that turns those two into widgets, so code that changes them
 * must call it afterwards. generatie_ numbers the loads, so a late failure cannot replace the
 * result of a newer one. The export uses the same period and group but leaves the report state
 * alone.
 */
#include "ecrane/acces/raport_tab.h"

#include "ecrane/acces/pictograme_acces.h"
#include "ecrane/acces/piese_raport.h"
#include "ecrane/acces/pontaj_angajat_raport_screen.h"
#include "ecrane/acces/randuri_acces.h"
#include "nucleu/acces/csv_pontaj.h"
#include "nucleu/acces/pontaj.h"
#include "nucleu/acces/raport_pontaj.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/blocuri.h"
#include "ui/coloana.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral, and every task is started in a statement of its own
// before it is awaited.


RaportTab::RaportTab(QJsonObject grup, bool unGrup, QWidget* parinte) : QWidget(parinte), grup_(std::move(grup)), unGrup_(unGrup)
{
    setObjectName(QStringLiteral("raport"));
    auto* continut = new QWidget;
    auto* col = new QVBoxLayout(continut);
    col->setContentsMargins(16, 12, 16, 16);
    col->setSpacing(10);
    auto* sus = new QHBoxLayout;
    sus->setSpacing(8);
    perioade_ = new raport_ui::RandPerioade(zile_);
    connect(perioade_, &raport_ui::RandPerioade::ales, this, &RaportTab::alegePerioada);
    sus->addWidget(perioade_, 1);
    csv_ = ui::actiuneBara(QStringLiteral("salveazaCsv"), QStringLiteral("Salvează ca CSV"), ui::pictograme::descarca());
    csv_->setEnabled(false);
    connect(csv_, &QPushButton::clicked, this, [this] { neasteptat(_csv()); });
    sus->addWidget(csv_);
    col->addLayout(sus);
    // The results get a column of their own, so a rebuild can empty it while the period chips and
    // the CSV button above stay in place.
    corp_ = new QVBoxLayout;
    corp_->setSpacing(10);
    col->addLayout(corp_);
    col->addStretch();

    // The callback holds a QPointer because it may be called after the tab is gone; it then
    // returns a task that is already finished. The inner lambda captures nothing, so its coroutine
    // depends on no closure object.
    tragere_ = new ui::TragereReimprospatare(ui::derulareVerticala(continut), [eu = QPointer<RaportTab>(this)]() -> QCoro::Task<> {
        if (eu)
            return eu->_citeste();
        return []() -> QCoro::Task<> { co_return; }();
    });
    tragere_->setObjectName(QStringLiteral("tragere"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(tragere_);
    reconstruieste();
    // Started last: the task runs at once up to its first wait and redraws on the way, so corp_
    // and csv_ must already exist.
    neasteptat(_citeste());
}

RaportTab::~RaportTab() = default;

qint64 RaportTab::grupId() const { return acces::idGrup(grup_); }

void RaportTab::seteazaGrup(QJsonObject grup, bool unGrup)
{
    // Compared before grup_ is overwritten; afterwards the two ids would always be equal. A change
    // in the group's other fields or in unGrup is stored and takes effect with the next request.
    const bool altul = acces::idGrup(grup) != grupId();
    grup_ = std::move(grup);
    unGrup_ = unGrup;
    if (altul)
        neasteptat(_citeste());
}

void RaportTab::alegePerioada(int zile)
{
    zile_ = zile;
    perioade_->seteaza(zile);
    neasteptat(_citeste());
}

QCoro::Task<> RaportTab::_citeste()
{
    const quint64 g = ++generatie_;
    // Clearing the report before the redraw removes the old cards and turns the CSV button off, so
    // figures of the previous period never stand under the newly chosen one.
    date_.reset();
    reconstruieste();
    // An account with a single group sends no group id.
    const std::optional<qint64> grup = unGrup_ ? std::nullopt : std::optional<qint64>(grupId());
    try {
        auto t = raspunsActual(this, generatie_, acces::citesteRaport(zile_, grup));
        const std::optional<QJsonObject> r = co_await t;
        if (!r)
            co_return;
        date_ = *r;
        // Cleared on success and not when the load starts, so the last failure is still handed to
        // the redraw that opens a retry.
        eroare_.reset();
    } catch (const ApiError& e) {
        // If load 1 fails after a chip has started load 2, g is 1 and generatie_ is 2, so the old
        // failure is dropped and the newer load does the redraw.
        if (g != generatie_)
            co_return;
        eroare_ = e.mesaj;
    }
    reconstruieste();
    Q_EMIT citit();
}

// Has no generation check, unlike _citeste: overlapping exports each run to their end and report
// their own result. The period and group are those in force at the press.
QCoro::Task<> RaportTab::_csv()
{
    QPointer<RaportTab> eu(this);
    const std::optional<qint64> grup = unGrup_ ? std::nullopt : std::optional<qint64>(grupId());
    try {
        auto t = raspunsActual(this, acces::salveazaCsv(zile_, grup));
        const std::optional<acces::CsvSalvat> r = co_await t;
        if (!r || !eu)
            co_return;
        // Failure arrives in two ways: as a text inside the result, handled here, or as an
        // ApiError from the request, caught below. Both are shown even when the tab is hidden,
        // while the success message needs a visible tab.
        if (!r->eroare.isEmpty())
            ui::mesaj(this, r->eroare, {.eroare = true});
        else if (isVisible())
            ui::mesaj(this, acces::textCsvSalvat + r->cale);
    } catch (const ApiError& e) {
        if (!eu)
            co_return;
        ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    Q_EMIT csvTerminat();
}

void RaportTab::reconstruieste()
{
    // The rebuild replaces the widgets, so the name of the focused one is taken before the column
    // is emptied and used at the end to put the focus back.
    const QString focus = numeFocus(this);
    golesteColoana(corp_);
    csv_->setEnabled(date_.has_value());
    if (date_) {
        QLabel* linie = ui::etichetaText(acces::liniePerioada(*date_), ui::stil(12.5, 400, 0, ui::kMut()));
        linie->setObjectName(QStringLiteral("liniePerioada"));
        linie->setWordWrap(true);
        corp_->addWidget(linie);
    }
    raport_ui::puneEroareSauIncarcare(corp_, eroare_, date_.has_value());
    if (date_) {
        const QList<QJsonObject> angajati = acces::angajatiRaport(*date_);
        if (angajati.isEmpty()) {
            auto* gol = new ui::GolState(ui::pictograme::calendar(), acces::textRaportGol, acces::textRaportGolIndiciu);
            gol->setObjectName(QStringLiteral("gol"));
            corp_->addWidget(gol);
        }
        for (int i = 0; i < angajati.size(); ++i)
            corp_->addWidget(card(angajati.at(i), i));
    }
    redaFocus(this, focus);
}

// Builds the card as one button with a layout inside. The button has no text of its own, so the
// accessible name carries the employee's name.
QWidget* RaportTab::card(const QJsonObject& a, int i)
{
    auto* b = new acces_ui::ButonRand;
    b->setObjectName(QStringLiteral("angajat"));
    b->setProperty("index", i);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 16px; padding: 0; }"
                                    "QPushButton:hover { border-color: %3; }"
                                    "QPushButton:focus { border: 2px solid %3; }")
                         .arg(ui::culoareCss(ui::kCard()), ui::culoareCss(ui::kBorder()), ui::culoareCss(ui::kBrand())));
    b->setAccessibleName(acces::numeRaport(a));
    auto* l = new QVBoxLayout(b);
    l->setContentsMargins(14, 12, 14, 12);
    l->setSpacing(10);
    auto* antet = new QHBoxLayout;
    QLabel* n = ui::etichetaText(acces::numeRaport(a), ui::stil(15, 700, 0, ui::kTxt()));
    n->setObjectName(QStringLiteral("nume"));
    n->setWordWrap(true);
    // Lets a press on the label fall through to the button beneath; without it the text would take
    // the mouse events.
    n->setAttribute(Qt::WA_TransparentForMouseEvents);
    antet->addWidget(n, 1);
    auto* chevron = new ui::Icon(ui::pictograme::chevronDreapta(), ui::kMut(), 18);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    antet->addWidget(chevron, 0, Qt::AlignVCenter);
    l->addLayout(antet);
    auto* cifre = new QHBoxLayout;
    cifre->setSpacing(10);
    // The figures depend on the period as well as on the employee; equal stretch gives them equal
    // shares of the width.
    for (const acces::Cifra& c : acces::cifreRaport(a, zile_))
        cifre->addWidget(raport_ui::cifra(c), 1);
    l->addLayout(cifre);
    const QString alarme = acces::textAlarme(a);
    const QString refuzate = acces::textRefuzate(a);
    // The warning row appears when at least one of the two texts is not empty, and each part is
    // added on its own, so a card with refusals but no alarms shows the icon and the refusals.
    if (!alarme.isEmpty() || !refuzate.isEmpty()) {
        auto* r = new QHBoxLayout;
        r->setSpacing(8);
        auto* semn = new ui::Icon(pictograme_acces::avertizare(), ui::kBrand(), 16);
        semn->setAttribute(Qt::WA_TransparentForMouseEvents);
        r->addWidget(semn, 0, Qt::AlignVCenter);
        const auto parte = [r](const QString& text, const QColor& culoare, const char* nume) {
            QLabel* t = ui::etichetaText(text, ui::stil(12.5, 600, 0, culoare));
            t->setObjectName(QString::fromLatin1(nume));
            t->setAttribute(Qt::WA_TransparentForMouseEvents);
            r->addWidget(t);
        };
        if (!alarme.isEmpty())
            parte(alarme, ui::kBrand(), "alarme");
        if (!refuzate.isEmpty())
            parte(refuzate, ui::kEroare(), "refuzate");
        r->addStretch();
        l->addLayout(r);
    }
    // The employee is captured by value because the reference points into a list that is gone once
    // reconstruieste returns.
    connect(b, &QPushButton::clicked, this, [this, a] { deschide(a); });
    return b;
}

void RaportTab::deschide(const QJsonObject& a)
{
    ui::Navigator* nav = ui::Navigator::alLui(this);
    if (!nav)
        return;
    neasteptat(nav->push(ui::rutaPagina(
        new PontajAngajatRaportScreen(acces::idAngajatRaport(a), json::text(a.value(QLatin1String("nume"))), zile_))));
}

#include "moc_raport_tab.cpp"
