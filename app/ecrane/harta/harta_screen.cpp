/*
 * Shows the account's cameras on a map and, given an event or a plate, the route of one vehicle.
 * The coroutine `citeste` drives it: it fetches the cameras, then the route, keeps the replies in
 * locals, and after the last wait writes the members and redraws overlay, cards and panel.
 * `generatie_` numbers the loads so that an older one cannot overwrite a newer one. Marker and
 * panel handlers hold a QPointer to the screen and an index, which is checked against the current
 * lists at the tap. The fit to the content stays pending in `deIncadrat_` until the view accepts
 * it.
 */
#include "ecrane/harta/harta_screen.h"

#include "ecrane/harta/panou_traseu.h"
#include "ecrane/harta/traseu_live_screen.h"
#include "media/live/live_player.h"
#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/data_ora.h"
#include "nucleu/harta/cerere_traseu.h"
#include "nucleu/harta/surse_harta.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/state.h"
#include "ui/colturi.h"
#include "ui/foaie_jos.h"
#include "ui/harta/controlor_harta.h"
#include "ui/harta/marcaje_harta.h"
#include "ui/harta/vedere_harta.h"
#include "ui/incarcare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/panou_tras.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QEvent>
#include <QSet>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace {

// The colours of camera mode: a sector is amber for an `anpr` camera and red otherwise. The marker
// takes the deeper amber or the red, and grey replaces both when the camera is offline.
const QColor rosuBrand(0xD7, 0x19, 0x20);
const QColor ambra(0xFF, 0xC1, 0x07);
const QColor ambraAdanc(0xFF, 0xA0, 0x00);
const QColor griOffline(0x9C, 0xA3, 0xAF);

QString textFaraCamere() { return QStringLiteral("Camerele nu sunt puse încă pe hartă. Ostrel le poziționează din CRM."); }

// A folded map: the layer switch towards the street map.
ui::Pictograma pictogramaHarta()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolygon(QPolygonF({QPointF(3, 6), QPointF(9, 3.5), QPointF(15, 6), QPointF(21, 3.5), QPointF(21, 18),
                                 QPointF(15, 20.5), QPointF(9, 18), QPointF(3, 20.5)}));
        p.drawLine(QPointF(9, 3.5), QPointF(9, 18));
        p.drawLine(QPointF(15, 6), QPointF(15, 20.5));
    });
}

// A satellite: the body and its two panels; the switch back to imagery.
ui::Pictograma pictogramaSatelit()
{
    return ui::pictogramaContur([](QPainter& p) {
        // Body, panels and struts are drawn level around the origin, then moved to (12, 12) and
        // turned 45° counter-clockwise. `restore` brings the plain axes back before the arc is
        // drawn.
        p.save();
        p.translate(12, 12);
        p.rotate(-45);
        p.drawRect(QRectF(-2.5, -3, 5, 6));
        p.drawRect(QRectF(-10.5, -2.5, 6, 5));
        p.drawRect(QRectF(4.5, -2.5, 6, 5));
        p.drawLine(QPointF(-4.5, 0), QPointF(-2.5, 0));
        p.drawLine(QPointF(2.5, 0), QPointF(4.5, 0));
        p.restore();
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 270° and running 90° gives the lower right quarter of the circle centred on
        // (17, 17).
        p.drawArc(QRectF(13, 13, 8, 8), 270 * 16, 90 * 16);
    });
}

// Four corners around a dot: "Încadrează".
ui::Pictograma pictogramaIncadreaza()
{
    return ui::pictogramaContur([](QPainter& p) {
        // `dx` and `dy` point from the corner into the icon. For (20.5, 3.5, -1, 1) the line runs
        // (20.5, 8.5), (20.5, 3.5), (15.5, 3.5).
        for (const auto& [x, y, dx, dy] : {std::tuple{3.5, 3.5, 1, 1}, {20.5, 3.5, -1, 1}, {3.5, 20.5, 1, -1}, {20.5, 20.5, -1, -1}})
            p.drawPolyline(QPolygonF({QPointF(x, y + dy * 5), QPointF(x, y), QPointF(x + dx * 5, y)}));
        p.setBrush(p.pen().color());
        p.drawEllipse(QPointF(12, 12), 2.2, 2.2);
    });
}

// A box that keeps 16:9 in a column, its one child filling it. No layout of its own: a layout
// would answer for the box's height in its place.
class Cadru169 : public QWidget {
public:
    explicit Cadru169(QWidget* copil) : copil_(copil) { copil_->setParent(this); }
    bool hasHeightForWidth() const override { return true; }
    // Integer division rounds down: a width of 360 gives 202, not 202.5.
    int heightForWidth(int w) const override { return w * 9 / 16; }
    QSize sizeHint() const override { return {480, 270}; }

protected:
    void resizeEvent(QResizeEvent*) override { copil_->setGeometry(rect()); }

private:
    QWidget* copil_;
};

// Finds the account's camera with this id. The result is null without a state or when the account
// lacks the camera, and callers treat null as "not available".
CameraPtr cameraContului(AppState* s, const QString& id)
{
    if (!s)
        return {};
    for (const CameraPtr& c : s->camere())
        if (c && c->id() == id)
            return c;
    return {};
}

// The surface of the map: the view fills it; in route mode the header, the legend and the
// panel lie over it.
class Suprafata : public QWidget {
public:
    // Set after construction, so a resize may come before it; the test below matters because
    // calling an empty std::function throws.
    std::function<void()> aseaza;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (aseaza)
            aseaza();
    }
};

// A scroll area as tall as its content wants, so that a sheet sized by its content caps it
// with the area's maximum height and the rest scrolls.
class DerulareCuPlafon : public QScrollArea {
public:
    explicit DerulareCuPlafon(QWidget* continut)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setWidget(continut);
        // Has to follow `setWidget`, which switches the content's background filling on.
        continut->setAutoFillBackground(false);
    }
    QSize sizeHint() const override
    {
        const QSize h = widget()->sizeHint();
        return {h.width(), std::min(h.height(), maximumHeight())};
    }
    // Lets a layout make the area shorter than its content, which then scrolls instead of pushing
    // the sheet taller.
    QSize minimumSizeHint() const override { return {0, 0}; }
};

QString textFaraInregistrari() { return QStringLiteral("Camera nu are înregistrări disponibile în aplicație."); }

} // namespace

// Builds a stack of three pages whose order `arata` relies on: 0 the spinner, 1 the map, 2 the
// error text. `incarca_` starts true, so the spinner stays until the first load, started at the
// end, is done.
HartaScreen::HartaScreen(AppState* appState, std::optional<qint64> evId, QString placuta, QString titlu,
                         std::optional<qint64> evIdPlacuta, QWidget* parinte)
    : ui::Pagina(QString(), {}, parinte), stare_(appState), evId_(evId), placuta_(std::move(placuta)),
      titlu_(std::move(titlu)), controlor_(std::make_unique<ui::ControlorHarta>())
{
    evIdTrecere_ = evIdPlacuta;
    setObjectName(QStringLiteral("HartaScreen"));
    setProperty("placuta", placuta_);
    // `this->` reaches the page's title label, since the parameter `titlu` hides the method of
    // that name. The text comes from the members because both parameters have been moved from.
    this->titlu()->setText(!titlu_.isEmpty() ? titlu_ : modTraseu() ? QStringLiteral("Traseu ") + placuta_ : QStringLiteral("Harta camerelor"));

    strat_ = ui::actiuneBara(QStringLiteral("strat"), QStringLiteral("Hartă"), pictogramaHarta());
    connect(strat_, &QPushButton::clicked, this, &HartaScreen::comutaStratul);
    adaugaActiune(strat_);
    incadreaza_ = ui::actiuneBara(QStringLiteral("incadreaza"), QStringLiteral("Încadrează"), pictogramaIncadreaza());
    connect(incadreaza_, &QPushButton::clicked, this, [this] { incadreaza(); });
    adaugaActiune(incadreaza_);

    corp_ = new QStackedWidget;
    auto* asteptare = new QWidget;
    auto* la = new QVBoxLayout(asteptare);
    la->addStretch();
    la->addWidget(new ui::Incarcare(34), 0, Qt::AlignCenter);
    la->addStretch();
    corp_->addWidget(asteptare);

    auto* suprafata = new Suprafata;
    suprafata_ = suprafata;
    vedere_ = new ui::VedereHarta(suprafata_);
    vedere_->setObjectName(QStringLiteral("vedereHarta"));
    vedere_->setAccessibleName(QStringLiteral("Harta camerelor"));
    vedere_->seteazaLimiteZoom(0, 22);
    vedere_->seteazaFundal(QColor(0xE0, 0xE0, 0xE0));
    vedere_->seteazaGesturi(ui::VedereHarta::toate);
    vedere_->seteazaAtribuire(QString::fromUtf16(atribuireHarta));
    // The view's resize and show events are what retry a pending fit in `eventFilter`.
    vedere_->installEventFilter(this);
    controlor_->leaga(vedere_);
    // Set once `vedere_` exists, because `aseazaTraseul` uses it without a test; header, legend
    // and panel may still be null there.
    suprafata->aseaza = [this] { aseazaTraseul(); };
    if (modTraseu()) {
        vedere_->setAccessibleName(QStringLiteral("Harta traseului"));
        // The panel opens at 34 % and stops at 14 %, 34 % and 85 %.
        panou_ = new ui::PanouTras(new QWidget, {.initial = 0.34, .minim = 0.14, .maxim = 0.85, .fixari = {0.34}}, suprafata_);
        panou_->maner()->setAccessibleName(QStringLiteral("Panoul traseului"));
        panou_->hide();
    }
    corp_->addWidget(suprafata_);

    auto* cutieEroare = new QWidget;
    auto* le = new QVBoxLayout(cutieEroare);
    le->setContentsMargins(24, 24, 24, 24);
    textEroare_ = ui::etichetaText(QString(), ui::stil(14, 400, 0, ui::kMut()), Qt::AlignCenter);
    textEroare_->setObjectName(QStringLiteral("eroareHarta"));
    textEroare_->setWordWrap(true);
    le->addStretch();
    le->addWidget(textEroare_);
    le->addStretch();
    corp_->addWidget(cutieEroare);
    seteazaCorp(corp_);

    // With no cameras yet this puts in the tiles and an empty overlay, which the load later
    // replaces.
    construiesteStraturi();
    arata();
    auto t = citeste();
    neasteptat(std::move(t));
}

// Defined here because the header only declares `ControlorHarta`, and destroying the unique_ptr
// needs the complete type.
HartaScreen::~HartaScreen() = default;

QCoro::Task<> HartaScreen::verifica() { return StareHarta::i().verifica(); }

QWidget* HartaScreen::traseu(AppState* stare, const QString& placuta) { return new HartaScreen(stare, std::nullopt, placuta); }

HartaScreen::DeschideInregistrari& HartaScreen::deschideInregistrari()
{
    // One function shared by the whole process, empty until somebody assigns it through the
    // reference; `inregistrare` tests for that.
    static DeschideInregistrari f;
    return f;
}

QWidget* HartaScreen::placuta(const QString& text, double marime) { return traseu_ecran::placuta(text, marime); }

QList<PunctHarta> HartaScreen::con(const CameraHarta& c)
{
    QList<PunctHarta> r;
    // An empty list means the camera has no position; the callers skip such cameras beforehand.
    if (!c.pozitie)
        return r;
    const PunctHarta p = *c.pozitie;
    r.append(p);
    // A degree of longitude shrinks with the cosine of the latitude. At latitude 60 the cosine is
    // 0.5 and the divisor 55660, so the same distance spans twice as many degrees eastward as
    // northward. Without this the sectors would look squeezed away from the equator.
    const double cosLat = std::cos(p.lat * std::numbers::pi / 180) * 111320;
    for (int i = 0; i <= 12; ++i) {
        // Bearings run clockwise from north, hence the cosine for latitude and the sine for
        // longitude. With `directie` 90 and `unghi` 60 the arc goes from 60° at i = 0 through 90°
        // at i = 6 to 120° at i = 12, in steps of 5°.
        const double a = (c.directie - c.unghi / 2 + i * c.unghi / 12) * std::numbers::pi / 180;
        r.append({p.lat + std::cos(a) * c.raza / 111320, p.lng + std::sin(a) * c.raza / cosLat});
    }
    return r;
}

QCoro::Task<> HartaScreen::citeste()
{
    // Starting a load makes any earlier one out of date: when the earlier one resumes, its number
    // no longer matches and it stops without touching the state.
    const quint64 g = ++generatie_;
    // Results are gathered in locals and reach the members after the last wait, so an abandoned
    // load leaves no mixture of old and new data.
    std::optional<QString> eroare;
    QList<CameraHarta> camere;
    bool reusit = false;
    std::optional<QJsonObject> raspunsTraseu;
    std::optional<QString> eroareTraseu;
    try {
        auto t = raspunsActual(this, generatie_, cereHarta());
        const std::optional<RaspunsHarta> r = co_await t;
        if (!r)
            co_return; // closed, or another load took over
        camere = r->camere;
        reusit = true;
        if (modTraseu()) {
            // A try of its own, so that an ApiError from the route request does not throw away the
            // cameras already received: `reusit` stays true and the map is still drawn.
            try {
                auto tt = raspunsActual(this, generatie_, cereTraseu({.evId = evId_, .placuta = placuta_, .evIdPlacuta = evIdTrecere_}));
                const std::optional<QJsonObject> rt = co_await tt;
                if (!rt)
                    co_return;
                raspunsTraseu = *rt;
            } catch (const ApiError& e) {
                eroareTraseu = e.mesaj;
            }
        }
    } catch (const ApiError& e) {
        eroare = e.mesaj;
        if (e.mesaj == textRaspunsNeasteptat())
            Raport::eroare(QString::fromLatin1("harta: raspuns neasteptat"), QString(), QString::fromLatin1("harta"));
    } catch (const std::exception& e) {
        // Other standard exceptions end as the same text as an unexpected reply, so the code below
        // still runs and the spinner goes away. If the route request threw it, `reusit` is already
        // true and the text serves as the route's error further down.
        eroare = textRaspunsNeasteptat();
        Raport::eroare(QString::fromUtf8(e.what()), stivaCurenta(), QString::fromLatin1("harta"));
    }
    if (g != generatie_)
        co_return;
    if (reusit) {
        camere_ = camere;
        // A reply without cameras is a success that still sets a text, which makes `arata` choose
        // the error page.
        eroare_ = camere_.isEmpty() ? std::optional(textFaraCamere()) : std::nullopt;
    } else if (!modTraseu() || camere_.isEmpty()) {
        // On a reload in route mode the previous cameras stay and no text shows.
        camere_.clear();
        eroare_ = eroare;
    }
    if (modTraseu()) {
        if (raspunsTraseu) {
            traseu_ = traseu::Traseu(*raspunsTraseu, stare_ ? stare_->tz() : 0);
            areTraseu_ = true;
            // Passes and current event are taken from the reply for a plate only. In a route by
            // event `treceri_` stays empty and `listaTreceri` returns at once.
            if (!placuta_.isEmpty()) {
                treceri_ = traseu_.treceri();
                evIdTrecere_ = traseu_.evId();
            }
            // Remembered only once the route has arrived, for the way back below. With pass 7
            // shown, choosing 9 sets `evIdTrecere_` to 9; if that load fails it returns to 7,
            // still the pass on the map.
            evIdAfisat_ = evIdTrecere_;
            eroareTraseu_.reset();
        } else if (const std::optional<QString> e = eroareTraseu ? eroareTraseu : eroare) {
            if (!areTraseu_) {
                // The first route did not come: its error in the panel, not "no other camera".
                eroareTraseu_ = e;
            } else {
                // A failed change of pass: the pass shown stays the current one.
                evIdTrecere_ = evIdAfisat_;
                ui::mesaj(this, *e, {.eroare = true});
            }
        }
        // Without a title from the caller the plate in the route comes first, since a route opened
        // by event has no plate in `placuta_`.
        if (titlu_.isEmpty())
            titlu()->setText(QStringLiteral("Traseu ") + (!traseu_.placuta().isEmpty() ? traseu_.placuta() : placuta_));
    }
    // Must be cleared before the calls below: `construiesteTraseul` returns early while loading,
    // and `arata` would keep the spinner.
    incarca_ = false;
    construiesteStraturi();
    construiesteTraseul();
    arata();
    // Stays true until a fit succeeds. If the timer's attempt fails, the next resize or show of
    // the view tries again.
    deIncadrat_ = true;
    // After the next frame, once the map has its size.
    QPointer<HartaScreen> eu(this);
    QTimer::singleShot(0, this, [this] {
        if (deIncadrat_ && incadreaza())
            deIncadrat_ = false;
    });
    Q_EMIT citit();
}

void HartaScreen::arata()
{
    // Loading comes first. After it the map also wins over an error as long as cameras are held,
    // so a failed reload does not hide them.
    if (incarca_)
        corp_->setCurrentIndex(0);
    else if (!eroare_ || !camere_.isEmpty())
        corp_->setCurrentIndex(1);
    else {
        // Reached only with `eroare_` set and no cameras, so the dereference is valid.
        textEroare_->setText(*eroare_);
        corp_->setCurrentIndex(2);
    }
    strat_->setEnabled(!incarca_);
    incadreaza_->setEnabled(!incarca_);
}

void HartaScreen::comutaStratul()
{
    satelit_ = !satelit_;
    // The button names the layer a click leads to, not the one shown: over imagery it offers
    // "Hartă", over the street map "Satelit".
    strat_->setToolTip(satelit_ ? QStringLiteral("Hartă") : QStringLiteral("Satelit"));
    strat_->setAccessibleName(strat_->toolTip());
    strat_->setIcon(ui::iconDin(satelit_ ? pictogramaHarta() : pictogramaSatelit(), ui::kTxt(), 22));
    construiesteStraturi();
}

void HartaScreen::construiesteStraturi()
{
    // Tile layers are built afresh for a load and a layer switch alike; the overlay goes in after
    // the imagery it lies on.
    vedere_->stergeStraturiDale();
    vedere_->adaugaStratDale(satelit_ ? SursaHarta::imagini : SursaHarta::strada);
    if (satelit_)
        vedere_->adaugaStratDale(SursaHarta::suprapunere);
    // A negative number means no overlay has been added yet. Later calls replace that same one, so
    // reloads do not pile up sectors and markers.
    if (suprapunere_ < 0)
        suprapunere_ = vedere_->adaugaSuprapunere(suprapuneri());
    else
        vedere_->inlocuiesteSuprapunere(suprapunere_, suprapuneri());
    // A centre of exactly (0, 0) is taken as a view not yet placed. Elsewhere the view is left
    // alone, so switching the layer keeps the user's position.
    for (const CameraHarta& c : std::as_const(camere_))
        if (c.pozitie && vedere_->centru().lat == 0 && vedere_->centru().lng == 0) {
            vedere_->seteazaVedere(*c.pozitie, 18); // the first placed camera, until the fit
            break;
        }
}

ui::StratSuprapus HartaScreen::suprapuneri() const
{
    if (modTraseu())
        return suprapuneriTraseu();
    ui::StratSuprapus s;
    // Sectors in reply order, then the markers.
    for (const CameraHarta& c : camere_) {
        if (!c.pozitie)
            continue;
        const QColor col = c.anpr ? ambra : rosuBrand;
        QColor umplere = col, contur = col;
        umplere.setAlphaF(0.22);
        contur.setAlphaF(0.80);
        s.poligoane.append({con(c), umplere, contur, 1.2});
    }
    // Counted by index because the tap handler passes it to `deschide`. Cameras without a position
    // count too: if the first has none, the second one's marker carries 1.
    for (int i = 0; i < camere_.size(); ++i) {
        const CameraHarta& c = camere_.at(i);
        if (!c.pozitie)
            continue;
        ui::MarcajHarta m;
        m.ancora = *c.pozitie;
        const QColor fill = !c.on ? griOffline : c.anpr ? ambraAdanc : rosuBrand;
        m.imagine = ui::marcaje::cercCamera(34, fill, 2, c.anpr ? ui::marcaje::Iconita::masina : ui::marcaje::Iconita::cameraVideo,
                                            17);
        // The touch area is wider than the drawn circle of 34, which makes small markers easier to
        // hit.
        m.zonaAtingere = QSizeF(50, 50);
        m.nume = c.nume + (c.on ? QStringLiteral(", online") : QStringLiteral(", offline"));
        m.sfat = c.nume;
        // The method is const but the tap calls a non-const one. The QPointer turns a tap after
        // the screen is gone into nothing.
        QPointer<HartaScreen> eu(const_cast<HartaScreen*>(this));
        m.apasat = [eu, i] {
            if (eu)
                neasteptat(eu->deschide(i));
        };
        s.marcaje.append(m);
    }
    return s;
}

QMarginsF HartaScreen::marginiIncadrare() const
{
    if (!modTraseu())
        return {48, 48, 48, 48};
    // The bottom inset follows the panel's opening share of 0.34, so the route is fitted above the
    // panel. For a map 600 high it is 204 + 20 = 224. Change it together with `initial` in the
    // constructor.
    return {40, 130, 40, 0.34 * vedere_->height() + 20};
}

bool HartaScreen::incadreaza()
{
    QList<PunctHarta> p;
    for (const traseu::PunctTraseu& x : traseu_.puncte())
        if (const std::optional<PunctHarta> poz = x.pozitie())
            p.append(*poz);
    for (const CameraHarta& c : std::as_const(camere_))
        if (c.pozitie)
            p.append(*c.pozitie);
    // Nothing has a position, so there is nothing to fit; false leaves `deIncadrat_` set for the
    // callers that test it.
    if (p.isEmpty())
        return false;
    // A single position makes a box without extent, so it gets a fixed zoom instead.
    if (p.size() == 1)
        return controlor_->muta(p.first(), 19);
    const QMarginsF mi = marginiIncadrare();
    const ui::MarginiHarta m {mi.left(), mi.top(), mi.right(), mi.bottom()};
    // At least two positions are left here. The limit of 20 keeps close ones from zooming in
    // without end.
    return controlor_->incadreaza(*ui::LimiteHarta::din(p), m, 20);
}

bool HartaScreen::eventFilter(QObject* o, QEvent* e)
{
    if (o == vedere_ && deIncadrat_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
        QPointer<HartaScreen> eu(this);
        // A filter sees the event before the view handles it, so the fit waits for the event loop.
        // Several resizes may queue several attempts; the first that succeeds clears the flag and
        // the others do nothing.
        QTimer::singleShot(0, this, [this] {
            if (deIncadrat_ && incadreaza())
                deIncadrat_ = false;
        });
    }
    return ui::Pagina::eventFilter(o, e);
}

QCoro::Task<> HartaScreen::deschide(int index)
{
    if (index < 0 || index >= camere_.size())
        co_return;
    // Copied, because a reload may replace `camere_` while the sheet is open.
    const CameraHarta c = camere_.at(index);
    // An offline camera gets a null pointer even if the account has it, so the sheet shows the
    // text and starts no player.
    const CameraPtr cam = c.on ? cameraContului(stare_, c.id) : CameraPtr();
    QPointer<HartaScreen> eu(this);
    auto construieste = [eu, c, cam]() -> QWidget* {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("foaieCamera"));
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(20, 8, 20, 20);
        l->setSpacing(4);
        QLabel* nume = ui::etichetaText(c.nume, ui::stil(17, 800));
        nume->setObjectName(QStringLiteral("numeCamera"));
        l->addWidget(nume);
        // Empty parts are left out, so no stray separators appear: group "Nord" without a device
        // gives "Nord · online".
        QStringList parti;
        if (!c.grup.isEmpty())
            parti << c.grup;
        if (!c.echip.isEmpty())
            parti << c.echip;
        parti << (c.on ? QStringLiteral("online") : QStringLiteral("offline"));
        QLabel* linie = ui::etichetaText(parti.join(QStringLiteral(" · ")), ui::stil(12.5, 400, 0, ui::kMut()));
        linie->setObjectName(QStringLiteral("linieCamera"));
        l->addWidget(linie);
        l->addSpacing(12);
        if (cam) {
            ConfigLive cfg;
            cfg.camera = cam;
            cfg.fluxuri = 1;
            cfg.sunet = false;
            // The frame becomes the player's parent, so the player is destroyed together with the
            // sheet's content.
            auto* cadru = new Cadru169(new LivePlayer(std::move(cfg)));
            cadru->setObjectName(QStringLiteral("cadruLive"));
            new ui::ColturiRotunde(cadru, 14, ui::kCard());
            l->addWidget(cadru);
        } else {
            QLabel* nu = ui::etichetaText(QStringLiteral("Camera nu e disponibilă acum."), ui::stil(14, 400, 0, ui::kMut()));
            nu->setObjectName(QStringLiteral("indisponibila"));
            l->addWidget(nu);
        }
        if (eu)
            Q_EMIT eu->foaieDeschisa(w);
        return w;
    };
    auto foaie = ui::arataFoaieJos<bool>(construieste, this);
    co_await foaie;
}

void HartaScreen::aseazaTraseul()
{
    const QRect r = suprafata_->rect();
    vedere_->setGeometry(r);
    int jos = 10;
    if (antet_) {
        const int w = std::max(0, r.width() - 20);
        // A header whose text wraps gets taller as it gets narrower, so its height is asked for
        // the width it is about to receive.
        const int h = antet_->hasHeightForWidth() ? antet_->heightForWidth(w) : antet_->sizeHint().height();
        antet_->setGeometry(10, 10, w, h);
        jos = 10 + h;
    }
    if (legenda_) {
        const QSize m = legenda_->sizeHint();
        // The legend sits 8 below the header but not above 82. A header 60 high ends at 70, and 82
        // wins over 78; one 120 high ends at 130 and the legend goes to 138.
        legenda_->setGeometry(r.width() - 10 - m.width(), std::max(82, jos + 8), m.width(), m.height());
    }
    // Header and legend are recreated after the panel, and newer siblings stack on top, so the
    // panel is lifted again.
    if (panou_)
        panou_->raise();
}

void HartaScreen::construiesteTraseul()
{
    if (!modTraseu() || incarca_)
        return;
    // Both cards are rebuilt from the new route; the pointers are cleared so that a layout in
    // between finds null, not a deleted widget.
    delete antet_;
    delete legenda_;
    antet_ = legenda_ = nullptr;
    const traseu_ecran::DateTraseu d {&traseu_, camere_, stare_ ? stare_->camere() : QList<CameraPtr>(), treceri_, evIdTrecere_,
                                      stare_ ? stare_->tz() : 0, eroareTraseu_};
    const QString text = !traseu_.placuta().isEmpty() ? traseu_.placuta() : placuta_;
    antet_ = traseu_ecran::antet(d, text);
    antet_->setParent(suprafata_);
    legenda_ = traseu_ecran::legenda();
    legenda_->setParent(suprafata_);
    QPointer<HartaScreen> eu(this);
    traseu_ecran::ActiuniTraseu a;
    a.live = [eu] {
        if (!eu)
            return;
        ui::Navigator* nav = ui::Navigator::alLui(eu);
        if (!nav)
            return;
        // Read at the click, not when the panel was built, so the replay gets the route held at
        // that moment.
        const QString placuta = eu->traseu_.placuta();
        QWidget* pagina = new TraseuLiveScreen(eu->stare_, eu->traseu_.puncte(), placuta, eu->camere_, eu->traseu_.linie());
        auto t = nav->push(ui::rutaExtindere(pagina));
        neasteptat(std::move(t));
    };
    a.treceri = [eu] {
        if (eu)
            neasteptat(eu->listaTreceri());
    };
    a.punct = [eu](int i) {
        if (eu && i >= 0 && i < eu->traseu_.puncte().size())
            eu->inregistrare(eu->traseu_.puncte().at(i).camera(), eu->traseu_.puncte().at(i).ora());
    };
    a.camera = [eu](int i) {
        if (eu)
            neasteptat(eu->deschide(i));
    };
    QWidget* continut = traseu_ecran::continutPanou(d, a);
    // Taken out first, because `setWidget` would delete the old content on the spot. `deleteLater`
    // leaves a handler of one of its widgets time to return.
    if (QWidget* vechi = panou_->derulare()->takeWidget())
        vechi->deleteLater();
    panou_->derulare()->setWidget(continut);
    continut->setAutoFillBackground(false);
    antet_->show();
    legenda_->show();
    panou_->show();
    // The surface has not been resized, so the new cards must be placed by hand.
    aseazaTraseul();
}

ui::StratSuprapus HartaScreen::suprapuneriTraseu() const
{
    using namespace traseu_ecran;
    ui::StratSuprapus s;
    const QHash<QString, QList<int>>& prinse = traseu_.prinse();
    for (const CameraHarta& c : camere_) {
        if (!c.pozitie)
            continue;
        const bool prins = prinse.contains(c.id);
        QColor umplere = prins ? verde : gri, contur = umplere;
        umplere.setAlphaF(prins ? 0.28 : 0.12);
        contur.setAlphaF(0.80);
        s.poligoane.append({con(c), umplere, contur, 1.2});
    }
    if (traseu_.areLinie()) {
        // The wide white stroke under the blue one leaves an edge of (10 - 6) / 2 = 2 on either
        // side.
        s.linii.append({traseu_.linie(), {{Qt::white, 10}, {albastru, 6}}});
        const QImage sageata = ui::marcaje::sageata(Qt::white, 16, 18);
        for (const traseu::Sageata& x : traseu_.sageti()) {
            ui::MarcajHarta m;
            m.ancora = x.pozitie;
            m.imagine = sageata;
            m.orientare = ui::MarcajHarta::Orientare::directie;
            // Radians to degrees: an angle of π/2 becomes 90.
            m.directie = x.unghi * 180 / std::numbers::pi;
            s.marcaje.append(m);
        }
    }
    QPointer<HartaScreen> eu(const_cast<HartaScreen*>(this));
    QSet<QString> ids;
    for (int i = 0; i < camere_.size(); ++i) {
        const CameraHarta& c = camere_.at(i);
        ids.insert(c.id);
        if (!c.pozitie)
            continue;
        const bool prins = prinse.contains(c.id);
        ui::marcaje::StilCerc st;
        st.diametru = 32;
        st.umplere = prins ? verde : gri;
        st.bordura = 2.5;
        st.iconita = c.anpr ? ui::marcaje::Iconita::masina : ui::marcaje::Iconita::cameraVideo;
        st.marimeIconita = 16;
        st.umbra = QColor(0, 0, 0, 0x66);
        st.estompare = 5;
        if (traseu_.camStart() && *traseu_.camStart() == c.id) {
            QColor h = verde;
            h.setAlphaF(0.25);
            st.halou = h;
            st.diametruHalou = 46;
        }
        ui::MarcajHarta m;
        m.ancora = *c.pozitie;
        m.imagine = ui::marcaje::cerc(st);
        m.zonaAtingere = QSizeF(50, 50);
        m.nume = c.nume + (prins ? QStringLiteral(", l-a prins") : QStringLiteral(", nu l-a prins"));
        m.sfat = c.nume;
        if (prins) {
            ui::marcaje::StilInsigna si;
            si.fond = albastru;
            m.insigna = ui::marcaje::insigna(traseu_.numere(c.id), si);
            const double dpr = m.imagine.devicePixelRatio(), dprI = m.insigna.devicePixelRatio();
            // Pixels divided by the device pixel ratio give logical sizes. The image can be larger
            // than its circle of 32 because of shadow or halo, so half the difference is taken
            // off. An image of 52 has a margin of 10; with a badge of 20 by 16 the offset is -10 +
            // 8 - 20 = -22 across and 10 - 8 + 16 = 18 down the formula.
            const QSizeF mi = QSizeF(m.imagine.size()) / dpr, mb = QSizeF(m.insigna.size()) / dprI;
            // The badge's top right corner 8 px outside the circle's.
            m.abatereInsigna = QPointF(-(mi.width() - 32) / 2 + 8 - mb.width(), (mi.height() - 32) / 2 - 8 + mb.height());
            m.nume += QStringLiteral(", punctele ") + traseu_.numere(c.id);
        }
        m.apasat = [eu, i] {
            if (eu)
                eu->atingeCamera(i);
        };
        s.marcaje.append(m);
    }
    // The points whose camera has no place among the map's: numbered circles by level.
    const QList<traseu::PunctTraseu>& puncte = traseu_.puncte();
    // `k` counts all points, skipped ones included, so a circle shows the point's place in the
    // route: if the first two belong to listed cameras, the third is still numbered 3.
    for (int k = 0; k < puncte.size(); ++k) {
        const traseu::PunctTraseu& p = puncte.at(k);
        const std::optional<PunctHarta> poz = p.pozitie();
        if (ids.contains(p.camera()) || !poz)
            continue;
        ui::MarcajHarta m;
        m.ancora = *poz;
        m.imagine = ui::marcaje::cercNumerotat(26, culoareHarta(p), 2, QString::number(k + 1), 12, 800);
        m.nume = QStringLiteral("Punctul %1, %2").arg(k + 1).arg(p.nume());
        m.sfat = p.nume();
        s.marcaje.append(m);
    }
    return s;
}

void HartaScreen::atingeCamera(int index)
{
    if (index < 0 || index >= camere_.size())
        return;
    const QString id = camere_.at(index).id;
    // The first match in route order wins, and the return keeps the camera sheet from opening as
    // well.
    for (const traseu::PunctTraseu& p : traseu_.puncte())
        if (p.camera() == id && p.nivel() != QLatin1String("fara_detectie")) {
            inregistrare(id, p.ora());
            return;
        }
    neasteptat(deschide(index));
}

void HartaScreen::inregistrare(const QString& camera, const QString& ora)
{
    const CameraPtr cam = cameraContului(stare_, camera);
    const int tz = stare_ ? stare_->tz() : 0;
    const std::optional<QDateTime> t = citesteDataOra(ora, tz);
    // A camera outside the account and a time that cannot be read end in the same message.
    if (!cam || !t) {
        ui::mesaj(this, textFaraInregistrari(), {.eroare = true});
        return;
    }
    // Until a maker has been set, the tap has no effect.
    if (deschideInregistrari())
        neasteptat(deschideInregistrari()(this, cam, *t, tz));
}

QCoro::Task<> HartaScreen::listaTreceri()
{
    if (treceri_.isEmpty())
        co_return;
    QPointer<HartaScreen> eu(this);
    const traseu_ecran::DateTraseu d {&traseu_, camere_, {}, treceri_, evIdTrecere_, stare_ ? stare_->tz() : 0, std::nullopt};
    const QString text = !traseu_.placuta().isEmpty() ? traseu_.placuta() : placuta_;
    ui::Navigator* nav = ui::Navigator::alLui(this);
    // The list may take 70 % of the navigator's height, less the sheet's handle: for 800 that is
    // 560 minus the handle. The screen's own height stands in when there is no navigator.
    const int plafon = int(0.7 * (nav ? nav->height() : height())) - ui::FoaieJos::inaltimeManer;
    auto construieste = [eu, d, text, plafon]() -> QWidget* {
        // The callback needs the list widget, which exists only after the call that receives the
        // callback. A shared holder, filled right afterwards, closes that loop, and its QPointer
        // is null once the widget is gone.
        auto lista = std::make_shared<QPointer<QWidget>>();
        QWidget* w = traseu_ecran::listaTreceri(d, text, [lista](int i) {
            if (*lista)
                ui::Navigator::inchide(*lista, i);
        });
        *lista = w;
        auto* derulare = new DerulareCuPlafon(w);
        derulare->setMaximumHeight(std::max(120, plafon));
        if (eu)
            Q_EMIT eu->listaDeschisa(w);
        return derulare;
    };
    auto foaie = ui::arataFoaieJos<int>(construieste, this);
    const std::optional<int> ales = co_await foaie;
    // The screen may have been destroyed during the wait, so `eu` is tested before any member is
    // read. The index is checked again because a load may have changed `treceri_` meanwhile.
    if (!eu || !ales || *ales < 0 || *ales >= treceri_.size())
        co_return;
    const std::optional<qint64> id = treceri_.at(*ales).evId();
    // A pass without an id, or the one already current, causes no reload.
    if (id && id != evIdTrecere_)
        alegeTrecere(*id);
}

void HartaScreen::alegeTrecere(qint64 evId)
{
    // Set before the load, which sends it with the plate and puts the old pass back on failure.
    // `citeste` clears `incarca_` but never sets it, so the spinner has to be switched on here.
    evIdTrecere_ = evId;
    incarca_ = true;
    arata();
    neasteptat(citeste());
}

#include "moc_harta_screen.cpp"
