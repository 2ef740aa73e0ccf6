/*
 * Loads one employee's attendance for the chosen number of days and shows it as cards. The
 * constructor, a chip and a pull all come to `_citeste`, which raises `generatie_`, empties
 * `date_` and asks for the report. The outcome goes into `date_` or `eroare_`, and
 * `reconstruieste` then builds the body anew from them; the chips stay outside that body, so they
 * outlive each rebuild.
 */
#include "ecrane/acces/pontaj_angajat_raport_screen.h"

#include "ecrane/acces/piese_raport.h"
#include "nucleu/acces/raport_pontaj.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/coloana.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral, and every task is started in a statement of its own
// before it is awaited.

namespace {
QFrame* cardGol(const char* nume)
{
    auto* c = new QFrame;
    c->setObjectName(QString::fromLatin1(nume));
    c->setProperty("rol", QStringLiteral("card"));
    return c;
}
} // namespace

// The base class is initialised first and takes its title from `nume`, so the parameter may be
// moved into `nume_` only after it.
PontajAngajatRaportScreen::PontajAngajatRaportScreen(qint64 id, QString nume, int zile, QWidget* parinte)
    : ui::Pagina(nume, {}, parinte), id_(id), nume_(std::move(nume)), zile_(zile)
{
    setObjectName(QStringLiteral("PontajAngajatRaportScreen"));
    auto* continut = new QWidget;
    auto* col = new QVBoxLayout(continut);
    col->setContentsMargins(16, 12, 16, 16);
    col->setSpacing(12);
    perioade_ = new raport_ui::RandPerioade(zile_);
    connect(perioade_, &raport_ui::RandPerioade::ales, this, &PontajAngajatRaportScreen::alegePerioada);
    col->addWidget(perioade_);
    corp_ = new QVBoxLayout;
    corp_->setSpacing(12);
    col->addLayout(corp_);
    col->addStretch();
    // The callback holds a QPointer because it may be called after the page has gone; it then
    // returns a task that ends at once.
    tragere_ = new ui::TragereReimprospatare(ui::derulareVerticala(continut),
                                             [eu = QPointer<PontajAngajatRaportScreen>(this)]() -> QCoro::Task<> {
                                                 if (eu)
                                                     return eu->_citeste();
                                                 return []() -> QCoro::Task<> { co_return; }();
                                             });
    tragere_->setObjectName(QStringLiteral("tragere"));
    seteazaCorp(tragere_);
    reconstruieste();
    neasteptat(_citeste());
}

PontajAngajatRaportScreen::~PontajAngajatRaportScreen() = default;

void PontajAngajatRaportScreen::alegePerioada(int zile)
{
    zile_ = zile;
    perioade_->seteaza(zile);
    neasteptat(_citeste());
}

QCoro::Task<> PontajAngajatRaportScreen::_citeste()
{
    const quint64 g = ++generatie_;
    // Only the data is dropped here. `eroare_` stays until a load succeeds, so after a failure the
    // error card, not the spinner, is shown during the next attempt.
    date_.reset();
    reconstruieste();
    try {
        auto t = raspunsActual(this, generatie_, acces::citesteRaport(zile_, std::nullopt, id_));
        const std::optional<QJsonObject> r = co_await t;
        // No value means the reply no longer counts: nothing is changed and `citit` is not sent.
        if (!r)
            co_return;
        const QList<QJsonObject> a = acces::angajatiRaport(*r);
        // An empty object, unlike no value, says "loaded, nothing found": the spinner goes and no
        // cards are built.
        date_ = a.isEmpty() ? QJsonObject {} : a.first();
        eroare_.reset();
    } catch (const ApiError& e) {
        if (g != generatie_)
            co_return;
        eroare_ = e.mesaj;
    }
    reconstruieste();
    Q_EMIT citit();
}

void PontajAngajatRaportScreen::keyPressEvent(QKeyEvent* ev)
{
    if (ev->key() == Qt::Key_F5) {
        tragere_->reimprospateaza();
        return;
    }
    ui::Pagina::keyPressEvent(ev);
}

void PontajAngajatRaportScreen::reconstruieste()
{
    // The focused widget may be one of those about to be removed, so its name is kept and the
    // focus is given back by name to its replacement.
    const QString focus = numeFocus(this);
    golesteColoana(corp_);
    raport_ui::puneEroareSauIncarcare(corp_, eroare_, date_.has_value());
    if (date_ && !date_->isEmpty()) {
        corp_->addWidget(cardCifre());
        for (const QJsonObject& zi : acces::zileAfisate(*date_))
            corp_->addWidget(cardZi(zi));
    }
    redaFocus(this, focus);
}

QWidget* PontajAngajatRaportScreen::cardCifre() const
{
    QFrame* c = cardGol("cifre");
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(16, 14, 16, 14);
    auto* flux = new RandFlux(nullptr, 18, 12);
    for (const acces::Cifra& x : acces::cifrePerioada(*date_)) {
        QWidget* w = raport_ui::cifra(x);
        // A common least width lets short figures line up in columns when they wrap.
        w->setMinimumWidth(88);
        flux->addWidget(w);
    }
    l->addLayout(flux);
    return c;
}

QWidget* PontajAngajatRaportScreen::cardZi(const QJsonObject& zi) const
{
    QFrame* c = cardGol("zi");
    c->setProperty("zi", zi.value(QLatin1String("zi")).toString());
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(16, 12, 16, 10);
    l->setSpacing(4);
    auto* antet = new QHBoxLayout;
    QLabel* data = ui::etichetaText(acces::_ziRo(zi.value(QLatin1String("zi")).toString()), ui::stil(15, 700, 0, ui::kTxt()));
    data->setObjectName(QStringLiteral("data"));
    antet->addWidget(data, 1);
    // A day without an interval gets no label, and the date takes the whole line.
    if (const std::optional<QString> interval = acces::intervalZi(zi)) {
        QLabel* i = ui::etichetaText(*interval, ui::stil(15, 700, 0, ui::kTxt()));
        i->setObjectName(QStringLiteral("interval"));
        antet->addWidget(i);
    }
    l->addLayout(antet);
    const acces::StareZi s = acces::stareZi(zi);
    QLabel* stare = ui::etichetaText(s.text, ui::stil(12.5, 400, 0, s.eroare ? ui::kEroare() : ui::kMut()));
    stare->setObjectName(QStringLiteral("stareZi"));
    stare->setProperty("eroare", s.eroare);
    stare->setWordWrap(true);
    l->addWidget(stare);
    const QList<QJsonObject> treceri = acces::treceriZi(zi);
    if (!treceri.isEmpty())
        l->addSpacing(4);
    for (const QJsonObject& t : treceri)
        l->addWidget(raport_ui::randTrecere(t, nume_));
    return c;
}

#include "moc_pontaj_angajat_raport_screen.cpp"
