/*
 * Turns a run of setting changes into device commands sent one after another. modificat stores the
 * newest parameters and starts a timer; laTimer either starts scrie or, while a write runs, leaves
 * a mark for it. scrie launches a ScriereComanda, waits for its end and reads the shared result,
 * then updates the status and starts the next write if marked. The version counter tells whether
 * the parameters changed in the meantime.
 */
#include "nucleu/echipamente/salvare_comanda.h"

#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

RezultatSalvare rezultatSalvare(const QJsonObject& raspuns, const QString& textNeconfirmat)
{
    // A missing, null or numeric `gata` also counts as confirmed, since only the boolean false
    // equals this value.
    if (raspuns.value(QLatin1String("gata")) != QJsonValue(false))
        return {true, {}};
    const QString mesaj = json::text(raspuns.value(QLatin1String("mesaj")));
    return {false, mesaj.isEmpty() ? textNeconfirmat : mesaj};
}

ScriereComanda::ScriereComanda(QString echipament, QString actiune, ParametriComanda parametri, QString textNeconfirmat,
                               QPointer<ScriereComanda> dupa)
    // A setting half sent is sent before the program ends.
    : LucruFundal(Ceas::sistem(), true)
    , echipament_(std::move(echipament))
    , actiune_(std::move(actiune))
    , parametri_(std::move(parametri))
    , textNeconfirmat_(std::move(textNeconfirmat))
    , rezultat_(std::make_shared<std::optional<RezultatSalvare>>())
{
    // Only the end of the earlier write is kept, so corp can wait for it without needing that
    // object. Without one, corp sends at once.
    if (dupa)
        dupa_ = dupa->sfarsit();
}

QCoro::Task<void> ScriereComanda::corp()
{
    QPointer<ScriereComanda> eu(this);
    // Copied out: the object may go (the application's teardown) while the write runs.
    const QString echipament = echipament_;
    const QString actiune = actiune_;
    const ParametriComanda parametri = parametri_;
    const QString neconfirmat = textNeconfirmat_;
    const auto r = rezultat_;
    if (dupa_) {
        const QFuture<void> dupa = *dupa_;
        co_await dupa;
        // Destroyed during the wait: nothing is sent and the result stays empty.
        if (!eu)
            co_return;
    }
    try {
        auto cerere = trimiteComanda(echipament, actiune, parametri);
        const QJsonObject raspuns = co_await cerere;
        *r = rezultatSalvare(raspuns, neconfirmat);
    } catch (const ApiError& e) {
        *r = RezultatSalvare {false, e.mesaj};
    }
}

SalvareComanda::SalvareComanda(QString echipament, int canal, QString actiune, QString textSalvat, QString textNeconfirmat,
                               Ceas& ceas, QObject* parinte)
    : QObject(parinte)
    , echipament_(std::move(echipament))
    , canal_(canal)
    , actiune_(std::move(actiune))
    , textSalvat_(std::move(textSalvat))
    , textNeconfirmat_(std::move(textNeconfirmat))
    , ceas_(ceas)
{
}

SalvareComanda::~SalvareComanda()
{
    // A write already running needs no help here: the application owns it, not this object.
    if (!datorat())
        return;
    timer_.reset();
    // Sent now, after the write still running; nobody is left to be told how it went.
    LucruFundal::porneste(scriere(curenta_));
}

void SalvareComanda::modificat(ParametriComanda parametri)
{
    parametri_ = std::move(parametri);
    ++versiune_;
    stare_.seteaza(textNesalvat);
    // Replaces the timer still pending, so changes at 0 s and 2 s give one write, at 5 s.
    timer_ = ceas_.porneste(intarziere, [this] { laTimer(); });
}

ScriereComanda* SalvareComanda::scriere(QPointer<ScriereComanda> dupa) const
{
    ParametriComanda p {{QString::fromLatin1("canal"), canal_}};
    p.append(parametri_);
    return new ScriereComanda(echipament_, actiune_, p, textNeconfirmat_, std::move(dupa));
}

void SalvareComanda::laTimer()
{
    timer_.reset();
    // The mark carries no data: parametri_ already holds the newest values, so several changes
    // made during one write go out together in the next.
    if (curenta_) {
        murdar_ = true;
        return;
    }
    neasteptat(scrie());
}

QCoro::Task<void> SalvareComanda::scrie()
{
    QPointer<SalvareComanda> eu(this);
    // Cleared before the write starts, so that a timer firing while it runs can set it again.
    murdar_ = false;
    const quint64 versiune = versiune_;
    stare_.seteaza(textSeSalveaza);
    ScriereComanda* s = LucruFundal::porneste(scriere({}));
    curenta_ = s;
    // Taken before the wait, because the work may be gone once it has ended.
    const auto r = s->rezultat();
    Q_EMIT seSalveazaSchimbat();
    const QFuture<void> sfarsit = s->sfarsit();
    co_await sfarsit;
    if (!eu)
        co_return;
    curenta_.clear();
    if (!r->has_value()) {
        // The application is ending: the write went with it.
        stare_.seteaza(textNesalvat);
    } else if (!(*r)->confirmat) {
        stare_.seteaza(textNesalvat);
        Q_EMIT eroare((*r)->mesaj);
    } else {
        // If version 4 was sent and a change made it 5 meanwhile, the confirmed write still ends
        // on "nesalvat".
        stare_.seteaza(versiune == versiune_ ? textSalvat_ : textNesalvat);
    }
    Q_EMIT seSalveazaSchimbat();
    // A slot of the signal above may have deleted this object, so `eu` is tested before murdar_ is
    // read. A change whose timer still runs is left to laTimer.
    if (eu && murdar_)
        neasteptat(scrie());
}

#include "moc_salvare_comanda.cpp"
