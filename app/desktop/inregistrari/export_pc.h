#pragma once
// The desktop clip export: a clip of a camera's recording saved into the Downloads folder's
// sub-folder "Ostrel Zadeda" (Documents/Ostrel Zadeda when there is no usable Downloads
// folder), or, for "isup_" cameras, a cloud clip with a download link.
//
//   exportaClipPC(this, camera, QDate(2024, 3, 5), 14 * 3600 + 30 * 60);  // all outcomes shown
//
// The dialog "Salvează clip · " + name with the five durations (no exact interval); for cloud
// cameras "Unde salvez clipul?" (this PC, or the cloud request, whose outcome shows as a
// desktop message); the progress dialog "Salvez clipul" (brand-red bar, not closed by a press
// outside) while the media service prepares the clip (nucleu/inregistrari/export_clip.h) and
// it downloads. The file is named after the camera, the day and the time
// (nucleu/inregistrari/salvare_clip.h: numeClipPC), written beside its final name and renamed
// over it only once whole, so a failure leaves an earlier file of that name as it was.
// "Renunță" ends the run at once (also in the download), with no message. Success shows a
// persistent message with "Deschide folderul", which hands the folder's file: address to the
// address opener (ui::deschidereAdrese()). No downloads-history entry is made.
//
// Messages only while the caller (`context`) is still there. UI thread only.
#include "nucleu/modele.h"

#include <QDate>
#include <QString>

#include <QCoroTask>

class QWidget;

QCoro::Task<> exportaClipPC(QWidget* context, CameraPtr camera, QDate zi, int secunda);

// The texts of the outcome.
namespace texteExportPC {
inline const QString subdosar = QStringLiteral("Ostrel Zadeda");
inline const QString salvatDescarcari = QStringLiteral("Clipul a fost salvat în Descărcări/Ostrel Zadeda.");
inline const QString salvatDocumente = QStringLiteral("Clipul a fost salvat în Documente/Ostrel Zadeda.");
inline const QString nesalvat = QStringLiteral("Clipul nu a putut fi salvat.");
inline const QString deschideFolderul = QStringLiteral("Deschide folderul");
} // namespace texteExportPC
