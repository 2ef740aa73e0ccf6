#pragma once
// The interval dialog and the release dialog of the actions on a recorded interval kept on the
// server (the rules, texts and calls are in nucleu/inregistrari/fragment_actiune.h).
//
//   if (inregistrari::fragmentPosibil(*camera)
//       && co_await fragmentDialog(this, camera, QStringLiteral("20240305T143000"), {&ceas, tz}))
//       ...reload the shown day...
//
// `fragmentDialog` shows the interval (five minutes from the start text, or the five minutes
// before the camera-local now when the text does not match), two time buttons with the time
// picker, the duration line, and one row per right of the camera; it completes with true only
// after an action succeeded (the dialog then closes itself). A keep refused at the limit of
// kept intervals opens `arataLimitaSalvari`; when something was released there, the action
// runs again. The rights only shape the dialog: the backend enforces them, and its refusal
// (403 or any other) shows as a message. UI thread only; every await checks that the dialog is
// still open.
#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/modele.h"
#include "ui/pictograme.h"

#include <QDateTime>
#include <QFrame>
#include <QPointer>
#include <QString>

#include <QCoroTask>

class QLabel;
class QPushButton;

// Opens the interval dialog for `camera` at the start text `start` (YYYYMMDDTHHMMSS, anything
// after the 15th character ignored); `ceas` gives the camera-local now.
QCoro::Task<bool> fragmentDialog(QWidget* context, CameraPtr camera, QString start, CeasCamera ceas = {});

// The release dialog for `eroare`, a refusal at the limit (409 with `limita`): lists its kept
// intervals, each with "Șterge"; true when at least one was released, however it closed.
QCoro::Task<bool> arataLimitaSalvari(QWidget* context, ApiError eroare);

// The icon of the entries to the dialog: a padlock with a small clock.
ui::Pictograma pictogramaFragment();

// The interval dialog's widget and state (the dialog's name followed by "State_"); tests find
// it on the navigator.
class FragmentDialogState_ : public QFrame {
    Q_OBJECT
public:
    FragmentDialogState_(CameraPtr camera, QString start, CeasCamera ceas);

    const QDateTime& de() const { return _de; }
    const QDateTime& pana() const { return _pana; }
    bool ocupat() const { return ocupat_; }
    bool rezultat() const { return rezultat_; }

    // A time picked for the start or the end: same calendar day as that button's value, the
    // picked hour and minute, second 0. A new start moves the end to start + 300 s when the
    // end is not after it; a new end changes nothing else.
    void alegeDe(QTime ora);
    void alegePana(QTime ora);

    // Runs an action ("salveaza", "blocheaza", "sterge") as the dialog's buttons do.
    QCoro::Task<> _actiune(QString actiune);

private:
    void reconstruieste();
    QCoro::Task<> alege(bool inceput);

    CameraPtr camera_;
    QDateTime _de;
    QDateTime _pana;
    bool ocupat_ = false;
    bool rezultat_ = false;
    QLabel* data_ = nullptr;
    QLabel* durata_ = nullptr;
    QPushButton* butonDe_ = nullptr;
    QPushButton* butonPana_ = nullptr;
    QList<QPushButton*> actiuni_;
};
