#pragma once
// The action menu of one device of the account, opened from a camera's settings ("Setările
// echipamentului") on the camera's device.
//
//   co_await echipament::meniuEchipament(this, {camera->echipament()}, camera->numeEchipament());
//
// The menu reads "echipamente" afresh and works on its own copies of the devices named: with
// several of them a sheet lets the user pick one (headed by `titlu`), then the device's action
// sheet offers what its rights (`perm`) and its state allow, and the chosen action runs to its
// end: the sharing page, the event settings, the rename of the device and of its cameras,
// private mode for all its cameras, arming (never for an alarm panel) and the full device page.
// Rights only hide what the account may not do; the backend decides, and its refusal is shown
// and changes nothing.
//
// Everything runs on the UI thread. After every awaited step the menu checks that `context`
// still exists before it shows a message, a sheet, a dialog or a page; once it is gone the
// menu ends. What a change already did stays done: an accepted arming, private mode or rename
// is written into the device copy and the session's cameras, and the session reloads quietly
// (not awaited) even when the context went meanwhile.
#include "nucleu/echipamente/echipament.h"

#include <QList>
#include <QSet>
#include <QString>

class QWidget;

namespace echipament {

// Opens the menu on the devices of `iduri` (identifiers in their text form). Completes when
// the chosen action has finished, at once when nothing was chosen or nothing is left to show.
QCoro::Task<void> meniuEchipament(QWidget* context, QSet<QString> iduri, QString titlu);

// ---- the steps, for the tests ----

// One item of the action sheet: its key (what a tap closes the sheet with, and the row's
// object name), its texts, whether it can be tapped, and its icon.
struct ElementMeniu {
    enum class Icon { partajare, reglaj, editeaza, ochi, ochiTaiat, scutPlin, scut, setari };
    QString cheie;
    QString titlu;
    QString subtitlu;
    bool activ = true;
    Icon icon = Icon::setari;
    bool operator==(const ElementMeniu&) const = default;
};

// Whether one of the session's cameras (AppState::curent) on this device is private; false
// without a session.
bool oricePrivat(const Echipament& e);
// The items of the device's action sheet, in order, each only under its condition.
QList<ElementMeniu> elementeMeniu(const Echipament& e, bool oricePrivat);
// A camera on its own: `tip` "CAM", or at most one channel with a `tip_nume` that holds
// "camer" (any case). Its rename offers only the device's name.
bool cameraUnica(const Echipament& e);

// The action sheet of `e`, then the chosen action, awaited.
QCoro::Task<void> _meniu(QWidget* context, EchipamentPtr e);
// "armare" of this one device, without a question.
QCoro::Task<void> _armare(QWidget* context, EchipamentPtr e, bool armeaza);
// Private mode on or off for every channel of the device, after its dialog.
QCoro::Task<void> _privat(QWidget* context, EchipamentPtr e, bool on);
// The "Redenumire" dialog (the device's name and, unless it is a camera on its own, one field
// per channel), then each changed name sent, one command at a time, then the quiet reload.
QCoro::Task<void> _redenumire(QWidget* context, EchipamentPtr e);

// The limits of the rename dialog.
inline constexpr int latimeRedenumire = 380;

} // namespace echipament
