#pragma once
// A recorder disk's format as the user sees it: the typed confirmation ("Formatezi discul N?":
// the user writes FORMATEAZA), then the progress dialog ("Formatare disc N"), which follows the
// format (nucleu/echipamente/formatare.h) while it is open.
//
//   if (co_await echipament::confirmaFormatarea(this, disc.id))
//       co_await echipament::_formatareCuProgres(this, dev->id(), disc.id);
//
// The format belongs to the application: the progress dialog is shown without waiting for it,
// closing it ("Închide (continuă pe echipament)", Escape) stops nothing, and the poll goes on
// after the dialog and the device list have closed. The dialog is not closed by a press
// outside it. The texts it shows come from the device as plain text.
#include "nucleu/ceas.h"
#include "nucleu/echipamente/formatare.h"

#include <QFrame>
#include <QPointer>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
namespace QCoro { template <typename T> class Task; }
namespace ui {
class Icon;
class TextSpatiat;
}

namespace echipament {

// The confirmation: true only when "Formatează" was pressed with the field's text, trimmed and
// in capitals, equal to "FORMATEAZA"; "Renunță", Escape, the barrier and any other text give
// false (no message).
QCoro::Task<bool> confirmaFormatarea(QWidget* context, QString disc);

// Starts the format of disk `disc` of device `echipament`, shows its progress dialog on
// `context` without waiting for it, and completes when the format has ended, failed to start
// or used up its status reads.
QCoro::Task<void> _formatareCuProgres(QWidget* context, QString echipament, QString disc, Ceas& ceas = Ceas::sistem());

// The confirmation's word, as it must be typed.
inline const QString cuvantConfirmare = QStringLiteral("FORMATEAZA");

} // namespace echipament

// The progress dialog: the state of the format it follows, drawn anew at every change; once the
// format has freed itself the dialog keeps its last state. Its end icon: the error outline in
// red when the command was refused, the checked circle in green when the device finished, an
// information sign when the outcome is unknown.
class DialogFormatare : public QFrame {
    Q_OBJECT
public:
    DialogFormatare(const QString& disc, FormatareDisc* formatare, QWidget* parinte = nullptr);

    // The state shown.
    const StareFormatare& stare() const { return stare_; }
    QProgressBar* bara() const { return bara_; }
    ui::Icon* pictograma() const { return pictograma_; }
    QString text() const;
    // "Închide (continuă pe echipament)" while it runs, "OK" at its end.
    QPushButton* inchide() const { return inchide_; }
    QPushButton* ok() const { return ok_; }

    static constexpr int pasiBara = 1000;

private:
    void arata(const StareFormatare& s);

    StareFormatare stare_;
    QProgressBar* bara_ = nullptr;
    ui::Icon* pictograma_ = nullptr;
    ui::TextSpatiat* text_ = nullptr;
    QPushButton* inchide_ = nullptr;
    QPushButton* ok_ = nullptr;
};
