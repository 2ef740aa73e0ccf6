/*
 * Lets the user limit access to chosen days and hours and reports each change to the host. The
 * switch, the chips and the time buttons write to the same few fields; refa then shows those
 * fields and emite sends the limit built from them. A field must therefore be set before either is
 * called. The constructor ends with refa alone, so building the selector does not call the host.
 */
#include "ui/selector_ore.h"

#include "nucleu/alarme/ore_acces.h"
#include "nucleu/neprinse.h"
#include "ui/alege_ora.h"
#include "ui/chipuri_zile.h"
#include "ui/comutator.h"
#include "ui/pictograme.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

SelectorOre::SelectorOre(const std::optional<QVariantMap>& initial, LaSchimbare onChange, int cheie, QWidget* parinte)
    : QWidget(parinte)
    , onChange_(std::move(onChange))
    , cheie_(cheie)
{
    setObjectName(QStringLiteral("SelectorOre"));
    // The presence of a limit decides the switch, not its content: an empty map still turns it on,
    // with the defaults below.
    activ_ = initial.has_value();
    const QVariantMap i = initial.value_or(QVariantMap());
    const QList<int> zile = zileLimita(i);
    zile_ = QSet<int>(zile.begin(), zile.end());
    // A limit always holds a day (see the chips' rule): none given, none readable or an empty
    // list start from the working week.
    if (zile_.isEmpty())
        zile_ = {1, 2, 3, 4, 5};
    // The test is for the key, so a text that is present is kept as it is, even when empty; the
    // default fills in only for a missing key.
    de_ = i.contains(QStringLiteral("de")) ? i.value(QStringLiteral("de")).toString() : QStringLiteral("08:00");
    pana_ = i.contains(QStringLiteral("pana")) ? i.value(QStringLiteral("pana")).toString() : QStringLiteral("18:00");

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    comutator_ = new ui::RandComutator(ui::pictograme::ceas(), QStringLiteral("Doar în anumite ore"), {}, activ_, true);
    connect(comutator_, &ui::RandComutator::comutat, this, [this](bool pornit) {
        activ_ = pornit;
        refa();
        emite();
    });
    col->addWidget(comutator_);

    detalii_ = new QWidget;
    auto* d = new QVBoxLayout(detalii_);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(10);
    chipuri_ = new ui::ChipuriZile(zile_, true);
    // The chips already show the new choice and no other text depends on the days, so refa is not
    // needed here.
    connect(chipuri_, &ui::ChipuriZile::schimbat, this, [this](const QList<int>& z) {
        zile_ = QSet<int>(z.begin(), z.end());
        emite();
    });
    d->addWidget(chipuri_);
    auto* butoane = new QHBoxLayout;
    butoane->setSpacing(10);
    // Builds both time buttons; `de` is captured to tell alege which of the two times a click
    // edits.
    auto buton = [this, butoane](const char* nume, bool de) {
        auto* b = new QPushButton;
        b->setObjectName(QString::fromLatin1(nume));
        b->setProperty("rol", QStringLiteral("contur"));
        b->setIcon(ui::iconDin(ui::pictograme::ceas(), ui::kTxt(), 18));
        b->setCursor(Qt::PointingHandCursor);
        // This slot is a plain function and cannot co_await, so the task is handed to neasteptat.
        connect(b, &QPushButton::clicked, this, [this, de] { neasteptat(alege(de)); });
        butoane->addWidget(b, 1);
        return b;
    };
    butonDe_ = buton("de", true);
    butonPana_ = buton("pana", false);
    d->addLayout(butoane);
    col->addWidget(detalii_);
    refa();
}

std::optional<QVariantMap> SelectorOre::limita() const { return limitaOre(activ_, zile_, de_, pana_); }

void SelectorOre::refa()
{
    comutator_->seteazaSubtitlu(activ_ ? QStringLiteral("În afara programului nu vede camerele")
                                       : QStringLiteral("Acces oricând"));
    // Switching off only hides the days and times. Their fields keep their values, so switching on
    // again brings back the same choice.
    detalii_->setVisible(activ_);
    butonDe_->setText(QStringLiteral("De la ") + de_);
    butonPana_->setText(QStringLiteral("Până la ") + pana_);
}

void SelectorOre::emite()
{
    // The host may pass no callback, and calling an empty std::function throws.
    if (onChange_)
        onChange_(limita());
}

// Asks for one of the two times and stores the answer. The coroutine is suspended while the user
// chooses, and the rest runs later, when the selector may already be gone.
QCoro::Task<> SelectorOre::alege(bool de)
{
    // Becomes null if the selector is destroyed during the wait; a bare `this` would give no sign
    // of it.
    QPointer<SelectorOre> eu(this);
    const QTime initial = oraDinText(de ? de_ : pana_, QTime(8, 0));
    // One plain local for the title: GCC 12 mishandles temporaries of a conditional expression
    // inside a co_await.
    QString titlu = QString::fromUtf8("Până la");
    if (de)
        titlu = QString::fromUtf8("De la");
    const std::optional<QTime> ora = co_await ui::alegeOra(this, titlu, initial);
    // `eu` has to be tested before any member is touched. No time chosen leaves the old one in
    // place and the host is not called.
    if (!eu || !ora)
        co_return;
    (de ? de_ : pana_) = textOra(*ora);
    refa();
    emite();
}

#include "moc_selector_ore.cpp"
