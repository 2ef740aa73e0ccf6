#pragma once
// The single-use share code, as the dialog of the sharing page shows it (300 wide, through
// `arataDialog`): its QR code (ui/cod_qr.h), the explanation quoting until when it works as the
// backend wrote it, and the code typed on the desktop; a click on that line copies the QR
// content itself (a secret copy, ui/copiere_secreta.h) and says so for 4 s. "Anulează codul"
// asks the backend to cancel it ("partajare_qr_anuleaza"): on success the dialog turns to
// "Cod anulat" for good, with only "Gata"; a refusal is a plain message and the code stays.
// "Gata", Escape or a tap beside it close the dialog without cancelling anything.
//
//   auto d = CodPartajareDialog::arata(this, cod);   // completes when it closes
//   co_await d;
//
// The QR content is a bearer credential: it is shown and copied, never logged or reported.
#include "nucleu/partajare/partajare.h"

#include <QFrame>

class Ceas;
class QLabel;
class QPushButton;
namespace QCoro { template <typename T> class Task; }
namespace ui {
class TextSpatiat;
}

class CodPartajareDialog : public QFrame {
    Q_OBJECT
public:
    // `ceas` times the clearing of the copied code (the system's without one).
    explicit CodPartajareDialog(partajare::CodPartajare cod, Ceas* ceas = nullptr, QWidget* parinte = nullptr);
    ~CodPartajareDialog() override;

    static QCoro::Task<void> arata(QWidget* context, partajare::CodPartajare cod, Ceas* ceas = nullptr);

    QCoro::Task<void> _anuleaza();

    bool anulat() const { return anulat_; }
    QLabel* titlu() const { return titlu_; }
    QLabel* qr() const { return qr_; }
    QLabel* semn() const { return semn_; }
    ui::TextSpatiat* explicatie() const { return explicatie_; }
    QLabel* linieCod() const { return linieCod_; }
    QPushButton* anuleaza() const { return anuleaza_; }
    QPushButton* gata() const { return gata_; }

Q_SIGNALS:
    // A cancel request ended (successful or not).
    void anulareTerminata();

protected:
    bool eventFilter(QObject* o, QEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

private:
    void deseneazaQr();
    void refa();

    partajare::CodPartajare cod_;
    Ceas* ceas_;
    bool anulat_ = false;
    bool qrCitibil_ = true;
    QLabel* titlu_;
    QWidget* cutie_;
    QLabel* qr_;
    QLabel* semn_;
    ui::TextSpatiat* explicatie_;
    QLabel* linieCod_;
    QLabel* nuMaiMerge_;
    QPushButton* anuleaza_;
    QPushButton* gata_;
};
