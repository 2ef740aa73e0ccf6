#pragma once
// The list state of the desktop activity page ("Activitate"), without widgets: the chosen
// day, class filter and camera, the events read so far, and the reads that bring them, 100 at
// a time (the request of one read: cerere_activitate.h). The page shows the state, works its
// controls through it and redraws on `schimbat`; its table follows `golit` and `adaugate`.
//
//   StareActivitate s(CeasCamera::al(stare), [&stare] { return stare.camere(); });
//   s.cautare = [this] { return casuta->text(); };
//   neasteptat(s.citeste());          // the first page of today
//   s.ziuaAnterioara();               // a fresh read of yesterday
//
// Rules:
// - The day is camera-local and never after today; the first day is today.
// - The cameras that take part are those with a recorder, in account order, read afresh at
//   every read (the session's list may change); the search text is read at every read too.
// - A fresh read empties the list (`golit`) and `mai`; a continued one keeps both and asks
//   for the events older than the oldest held. A page appends the events whose id is not
//   held yet (`adaugate` with them) and offers another page when it held 100 or more; a
//   failed read keeps the list and holds the error's text until the next read starts.
// - One read at a time: a fresh read asked while one runs is remembered, and one fresh read
//   with the controls as they are then follows the running one when it ends (`reluare`); a
//   continued read asked then is dropped (there is nothing to continue from yet). Every
//   control change asks for a fresh read.
// - A read belongs to a generation; a page or error of an older generation, or one that
//   arrives after the state went, is dropped (raspuns_actual.h).
//
// The steps of a read are pure and public (`incepe`, `primeste`, `esueaza`, `termina`), so
// their rules are tested without a backend; `citeste` runs them around "evenimente".
// UI thread only. Cost: one request per read; the list holds the events' shared records.
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/cerere_activitate.h"
#include "nucleu/evenimente/cerere_evenimente.h"
#include "nucleu/modele.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace QCoro { template <typename T> class Task; }

class StareActivitate : public QObject {
    Q_OBJECT
public:
    // `camere` gives the account's cameras at the moment of a read.
    StareActivitate(CeasCamera ceas, std::function<QList<CameraPtr>()> camere, QObject* parinte = nullptr);

    // The search box's text at the moment of a read, as typed; unset: no search.
    std::function<QString()> cautare;

    // ---- the controls: each sets its choice, tells `schimbat` and asks for a fresh read ----
    // A key of filtreActivitate(); an unknown key chooses "toate".
    void alegeFiltru(const QString& cheie);
    // A camera's id; empty for all.
    void alegeCamera(const QString& id);
    void ziuaAnterioara();
    // Nothing on today.
    void ziuaUrmatoare();
    // Nothing for an invalid date; a day after today shows today.
    void alegeZiua(QDate zi);

    // One read: fresh (the list emptied) or continued (the next older page). Asked while one
    // runs: see the rules above. Ends when the read and any fresh read that follows it end.
    QCoro::Task<void> citeste(bool continua = false);

    // ---- the steps of a read ----
    // Starts a read of a new generation and answers its request; nothing when one runs (a
    // fresh one is then remembered).
    std::optional<CerereEvenimente> incepe(bool continua);
    // The page of generation `g`: false, nothing changed, when `g` is not the current one.
    bool primeste(quint64 g, const PaginaEvenimente& pagina);
    // The failure of generation `g`: false, nothing changed, when `g` is not the current one.
    bool esueaza(quint64 g, const QString& mesaj);
    // The end of the read of generation `g` (after its page or failure): whether a fresh read
    // is to follow. Nothing changes, and false, when `g` is not the current one.
    bool termina(quint64 g);

    // ---- the state ----
    QDate zi() const { return zi_; }
    QDate azi() const { return ceas_.azi(); }
    const CeasCamera& ceas() const { return ceas_; }
    const QString& filtru() const { return filtru_; }
    const QString& camera() const { return camera_; }
    bool seCiteste() const { return seCiteste_; }
    bool mai() const { return mai_; }
    bool reluare() const { return reluare_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    quint64 generatie() const { return generatie_; }
    // The events held, newest first.
    const QList<EvenimentPtr>& evenimente() const { return evenimente_; }
    // The cameras that take part (those with a recorder), in account order.
    QList<CameraPtr> camere() const;
    // The controls at this moment, as a read sends them.
    ParametriActivitate parametri() const;

Q_SIGNALS:
    // Something the page shows changed (a choice, the start or the end of a read).
    void schimbat();
    // A fresh read started: the list is empty.
    void golit();
    // A page arrived: `noi`, appended to the list.
    void adaugate(const QList<EvenimentPtr>& noi);
    // A read ended (applied, failed or dropped) and `schimbat` was told.
    void citit();

private:
    void alegere();

    CeasCamera ceas_;
    std::function<QList<CameraPtr>()> camereCont_;
    QDate zi_;
    QString filtru_ = QStringLiteral("toate");
    QString camera_;
    bool seCiteste_ = false;
    bool mai_ = false;
    bool reluare_ = false;
    std::optional<QString> eroare_;
    quint64 generatie_ = 0;
    QList<EvenimentPtr> evenimente_;
    QSet<qint64> tinute_;
};
