/*
 * Asks for a device's serial, wished name and place, sends them as one request and reports the
 * outcome in a single message. A builder makes the dialog and wires its two buttons; the coroutine
 * shows it, waits for it to close, then waits for the request. The two halves share nothing but
 * the value the dialog closes with, so the order serial, name, place must stay the same on both
 * sides.
 */
#include "ecrane/echipamente/cerere_echipament_dialog.h"

#include "nucleu/echipamente/cerere_echipament.h"
#include "nucleu/eroare_api.h"
#include "ui/camp.h"
#include "ui/dialoguri.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/unelte_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutine: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

// Closes with the three texts as typed ("Trimite cererea"), or false ("Renunță").
QWidget* construiesteCererea()
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(QStringLiteral("Adaugă echipament"), c, a);
    f->setObjectName(QStringLiteral("cerereEchipament"));
    c->addWidget(new ui::TextSpatiat(QStringLiteral("Scrie seria de pe eticheta echipamentului (înregistrator video sau "
                                                    "cameră). Noi îl conectăm la contul tău și te anunțăm."),
                                     ui::stil(13, 400, 0, ui::kMut()), 1.4));
    c->addSpacing(10);
    // Adds one labelled field to the column and hands back its inner line edit, which the buttons
    // read later. The limit is applied by the line edit itself, so a pasted text is cut to it as
    // well.
    const auto camp = [c](const QString& nume, const QString& eticheta, int lungime) {
        ui::Camp* k = ui::camp(eticheta);
        k->linie()->setObjectName(nume);
        k->linie()->setMaxLength(lungime);
        c->addWidget(k);
        return k->linie();
    };
    QLineEdit* serie = camp(QStringLiteral("serie"), QStringLiteral("Serie echipament"), echipament::lungimeSerie);
    serie->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhUppercaseOnly);
    ui::majusculeLaScriere(serie);
    ui::focusLaAfisare(serie);
    c->addSpacing(10);
    QLineEdit* nume = camp(QStringLiteral("nume"), QStringLiteral("Nume dorit (opțional)"), echipament::lungimeNumeDorit);
    c->addSpacing(10);
    QLineEdit* locatie = camp(QStringLiteral("locatie"), QStringLiteral("Unde este montat (opțional)"), echipament::lungimeLocatie);
    auto* nu = ui::butonText(QStringLiteral("Renunță"));
    nu->setObjectName(QStringLiteral("nu"));
    auto* da = ui::butonPlin(QStringLiteral("Trimite cererea"), 130, 44);
    da->setObjectName(QStringLiteral("da"));
    QObject::connect(nu, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant(false)); });
    // The texts are read at the click, not when the dialog is built. With the dialog as the
    // connection's context, the handler goes away together with it.
    QObject::connect(da, &QPushButton::clicked, f, [f, serie, nume, locatie] {
        ui::Navigator::inchide(f, QVariant(QStringList {serie->text(), nume->text(), locatie->text()}));
    });
    a->addWidget(nu);
    a->addWidget(da);
    return f;
}

} // namespace

namespace echipament {

QCoro::Task<> _adauga(QWidget* context)
{
    // The calling page can be destroyed while the dialog is open or the request runs, so it is
    // tested again after each wait.
    QPointer<QWidget> ctx(context);
    std::function<QWidget*()> f = construiesteCererea;
    auto dialog = ui::arataDialog<QStringList>(std::move(f), context);
    const std::optional<QStringList> campuri = co_await dialog;
    // Cancelling ends here without a request. The size test also guards the three `at()` calls
    // below, and a page that is already gone sends nothing.
    if (!campuri || campuri->size() != 3 || !ctx)
        co_return;
    QString eroare;
    try {
        auto cerere = trimiteCerereEchipament(campuri->at(0), campuri->at(1), campuri->at(2));
        const QString mesaj = co_await cerere;
        if (ctx)
            ui::mesaj(ctx, mesaj.isEmpty() ? QString::fromUtf8("Cererea a fost trimisă.") : mesaj);
        co_return;
    } catch (const ApiError& e) {
        // The text is kept beyond the handler and shown after it. Failures other than ApiError
        // pass on to the caller.
        eroare = e.mesaj;
    }
    if (ctx)
        ui::mesaj(ctx, eroare, {.eroare = true});
}

} // namespace echipament
