/*
 * Asks for a typed confirmation before a disk is formatted, then starts the format as a background
 * job and shows its state in a dialog. The job and the dialog have separate lives: the dialog
 * holds the job weakly and listens to its state, and closing it leaves the job running. The
 * coroutine that starts both waits for the job's end and not for the dialog. Each state received
 * passes through arata, which sets the bar, the icon, the text and the buttons together.
 */
#include "ecrane/echipamente/formatare_dialog.h"

#include "nucleu/neprinse.h"
#include "ui/camp.h"
#include "ui/dialoguri.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/unelte_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoroFuture>
#include <QCoro/QCoroTask>

#include <cmath>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

// QRgb values are 0xAARRGGBB, here fully opaque; fromRgba is used below because it takes the alpha
// from the value as well.
constexpr QRgb rosuInchis = 0xFF991B1B;
constexpr QRgb rosuEroare = 0xFFDC2626;
constexpr QRgb verdeGata = 0xFF16A34A;

// Builds the question and closes it with a bool. cadruDialog fills in `c`, the column for the
// content, and `a`, the row for the buttons, so both are usable only after that call.
QWidget* construiesteConfirmarea(const QString& disc)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(QStringLiteral("Formatezi discul ") + disc + u'?', c, a);
    f->setObjectName(QStringLiteral("confirmaFormatarea"));
    c->addWidget(new ui::TextSpatiat(QStringLiteral("TOATE înregistrările de pe acest disc se șterg definitiv. Formatarea "
                                                    "durează câteva minute, timp în care nu se înregistrează."),
                                     ui::stil(14, 400, 0, ui::kMut()), 1.4));
    c->addSpacing(12);
    QLabel* cere = ui::etichetaText(QStringLiteral("Scrie FORMATEAZA ca să confirmi:"), ui::stil(14, 700, 0, ui::kTxt()));
    cere->setWordWrap(true);
    c->addWidget(cere);
    c->addSpacing(8);
    ui::Camp* camp = ui::camp(QString());
    QLineEdit* l = camp->linie();
    l->setObjectName(QStringLiteral("campConfirmare"));
    l->setAccessibleName(QStringLiteral("Scrie FORMATEAZA ca să confirmi"));
    l->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhUppercaseOnly);
    l->setMaxLength(40);
    ui::majusculeLaScriere(l);
    ui::focusLaAfisare(l);
    c->addWidget(camp);
    auto* nu = ui::butonText(QStringLiteral("Renunță"));
    nu->setObjectName(QStringLiteral("nu"));
    auto* da = ui::butonColorat(QStringLiteral("Formatează"), QColor::fromRgba(rosuInchis));
    da->setObjectName(QStringLiteral("da"));
    da->setMinimumWidth(110);
    // Shared by the button and the Enter key. Spaces at the ends and letter case do not count: "
    // formateaza " is compared as "FORMATEAZA". A wrong word does not keep the dialog open; it
    // closes with false, exactly as a refusal does.
    const auto confirma = [f, l] {
        ui::Navigator::inchide(f, QVariant(l->text().trimmed().toUpper() == echipament::cuvantConfirmare));
    };
    QObject::connect(nu, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant(false)); });
    QObject::connect(da, &QPushButton::clicked, f, confirma);
    QObject::connect(l, &QLineEdit::returnPressed, f, confirma);
    a->addWidget(nu);
    a->addWidget(da);
    return f;
}

} // namespace

namespace echipament {

QCoro::Task<bool> confirmaFormatarea(QWidget* context, QString disc)
{
    std::function<QWidget*()> f = [disc] { return construiesteConfirmarea(disc); };
    auto t = ui::arataDialog<bool>(std::move(f), context);
    const std::optional<bool> r = co_await t;
    // A dialog that closes without a value counts as a refusal, so a format needs an explicit
    // true.
    co_return r.value_or(false);
}

QCoro::Task<> _formatareCuProgres(QWidget* context, QString echipament, QString disc, Ceas& ceas)
{
    FormatareDisc* formatare = LucruFundal::porneste(new FormatareDisc(echipament, disc, ceas));
    // The future is taken at once and kept by value, so the wait below does not touch the job's
    // pointer, which may no longer be valid when the job has ended.
    const QFuture<void> sfarsit = formatare->sfarsit();
    // The dialog is built through a weak pointer: if the job is already gone by then, the
    // constructor receives null and copes with it.
    std::function<QWidget*()> f = [disc, p = QPointer<FormatareDisc>(formatare)] { return new DialogFormatare(disc, p); };
    ui::OptiuniDialog o;
    o.barrierDismissible = false;
    // Not awaited: the user may close the dialog early, and this coroutine must still last until
    // the format has ended.
    neasteptat(ui::arataDialogVariant(std::move(f), context, o));
    if (!sfarsit.isFinished())
        co_await sfarsit;
}

} // namespace echipament

// Without a job the dialog starts from the sending state and makes no connection, so it stays at
// that state until it is closed.
DialogFormatare::DialogFormatare(const QString& disc, FormatareDisc* formatare, QWidget* parinte)
    : QFrame(parinte)
    , stare_(formatare ? formatare->stare().valoare() : formatare::trimitere())
{
    setObjectName(QStringLiteral("dialogFormatare"));
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* cadru = ui::cadruDialog(QStringLiteral("Formatare disc ") + disc, c, a);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(cadru);

    bara_ = ui::baraProgres();
    c->addWidget(bara_);
    pictograma_ = new ui::Icon({}, ui::kTxt(), 40);
    pictograma_->setObjectName(QStringLiteral("pictogramaSfarsit"));
    c->addWidget(pictograma_, 0, Qt::AlignHCenter);
    c->addSpacing(12);
    text_ = new ui::TextSpatiat(QString(), ui::stil(14, 400, 0, ui::kTxt()), 1.4);
    text_->setObjectName(QStringLiteral("textFormatare"));
    c->addWidget(text_);

    inchide_ = ui::butonText(QStringLiteral("Închide (continuă pe echipament)"));
    inchide_->setObjectName(QStringLiteral("inchide"));
    ok_ = ui::butonPlin(QStringLiteral("OK"), 90, 44);
    ok_->setObjectName(QStringLiteral("ok"));
    // Both buttons close the dialog in the same way; arata shows just one of them at a time,
    // depending on whether the format has ended.
    for (QPushButton* b : {inchide_, ok_}) {
        // Closing the dialog stops nothing: the format runs on the device.
        connect(b, &QPushButton::clicked, this, [this] { ui::Navigator::inchide(this); });
        a->addWidget(b);
    }
    // The signal only tells that something changed, so the value is read from the job when it
    // arrives. With the dialog as context, the connection ends when the dialog is destroyed.
    if (formatare)
        connect(&formatare->stare(), &NotificatorValoare::schimbat, this,
                [this, p = QPointer<FormatareDisc>(formatare)] {
                    if (p)
                        arata(p->stare().valoare());
                });
    // The connection reports later changes only; this call draws the state the job already has.
    arata(stare_);
}

QString DialogFormatare::text() const { return text_->text(); }

// Sets every part from `s` alone, whatever was shown before, so states may arrive in any order or
// repeat.
void DialogFormatare::arata(const StareFormatare& s)
{
    stare_ = s;
    bara_->setVisible(!s.gata());
    if (s.fractie) {
        // The range is set each time because the other branch leaves it at 0 to 0. Rounding avoids
        // losing a step to floating point: with 100 steps, 0.29 * 100 comes out just below 29 in
        // double arithmetic and would be cut to 28.
        bara_->setRange(0, pasiBara);
        bara_->setValue(int(std::lround(*s.fractie * pasiBara)));
    } else {
        bara_->setRange(0, 0); // indeterminate
    }
    switch (s.sfarsit) {
    case StareFormatare::Sfarsit::niciunul:
        pictograma_->hide();
        break;
    case StareFormatare::Sfarsit::esuat:
        pictograma_->seteaza(ui::pictograme::exclamare(), QColor::fromRgba(rosuEroare));
        pictograma_->show();
        break;
    case StareFormatare::Sfarsit::reusit:
        pictograma_->seteaza(ui::pictograme::bifaCerc(), QColor::fromRgba(verdeGata));
        pictograma_->show();
        break;
    case StareFormatare::Sfarsit::necunoscut:
        // Nobody knows how it ended: neither the check nor the error.
        pictograma_->seteaza(ui::pictograme::informatie(), ui::kInfo());
        pictograma_->show();
        break;
    }
    text_->setText(s.text);
    inchide_->setVisible(!s.gata());
    ok_->setVisible(s.gata());
    // The focus moves to "OK" only in a dialog already on screen, so that the keyboard has a
    // target once the other button is hidden. The call from the constructor comes before the
    // dialog is shown and leaves the focus alone.
    if (s.gata() && isVisible())
        ok_->setFocus(Qt::OtherFocusReason);
}

#include "moc_formatare_dialog.cpp"
