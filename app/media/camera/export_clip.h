#pragma once
// The phone-style clip routes of the camera screen: the export through the camera's media
// service into the gallery, the exact-interval dialog, the cloud clip request, and the
// download of a file that the server already holds into the Downloads folder. The job, the
// transfers, the names and the texts are in nucleu/inregistrari/export_clip.h and
// salvare_clip.h; here are the sheets, dialogs and messages.
//
//   exportaClip(this, camera, u"20240305T101500Z"_s, u"10:15:00"_s);   // all outcomes shown
//   descarcaVideo(this, adresaFisierPastrat(...), u"ostrel-Curte-clip-42.mp4"_s);
//
// exportaClip: the unavailability message for a camera without `pb` or `tok`; the sheet of
// durations (and "Interval exact…"); for "isup_" cameras the gallery-or-cloud sheet; then the
// progress dialog "Export clip" (not closed by a press outside) while the job is prepared and
// downloaded into a private temporary file, which is then copied into the album "Ostrel
// Zadeda" with the downloads entry "Clip · name · label". "Renunță" ends the run at once, in
// the download too (the partial file is removed), with no message. The temporary file never
// outlives the run.
//
// descarcaVideo: the progress dialog with the spinner, the body written beside its final name
// in Downloads (Documents when there is none) and renamed over it once whole; the name is made
// safe here whatever the caller passed; "Renunță" stops the download and leaves no file.
//
// Messages are shown only while the caller (`context`) is still there; the dialogs live on the
// root navigator and are closed by the run. UI thread only.
#include "nucleu/inregistrari/export_clip.h"
#include "nucleu/inregistrari/interval_exact.h"
#include "nucleu/modele.h"
#include "ui/pictograme.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
namespace ui { class Camp; }

QCoro::Task<> exportaClip(QWidget* context, CameraPtr camera, QString start, QString eticheta);

// The exact-interval dialog; nothing when cancelled or dismissed.
QCoro::Task<std::optional<inregistrari::IntervalAles>> _intervalExact(QWidget* context, QString start, QString eticheta);

// "clip_cere": the reply's message (5 s) or an ApiError's on dark red.
QCoro::Task<> cereClipCloud(QWidget* context, CameraPtr camera, QString start, int secunde);

QCoro::Task<> descarcaVideo(QWidget* context, QUrl url, QString nume);

// The pieces that the desktop export shares: a row of a choice dialog or sheet that closes it
// with `valoare`, the cloud icon, and the run's progress dialog opened on the root navigator
// (not closed by a press outside; `dialog` follows it; the task ends when it has closed).
class RandLista;
RandLista* randAlegere(const ui::Pictograma& icon, const QString& titlu, const QString& subtitlu, int valoare,
                       const QString& nume);
ui::Pictograma pictogramaNor();
class DialogProgresExport;
QCoro::Task<std::optional<int>> deschideDialogProgres(QWidget* context, QString titlu, int indicator,
                                                      std::shared_ptr<inregistrari::ProgresExport> progres,
                                                      std::shared_ptr<QPointer<DialogProgresExport>> dialog);

// The progress dialog of a run: a title, an indeterminate bar (or the kit's spinner), the
// run's progress text (rebuilt only when it changes) and "Renunță", which cancels the run and
// closes the dialog.
class DialogProgresExport : public QFrame {
    Q_OBJECT
public:
    enum class Indicator { Bara, Spinner };
    DialogProgresExport(const QString& titlu, Indicator indicator, std::shared_ptr<inregistrari::ProgresExport> progres);
    QString text() const;

private:
    std::shared_ptr<inregistrari::ProgresExport> progres_;
    QLabel* text_ = nullptr;
};

// The exact-interval dialog's widget (tests find it on the navigator).
class IntervalExactState_ : public QFrame {
    Q_OBJECT
public:
    IntervalExactState_(QString start, const QString& eticheta);
    QLineEdit* inceput() const;
    QLineEdit* sfarsit() const;
    QString eroare() const; // the error shown, "" when the help line is shown
    // "Mai departe".
    void maiDeparte();

private:
    QString start_;
    ui::Camp* inceput_ = nullptr;
    ui::Camp* sfarsit_ = nullptr;
    QLabel* ajutor_ = nullptr;
    QString eroare_;
};
