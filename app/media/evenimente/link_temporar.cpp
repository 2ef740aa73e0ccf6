/*
 * Runs the temporary link from choice to copy as one coroutine: ask for the number of days,
 * request the link, fill the clipboard, then show the result. The two dialogs are built by plain
 * functions that hand their answer back through the navigator's close call, and the coroutine
 * awaits that answer. The widget that started it may disappear during a wait, so it is checked
 * again after each one that is followed by more work on it.
 */
#include "media/evenimente/link_temporar.h"

#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/actiuni_evenimente.h"
#include "ui/dialoguri.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

QLabel* text(const QString& t, const char* nume, QColor culoare = {})
{
    QLabel* l = ui::etichetaText(t, ui::stil(14, 400, 0, culoare));
    l->setObjectName(QString::fromLatin1(nume));
    return l;
}

// The validity choice; closes with the chosen days, or nothing.
QWidget* dialogZile()
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(QStringLiteral("Link temporar"), c, a);
    f->setObjectName(QStringLiteral("dialogLinkTemporar"));
    c->addWidget(text(QStringLiteral("Oricine are linkul poate vedea poza și clipul acestei detecții, fără cont, până expiră."),
                      "explicatie"));
    auto* rand = new QHBoxLayout;
    auto* grup = new QButtonGroup(f);
    // The focus follows the choice, so the ring is never on an option other than the marked one.
    QObject::connect(grup, &QButtonGroup::idToggled, f, [grup](int id, bool ales) {
        if (ales)
            if (QAbstractButton* b = grup->button(id))
                b->setFocus(Qt::OtherFocusReason);
    });
    // The button's id in the group is its number of days, so `checkedId()` in the confirm handler
    // is already the answer and needs no table.
    for (int zile : zileLink) {
        auto* b = new QPushButton(textZileLink(zile));
        b->setObjectName(QStringLiteral("zile%1").arg(zile));
        b->setProperty("rol", QStringLiteral("segment"));
        b->setCheckable(true);
        // The default is checked before it joins the group, so `idToggled` does not fire for it;
        // the property below marks it for the first focus instead.
        b->setChecked(zile == zileLinkImplicit);
        b->setProperty("ui_focus_initial", zile == zileLinkImplicit);
        grup->addButton(b, zile);
        rand->addWidget(b);
    }
    c->addLayout(rand);
    auto* renunta = ui::butonText(QStringLiteral("Renunță"));
    renunta->setObjectName(QStringLiteral("renunta"));
    auto* ok = ui::butonPlin(QStringLiteral("Creează linkul"), 130, 44);
    ok->setObjectName(QStringLiteral("confirma"));
    // An empty value means that no days were chosen, and `linkTemporar` then ends before any
    // request.
    QObject::connect(renunta, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant()); });
    QObject::connect(ok, &QPushButton::clicked, f, [f, grup] { ui::Navigator::inchide(f, QVariant(grup->checkedId())); });
    a->addWidget(renunta);
    a->addWidget(ok);
    return f;
}

QWidget* dialogCopiat(const LinkClip& r)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(QStringLiteral("Link copiat"), c, a);
    f->setObjectName(QStringLiteral("dialogLinkCopiat"));
    if (!r.mesaj.isEmpty())
        c->addWidget(text(r.mesaj, "mesaj"));
    QLabel* link = ui::etichetaText(r.link(), ui::stil(12, 400));
    link->setObjectName(QStringLiteral("link"));
    link->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    c->addWidget(link);
    c->addWidget(text(QStringLiteral("Linkul e copiat; îl lipești în mesaj sau e-mail."), "nota", ui::kMut()));
    auto* ok = ui::butonPlin(QStringLiteral("OK"), 90, 44);
    ok->setObjectName(QStringLiteral("ok"));
    QObject::connect(ok, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant(true)); });
    a->addWidget(ok);
    return f;
}

} // namespace

QCoro::Task<void> linkTemporar(QWidget* context, qint64 idEveniment)
{
    // The pointer turns null if the widget is destroyed while the coroutine is suspended; the raw
    // `context` would then dangle.
    QPointer<QWidget> ctx(context);
    auto t = ui::arataDialog<int>(dialogZile, context);
    const std::optional<int> zile = co_await t;
    if (!zile || !ctx)
        co_return;
    LinkClip r;
    try {
        auto p = cereLinkClip(idEveniment, *zile);
        r = co_await p;
    } catch (const ApiError& e) {
        if (ctx)
            ui::mesaj(ctx, e.mesaj, {.eroare = true});
        co_return;
    }
    // The clipboard is filled before the widget is checked, so a link that was already created is
    // still copied when its page has closed in the meantime.
    if (QClipboard* c = QGuiApplication::clipboard())
        c->setText(r.textCopiat());
    if (!ctx)
        co_return;
    // The lambda holds its own copy of the reply, so building the dialog does not depend on the
    // local `r`.
    std::function<QWidget*()> f = [r] { return dialogCopiat(r); };
    auto d = ui::arataDialogVariant(std::move(f), ctx);
    co_await d;
}
