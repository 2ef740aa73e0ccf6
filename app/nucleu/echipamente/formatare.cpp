/*
 * Starts a disk format on a device and follows it by polling, turning each reply into a state that
 * a dialog can show. The free functions keep nothing between calls: some build the states, the
 * others send a command or read its reply. FormatareDisc::corp ties them together: the format
 * command goes out first, and only its success leads into the loop of pause, status read and
 * published state. The loop ends on a finished format, on a stopped pause, on the read limit or
 * when the object is gone.
 */
#include "nucleu/echipamente/formatare.h"

#include "nucleu/echipamente/comanda.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/raport.h"

#include <QJsonDocument>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cmath>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace formatare {

namespace {
const QString textIlizibil = QStringLiteral("Starea formatării nu poate fi citită.");
} // namespace

CitireFormatare citeste(const QJsonObject& raspuns)
{
    // `mesaj` is itself a text that holds JSON, hence the second parse here. An empty text does
    // not parse either, so it ends in the same ApiError as malformed JSON.
    const QByteArray mesaj = json::text(raspuns.value(QLatin1String("mesaj"))).toUtf8();
    QJsonParseError e {};
    const QJsonDocument d = QJsonDocument::fromJson(mesaj, &e);
    if (e.error != QJsonParseError::NoError || !d.isObject())
        throw ApiError(0, textIlizibil);
    const QJsonObject o = d.object();
    CitireFormatare c;
    const QJsonValue procent = o.value(QLatin1String("procent"));
    // The type is checked strictly: 45 is taken, while the text "45" is refused instead of
    // converted. A null or absent value is no error and leaves `procent` empty.
    if (procent.isDouble())
        c.procent = procent.toDouble();
    else if (!procent.isUndefined() && !procent.isNull())
        throw ApiError(0, textIlizibil);
    c.gata = json::adevarat(o.value(QLatin1String("gata")));
    return c;
}

StareFormatare trimitere() { return {QStringLiteral("Se trimite comanda de formatare…"), std::nullopt, StareFormatare::Sfarsit::niciunul}; }

StareFormatare pornita(const QJsonObject& raspuns)
{
    const QString mesaj = json::text(raspuns.value(QLatin1String("mesaj")));
    return {mesaj.isEmpty() ? QStringLiteral("Formatarea a pornit.") : mesaj, std::nullopt, StareFormatare::Sfarsit::niciunul};
}

StareFormatare refuzata(const QString& eroare) { return {eroare, std::nullopt, StareFormatare::Sfarsit::esuat}; }

// Only the fraction is clamped, not the text: 45.5 gives "46%" and 0.455, while 104 gives "104%"
// and a full 1.0. Without a percentage the text carries no number and `fractie` stays empty.
StareFormatare inCurs(const CitireFormatare& c)
{
    QString text = QStringLiteral("Se formatează… ");
    std::optional<double> fractie;
    if (c.procent) {
        // Halves away from zero, as std::round does.
        text += QString::number(qint64(std::round(*c.procent))) + u'%';
        // A device that overshoots or counts below zero does not push the bar off its track.
        fractie = std::clamp(*c.procent / 100.0, 0.0, 1.0);
    }
    text += QStringLiteral("\nPoți închide fereastra: formatarea continuă pe echipament.");
    return {text, fractie, StareFormatare::Sfarsit::niciunul};
}

StareFormatare terminata()
{
    return {QStringLiteral("Formatarea s-a terminat. Discul e gol și înregistrarea a pornit din nou."), 1.0,
            StareFormatare::Sfarsit::reusit};
}

// `necunoscut` makes gata() true while eroare() stays false, so a watcher sees an ended run that
// is not shown as a failure.
StareFormatare preaLunga()
{
    return {QStringLiteral("Formatarea durează mai mult decât de obicei. Verifică discul în Echipamente peste câteva minute."),
            std::nullopt, StareFormatare::Sfarsit::necunoscut};
}

// The parameters are taken by value so that the coroutine's frame owns them: a reference could
// outlive its string once the coroutine is suspended.
QCoro::Task<QJsonObject> trimiteFormatare(QString echipament, QString disc)
{
    auto cerere = trimiteComanda(echipament, QString::fromLatin1("formatare"), {{QString::fromLatin1("hdd"), disc}});
    co_return co_await cerere;
}

QCoro::Task<CitireFormatare> citesteStarea(QString echipament, QString disc)
{
    auto cerere = trimiteComanda(echipament, QString::fromLatin1("stare_formatare"), {{QString::fromLatin1("hdd"), disc}});
    const QJsonObject r = co_await cerere;
    co_return citeste(r);
}

} // namespace formatare

// The state starts as "sending", so a watcher has something to show before the first reply
// arrives.
FormatareDisc::FormatareDisc(QString echipament, QString disc, Ceas& ceas)
    : LucruFundal(ceas)
    , echipament_(std::move(echipament))
    , disc_(std::move(disc))
    , stare_(formatare::trimitere())
{
}

QCoro::Task<> FormatareDisc::corp()
{
    // The object can be destroyed while the coroutine is suspended. `eu` then turns null and has
    // to be checked after each request, before `stare_` is touched.
    QPointer<FormatareDisc> eu(this);
    // Local copies live in the coroutine's frame, so the status reads need no member of the
    // object.
    const QString echipament = echipament_;
    const QString disc = disc_;
    try {
        auto cerere = formatare::trimiteFormatare(echipament, disc);
        const QJsonObject r = co_await cerere;
        if (!eu)
            co_return;
        stare_.seteaza(formatare::pornita(r));
    } catch (const ApiError& e) {
        if (eu)
            stare_.seteaza(formatare::refuzata(e.mesaj));
        co_return;
    }
    // `r` counts passes, failed reads included, since `continue` also advances it. With 120 passes
    // of 5 s each, the pauses alone add up to 10 minutes before the run gives up.
    for (int r = 0;; ++r) {
        if (r >= formatare::citiriMaxime) {
            stare_.seteaza(formatare::preaLunga());
            co_return;
        }
        auto pauza = asteapta(formatare::pauza);
        // A false answer ends the run at once and publishes no further state; no member is touched
        // on this path.
        if (!co_await pauza)
            co_return;
        std::optional<CitireFormatare> citire;
        QString eroare;
        // Errors are caught inside the loop so that one failed read does not end the poll. The
        // catch blocks only keep the text; it is reported further down, after the check of `eu`.
        try {
            auto cerere = formatare::citesteStarea(echipament, disc);
            citire = co_await cerere;
        } catch (const ApiError& e) {
            eroare = e.mesaj;
        } catch (const std::exception& e) {
            eroare = QString::fromUtf8(e.what());
        }
        if (!eu)
            co_return;
        if (!citire) {
            Raport::eroare(eroare, {}, formatare::contextRaport);
            continue;
        }
        // In the first pass a `gata` falls through and is shown as progress: 100 with `gata` true
        // reads "100%" and the poll goes on. The test is on the pass, not on successful reads, so
        // after a failed first read the next one may already end the run.
        if (citire->gata && r > 0) {
            stare_.seteaza(formatare::terminata());
            co_return;
        }
        stare_.seteaza(formatare::inCurs(*citire));
    }
}

#include "moc_formatare.cpp"
