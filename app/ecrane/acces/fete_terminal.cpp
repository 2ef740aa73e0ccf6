/*
 * Asks for a person's name, sends access commands to a terminal and turns a picked picture into a
 * JPEG. In the two flows that begin with the name dialog, a cancel ends the flow before anything
 * is sent. Adding a person runs behind the waiting dialog and reports the outcome once that has
 * closed, while renaming sends its command directly. The context widget can go during a wait, so
 * it is checked again before a message is shown on it.
 */
#include "ecrane/acces/fete_terminal.h"

#include "ecrane/acces/randuri_acces.h"
#include "media/evenimente/poza_decodata.h"
#include "nucleu/eroare_api.h"
#include "ui/dialoguri.h"
#include "ui/incarcare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <memory>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace acces_ui {

QCoro::Task<std::optional<QString>> _cereNume(QWidget* context, QString titlu, QString buton, QString initial)
{
    ui::OptiuniText o;
    o.buton = buton;
    o.maxLen = maxNume;
    o.initial = initial;
    o.indiciuMajuscule = true;
    o.exemplu = QString::fromUtf8("ex. Ion Popescu");
    auto cerere = ui::cereText(context, QString(), titlu, o);
    std::optional<QString> r = co_await cerere;
    co_return r;
}

QCoro::Task<RaspunsAsteptat> trimiteCuAsteptare(QWidget* context, std::function<QWidget*()> dialog, QString echipament,
                                                acces::SubComanda c, QString implicit)
{
    // Shared with the dialog's constructor function, which stores the widget it made here. The
    // QPointer turns null if the dialog is destroyed early, and the close below is then skipped.
    auto aratat = std::make_shared<QPointer<QWidget>>();
    std::function<QWidget*()> ctor = [aratat, dialog = std::move(dialog)] {
        QWidget* w = dialog();
        *aratat = w;
        return w;
    };
    // Not awaited yet: this task ends when the dialog closes, and the closing happens further
    // down, after the reply.
    auto asteptare = ui::arataDialogVariant(std::move(ctor), context, {.barrierDismissible = false});
    RaspunsAsteptat r;
    try {
        auto t = acces::trimite(echipament, std::move(c));
        const QJsonObject raspuns = co_await t;
        r.text = acces::mesajSau(raspuns, implicit);
    } catch (const ApiError& e) {
        // The failure is kept as text instead of leaving the coroutine, so the dialog is closed on
        // this path too.
        r.eroare = e.mesaj;
    }
    // The dialog lives on the navigator that showed it, whatever became of `context`.
    if (*aratat)
        ui::Navigator::inchide(aratat->data());
    co_await asteptare;
    co_return r;
}

QCoro::Task<bool> _adauga(QWidget* context, QString echipament, acces::SubComanda date)
{
    QPointer<QWidget> ctx(context);
    std::function<QWidget*()> dialog = [] {
        return dialogAsteptare(new ui::Incarcare(22, ui::kBrand()), QString::fromUtf8("Terminalul descarcă fața și o învață…"),
                               QString::fromLatin1("asteptareFata"));
    };
    auto t = trimiteCuAsteptare(context, std::move(dialog), echipament, std::move(date), QString::fromUtf8("Adăugată."));
    const RaspunsAsteptat r = co_await t;
    if (ctx) {
        if (r.text)
            ui::mesaj(ctx, *r.text);
        else if (r.eroare)
            ui::mesaj(ctx, *r.eroare, {.eroare = true});
    }
    co_return r.text.has_value();
}

QCoro::Task<bool> acsAdaugaDinEveniment(QWidget* context, QString echipament, qint64 evId)
{
    QPointer<QWidget> ctx(context);
    auto cerere = _cereNume(context, QString::fromUtf8("Adaugă pentru deschidere"), QString::fromUtf8("Adaugă"));
    const std::optional<QString> nume = co_await cerere;
    // Only a cancel stops here; an empty name goes on, unlike in acsPuneNume.
    if (!nume || !ctx)
        co_return false;
    auto t = _adauga(ctx, echipament, acces::adaugaDinEveniment(evId, *nume));
    co_return co_await t;
}

QCoro::Task<bool> acsPuneNume(QWidget* context, QString echipament, QString id, QString actual)
{
    QPointer<QWidget> ctx(context);
    auto cerere = _cereNume(context, QString::fromUtf8("Numele persoanei"), QString::fromUtf8("Salvează"), actual);
    const std::optional<QString> nume = co_await cerere;
    if (!nume || nume->isEmpty() || !ctx)
        co_return false;
    try {
        auto t = acces::trimite(echipament, acces::nume(id, *nume));
        const QJsonObject r = co_await t;
        if (ctx)
            ui::mesaj(ctx, acces::mesajSau(r, QString::fromUtf8("Salvat.")));
        co_return true;
    } catch (const ApiError& e) {
        if (ctx)
            ui::mesaj(ctx, e.mesaj, {.eroare = true});
    }
    co_return false;
}

std::optional<QByteArray> pozaPentruTerminal(const QByteArray& jpeg)
{
    QBuffer b;
    b.setData(jpeg);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    r.setAllocationLimit(64);
    // The size is checked before any pixels are decoded, so an oversized picture is refused early.
    const QSize m = r.size();
    if (!m.isValid() || !poze::marimeAcceptata(m))
        return std::nullopt;
    // Already a JPEG and narrow enough: the same bytes go back, with no second loss of quality. A
    // narrow picture in another format goes on to be re-encoded.
    if (m.width() <= latimePozaTerminal && r.format() == "jpeg")
        return jpeg;
    // Keeps the proportions: 4000x3000 becomes 800x600. The product is taken in 64 bits so it
    // cannot overflow, and the height is at least 1, as 2000x2 would otherwise round down to 0.
    if (m.width() > latimePozaTerminal)
        r.setScaledSize(QSize(latimePozaTerminal, std::max(1, int(qint64(m.height()) * latimePozaTerminal / m.width()))));
    const QImage img = r.read();
    if (img.isNull())
        return std::nullopt;
    QByteArray iesire;
    QBuffer o(&iesire);
    o.open(QIODevice::WriteOnly);
    if (!img.convertToFormat(QImage::Format_RGB32).save(&o, "JPEG", calitatePozaTerminal))
        return std::nullopt;
    return iesire;
}

} // namespace acces_ui
