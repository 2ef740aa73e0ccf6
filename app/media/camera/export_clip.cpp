/*
 * Takes a recorded clip from the user's choices to a saved file or a cloud request, and downloads
 * a ready video into a folder. Sheets and dialogs hand their choice back as the result of their
 * route, and an empty result ends the flow without a message. The long steps share one
 * ProgresExport: the work writes its text, the dialog shows it, and the cancel button sets its
 * flag, which the flow checks at the end. Callers are held through QPointer because they may be
 * destroyed during any wait.
 */
#include "media/camera/export_clip.h"

#include "flux/descarcare_fisier.h"
#include "media/live/pictograme_live.h"
#include "media/live/rand_lista.h"
#include "galerie.h"
#include "nucleu/eroare_api.h"
#include "nucleu/ceas.h"
#include "nucleu/descarcari.h"
#include "nucleu/dosar_privat.h"
#include "nucleu/inregistrari/salvare_clip.h"
#include "nucleu/live/captura.h"
#include "nucleu/program.h"
#include "ui/camp.h"
#include "ui/dialoguri.h"
#include "ui/foaie_jos.h"
#include "ui/incarcare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/unelte_dialog.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <QCoroFuture>

using namespace inregistrari;

namespace {

const QString textSalvat = QStringLiteral("Clipul a fost salvat în galerie.");
const QString textGalerieRefuzata = QStringLiteral("Permite aplicației accesul la galerie ca să salveze clipul.");
const QString textGalerieEsuata = QStringLiteral("Nu am putut salva clipul în galerie.");
// QRgb is 0xAARRGGBB, so the leading FF makes the colour opaque.
constexpr QRgb rosuInchis = 0xFF7F1D1D;
constexpr int durataCloud = 5000;

} // namespace

// A cloud: the cloud clip's entry.
ui::Pictograma pictogramaNor()
{
    // Qt counts arc angles anticlockwise from three o'clock, so the negative sweeps run clockwise
    // over the top. The first arc goes from (6,18) round the left to (6,10), the last from (18,10)
    // round the right to (18,18). arcTo joins the arcs with straight lines, and closing the path
    // draws the flat base back to (7,18).
    return ui::pictogramaContur([](QPainter& p) {
        QPainterPath c;
        c.moveTo(7, 18);
        c.arcTo(QRectF(2, 10, 8, 8), 270, -180);
        c.arcTo(QRectF(6, 5, 11, 11), 160, -150);
        c.arcTo(QRectF(14, 10, 8, 8), 90, -180);
        c.closeSubpath();
        p.drawPath(c);
    });
}

// Builds a sheet row that closes its own route with `valoare` as the result; alege() receives that
// number as its int. The row has no parent until foaie() puts it in a layout.
RandLista* randAlegere(const ui::Pictograma& icon, const QString& titlu, const QString& subtitlu, int valoare,
                       const QString& nume)
{
    auto* r = new RandLista(icon, titlu, subtitlu, {});
    r->setObjectName(nume);
    // The action is stored in the row itself, so it holds a guarded pointer and does nothing once
    // the row is gone.
    QPointer<RandLista> p(r);
    r->seteazaActiune([p, valoare] {
        if (p)
            ui::Navigator::inchide(p, QVariant(valoare));
    });
    return r;
}

namespace {

// Stacks a title, the rows in the given order and, when `nota` is not empty, a note below them.
// Adding a row to the layout makes it a child of the sheet, so the rows are deleted with it.
QWidget* foaie(const QString& obiect, const QString& titlu, const QList<QWidget*>& randuri, const QString& nota = {})
{
    auto* w = new QWidget;
    w->setObjectName(obiect);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 12);
    l->setSpacing(0);
    auto* t = ui::etichetaText(titlu, ui::stil(17, 700, -0.2, ui::kTxt()));
    t->setObjectName(QStringLiteral("titlu"));
    t->setWordWrap(true);
    t->setContentsMargins(20, 0, 20, 8);
    l->addWidget(t);
    for (QWidget* r : randuri)
        l->addWidget(r);
    if (!nota.isEmpty()) {
        auto* n = ui::etichetaText(nota, ui::stil(13, 400, 0, ui::kMut()));
        n->setObjectName(QStringLiteral("nota"));
        n->setWordWrap(true);
        n->setContentsMargins(20, 8, 20, 0);
        l->addWidget(n);
    }
    return w;
}

// The durations sheet: the seconds chosen, -1 for the exact interval.
QWidget* foaieDurate(const QString& eticheta)
{
    // Each row's result is its own number of seconds, also used in its object name: 30 seconds
    // would give "durata_30". exportaClip takes any negative result as the exact interval, so a
    // listed duration must not be negative.
    QList<QWidget*> r;
    for (const DurataClip& d : duratiiClip())
        r.append(randAlegere(pictogrameLive::filme(), d.text, {}, d.secunde, QStringLiteral("durata_") + QString::number(d.secunde)));
    r.append(randAlegere(pictogrameLive::istoric(), QStringLiteral("Interval exact…"),
                  QStringLiteral("Alegi ora de început și de sfârșit, la secundă"), -1, QStringLiteral("intervalExact")));
    return foaie(QStringLiteral("foaieDurate"), QStringLiteral("Exportă un clip care începe la ") + eticheta, r,
                 QStringLiteral("Clipul se pregătește pe server cât durează el și se salvează apoi în galerie."));
}

// The gallery-or-cloud sheet: 0 the gallery, 1 the cloud.
QWidget* foaieDestinatie()
{
    return foaie(QStringLiteral("foaieDestinatie"), QStringLiteral("Unde salvez clipul?"),
                 {randAlegere(ui::pictograme::descarca(), QStringLiteral("Salvează în galerie"),
                       QStringLiteral("Descărcare directă pe telefon"), 0, QStringLiteral("galerie")),
                  randAlegere(pictogramaNor(), QStringLiteral("Link de descărcare în cloud"),
                       QStringLiteral("Valabil 5 zile, îl poți trimite oricui · Clipurile mele"), 1, QStringLiteral("cloud"))});
}

QCoro::Task<std::optional<int>> alege(std::function<QWidget*()> constructor, QWidget* context)
{
    auto f = ui::arataFoaieJos<int>(std::move(constructor), context, {});
    co_return co_await f;
}

} // namespace

// Ends only when the dialog's route ends, so a caller can start it, do its work and await it last.
// QCoro tasks start running when called, not when awaited.
QCoro::Task<std::optional<int>> deschideDialogProgres(QWidget* context, QString titlu, int indicator,
                                                      std::shared_ptr<ProgresExport> progres,
                                                      std::shared_ptr<QPointer<DialogProgresExport>> dialog)
{
    std::function<QWidget*()> constructor = [titlu, indicator, progres, dialog] {
        // The caller's shared slot is filled when the dialog is built. Being a QPointer, it turns
        // null once the dialog is destroyed, which is how incheie() knows whether there is still
        // something to close.
        auto* d = new DialogProgresExport(titlu, DialogProgresExport::Indicator(indicator), progres);
        *dialog = d;
        return d;
    };
    ui::OptiuniDialog o;
    // A click outside must not close the dialog while the work goes on, since that would leave the
    // cancel flag unset.
    o.barrierDismissible = false;
    auto t = ui::arataDialog<int>(std::move(constructor), context, o);
    co_return co_await t;
}

namespace {

// Downloads the prepared file into a private temporary file and copies it into the album:
// "" when saved, the text to show, or nothing when "Renunță" stopped the download. The
// temporary file goes in every outcome.
QCoro::Task<std::optional<QString>> inGalerie(QUrl fisier, std::shared_ptr<ProgresExport> progres, QString idCamera)
{
    const QString dosar = Program::dosarTemporar();
    if (!pregatesteDosarPrivat(dosar))
        co_return texteExport::clipNedescarcat;
    // The X's are replaced with a unique name and the suffix stays. The file object lives in the
    // coroutine's frame, so the file exists through both waits below and is removed when the
    // coroutine ends.
    QTemporaryFile temporar(QDir(dosar).filePath(QStringLiteral("clip-XXXXXX.mp4")));
    if (!temporar.open())
        co_return texteExport::clipNedescarcat;
    auto descarcare = descarcaInFisier(fisier, &temporar, texteExport::clipNedescarcat, progres.get(), {});
    const Descarcat d = co_await descarcare;
    // Cancelling is tested before the error, so a stopped download is never reported as a failure.
    if (d.anulat)
        co_return std::nullopt;
    if (!d.eroare.isEmpty())
        co_return d.eroare;
    // Closing flushes what was written before the gallery reads the file by its name. It does not
    // delete the file; only the object's destruction does.
    temporar.close();
    platforma::Galerie* galerie = live::galerie();
    if (!galerie || !galerie->disponibil())
        co_return textGalerieEsuata;
    const QString nume = live::numeInGalerie(live::ceasCaptura().acum(), idCamera, QStringLiteral("mp4"));
    auto salvare = galerie->salveazaVideo(temporar.fileName(), live::albumGalerie, nume);
    const platforma::Galerie::Rezultat r = co_await salvare;
    // A refusal gets its own text because the user can act on it by granting access.
    if (r.stare == platforma::Galerie::Rezultat::Stare::AccesRefuzat)
        co_return textGalerieRefuzata;
    if (!r.salvat())
        co_return textGalerieEsuata;
    // An empty string is still a present value, unlike the nullopt of a cancelled download;
    // exportaClip relies on the difference.
    co_return QString();
}

// Closes the run's dialog (when still open), shows the outcome while the caller is there,
// and waits for the dialog's route to end.
QCoro::Task<> incheie(QPointer<QWidget> context, std::shared_ptr<QPointer<DialogProgresExport>> dialog,
                      QCoro::Task<std::optional<int>>& ruta, QString eroare, QString succes)
{
    // Closing has to come before the wait at the end: with the dialog still open, `ruta` would not
    // finish. `ruta` is a reference to the caller's task, so the caller must keep it alive until
    // this coroutine ends.
    if (*dialog)
        ui::Navigator::inchide(dialog->data());
    // An empty `eroare` means success. When the caller's widget is gone the message is dropped,
    // but the route is still awaited.
    if (context)
        ui::mesaj(context, eroare.isEmpty() ? succes : eroare, {.eroare = !eroare.isEmpty()});
    co_await ruta;
}

} // namespace

DialogProgresExport::DialogProgresExport(const QString& titlu, Indicator indicator, std::shared_ptr<ProgresExport> progres)
    : progres_(std::move(progres))
{
    setObjectName(QStringLiteral("dialogProgresExport"));
    // cadruDialog fills both pointers: content goes into `c`, buttons into `a`.
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* cadru = ui::cadruDialog(titlu, c, a);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(cadru);
    if (indicator == Indicator::Spinner) {
        auto* s = new ui::Incarcare(34, ui::kBrand());
        c->addWidget(s, 0, Qt::AlignHCenter);
    } else {
        c->addWidget(ui::baraProgres());
    }
    c->addSpacing(6);
    // Read from the member, since the parameter was moved from in the initialiser list. The
    // current text is set by hand because the signal below only reports later changes.
    text_ = ui::etichetaText(progres_->text(), ui::stil(14, 400, 0, ui::kTxt()));
    text_->setObjectName(QStringLiteral("textProgres"));
    text_->setWordWrap(true);
    c->addWidget(text_);
    // With the label as receiver, Qt drops the connection when the label dies, so a ProgresExport
    // that outlives the dialog can go on changing its text.
    connect(progres_.get(), &ProgresExport::textSchimbat, text_, &QLabel::setText);
    auto* renunta = ui::butonText(QStringLiteral("Renunță"));
    renunta->setObjectName(QStringLiteral("renunta"));
    a->addWidget(renunta);
    // The flag is set before the route closes, so whoever wakes when the route ends already sees
    // the run as cancelled.
    connect(renunta, &QPushButton::clicked, this, [this] {
        progres_->anuleaza();
        ui::Navigator::inchide(this);
    });
    setMinimumWidth(300);
}

QString DialogProgresExport::text() const { return text_->text(); }

// Keeps `start` for the check in maiDeparte() and fills both fields from `eticheta`. Enter in
// either field does the same as the forward button.
IntervalExactState_::IntervalExactState_(QString start, const QString& eticheta) : start_(std::move(start))
{
    setObjectName(QStringLiteral("intervalExact"));
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* cadru = ui::cadruDialog(texteInterval::titlu, c, a);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(cadru);
    const auto [de, pana] = campuriInitiale(eticheta);
    inceput_ = ui::camp(texteInterval::inceput);
    inceput_->linie()->setText(de);
    inceput_->linie()->setObjectName(QStringLiteral("inceput"));
    sfarsit_ = ui::camp(texteInterval::sfarsit);
    sfarsit_->linie()->setText(pana);
    sfarsit_->linie()->setObjectName(QStringLiteral("sfarsit"));
    c->addWidget(inceput_);
    c->addWidget(sfarsit_);
    ajutor_ = ui::etichetaText(texteInterval::ajutor, ui::stil(13, 400, 0, ui::kMut()));
    ajutor_->setObjectName(QStringLiteral("ajutor"));
    ajutor_->setWordWrap(true);
    c->addWidget(ajutor_);
    auto* renunta = ui::butonText(QStringLiteral("Renunță"));
    renunta->setObjectName(QStringLiteral("renunta"));
    auto* inainte = ui::butonPlin(QStringLiteral("Mai departe"));
    inainte->setObjectName(QStringLiteral("maiDeparte"));
    a->addWidget(renunta);
    a->addWidget(inainte);
    connect(renunta, &QPushButton::clicked, this, [this] { ui::Navigator::inchide(this); });
    connect(inainte, &QPushButton::clicked, this, &IntervalExactState_::maiDeparte);
    connect(inceput_->linie(), &QLineEdit::returnPressed, this, &IntervalExactState_::maiDeparte);
    connect(sfarsit_->linie(), &QLineEdit::returnPressed, this, &IntervalExactState_::maiDeparte);
    setMinimumWidth(320);
}

QLineEdit* IntervalExactState_::inceput() const { return inceput_->linie(); }
QLineEdit* IntervalExactState_::sfarsit() const { return sfarsit_->linie(); }
// Empty until a check fails, then the text of the last failure.
QString IntervalExactState_::eroare() const { return eroare_; }

void IntervalExactState_::maiDeparte()
{
    // The check yields either the accepted interval or the text of what is wrong. An accepted one
    // closes the dialog with a two-item list, start then seconds, the order _intervalExact reads
    // back.
    const auto r = verificaIntervalExact(start_, inceput_->linie()->text(), sfarsit_->linie()->text());
    if (const auto* ales = std::get_if<IntervalAles>(&r)) {
        ui::Navigator::inchide(this, QVariantList {ales->start, ales->secunde});
        return;
    }
    // The dialog stays open with the typed text untouched, and the help label is reused to show
    // the error in the error colour.
    eroare_ = std::get<QString>(r);
    ajutor_->setText(eroare_);
    ajutor_->setStyleSheet(QStringLiteral("color:%1;").arg(ui::culoareCss(ui::kEroare())));
}

QCoro::Task<std::optional<IntervalAles>> _intervalExact(QWidget* context, QString start, QString eticheta)
{
    std::function<QWidget*()> constructor = [start, eticheta] { return new IntervalExactState_(start, eticheta); };
    auto d = ui::arataDialog<QVariantList>(std::move(constructor), context);
    const std::optional<QVariantList> v = co_await d;
    // No list means the dialog was closed without an accepted interval; the size check protects
    // the two reads below.
    if (!v || v->size() != 2)
        co_return std::nullopt;
    co_return IntervalAles {v->at(0).toString(), v->at(1).toInt()};
}

// Sends the request and shows its answer. An ApiError becomes the message shown instead; other
// exceptions pass on to the awaiting caller. If the caller's widget dies meanwhile the request has
// still been sent, and only the message is lost.
QCoro::Task<> cereClipCloud(QWidget* context, CameraPtr camera, QString start, int secunde)
{
    QPointer<QWidget> ctx(context);
    if (!camera)
        co_return;
    QString text;
    bool eroare = false;
    try {
        auto cerere = trimiteCerereClip(camera->id(), start, secunde);
        text = co_await cerere;
    } catch (const ApiError& e) {
        text = e.mesaj;
        eroare = true;
    }
    if (!ctx)
        co_return;
    if (eroare)
        ui::mesaj(ctx, text, {.fond = rosuInchis});
    else
        ui::mesaj(ctx, text, {.durata = durataCloud});
}

QCoro::Task<> exportaClip(QWidget* context, CameraPtr camera, QString start, QString eticheta)
{
    // The raw pointer is used only up to the first wait. After each sheet or dialog `ctx` is
    // tested again before the next one opens on it.
    QPointer<QWidget> ctx(context);
    if (!camera || !context)
        co_return;
    if (camera->pb().isEmpty() || camera->tok().isEmpty()) {
        ui::mesaj(context, texteExport::indisponibil, {.eroare = true});
        co_return;
    }
    auto durata = alege([eticheta] { return foaieDurate(eticheta); }, context);
    const std::optional<int> ales = co_await durata;
    if (!ales || !ctx)
        co_return;
    int secunde = *ales;
    // The exact entry returned -1: the second dialog supplies both the start and the length,
    // replacing the start the caller gave.
    if (secunde < 0) {
        auto interval = _intervalExact(ctx, start, eticheta);
        const std::optional<IntervalAles> exact = co_await interval;
        if (!exact || !ctx)
            co_return;
        start = exact->start;
        secunde = exact->secunde;
    }
    // The destination is asked only for cameras that allow a cloud clip; for the others the clip
    // goes straight to the gallery. Result 1 ends here with the cloud request, 0 falls through to
    // the download.
    if (clipCloudPosibil(*camera)) {
        auto destinatie = alege([] { return foaieDestinatie(); }, ctx);
        const std::optional<int> unde = co_await destinatie;
        if (!unde || !ctx)
            co_return;
        if (*unde == 1) {
            auto cloud = cereClipCloud(ctx, camera, start, secunde);
            co_await cloud;
            co_return;
        }
    }

    // Both objects are shared with the dialog's builder, which may run or be destroyed
    // independently of this frame. The dialog is started before the preparation so that its text
    // and cancel button cover that step too.
    auto progres = std::make_shared<ProgresExport>();
    auto dialog = std::make_shared<QPointer<DialogProgresExport>>();
    auto ruta = deschideDialogProgres(ctx, QStringLiteral("Export clip"), int(DialogProgresExport::Indicator::Bara), progres, dialog);
    auto pregatire = pregatesteClip(*camera, start, secunde, progres);
    const ClipPregatit clip = co_await pregatire;
    QString eroare = clip.eroare;
    // A cancelled or failed preparation skips the download; its error, if there is one, goes on to
    // incheie().
    if (!clip.anulat && eroare.isEmpty()) {
        progres->seteazaText(texteExport::descarcClip);
        auto salvare = inGalerie(clip.fisier, progres, camera->id());
        const std::optional<QString> rezultat = co_await salvare;
        // Saved and cancelled both become an empty error here, so the entry below tests `rezultat`
        // itself and is added only for a clip that reached the gallery.
        eroare = rezultat.value_or(QString());
        if (rezultat && rezultat->isEmpty()) {
            auto intrare = Descarcari::adauga(QStringLiteral("video"),
                                              QStringLiteral("Clip · ") + camera->nume() + QStringLiteral(" · ") + eticheta);
            co_await intrare;
        }
    }
    // The shared flag decides, since an empty `eroare` no longer tells a cancelled run from a
    // saved one. A cancelled run ends without a message.
    if (progres->anulat()) {
        co_await ruta; // already closed by "Renunță"
        co_return;
    }
    auto sfarsit = incheie(ctx, dialog, ruta, eroare, textSalvat);
    co_await sfarsit;
}

QCoro::Task<> descarcaVideo(QWidget* context, QUrl url, QString nume)
{
    QPointer<QWidget> ctx(context);
    if (!context)
        co_return;
    auto progres = std::make_shared<ProgresExport>(texteExport::descarc);
    auto dialog = std::make_shared<QPointer<DialogProgresExport>>();
    auto ruta = deschideDialogProgres(ctx, QStringLiteral("Descărcare"), int(DialogProgresExport::Indicator::Spinner), progres, dialog);
    const DosarTinta dosar = dosarDescarcari();
    Salvat s;
    // A folder error skips the download but still goes through incheie(), which closes the dialog
    // already open and shows the text.
    if (!dosar.eroare.isEmpty()) {
        s.eroare = dosar.eroare;
    } else {
        // The callback holds the progress weakly, so it does not extend its life, and a piece
        // reported after it is gone is ignored.
        LaBucata laBucata = [p = std::weak_ptr<ProgresExport>(progres)](qint64 primit, qint64 total) {
            if (auto progres = p.lock())
                progres->seteazaText(textDescarcare(primit, total));
        };
        auto descarcare = descarcaInDosar(url, dosar.cale, numeDescarcareSigur(nume), texteExport::fisierDisparut,
                                          progres.get(), std::move(laBucata));
        // The download works with raw pointer progres.get(); the shared pointer in this frame
        // keeps the object alive across the wait.
        s = co_await descarcare;
    }
    if (s.anulat || progres->anulat()) {
        co_await ruta;
        co_return;
    }
    // The success text is built in either case, but incheie() shows it only when `s.eroare` is
    // empty.
    auto sfarsit = incheie(ctx, dialog, ruta, s.eroare, QStringLiteral("Clipul a fost salvat în ") + s.cale + u'.');
    co_await sfarsit;
}

#include "moc_export_clip.cpp"
