#pragma once
// The feed of the live event panel, without widgets: what it asks "evenimente" for, when it
// polls, how a reply is merged and when a reply is dropped. The panel's view holds one, tells
// it whether the panel may poll now (`poateCiti`: shown and on top of its navigator) and
// redraws on `schimbat`.
//
//   StareFluxEvenimente flux(ceas);
//   flux.poateCiti = [this] { return esteSus(); };
//   flux.porneste({camere, zi, clase});   // a fresh read, then a poll every 15 s
//
// Rules:
// - Identifiers (`ids`): for each camera with a device identifier, its id, then its intercom's
//   id when that is set and differs. A camera without a device identifier adds nothing; no
//   identifier at all sends nothing and stops the spinner.
// - Classes (`clase`): the fixed list when given; else for several cameras the detections;
//   else by the filter: "detectii", "stare", or none for "toate".
// - A poll (every 15 s, only when `poateCiti` allows) asks for events newer than the newest
//   held (`dupa_id`), puts them on top, marks them in `noi` and cuts the list to 60 (150 with a
//   day). A fresh read replaces the list. A tick while a read runs is skipped, and a poll never
//   adds an id the list already holds: two polls with one `dupa_id` cannot insert twice.
// - A change of inputs (cameras, day, fixed classes) or of the filter empties the list, raises
//   the generation and reads afresh; a reply of an older generation is dropped, so a poll sent
//   under one filter is never merged under another. `noi` is kept.
// - A failed fresh read shows its message; a failed poll changes nothing.
//
// Timer through the injected `Ceas` (tests move it by hand). All on the UI thread.
// Cost: one request per read; a merge is linear in the list (at most 150 events).
#include "nucleu/evenimente/cerere_evenimente.h"
#include "nucleu/modele.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Ceas;
class Temporizator;

class StareFluxEvenimente : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds interval {15};

    // What the panel's owner gives it.
    struct Intrari {
        QList<CameraPtr> camere;
        std::optional<QDate> zi;
        std::optional<QStringList> clase;
    };

    explicit StareFluxEvenimente(Ceas& ceas, QObject* parinte = nullptr);
    ~StareFluxEvenimente() override;

    // The first inputs: a fresh read and the 15 s poll.
    void porneste(Intrari intrari);
    // The owner's new inputs: nothing when cameras, day and fixed classes are the same.
    void schimbaIntrari(Intrari intrari);
    // The filter chip: "toate", "detectii" or "stare"; the same one again does nothing.
    void alegeFiltru(const QString& filtru);
    // A tapped event is no longer new.
    void vazut(qint64 id);

    // Whether a tick may poll now; unset: always.
    std::function<bool()> poateCiti;

    QStringList ids() const;
    std::optional<QStringList> clase() const;
    // The request of a read (`noi`: a poll).
    CerereEvenimente cerere(bool noi) const;

    const Intrari& intrari() const { return intrari_; }
    const QList<EvenimentPtr>& evenimente() const { return evenimente_; }
    const QSet<qint64>& noi() const { return noi_; }
    bool seCiteste() const { return seCiteste_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    const QString& filtru() const { return filtru_; }
    quint64 generatie() const { return generatie_; }
    // Whether the filter chips apply (exactly one camera; the view also hides them when compact).
    bool areFiltre() const { return intrari_.camere.size() == 1; }

Q_SIGNALS:
    void schimbat();

private:
    void citeste(bool noi);
    void reporneste();
    void tic();
    void programeaza();

    Ceas& ceas_;
    std::unique_ptr<Temporizator> temporizator_;
    Intrari intrari_;
    QList<EvenimentPtr> evenimente_;
    QSet<qint64> noi_;
    bool seCiteste_ = true;
    std::optional<QString> eroare_;
    QString filtru_ = QStringLiteral("toate");
    quint64 generatie_ = 0;
    bool inCurs_ = false;   // a read of the current generation is running
};
