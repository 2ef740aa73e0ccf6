// The camera screen's detections, searches and kept clips: choosing a detection, the plate and
// face searches with their results sheet, the taps on the kept-clip marks with their menu, and
// the download of a kept clip. The texts and the rules without widgets are in
// nucleu/camera/cautari_camera.h; the sheets in rezultate_cautare.h and meniu_marcaj.h.
//
// Every step after a wait checks that the screen is still there; a search or a release that
// the backend refuses (ApiError) shows its message and changes nothing else (a release attempt
// reloads the marks either way); the requests and their replies are the core's
// (nucleu/camera/cautari_camera.h, nucleu/inregistrari/fragment_actiune.h). UI thread only.
#include "ecrane/camera/playback_screen.h"

#include "ecrane/camera/meniu_marcaj.h"
#include "ecrane/camera/rezultate_cautare.h"
#include "media/camera/export_clip.h"
#include "nucleu/eroare_api.h"
#include "nucleu/camera/cautari_camera.h"
#include "nucleu/camera/etichete_zi.h"
#include "nucleu/ceas.h"
#include "nucleu/evenimente/cerere_evenimente.h"
#include "nucleu/evenimente/clip_posibil.h"
#include "nucleu/inregistrari/adrese_media.h"
#include "nucleu/inregistrari/fragment_actiune.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/dialoguri.h"
#include "ui/foaie_jos.h"
#include <QFrame>
#include "ui/mesaje.h"

#include <QJsonArray>
#include <QPointer>

#include <algorithm>
#include <variant>

using namespace inregistrari;

namespace {

const QString titluNumar = QStringLiteral("Caută număr de înmatriculare");
const QString etichetaNumar = QStringLiteral("Număr");
const QString explicatieNumar = QStringLiteral("Scrie tot numărul sau doar o parte (ex. VS12, ABC). Caut în ultimele 90 de zile.");
const QString butonCauta = QStringLiteral("Caută");
const QString titluFete = QStringLiteral("Fețe detectate · ");
const QString golFete = QStringLiteral("Nicio față detectată în această zi.");
const QString clasaFete = QStringLiteral("fata");
const QString cheieCamera = QStringLiteral("camera");
const QString cheieId = QStringLiteral("id");
const QString capacitateRedare = QStringLiteral("playback");
constexpr int limitaCautare = 100;

int secundaZilei(const QDateTime& t) { return t.time().hour() * 3600 + t.time().minute() * 60 + t.time().second(); }

// The kept clip ("salvat" or "blocat") that the mark lookup finds at `secunda`.
std::optional<Marcaj> clipPastratLa(const VederiZi& v, int secunda)
{
    const std::optional<ElementMarcaj> e = v._marcajLa(secunda);
    const Marcaj* m = e ? std::get_if<Marcaj>(&*e) : nullptr;
    if (!m || (m->stare != stareSalvat && m->stare != stareBlocat))
        return std::nullopt;
    return *m;
}

} // namespace

// Inside the coroutines below: no QStringLiteral or u""_s, and every task started in a
// statement of its own before it is awaited (see playback_screen.cpp).

// ---------------------------------------------------------------------------------------
// The event panel's tap.

bool PlaybackScreenState_::_alegeDetectie(const EvenimentPtr& ev)
{
    if (!ev || !clipPosibil(*ev, a_.camera.get(), a_.tz))
        return false;
    const std::optional<QDateTime> ora = ev->oraCitita(a_.tz);
    if (!ev->clip().isEmpty()) {
        arataClipul(ev, ora);
        return true;
    }
    // Without a stored clip the event's time reads (clipPosibil): the recording 8 s before it.
    _schimbaZi(ora->date());
    _evidentiat = ev->id();
    anunta();
    _mutaLa(secundaZilei(*ora) - 8);
    return true;
}

void PlaybackScreenState_::arataClipul(const EvenimentPtr& ev, const std::optional<QDateTime>& ora)
{
    // The recording and its session go (a late start of theirs is dropped); a local recording
    // stops by its own rule; a talk goes on.
    ++_gen;
    anuleazaAmanarea();
    reincercare_.reset();
    verificareCopiat_.reset();
    _elibereaza();
    _inchideSesiune();
    _ctl.reset();
    if (carlige_.opresteFilmarea)
        carlige_.opresteFilmarea();
    if (ora && a_.camera->can(capacitateRedare))
        _schimbaZi(ora->date());
    _detectieAleasa = ev;
    _evidentiat = ev->id();
    _live = false;
    if (carlige_.inchidePtz)
        carlige_.inchidePtz();
    _seIncarca = false;
    _eroare.reset();
    _peCloud = false;
    if (ora && zi_->zi() == ora->date())
        _secunda = std::clamp(secundaZilei(*ora), 0, zi_->_limita());
    anunta();
}

// ---------------------------------------------------------------------------------------
// The searches.

QCoro::Task<> PlaybackScreenState_::_cautaNumar()
{
    QPointer<PlaybackScreenState_> eu(this);
    ui::OptiuniText o;
    o.buton = butonCauta;
    o.explicatie = explicatieNumar;
    o.maxLen = 12;
    auto t = ui::cereText(&ecran_, etichetaNumar, titluNumar, o);
    const std::optional<QString> raspuns = co_await t;
    const QString placuta = cautari::normalizeazaPlacuta(raspuns.value_or(QString()));
    if (!eu || placuta.size() < cautari::placutaMinima)
        co_return;
    CerereEvenimente chei;
    chei.placuta = placuta;
    chei.deLa = cautari::inceputCautarePlacuta(zi_->_azi());
    auto r = _rezultate(cautari::titluCautarePlacuta(placuta), chei, cautari::golCautarePlacuta(placuta));
    co_await r;
}

QCoro::Task<> PlaybackScreenState_::_cautaFete()
{
    CerereEvenimente chei;
    chei.zi = zi_->zi();
    QStringList clase;
    clase.append(clasaFete);
    chei.clase = clase;
    chei.doarCuPoza = true;
    auto r = _rezultate(titluFete + etichetaZi(zi_->zi(), zi_->_azi()), chei, golFete);
    co_await r;
}

QCoro::Task<> PlaybackScreenState_::_rezultate(QString titlu, CerereEvenimente chei, QString gol)
{
    QPointer<PlaybackScreenState_> eu(this);
    if (chei.camera.isEmpty())
        chei.camera = a_.camera->id();
    if (!chei.limita)
        chei.limita = limitaCautare;
    QList<QJsonObject> rezultate;
    try {
        auto t = raspunsActual(this, cautari::cereRezultate(chei));
        const std::optional<QList<QJsonObject>> r = co_await t;
        if (!r)
            co_return;
        rezultate = *r;
    } catch (const ApiError& e) {
        ui::mesaj(&ecran_, e.mesaj, {.eroare = true});
        co_return;
    }
    const int tz = a_.tz;
    std::function<QWidget*()> constructor = [titlu, rezultate, gol, tz] {
        return new FoaieRezultate(titlu, rezultate, gol, tz);
    };
    auto f = ui::arataFoaieJos<int>(std::move(constructor), &ecran_, optiuniFoaieRezultate());
    const std::optional<int> ales = co_await f;
    if (!eu || !ales || *ales < 0 || *ales >= rezultate.size())
        co_return;
    const std::optional<cautari::TintaRezultat> tinta = cautari::tintaRezultat(rezultate.at(*ales), tz);
    if (!tinta)
        co_return;
    if (tinta->zi != zi_->zi()) {
        // Another day: its lists emptied, its filter and alignment cleared, and it loads.
        zi_->schimbaZi(tinta->zi);
        neasteptat(zi_->_incarcaSegmente());
    }
    _mutaLa(tinta->secunda);
}

// ---------------------------------------------------------------------------------------
// The marks of kept clips and cloud recordings.

void PlaybackScreenState_::_atingeMarcaj(int secunda)
{
    const std::optional<ElementMarcaj> e = zi_->vederi()._marcajLa(secunda);
    if (!e)
        return;
    if (const auto* c = std::get_if<SegmentCloud>(&*e)) {
        if (c->fel == felCloud || c->fel == felCloudHd)
            _mutaLa(secunda);
        return;
    }
    const Marcaj& m = std::get<Marcaj>(*e);
    if (m.stare == stareSalvat || m.stare == stareBlocat)
        neasteptat(_meniuMarcaj(secunda));
    else if (m.stare == stareLucru)
        ui::mesaj(&ecran_, cautari::textMarcajInLucru(m.text));
}

QCoro::Task<> PlaybackScreenState_::_meniuMarcaj(int secunda)
{
    QPointer<PlaybackScreenState_> eu(this);
    const std::optional<Marcaj> m = clipPastratLa(zi_->vederi(), secunda);
    if (!m)
        co_return;
    const bool blocat = m->stare == stareBlocat;
    std::function<QWidget*()> constructor = [blocat] { return new MeniuMarcaj(blocat); };
    auto f = ui::arataFoaieJos<QString>(std::move(constructor), &ecran_);
    const std::optional<QString> ales = co_await f;
    if (!eu || !ales)
        co_return;
    if (*ales == MeniuMarcaj::alegereDescarca) {
        _descarca(m->id);
        co_return;
    }
    if (*ales != MeniuMarcaj::alegereSterge)
        co_return;
    QString mesaj;
    bool refuzat = false;
    try {
        const QJsonObject clip {{cheieCamera, a_.camera->id()}, {cheieId, m->id}};
        auto t = raspunsActual(this, elibereazaFragment(clip));
        const std::optional<QString> r = co_await t;
        if (!r)
            co_return;
        mesaj = *r;
    } catch (const ApiError& e) {
        mesaj = e.mesaj;
        refuzat = true;
    }
    ui::mesaj(&ecran_, mesaj, {.eroare = refuzat});
    neasteptat(zi_->_incarcaMarcaje());
}

void PlaybackScreenState_::_descarca(qint64 id)
{
    const CameraPtr& c = a_.camera;
    // The address is built segment by segment (each one encoded), never joined as text.
    const QUrl adresa = adresaFisierPastrat(c->pb(), id, c->id(), c->tok());
    neasteptat(descarcaVideo(&ecran_, adresa, cautari::numeFisierClip(c->nume(), id)));
}
