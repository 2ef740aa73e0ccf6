#pragma once
// The byte-counting relay of the live players and the bit-rate texts.
//
// A live player does not open its stream address directly: it asks `Trafic::prin` for a relay
// address on the loopback server, which fetches the real address, passes the body through
// unchanged and counts every chunk into the player's `Contor`. The counter's `bps()` is the
// player's bit rate over the last two seconds; `Trafic::totalBps()` is the sum over the
// players on screen, which `TraficTotal` shows as "Trafic total …" once a second.
//
// Relay address: ServerLocal::baza() (it holds the per-run secret), "/", the counter's
// identifier, "/", the target's origin (scheme "://" host[:port]) in URL-safe Base64 without
// "=", the target's path as it is, then "?" and its query when it has one.
//
// What another program on this machine can do with the relay is kept small: the counter's
// identifier is a random 128-bit token (not a number that could be counted up to), and a
// counter only fetches from the origins that `prin` was asked for with it, on every redirect hop
// too; anything else is refused. Only http and https addresses are relayed.
//
// Each connection reads its upstream only while the player keeps up: while the player's socket
// is backed up the upstream transfer is paused, so libcurl stops reading and TCP holds the
// upstream back; it resumes when the socket drains.
// Upstream requests ask for the identity encoding, so what the player gets is the body as it
// was told it would be.
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <QCoroTask>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class CerereLocala;

// One live player's byte counter. Shared: the player holds it, and an open relay connection
// keeps counting into it even after the player let it go from the relay's list.
class Contor {
public:
    // Milliseconds on a clock that only moves forward (tests give their own).
    using Ceas = std::function<qint64()>;

    explicit Contor(Ceas ceas = {});

    // Bits per second over the last two seconds: the bytes of the samples no older than
    // 2000 ms, times 8, divided by 2. Drops the samples older than 3000 ms.
    double bps();
    // Counts a chunk of `octeti` bytes received now; drops the samples older than 3000 ms.
    void _adauga(qint64 octeti);
    // For a player that reads its stream directly (a wall's compact tile, which bypasses the
    // relay): the rate its own back end measured, in bits per second. From then on bps() is the
    // last such reading (negative readings count as 0).
    void seteazaMasurat(double bps);

    // Empty until the first Trafic::prin; then kept for the counter's life.
    const QString& identificator() const { return id_; }

private:
    friend class Trafic;
    void curata(qint64 acum);

    Ceas ceas_;
    QString id_;
    QSet<QString> origini_; // the origins this counter may fetch from
    // (time in ms, bytes); chunks of the same millisecond share one entry.
    std::deque<std::pair<qint64, qint64>> esantioane_;
    std::optional<double> masurat_;
};

// Process-wide: the relay is started by the first `prin` and stays up for the run. UI thread.
class Trafic {
public:
    // The address the player should open for `adresa`, counting into `contor`. The address comes
    // back unchanged when the relay could not be started, or it is not an http or https address
    // with a host. Gives the counter its identifier on first use and (again) lists it.
    static QCoro::Task<QString> prin(QString adresa, std::shared_ptr<Contor> contor);
    // The player goes: its counter leaves the list (it keeps its identifier; a later `prin`
    // lists it again). Its open connections still count into it, but no longer into the total.
    static void elibereaza(const std::shared_ptr<Contor>& contor);
    // Lists a counter in the total without a relay address (a player that reads its stream
    // directly and reports its rate through Contor::seteazaMasurat). The relay refuses every
    // fetch through such a counter: it was given no origin.
    static void numara(const std::shared_ptr<Contor>& contor);
    // The sum of bps() over the listed counters.
    static double totalBps();

    // True once the relay is listening (after the first `prin`).
    static bool pornit();
    // Relay connections being served (each until its upstream ends or its player leaves).
    static int conexiuni();

    // How long an upstream may take to connect and answer with its status line (15 s); a
    // connection that misses it is answered 502. Tests may shorten it.
    static void seteazaTermen(std::chrono::milliseconds termen);

    // Redirects followed per request, each hop through the program's trust policy.
    static constexpr int salturiMax = 5;

private:
    struct Tinta;
    static void _porneste();
    static QString _adresa(const QString& adresa, const std::shared_ptr<Contor>& contor);
    static Tinta _tinta(const CerereLocala& c);
    static QCoro::Task<> _cerere(QPointer<CerereLocala> c);
};

// "0 kb/s" under 1000 b/s; "640 kb/s" below 1 000 000 (rounded, halves up); "2,5 Mb/s" with one
// decimal below 10 000 000, "12 Mb/s" from there on.
QString vitezaText(double bps);

// The total-traffic figure: "Trafic total " and the vitezaText of Trafic::totalBps(), renewed
// every second while it exists. The screen that shows it puts `text()` in a label of its own
// style and follows `textSchimbat`.
class TraficTotal : public QObject {
    Q_OBJECT
public:
    explicit TraficTotal(QObject* parinte = nullptr);
    QString text() const { return text_; }
    // Renews the text now (the timer calls it every second).
    void actualizeaza();

    static QString textPentru(double bps);

Q_SIGNALS:
    void textSchimbat(const QString& text);

private:
    QString text_;
};
