/*
 * Shows a share code as a QR image with a line that copies it, and lets the user cancel it. The
 * widgets for every state are built once in the constructor; two flags, whether the code was
 * cancelled and whether its image could be made, then decide which of them are visible. Whatever
 * changes a flag must call `refa` afterwards, as the constructor, the show event and the cancel
 * request do. Closing goes through the navigator and leaves the code as it is.
 */
#include "ecrane/echipamente/cod_partajare_dialog.h"

#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/cod_qr.h"
#include "ui/copiere_secreta.h"
#include "ui/dialoguri.h"
#include "ui/font_fix.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {
// Sizes in logical pixels. The white box is 220 + 2 * 10 = 240 wide, which fits the 300 - 2 * 20 =
// 260 left between the dialog's side margins; a larger image needs a wider dialog.
constexpr int kLatime = 300;
constexpr int kQr = 220;
constexpr int kZonaLinistita = 10;
constexpr int kMargineCutie = 10;
constexpr int kSemn = 64;
} // namespace

CodPartajareDialog::CodPartajareDialog(partajare::CodPartajare cod, Ceas* ceas, QWidget* parinte)
    : QFrame(parinte)
    , cod_(std::move(cod))
    , ceas_(ceas)
{
    setObjectName(QStringLiteral("CodPartajareDialog"));
    setProperty("rol", QStringLiteral("dialog"));
    // The selector names this object, so the background and the rounded corners do not spread to
    // the labels inside, as a bare rule would.
    setStyleSheet(QStringLiteral("QFrame#CodPartajareDialog { background: %1; border: none; border-radius: 24px; }")
                      .arg(ui::culoareCss(ui::kCard())));
    setFixedWidth(kLatime);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(20, 22, 20, 16);
    l->setSpacing(0);
    titlu_ = ui::etichetaText(QString(), ui::stil(18, 800, 0, ui::kTxt()));
    titlu_->setObjectName(QStringLiteral("titlu"));
    l->addWidget(titlu_);
    l->addSpacing(14);

    cutie_ = new QWidget;
    cutie_->setObjectName(QStringLiteral("cutieQr"));
    cutie_->setAttribute(Qt::WA_StyledBackground);
    // White whatever the theme's card colour is: scanners expect dark modules on a light ground,
    // and the margin around the image adds to its quiet zone.
    cutie_->setStyleSheet(QStringLiteral("QWidget#cutieQr { background: white; border-radius: 8px; }"));
    auto* c = new QVBoxLayout(cutie_);
    c->setContentsMargins(kMargineCutie, kMargineCutie, kMargineCutie, kMargineCutie);
    qr_ = new QLabel;
    qr_->setObjectName(QStringLiteral("qr"));
    qr_->setFixedSize(kQr, kQr);
    c->addWidget(qr_);
    l->addWidget(cutie_, 0, Qt::AlignHCenter);

    semn_ = new QLabel;
    semn_->setObjectName(QStringLiteral("semn"));
    semn_->setAlignment(Qt::AlignCenter);
    semn_->setContentsMargins(0, 20, 0, 20);
    semn_->setPixmap(ui::iconDin(ui::pictograme::interzis(), ui::kMut(), kSemn).pixmap(kSemn, kSemn));
    l->addWidget(semn_);

    nuMaiMerge_ = ui::etichetaText(QString(), ui::stil(13, 400, 0, ui::kMut()), Qt::AlignCenter);
    nuMaiMerge_->setObjectName(QStringLiteral("stare"));
    nuMaiMerge_->setWordWrap(true);
    l->addWidget(nuMaiMerge_);

    l->addSpacing(12);
    explicatie_ = new ui::TextSpatiat(
        QStringLiteral("Persoana deschide aplicația Ostrel, intră la Zadeda, apasă + și scanează codul. Merge o singură "
                       "dată, până ")
            + cod_.expira + QStringLiteral(". Primește accesul ales de tine; îl poți retrage oricând de aici."),
        ui::stil(13, 400, 0, ui::kMut()), 1.4);
    explicatie_->setObjectName(QStringLiteral("explicatie"));
    l->addWidget(explicatie_);
    l->addSpacing(8);

    linieCod_ = new QLabel(QStringLiteral("Pe Windows se scrie codul: ") + cod_.cod);
    linieCod_->setObjectName(QStringLiteral("linieCod"));
    // Plain text, so that a code holding characters such as < or & is shown as it is and not read
    // as markup.
    linieCod_->setTextFormat(Qt::PlainText);
    linieCod_->setAlignment(Qt::AlignCenter);
    linieCod_->setWordWrap(true);
    QFont mono = ui::fontFix();
    mono.setPixelSize(12); // 11.5 rounds to the nearest whole pixel size a face is hinted for
    linieCod_->setFont(mono);
    linieCod_->setStyleSheet(QStringLiteral("color: %1;").arg(ui::culoareCss(ui::kTxt())));
    linieCod_->setCursor(Qt::PointingHandCursor);
    // A label takes no focus by default. With it the line can be reached with Tab, and the key
    // branch of `eventFilter` can work.
    linieCod_->setFocusPolicy(Qt::StrongFocus);
    linieCod_->setToolTip(QStringLiteral("Copiază codul"));
    linieCod_->installEventFilter(this);
    l->addWidget(linieCod_);

    l->addSpacing(18);
    auto* a = new QHBoxLayout;
    a->setSpacing(8);
    a->addStretch();
    anuleaza_ = ui::butonText(QStringLiteral("Anulează codul"));
    anuleaza_->setObjectName(QStringLiteral("anuleaza"));
    connect(anuleaza_, &QPushButton::clicked, this, [this] { neasteptat(_anuleaza()); });
    a->addWidget(anuleaza_);
    gata_ = ui::butonPlin(QStringLiteral("Gata"), 90, 44);
    gata_->setObjectName(QStringLiteral("gata"));
    connect(gata_, &QPushButton::clicked, this, [this] { ui::Navigator::inchide(this, QVariant()); });
    a->addWidget(gata_);
    l->addLayout(a);

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape acts while the focus is in the dialog or one of its children, so it does not take the
    // key from other parts of the window.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { ui::Navigator::inchide(this, QVariant()); });
    // The order matters: drawing sets `qrCitibil_`, which `refa` reads to choose between the image
    // and the sign.
    deseneazaQr();
    refa();
}

CodPartajareDialog::~CodPartajareDialog() = default;

QCoro::Task<> CodPartajareDialog::arata(QWidget* context, partajare::CodPartajare cod, Ceas* ceas)
{
    // The code is captured by value, so the builder does not depend on this call's parameters when
    // the navigator runs it.
    std::function<QWidget*()> f = [cod, ceas] { return new CodPartajareDialog(cod, ceas); };
    auto t = ui::arataDialogVariant(std::move(f), context);
    co_await t;
}

void CodPartajareDialog::deseneazaQr()
{
    // Makes the image for the current pixel ratio: at 1.5 the 220 logical pixels are 330 device
    // pixels. When no image can be made the label keeps its old pixmap, but the cleared flag makes
    // `refa` hide the whole box.
    const std::optional<QImage> img = ui::imagineQr(cod_.text, kQr, kZonaLinistita, devicePixelRatioF());
    qrCitibil_ = img.has_value();
    if (img)
        qr_->setPixmap(QPixmap::fromImage(*img));
}

void CodPartajareDialog::showEvent(QShowEvent* ev)
{
    // The screen's pixel ratio is known only once shown: the modules stay whole device pixels.
    QFrame::showEvent(ev);
    // A cancelled code is not drawn again when the dialog is shown once more. `refa` follows in
    // either case, since a new drawing may have changed the flag.
    if (!anulat_)
        deseneazaQr();
    refa();
}

// Derives everything visible from the two flags, so it can be called at any time and repeatedly. A
// live code without an image shows the sign and its text but keeps the explanation, the copy line
// and the cancel button, so it can still be typed or copied. A cancelled code leaves the title,
// the sign, its text and "Gata".
void CodPartajareDialog::refa()
{
    titlu_->setText(anulat_ ? QStringLiteral("Cod anulat") : QStringLiteral("Cod QR pentru acces"));
    cutie_->setVisible(!anulat_ && qrCitibil_);
    semn_->setVisible(anulat_ || !qrCitibil_);
    nuMaiMerge_->setText(anulat_ ? QStringLiteral("Codul nu mai poate fi folosit.") : QStringLiteral("Codul nu poate fi afișat."));
    nuMaiMerge_->setVisible(anulat_ || !qrCitibil_);
    explicatie_->setVisible(!anulat_);
    linieCod_->setVisible(!anulat_);
    anuleaza_->setVisible(!anulat_);
}

bool CodPartajareDialog::eventFilter(QObject* o, QEvent* ev)
{
    // A label has no clicked signal, so the filter makes one from the release of the left button
    // or from Return, Enter and Space. A handled event is consumed; the rest goes to the base
    // class.
    if (o == linieCod_) {
        const bool clic = ev->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton;
        const bool tasta = ev->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Enter
                || static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Space);
        if (clic || tasta) {
            // What is copied is the QR content `cod_.text`, not the shorter `cod_.cod` that the
            // line displays. The message appears only if the copy succeeded.
            if (ui::copiazaSecret(cod_.text, ceas_))
                ui::mesaj(this, QStringLiteral("Codul a fost copiat (pentru aplicația de Windows)."), {.durata = 4000});
            return true;
        }
    }
    return QFrame::eventFilter(o, ev);
}

QCoro::Task<> CodPartajareDialog::_anuleaza()
{
    QPointer<CodPartajareDialog> eu(this);
    try {
        auto t = raspunsActual(this, partajare::anuleazaCodPartajare(cod_.id));
        const bool actual = co_await t;
        // Without a current answer the coroutine leaves at once, touching no member and emitting
        // no signal.
        if (!actual)
            co_return;
        // Nothing sets this back to false, so the cancelled state lasts as long as the dialog.
        anulat_ = true;
        refa();
        // Several widgets have just been hidden; without this the dialog would keep the height it
        // needed for them.
        adjustSize();
    } catch (const ApiError& e) {
        // A plain message, not the error colour: the code is still there and can be cancelled
        // again.
        if (eu)
            ui::mesaj(this, e.mesaj, {.fond = ui::kCard2().rgba()});
    }
    // The refusal path also arrives here, and the dialog may have been closed during the wait, so
    // the pointer is tested before the signal.
    if (eu)
        Q_EMIT anulareTerminata();
}

#include "moc_cod_partajare_dialog.cpp"
