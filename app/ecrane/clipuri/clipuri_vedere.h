#pragma once
// The account's cloud clips as one list: read ("clipuri") when the view is made, then again on
// every tick of a 10 s timer while a clip is being prepared ("nou" or "lucru"), and on a
// refresh. A failed read keeps the earlier list under the error card. The clips are shown in
// two groups, current ("gata", "nou", "lucru") and old, picked by two chips; each card carries
// the actions of its state (download, copy or open the link, delete). Links leave the program
// only through the kit's `deschide` (https only).
//
// The timer runs on the injected clock for the view's whole life; a tick while a read is on its
// way reads nothing. A reply that arrives after a newer read began (a refresh, a delete), or
// after the view went, is dropped (generation counter, QPointer).
//
// Cost: one request per read; a read every 10 s only while a clip is being prepared; the list
// is rebuilt whole on each reply (a few dozen cards at most).
#include "nucleu/ceas.h"
#include "nucleu/clipuri/clipuri.h"
#include "ui/inv_culori.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class QVBoxLayout;
class QStackedLayout;

class ClipuriVedere : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds intervalImplicit {10000};

    // `desktop`: the list's margins are 18 instead of 16.
    ClipuriVedere(const InvCulori& culori, bool desktop, QWidget* parinte = nullptr);
    ~ClipuriVedere() override;

    // Tests: the clock of the views made from now on (nullptr: the system's) and their
    // re-read interval (not positive: 10 s).
    static void seteazaCeas(Ceas* ceas);
    static void seteazaInterval(std::chrono::milliseconds interval);

    // Reads the list once (what the timer and a refresh do).
    QCoro::Task<> citeste();

    bool seIncarca() const { return incarca_; }
    const QList<ClipCloud>& clipuri() const { return clipuri_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    // Whether the old group is shown.
    bool vechi() const { return vechi_; }
    void arataVechi(bool vechi);
    int margine() const { return margine_; }

Q_SIGNALS:
    // A reply (list or error) was applied.
    void citit();

private:
    void programeaza();
    void refa();
    QWidget* cardClip(const ClipCloud& c);
    QCoro::Task<> sterge(ClipCloud c);
    void copiaza(const QString& link);

    InvCulori c_;
    int margine_;
    Ceas& ceas_;
    std::chrono::milliseconds interval_;
    std::unique_ptr<Temporizator> timer_;
    quint64 generatie_ = 0;
    bool inCitire_ = false; // the newest read has not answered yet

    QList<ClipCloud> clipuri_;
    bool incarca_ = true;
    std::optional<QString> eroare_;
    bool vechi_ = false;
    QList<QJsonValue> seSterge_; // the clips whose delete request runs

    QStackedLayout* straturi_ = nullptr;
    QVBoxLayout* coloana_ = nullptr;
};
