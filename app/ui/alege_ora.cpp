/*
 * Asks for a time in a modal-style dialog built from two number fields and two buttons. The public
 * coroutine hands a builder function to `arataDialog` and waits; the buttons end the wait by
 * closing the frame through `Navigator::inchide`, with a QTime or with an empty QVariant.
 */
#include "ui/alege_ora.h"

#include "ui/dialoguri.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ui {

namespace {

// Two digits, as times are written everywhere else; past the end it wraps round.
class CampDouaCifre : public QSpinBox {
public:
    CampDouaCifre(int maxim, int valoare, const QString& nume)
    {
        setObjectName(nume);
        setRange(0, maxim);
        // Each field wraps alone: a step up from minute 59 gives 00 and leaves the hour as it was.
        setWrapping(true);
        setValue(valoare);
        setAlignment(Qt::AlignCenter);
        setMinimumSize(96, 56);
        QFont f = font();
        f.setPixelSize(28);
        f.setWeight(QFont::Bold);
        setFont(f);
    }

protected:
    // Pads to width 2 in base 10 with zeros: 7 shows as "07", 14 stays "14".
    QString textFromValue(int v) const override { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
};

QWidget* construieste(const QString& titlu, QTime initial)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = cadruDialog(titlu, c, a);
    f->setObjectName(QStringLiteral("alegeOra"));
    auto* rand = new QHBoxLayout;
    rand->setSpacing(10);
    // An invalid QTime has hour and minute -1, so the picker opens on 00:00 for it.
    QSpinBox* ore = new CampDouaCifre(23, initial.isValid() ? initial.hour() : 0, QStringLiteral("ore"));
    QSpinBox* minute = new CampDouaCifre(59, initial.isValid() ? initial.minute() : 0, QStringLiteral("minute"));
    rand->addStretch();
    rand->addWidget(ore);
    rand->addWidget(etichetaText(QStringLiteral(":"), stil(28, 700, 0, kTxt()), Qt::AlignCenter));
    rand->addWidget(minute);
    rand->addStretch();
    c->addLayout(rand);
    auto* renunta = butonText(QStringLiteral("Renunță"));
    renunta->setObjectName(QStringLiteral("renunta"));
    auto* ok = butonPlin(QStringLiteral("OK"), 90, 44);
    ok->setObjectName(QStringLiteral("ok"));
    QObject::connect(renunta, &QPushButton::clicked, f, [f] { Navigator::inchide(f, QVariant()); });
    QObject::connect(ok, &QPushButton::clicked, f, [f, ore, minute] {
        // The variant must hold a QTime, the type `arataDialog` is asked for below.
        Navigator::inchide(f, QVariant::fromValue(QTime(ore->value(), minute->value(), 0)));
    });
    a->addWidget(renunta);
    a->addWidget(ok);
    return f;
}

} // namespace

QCoro::Task<std::optional<QTime>> alegeOra(QWidget* context, QString titlu, QTime initial)
{
    // The builder holds its own copies of the title and the time, so it does not depend on the
    // caller's variables.
    std::function<QWidget*()> f = [titlu, initial] { return construieste(titlu, initial); };
    auto t = arataDialog<QTime>(std::move(f), context);
    co_return co_await t;
}

QCoro::Task<std::optional<QTime>> alegeOra(QWidget* context, QTime initial)
{
    return alegeOra(context, QString::fromUtf8("Alege ora"), initial);
}

} // namespace ui
