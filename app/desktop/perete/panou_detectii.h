#pragma once
// The detections panel of the Monitor page (340 px, at its right) and its row.
//
//   auto* p = new PanouDetectii(parinte);
//   p->laFiltru = [](QString clasa) { ... };  p->laAlegere = [](EvenimentPtr ev) { ... };
//   p->seteaza({.evenimente = ..., .idNoi = ..., .clasa = "toate", .domeniu = "camerele din grilă", ...});
//
// Top to bottom: "Detecții" with the scope and the refresh button; the chips "Toate" and the
// four detection classes (label and class dot); the rows, newest first, or "Nicio detecție
// recentă pe camerele din grilă."; the footer. `seteaza` rebuilds the chips and the rows; the
// scroll position is kept.
//
// A row (`RandDetectie`): the class strip and the 96 × 54 photo (`fotoMic` when the event has
// a `foto`; fetched only over http or https, decoded off the UI thread, a dark box while it
// cannot be shown; without a photo a missing-picture mark in the class colour), a dot, the title ("Vehicul · " + plate, else the class label, else the
// description, as plain text) and the "nou" pill; the camera's name (else the event's channel,
// else its device); "azi" or the date, " · " and the time, in a monospaced face. Its ground is
// dark with a class-colour outline when selected, the class colour at 7 % when new.
//
// UI thread only. Cost: one widget per row (at most 120), painted by hand.
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/modele.h"

#include <QDate>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

class RandDetectie : public QWidget {
    Q_OBJECT
public:
    RandDetectie(EvenimentPtr ev, CameraPtr camera, bool selectata, bool nou, QDate azi, int tz,
                 std::function<void()> laClic, QWidget* parinte = nullptr);
    QSize sizeHint() const override { return {320, 66}; }

    // The title rule, and the second line.
    static QString titlu(const Eveniment& ev);
    static QString sursa(const Eveniment& ev, const Camera* camera);

    const EvenimentPtr& eveniment() const { return ev_; }
    bool selectata() const { return selectata_; }
    bool nou() const { return nou_; }
    // Whether its photo is shown (else the dark box).
    bool arePoza() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    EvenimentPtr ev_;
    QString titlu_, sursa_, zi_, ora_, adresa_;
    QColor culoare_;
    bool selectata_, nou_;
    std::function<void()> laClic_;
};

class PanouDetectii : public QWidget {
    Q_OBJECT
public:
    static constexpr int latime = 340;

    struct Intrare {
        QList<EvenimentPtr> evenimente;
        QSet<qint64> idNoi;
        QString clasa = QStringLiteral("toate");
        QString domeniu;                 // the enlarged camera's name, or "camerele din grilă"
        std::optional<qint64> selectata; // the clip's event
        QList<CameraPtr> camere;         // the account's
        QDate azi;                       // camera-local
        int tz = 7200;
    };

    explicit PanouDetectii(QWidget* parinte = nullptr);
    void seteaza(Intrare in);

    std::function<void(QString)> laFiltru;
    std::function<void(EvenimentPtr)> laAlegere;
    std::function<void()> laReimprospatare;

    QList<RandDetectie*> randuri() const;

private:
    QLabel* domeniu_;
    QWidget* chipuri_;
    QScrollArea* derulare_;
    QString clasa_;
};
