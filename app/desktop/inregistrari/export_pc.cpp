/*
 * Exports a clip that starts at a given second of a day, either to a folder on this machine or as
 * a cloud request. `exportaClipPC` runs the whole course: duration, destination when the cloud is
 * possible, then preparation and download under a progress dialog. The steps share one
 * `ProgresExport`, which carries the progress text and the cancelling. The page can disappear
 * during any wait, so the context is held in a `QPointer` and tested before it is used again.
 */
#include "desktop/inregistrari/export_pc.h"

#include "desktop/tema_pc.h"
#include "flux/descarcare_fisier.h"
#include "media/camera/export_clip.h"
#include "media/live/rand_lista.h"
#include "nucleu/descarcari.h"
#include "nucleu/eroare_api.h"
#include "nucleu/inregistrari/export_clip.h"
#include "nucleu/inregistrari/salvare_clip.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "servicii.h"
#include "ui/dialoguri.h"
#include "ui/legaturi.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace inregistrari;

namespace {

// The value of the cloud row in `dialogDestinatie`; the local row has 0. A dialog closed without a
// choice gives an empty optional, so 0 remains a real answer.
constexpr int cloud = 1;

QWidget* dialogAlegere(const QString& obiect, const QString& titlu, const QString& linie, const QList<RandLista*>& randuri)
{
    // `cadruDialog` fills in both pointers; the line and the rows go into the content layout it
    // returns.
    QVBoxLayout* continut = nullptr;
    QHBoxLayout* actiuni = nullptr;
    QFrame* f = ui::cadruDialog(titlu, continut, actiuni);
    f->setObjectName(obiect);
    if (!linie.isEmpty()) {
        auto* l = ui::etichetaText(linie, ui::stil(13, 400, 0, ui::kMut()));
        l->setObjectName(QStringLiteral("linie"));
        l->setWordWrap(true);
        continut->addWidget(l);
    }
    for (RandLista* r : randuri)
        continut->addWidget(r);
    f->setMinimumWidth(380);
    return f;
}

QWidget* dialogDurate(const QString& nume, const QString& eticheta)
{
    QList<RandLista*> r;
    // Each row's value is its duration in seconds, so the dialog's result is used directly as the
    // clip length.
    for (const DurataClip& d : duratiiClip())
        r.append(randAlegere(ui::pictograme::cronometru(), d.text, {}, d.secunde,
                             QStringLiteral("durata_") + QString::number(d.secunde)));
    return dialogAlegere(QStringLiteral("dialogDurate"), QStringLiteral("Salvează clip · ") + nume,
                         QStringLiteral("Începe la ") + eticheta + QStringLiteral(". Clipul se pregătește pe server cât durează el."),
                         r);
}

QWidget* dialogDestinatie()
{
    return dialogAlegere(QStringLiteral("dialogDestinatie"), QStringLiteral("Unde salvez clipul?"), {},
                         {randAlegere(ui::pictograme::descarca(), QStringLiteral("Pe acest PC"),
                                      QStringLiteral("În Descărcări/Ostrel Zadeda"), 0, QStringLiteral("pc")),
                          randAlegere(pictogramaNor(), QStringLiteral("Link de descărcare în cloud"),
                                      QStringLiteral("Valabil 5 zile, îl poți trimite oricui. Apare în Clipurile mele."), cloud,
                                      QStringLiteral("cloud"))});
}

QCoro::Task<std::optional<int>> alege(std::function<QWidget*()> constructor, QWidget* context)
{
    auto d = ui::arataDialog<int>(std::move(constructor), context);
    co_return co_await d;
}

// The cloud request, its outcome as a desktop message.
QCoro::Task<> cerereCloud(QPointer<QWidget> context, QString camera, QString start, int secunde)
{
    QString text;
    bool eroare = false;
    // Only an `ApiError` becomes a message; any other exception passes through the task to the
    // caller that awaits it.
    try {
        auto cerere = trimiteCerereClip(camera, start, secunde);
        text = co_await cerere;
    } catch (const ApiError& e) {
        text = e.mesaj;
        eroare = true;
    }
    // The request has run its course even if the page is gone; only the message is dropped.
    if (context)
        mesajPC(context, text, eroare);
}

void deschideDosar(const QString& dosar)
{
    if (platforma::DeschidereAdrese* d = ui::deschidereAdrese())
        d->deschide(QUrl::fromLocalFile(dosar));
}

} // namespace

QCoro::Task<> exportaClipPC(QWidget* context, CameraPtr camera, QDate zi, int secunda)
{
    // Taken before the first wait, while the pointer is still valid.
    QPointer<QWidget> ctx(context);
    if (!camera || !context)
        co_return;
    if (camera->pb().isEmpty() || camera->tok().isEmpty()) {
        mesajPC(context, texteExport::indisponibil, true);
        co_return;
    }
    const QString start = textStart(zi, secunda);
    // Midnight is built in UTC, which has no clock changes, so the date cannot shift. The time
    // comes separately from the second: 36900 is 10 × 3600 + 15 × 60, thus 10:15:00.
    const QString eticheta = ziText(QDateTime(zi, QTime(0, 0), Qt::UTC)) + u' ' + _hms(secunda);
    const QString nume = camera->nume();
    auto durata = alege([nume, eticheta] { return dialogDurate(nume, eticheta); }, context);
    const std::optional<int> secunde = co_await durata;
    // Empty means that the dialog was closed without a choice, which ends the export silently.
    if (!secunde || !ctx)
        co_return;
    if (clipCloudPosibil(*camera)) {
        auto destinatie = alege([] { return dialogDestinatie(); }, ctx);
        const std::optional<int> unde = co_await destinatie;
        if (!unde || !ctx)
            co_return;
        if (*unde == cloud) {
            auto c = cerereCloud(ctx, camera->id(), start, *secunde);
            co_await c;
            co_return;
        }
    }

    // The inner `QPointer` turns null when the dialog is destroyed; the outer shared pointer lets
    // the function that opens the dialog fill it in.
    auto progres = std::make_shared<ProgresExport>();
    auto dialog = std::make_shared<QPointer<DialogProgresExport>>();
    // Not awaited yet: the dialog stays open while the work below runs, and `ruta` completes once
    // it closes.
    auto ruta = deschideDialogProgres(ctx, QStringLiteral("Salvez clipul"), int(DialogProgresExport::Indicator::Bara), progres,
                                      dialog);
    auto pregatire = pregatesteClip(*camera, start, *secunde, progres);
    const ClipPregatit clip = co_await pregatire;
    // The preparation's error and cancelling are copied into the download's result type, so both
    // stages share the handling below.
    Salvat s;
    s.eroare = clip.eroare;
    s.anulat = clip.anulat;
    DosarTinta dosar;
    if (!s.anulat && s.eroare.isEmpty()) {
        progres->seteazaText(texteExport::descarcClip);
        dosar = dosarDescarcari(texteExportPC::subdosar);
        if (!dosar.eroare.isEmpty()) {
            s.eroare = dosar.eroare;
        } else {
            // The raw `progres` pointer stays valid during the download because this coroutine
            // keeps its own shared reference.
            auto descarcare = descarcaInDosar(clip.fisier, dosar.cale, numeClipPC(nume, zi, secunda),
                                              texteExport::clipNedescarcat, progres.get(), {});
            s = co_await descarcare;
        }
    }
    // `progres` is asked as well, since the user may cancel just as a step finishes normally. A
    // cancelled export shows no message and adds nothing to the history.
    if (s.anulat || progres->anulat()) {
        co_await ruta; // already closed by "Renunță"
        co_return;
    }
    // Has to come before the last wait on `ruta`, which would otherwise last until the user closed
    // the dialog.
    if (*dialog)
        ui::Navigator::inchide(dialog->data());
    if (ctx) {
        // A missing path without an error text also counts as a failure and gets the general
        // message.
        if (!s.eroare.isEmpty() || s.cale.isEmpty())
            mesajPC(ctx, s.eroare.isEmpty() ? texteExportPC::nesalvat : s.eroare, true);
        else
            mesajPersistentPC(ctx, dosar.documente ? texteExportPC::salvatDocumente : texteExportPC::salvatDescarcari,
                              texteExportPC::deschideFolderul, [cale = dosar.cale] { deschideDosar(cale); });
    }
    // Outside the `ctx` test, so a saved clip is recorded even when the page was closed meanwhile.
    if (s.eroare.isEmpty() && !s.cale.isEmpty()) {
        // Every clip saved on this machine is in the downloads history, as the gallery's are.
        auto intrare = Descarcari::adauga(QStringLiteral("video"), QStringLiteral("Clip · ") + nume + QStringLiteral(" · ") + eticheta);
        co_await intrare;
    }
    co_await ruta;
}
