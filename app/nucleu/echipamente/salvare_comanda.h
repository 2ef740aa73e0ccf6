#pragma once
// A device setting saved by itself: each change sets "nesalvat" and restarts a 3 s timer on
// the clock given; when it fires, the setting goes out as one device command (`actiune` with
// `canal` and the change's keys) and the status reads "se salvează…", then `textSalvat` or
// "nesalvat" (a refusal, an unconfirmed command or a failure is told through `eroare`).
//
//   SalvareComanda s(cam->echipament(), cam->canal(), u"img_salveaza"_s, u"salvat pe cameră"_s,
//                    u"Camera n-a confirmat."_s, ceas);
//   s.modificat({{u"cfg"_s, reglaj_imagine::deSalvat(setari)}});
//
// One write at a time: a write can take long, and two in flight could reach the device in
// either order and leave the older setting there while the page says it is saved. A timer that
// fires during a write only marks the setting dirty; the next write starts when the running
// one has answered, and a write answered after a later change ends on "nesalvat". Each write is
// a work of the application (nucleu/lucru_fundal.h): destroyed with a save still owed, the
// saver sends it at once, after the write still running, holding nothing of its owner, and
// tells nobody. UI thread only.
#include "nucleu/ceas.h"
#include "nucleu/echipamente/comanda.h"
#include "nucleu/lucru_fundal.h"
#include "nucleu/valoare_notificata.h"

#include <QPointer>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace QCoro { template <typename T> class Task; }

// How one write went: confirmed unless the reply's `gata` is false or the write failed; the
// message is then the reply's `mesaj` (else the saver's unconfirmed text) or the error's text.
struct RezultatSalvare {
    bool confirmat = false;
    QString mesaj;
    bool operator==(const RezultatSalvare&) const = default;
};
RezultatSalvare rezultatSalvare(const QJsonObject& raspuns, const QString& textNeconfirmat);

// One write, owned by the application; it waits for the end of `dupa` (the write before it),
// then sends. It is finished before the program ends.
class ScriereComanda : public LucruFundal {
    Q_OBJECT
public:
    ScriereComanda(QString echipament, QString actiune, ParametriComanda parametri, QString textNeconfirmat,
                   QPointer<ScriereComanda> dupa = {});
    // Set once the write has answered; shared, so that it outlives the work.
    std::shared_ptr<const std::optional<RezultatSalvare>> rezultat() const { return rezultat_; }

protected:
    QCoro::Task<void> corp() override;

private:
    QString echipament_;
    QString actiune_;
    ParametriComanda parametri_;
    QString textNeconfirmat_;
    std::optional<QFuture<void>> dupa_;
    std::shared_ptr<std::optional<RezultatSalvare>> rezultat_;
};

class SalvareComanda : public QObject {
    Q_OBJECT
public:
    SalvareComanda(QString echipament, int canal, QString actiune, QString textSalvat, QString textNeconfirmat,
                   Ceas& ceas = Ceas::sistem(), QObject* parinte = nullptr);
    ~SalvareComanda() override;

    // A change: the keys to send besides `canal`, as they now stand.
    void modificat(ParametriComanda parametri);
    // "", "nesalvat", "se salvează…" or the saved text.
    const ValoareNotificata<QString>& stare() const { return stare_; }
    bool seSalveaza() const { return bool(curenta_); }
    // Whether a save is owed (a timer running, or a change waiting for the running write).
    bool datorat() const { return bool(timer_) || murdar_; }

    static constexpr std::chrono::milliseconds intarziere {3000};
    static inline const QString textNesalvat = QStringLiteral("nesalvat");
    static inline const QString textSeSalveaza = QStringLiteral("se salvează…");

Q_SIGNALS:
    // A write refused, unconfirmed or failed: the text to show in the error style.
    void eroare(const QString& text);
    // A write started or ended.
    void seSalveazaSchimbat();

private:
    void laTimer();
    ScriereComanda* scriere(QPointer<ScriereComanda> dupa) const;
    QCoro::Task<void> scrie();

    QString echipament_;
    int canal_ = 0;
    QString actiune_;
    QString textSalvat_;
    QString textNeconfirmat_;
    Ceas& ceas_;
    ParametriComanda parametri_;
    std::unique_ptr<Temporizator> timer_;
    QPointer<ScriereComanda> curenta_;
    bool murdar_ = false;
    quint64 versiune_ = 0;
    ValoareNotificata<QString> stare_;
};
