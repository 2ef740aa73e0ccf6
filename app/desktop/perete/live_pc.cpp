/*
 * Builds and runs the Monitor page: a sidebar, a toolbar, the video area, a status bar and a
 * detections column. What is shown follows from a few fields (`_mare`, `_clip`, `_selectata`,
 * `_detectiiVizibile`), the layout in `grila_` and the shared pause signal. Actions change these
 * and call `construieste`, which works out the view and brings the widgets into line: tiles and
 * players are found again by key and reconfigured, while the two bars are made anew. News from
 * `det_` between builds redraws the video area and the panel alone. The shortcuts act only while
 * the focus is inside the page, so much of the code guards the focus.
 */
#include "desktop/perete/live_pc.h"

#include "desktop/cadru_pc.h"
#include "desktop/nav_pc.h"
#include "desktop/perete/dala_pc.h"
#include "desktop/perete/jucatori_perete.h"
#include "desktop/perete/locatii_pc.h"
#include "desktop/perete/panou_detectii.h"
#include "desktop/perete/perete_pc.h"
#include "desktop/perete/stare_grila_pc.h"
#include "desktop/plasare_pc.h"
#include "desktop/tema_pc.h"
#include "flux/trafic.h"
#include "media/evenimente/clip_detectie.h"
#include "media/live/live_player.h"
#include "media/live/pictograme_live.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/clip_posibil.h"
#include "nucleu/evenimente/detectii_perete.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_api.h"
#include "nucleu/state.h"
#include "ui/eticheta_scurtata.h"
#include "ui/focus.h"
#include "ui/pictograme.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace live_pc;

namespace {

// The wall area: the player layer at the bottom, the view over it, both filling it.
class Zona_ : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The area has no layout, so its children get their size from here on a resize, the hidden
    // ones too: the wall already fits when it comes back. No other line here sizes the player
    // layer; the views are also sized when `_zonaVideo` shows them.
    void resizeEvent(QResizeEvent*) override
    {
        for (auto* c : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            c->setGeometry(rect());
    }
};

// A slot of a later panel: a plain dark column.
QWidget* slotPanou(int latime, const QString& nume, QWidget* parinte)
{
    // The object name is the style sheet's selector, so the background and border stay on the
    // column itself and don't spread to the widgets laid out in it.
    auto* w = new QWidget(parinte);
    w->setObjectName(nume);
    w->setFixedWidth(latime);
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(u"QWidget#%1 { background: %2; border: 1px solid %3; }"_s.arg(
        nume, P::c(P::suprafata).name(), P::c(P::linie).name()));
    return w;
}

ui::Pictograma grilaModul()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRect(QRectF(4, 4, 7, 7));
        p.drawRect(QRectF(13, 4, 7, 7));
        p.drawRect(QRectF(4, 13, 7, 7));
        p.drawRect(QRectF(13, 13, 7, 7));
    });
}

ui::Pictograma iconGrila()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRect(QRectF(4, 4, 16, 16));
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
    });
}

ui::Pictograma patrat()
{
    return ui::pictogramaContur([](QPainter& p) { p.drawRoundedRect(QRectF(5, 5, 14, 14), 2, 2); });
}

ui::Pictograma istoric()
{
    return ui::pictogramaContur([](QPainter& p) {
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From
        // 200° over 300° the arc ends at 140°, which leaves a 60° gap on the left, where the arrow
        // head of the last polyline sits.
        p.drawArc(QRectF(4, 4, 16, 16), 200 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({{12, 8}, {12, 12}, {15, 14}}));
        p.drawPolyline(QPolygonF({{3, 8}, {5, 11}, {8, 9}}));
    });
}

ui::Pictograma bara(bool plina)
{
    return [plina](QPainter& p, const QRectF& r, const QColor& c) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // Coordinates are on a 24-unit grid scaled to the rectangle's width: 18 wide gives k =
        // 0.75 and a pen of 1.35. The right strip (14 to 20) ends on the frame's own right edge (4
        // + 16).
        const qreal k = r.width() / 24;
        p.setPen(QPen(c, 1.8 * k));
        p.setBrush(Qt::NoBrush);
        const QRectF cadru(r.x() + 4 * k, r.y() + 5 * k, 16 * k, 14 * k);
        p.drawRoundedRect(cadru, 2 * k, 2 * k);
        const QRectF dreapta(r.x() + 14 * k, r.y() + 5 * k, 6 * k, 14 * k);
        if (plina)
            p.fillRect(dreapta, c);
        else
            p.drawLine(dreapta.topLeft(), dreapta.bottomLeft());
        p.restore();
    };
}

QPushButton* butonContur(const QString& text, const ui::Pictograma& icon, std::function<void()> f, QWidget* parinte)
{
    // An empty icon leaves the button with text alone, and an empty `f` makes the click do
    // nothing. With TabFocus a click doesn't take the focus away from the video area, while Tab
    // still reaches the button.
    auto* b = new QPushButton(text, parinte);
    if (icon)
        b->setIcon(ui::iconDin(icon, P::c(P::text), 16));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::TabFocus);
    QObject::connect(b, &QPushButton::clicked, b, [f = std::move(f)] { if (f) f(); });
    return b;
}

} // namespace

// The order of creation matters: `grila_` comes before the sidebar list, which takes a reference
// to it, and `zona_` before the layer and the wall, its children. The first `construieste` needs
// all of them, and the layouts are loaded after it.
LivePC::LivePC(AppState& stare, QWidget* parinte)
    : QWidget(parinte), stare_(stare), _pauza(new ValoareNotificata<bool>(false))
{
    setObjectName(u"LivePC"_s);
    // The page itself must be able to hold the focus: `construieste` parks it here while tiles
    // come and go.
    setFocusPolicy(Qt::StrongFocus);
    grila_ = new StareGrilaPC([this] { return camereCont(); }, this);

    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    bara_ = slotPanou(240, u"slotBara"_s, this);
    h->addWidget(bara_);
    auto* locatii = new QVBoxLayout(bara_);
    locatii->setContentsMargins(0, 0, 0, 0);
    // `_seteazaMare` rebuilds at once and leaves `_clip` alone, so the clip has to be dropped
    // before the call for the camera to show live.
    auto* loc = new Locatii_([this] { return camereCont(); }, *grila_, [this](const CameraPtr& c) {
        _clip.reset();
        _seteazaMare(c->id());
    }, bara_);
    // Enter on a camera row: into the wall's current cell, and the wall shown.
    loc->laPunere = [this](const CameraPtr& c) {
        // The cell is filled first, so the build made by `_inapoiLaGrila` already shows the camera
        // in it. That call is needed only when an enlarged camera or a clip stands in place of the
        // wall.
        grila_->_puneLa(perete_->celulaCurenta(), c->id());
        if (_mare || _clip)
            _inapoiLaGrila();
    };
    locatii->addWidget(loc);
    auto* col = new QWidget(this);
    coloana_ = new QVBoxLayout(col);
    coloana_->setContentsMargins(0, 0, 0, 0);
    coloana_->setSpacing(0);
    auto* cadruZona = new QWidget(col);
    auto* z = new QVBoxLayout(cadruZona);
    z->setContentsMargins(8, 8, 8, 8);
    zona_ = new Zona_(cadruZona);
    z->addWidget(zona_);
    coloana_->addWidget(cadruZona, 1);
    h->addWidget(col, 1);
    detectii_ = slotPanou(340, u"slotDetectii"_s, this);
    h->addWidget(detectii_);
    auto* ld = new QVBoxLayout(detectii_);
    ld->setContentsMargins(0, 0, 0, 0);
    panou_ = new PanouDetectii(detectii_);
    ld->addWidget(panou_);
    panou_->laFiltru = [this](const QString& c) { _alegeFiltru(c); };
    panou_->laAlegere = [this](const EvenimentPtr& ev) { _alegeDetectie(ev); };
    panou_->laReimprospatare = [this] { det_->citeste(); };

    // The detections: read for the enlarged camera or the wall's cameras, every 10 s and at
    // the triggers below; each change redraws the tiles' outlines and the panel.
    det_ = new DetectiiPerete(stare_.ceas(), this);
    // A function rather than a list, so that a read can ask for the cameras of that moment. The
    // pointer from `get()` belongs to a temporary that lives until the call returns; it must not
    // be kept longer.
    det_->camere = [this] { return DetectiiPerete::camereEvenimente(camera(_mare).get(), grila_->_inGrila()); };
    connect(det_, &DetectiiPerete::schimbat, this, [this] {
        // `_zonaVideo` holds references and iterators into `dale_` while it works, so it must not
        // be entered again from inside a build.
        if (construiesc_)
            return;
        _zonaVideo();
        _panouDetectii();
        ordineTab();
    });
    det_->porneste();

    strat_ = new QWidget(zona_);
    strat_->setObjectName(u"stratJucatori"_s);
    jucatori_ = new JucatoriPerete(strat_);
    perete_ = new PeretePC(zona_);
    perete_->laPunere = [this](int i, const QString& id) { grila_->_puneLa(i, id); };

    // Start: listen to the navigation bus, load the layouts (not awaited).
    connect(&NavPC::live(), &NotificatorValoare::schimbat, this, [this] { _dinNav(); });
    connect(grila_, &StareGrilaPC::schimbat, this, [this] { construieste(); });
    connect(&raspunsApi(), &NotificatorValoare::schimbat, this, [this] { _baraStare(); });
    QPointer<LivePC> eu(this);
    // The two clearing hooks empty the field without a build; the page shows the change at its
    // next one.
    grila_->seteazaCarlige({
        .golesteMare = [this] { _mare.reset(); },
        .golesteClip = [this] { _clip.reset(); },
        .citesteDetectii = [this] { det_->citeste(); },
        .restaureazaMare = [this]() -> QCoro::Task<> { return restaureazaMare(); },
        .dinNav = [this] { _dinNav(); },
    });

    // Keys, on the whole page: a focused text field keeps the printable ones and Space.
    for (int n = 1; n <= 7; ++n) {
        // The digit keys have consecutive codes: n = 3 gives `Key_3` and three columns. The
        // context limits the shortcut to a focus on the page or on a widget inside it.
        auto* s = new QShortcut(QKeySequence(Qt::Key_0 + n), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this, n] { grila_->_setCols(n); });
    }
    auto* spatiu = new QShortcut(QKeySequence(Qt::Key_Space), this);
    spatiu->setContext(Qt::WidgetWithChildrenShortcut);
    connect(spatiu, &QShortcut::activated, this, [this] { _comutaPauza(); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { _esc(); });

    construieste();
    neasteptat(grila_->_incarca());
}

// The lists hold QPointers, so a widget already deleted reads as null and its `delete` does
// nothing. Deleting a retired widget here also cancels its pending `deleteLater`. The pause signal
// has no Qt parent, so it is deleted by hand, after the tiles and the clip view that may use it.
LivePC::~LivePC()
{
    // Tiles first, while the players they hold still exist.
    for (auto& d : dale_)
        delete d.data();
    dale_.clear();
    for (auto& w : retrase_)
        delete w.data();
    delete clipW_.data();
    delete _pauza;
}

// A rebuild is asked from keys, from a tile's or the clip view's own controls and from the
// pointer over them; a widget deleted then, with its events still queued or on the stack, is
// what crashed the wall. The ones that go are hidden now and deleted on the next turn of the
// event loop (or with the page, whichever comes first: their destructors use the page's players).
void LivePC::retrage(QWidget* w)
{
    w->hide();
    // Entries whose widget has since been deleted read as null; dropping them keeps the list from
    // growing with each rebuild.
    retrase_.removeIf([](const QPointer<QWidget>& p) { return !p; });
    retrase_.append(w);
    w->deleteLater();
}

ClipDetectie* LivePC::clipAfisat() const
{
    return clipW_;
}

Dala_* LivePC::dala(const QString& identitate) const
{
    // The identity is "mare_" or "dala_" followed by the camera's identifier. An unknown one gives
    // null and adds no entry to the hash.
    return dale_.value(identitate);
}

QList<CameraPtr> LivePC::camereCont() const
{
    return stare_.camere();
}

CameraPtr LivePC::camera(const std::optional<QString>& id) const
{
    // Null for no identifier, and possibly for one that the grid state can't find: a set `_mare`
    // doesn't prove that there is a camera.
    return id ? grila_->camera(*id) : nullptr;
}

Vedere LivePC::vedere() const
{
    // The view is worked out at each call and never stored, so it can't disagree with the fields.
    // It receives the camera found for `_mare`, not the bare identifier.
    return live_pc::vedere(bool(_clip), camera(_mare));
}

QCoro::Task<> LivePC::restaureazaMare()
{
    // The guard is made before the await, because the page may go while the stored value is read.
    // The saved camera is then taken up only if it is still in the grid and no navigation request
    // is waiting, which takes precedence. `_mareSalvat` gets the same value, so the build that
    // follows doesn't write it back.
    QPointer<LivePC> eu(this);
    const QString id = co_await StarePC::mare();
    if (!eu || id.isEmpty() || !grila_->celule().contains(id) || NavPC::live().valoare())
        co_return;
    _mare = _selectata = _mareSalvat = id;
    construieste();
}

void LivePC::_dinNav()
{
    const auto id = NavPC::live().valoare();
    if (!id)
        return;
    // The request is used once. It is copied first and cleared before the build, because clearing
    // can notify this same method, which then finds nothing and returns.
    NavPC::live().seteaza(std::nullopt);
    _clip.reset();
    _mare = _selectata = *id;
    construieste();
}

void LivePC::_seteazaMare(std::optional<QString> id)
{
    // Clearing keeps `_selectata`, so the camera that was enlarged stays the selected one on the
    // wall.
    _mare = id;
    if (id)
        _selectata = id;
    construieste();
}

void LivePC::_seteazaSelectata(const QString& id)
{
    _selectata = id;
    construieste();
}

void LivePC::arataClip(EvenimentPtr ev)
{
    if (!ev)
        return;
    // Opens the clip without asking `clipPosibil` and without moving the selection;
    // `_alegeDetectie` does both.
    _clip = ev;
    _mare = ev->camera();
    construieste();
}

void LivePC::_inapoiLaGrila()
{
    _mare.reset();
    _clip.reset();
    construieste();
}

void LivePC::_comutaPauza()
{
    // The tiles share this one signal through their settings, so no build is needed; the toolbar
    // alone is redone, for its icon and hint.
    _pauza->seteaza(!_pauza->valoare());
    _baraUnelte();
}

void LivePC::_comutaDetectii()
{
    _detectiiVizibile = !_detectiiVizibile;
    construieste();
}

void LivePC::_esc()
{
    // Goes back one level per press: a clip or an enlarged camera returns to the wall, and only
    // from the wall does Escape leave full screen.
    if (!_clip && !_mare)
        iesiEcranComplet();
    else
        _inapoiLaGrila();
}

void LivePC::_redare()
{
    // With no usable camera the user gets a message and the page stays. The time starts as UTC and
    // is shifted by the site's `tz`, so the computer's own time zone plays no part.
    const QStringList ids = camereRedare(camera(_mare), grila_->_inGrila());
    if (ids.isEmpty()) {
        mesajPC(this, u"Camerele din grilă nu au acces la înregistrări."_s, true);
        return;
    }
    NavPC::laRedare(ids, momentLocal(QDateTime::currentDateTimeUtc(), stare_.tz(), 300));
}

void LivePC::tineMareSalvat()
{
    // During a clip `_mare` names the clip's camera, which is not stored as the user's enlarged
    // one. The new value is noted before the write starts, so further builds on the same camera
    // don't write again.
    if (_clip || _mare == _mareSalvat)
        return;
    _mareSalvat = _mare;
    neasteptat(StarePC::salveazaMare(_mare));
}

void LivePC::showEvent(QShowEvent*)
{
    // Without the focus inside the page the digits, Space and Escape would not reach its
    // shortcuts.
    setFocus();
}

void LivePC::construieste()
{
    // A build asked for during a build is dropped, not queued, so a step that changes state must
    // do it before the later steps read it.
    if (construiesc_)
        return;
    construiesc_ = true;
    // A focused tile may go or hide in the rebuild, and Qt would then hand the focus to the
    // next control of the window (the top bar's search, which takes the wall's keys): the page
    // holds it meanwhile and gives it back to the video area afterwards.
    QPointer<QWidget> focus = QApplication::focusWidget();
    // Both facts are read before the page takes the focus, since moving it may change them.
    // `tastatura` remembers that the user got there by keyboard, so the focus ring can be shown
    // again.
    const bool inVideo = focus && zona_->isAncestorOf(focus);
    const bool tastatura = inVideo && window()->testAttribute(Qt::WA_KeyboardFocusChange);
    if (inVideo)
        setFocus(Qt::OtherFocusReason);
    tineMareSalvat();
    _zonaVideo();
    _baraUnelte();
    _baraStare();
    _panouDetectii();
    detectii_->setVisible(_detectiiVizibile);
    construiesc_ = false;
    // The toolbar is a new widget after each build, so the Tab chain has to be laid again, once
    // all the parts exist.
    ordineTab();
    // The focus is given back only if the page still holds it. A retired tile is hidden but not
    // yet deleted, so visibility is tested besides the pointer; when the old widget won't do, the
    // current tile or cell takes over.
    if (inVideo && hasFocus()) {
        if (focus && focus->isVisible() && zona_->isAncestorOf(focus))
            focus->setFocus(Qt::OtherFocusReason);
        else
            redaFocusul(tastatura);
    }
}

void LivePC::ordineTab()
{
    // Tab in reading order: the sidebar, the toolbar, the video area, the detections.
    ui::ordineTab({bara_, antet_, zona_, detectii_});
}

void LivePC::redaFocusul(bool tastatura)
{
    // For a clip neither branch applies and the focus stays on the page.
    const Vedere v = vedere();
    if (v == Vedere::Mare) {
        if (Dala_* d = camera(_mare) ? dale_.value(u"mare_"_s + *_mare) : nullptr) {
            // Set before `setFocus`, so the tile's focus-in event already finds it.
            if (tastatura)
                window()->setAttribute(Qt::WA_KeyboardFocusChange);
            d->setFocus(Qt::OtherFocusReason);
        }
    } else if (v == Vedere::Perete) {
        perete_->focalizeaza(perete_->celulaCurenta(), tastatura);
    }
}

std::optional<QString> LivePC::_detectieRecenta(const QString& id) const
{
    // The present time goes in at each call, so the answer can change between two redraws with no
    // new detection.
    return det_->recenta(id, CeasCamera::al(stare_).acum(), stare_.tz());
}

void LivePC::_panouDetectii()
{
    const CameraPtr mare = camera(_mare);
    panou_->seteaza({.evenimente = det_->evenimente(),
                     .idNoi = det_->idNoi(),
                     .clasa = det_->clasa(),
                     .domeniu = mare ? mare->nume() : u"camerele din grilă"_s,
                     .selectata = _clip ? std::optional(_clip->id()) : std::nullopt,
                     .camere = camereCont(),
                     .azi = CeasCamera::al(stare_).azi(),
                     .tz = stare_.tz()});
}

void LivePC::_alegeFiltru(const QString& clasa)
{
    det_->alegeFiltru(clasa);
}

void LivePC::_alegeDetectie(const EvenimentPtr& ev)
{
    if (!ev)
        return;
    // The check comes before any field changes, so a refused detection leaves the view as it was.
    const CameraPtr cam = grila_->camera(ev->camera());
    if (!clipPosibil(*ev, cam.get(), stare_.tz())) {
        mesajPC(this, u"Pentru această detecție nu există clip sau înregistrare."_s, true);
        return;
    }
    // Reported before the build, because the panel reads `idNoi` during it.
    det_->deschis(ev->id());
    _clip = ev;
    _mare = _selectata = ev->camera();
    construieste();
}

void LivePC::_zonaVideo()
{
    // Compared with the last value seen, so repeated builds on one camera ask for a single change.
    // The timer has the page as its context and doesn't fire once the page is gone.
    if (_mare != _mareVazut) {
        // The detections panel follows the enlarged camera (read after this frame).
        _mareVazut = _mare;
        QTimer::singleShot(0, this, [this] { det_->schimbaMare(); });
    }
    // `identitati` collects the tile keys used by this pass and `camere` the cameras behind them;
    // what is in neither is released at the end. Camera "cam1" can have the tiles "dala_cam1" and
    // "mare_cam1", but both use the one player kept under "cam1".
    QSet<QString> identitati, camere;
    auto dalaPentru = [&](const QString& identitate, ConfigDala cfg, QWidget* parinte) -> Dala_* {
        identitati.insert(identitate);
        camere.insert(cfg.camera->id());
        cfg.cheie = jucatori_->cheie(cfg.camera->id());
        cfg.pauza = _pauza;
        cfg.jucatori = jucatori_;
        // The lookup adds a null entry for a new identity, so one branch serves both a first tile
        // and one deleted elsewhere. The reference holds because nothing else is inserted before
        // the return. An existing tile keeps its parent.
        QPointer<Dala_>& d = dale_[identitate];
        if (d) {
            d->seteazaConfig(std::move(cfg));
        } else {
            d = new Dala_(std::move(cfg), parinte);
            d->setObjectName(identitate);
        }
        return d;
    };

    // A tile's action rebuilds the page, which may delete that very tile (or the button that
    // was pressed): it runs after the event that asked for it.
    auto dupaEveniment = [this](std::function<void()> f) -> std::function<void()> {
        // The page can go at two moments: before the call, which the QPointer covers, and between
        // the call and the timer, which the timer's context covers.
        return [eu = QPointer<LivePC>(this), f = std::move(f)] {
            if (eu)
                QTimer::singleShot(0, eu.data(), f);
        };
    };

    const Vedere v = vedere();
    if (v == Vedere::Clip) {
        const CameraPtr ev = grila_->camera(_clip->camera());
        const auto cc = camereClip(bool(_mare), camera(_mare), grila_->_inGrila(), ev);
        // Going back to live clears `_clip` alone: with `_mare` still set the page shows that
        // camera enlarged, whereas "Înapoi la grilă" clears both.
        ArgumenteClip a {.camere = cc.camere, .eveniment = _clip,
                         .inapoiLaLive = [this] { _clip.reset(); construieste(); },
                         .coloane = cc.coloane, .sunet = false};
        if (clipW_)
            clipW_->seteazaArgumente(std::move(a));
        else
            clipW_ = new ClipDetectie(std::move(a), zona_);
        clipW_->setGeometry(zona_->rect());
        clipW_->show();
        clipW_->raise();
        // The wall lets go of its cells here, before their tiles are retired further down.
        perete_->seteaza(grila_->cols(), {});
        perete_->hide();
    } else if (clipW_) {
        // Often asked from inside the clip view ("Înapoi la live"): removed after that event.
        retrage(clipW_.data());
        // Cleared at once, so a clip opened before the old view is deleted gets a new view.
        clipW_ = nullptr;
    }

    if (v == Vedere::Mare) {
        const CameraPtr cam = camera(_mare);
        // A click does nothing, as this tile is already the selected one, and a double click
        // returns to the wall. `laScoate` is left out, which removes that control.
        ConfigDala cfg {.camera = cam,
                        .butoane = butoaneCamera(stare_.butoane(), *cam),
                        .mare = true,
                        .selectata = true,
                        .clasa = _detectieRecenta(cam->id()),
                        .laClic = [] {},
                        .laDubluClic = dupaEveniment([this] { _seteazaMare(std::nullopt); })};
        Dala_* d = dalaPentru(u"mare_"_s + cam->id(), std::move(cfg), zona_);
        d->setFocusPolicy(Qt::StrongFocus);
        d->setGeometry(zona_->rect());
        d->show();
        d->raise();
        perete_->seteaza(grila_->cols(), {});
        perete_->hide();
    } else if (v == Vedere::Perete && !grila_->incarcat()) {
        // Until the layout is known: no cells, rather than empty ones that are not the user's.
        perete_->seteaza(grila_->cols(), {});
        perete_->hide();
    } else if (v == Vedere::Perete) {
        // Called before the columns and cells are read, so that the loop sees the grid as this
        // leaves it.
        grila_->completeaza();
        const int cols = grila_->cols();
        QList<PeretePC::Celula> celule;
        for (int i = 0; i < cols * cols; ++i) {
            // `value` gives an empty identifier past the end of the list: with three columns the
            // loop runs over 0 to 8 even if fewer cells are stored.
            const CameraPtr cam = grila_->camera(grila_->celule().value(i));
            if (!cam) {
                celule.append(PeretePC::Celula {});
                continue;
            }
            const QString id = cam->id();
            // With one column the wall's tile takes the enlarged form, though `_mare` stays unset.
            // The actions capture the identifier and the cell index by value, because they run
            // after this loop has ended; removal goes by cell, not by camera.
            ConfigDala cfg {.camera = cam,
                            .mare = cols == 1,
                            .selectata = _selectata == id,
                            .clasa = _detectieRecenta(id),
                            .laClic = dupaEveniment([this, id] { _seteazaSelectata(id); }),
                            .laDubluClic = dupaEveniment([this, id] { _seteazaMare(id); }),
                            .laScoate = dupaEveniment([this, i] { grila_->_scoate(i); })};
            celule.append({dalaPentru(u"dala_"_s + id, std::move(cfg), perete_), id, cam->nume()});
        }
        perete_->setGeometry(zona_->rect());
        perete_->show();
        perete_->raise();
        perete_->seteaza(cols, celule);
    }

    // Tiles whose identity is gone, then the players nobody shows.
    for (auto it = dale_.begin(); it != dale_.end();) {
        if (!identitati.contains(it.key()) || !*it) {
            if (*it)
                retrage(it->data());
            it = dale_.erase(it);
        } else {
            ++it;
        }
    }
    // The new tiles took their players above, so a camera that went from the wall to the enlarged
    // view keeps its stream. During a clip `camere` is empty and all the live players are
    // released.
    jucatori_->pastreaza(camere);
    // Players lie under the tiles that frame them, so the layer has to stay below the views just
    // raised.
    strat_->lower();
}

void LivePC::_baraUnelte()
{
    // `live_pc::antet` decides the title, the actions and their order from this snapshot; the rest
    // of the method only turns them into widgets. `mareSetat` says that an identifier is set,
    // `mare` that its camera was found.
    IntrareAntet in;
    in.numeGrila = grila_->numeGrila();
    in.clip = bool(_clip);
    in.mareSetat = bool(_mare);
    in.mare = camera(_mare);
    in.inGrila = int(grila_->_inGrila().size());
    in.cameraClipCunoscuta = _clip && grila_->camera(_clip->camera());
    in.pauza = _pauza->valoare();
    in.detectiiVizibile = _detectiiVizibile;
    const Antet a = live_pc::antet(in);

    QList<QWidget*> actiuni;
    for (Actiune x : a.actiuni) {
        switch (x) {
        case Actiune::ToateLaOra:
            // Only `_mare` is cleared: the clip stays open and is laid out again for the grid's
            // cameras.
            actiuni << butonContur(u"Toate camerele la ora detecției"_s, grilaModul(), [this] { _seteazaMare(std::nullopt); }, nullptr);
            break;
        case Actiune::DoarCamera:
            actiuni << butonContur(u"Doar camera detecției"_s, patrat(), [this] {
                // Tested at the click, since the clip may have closed after the button was made.
                if (_clip)
                    _seteazaMare(_clip->camera());
            }, nullptr);
            break;
        case Actiune::InapoiLaGrila:
            actiuni << butonContur(u"Înapoi la grilă"_s, iconGrila(), [this] { _inapoiLaGrila(); }, nullptr);
            break;
        case Actiune::Segment: {
            auto* s = new SegmentPC<int>({1, 2, 3, 4, 5, 6, 7}, grila_->cols(), [](const int& n) { return etichetaColoane(n); },
                                         [this](const int& n) { grila_->_setCols(n); });
            s->setObjectName(u"segmentColoane"_s);
            actiuni << s;
            break;
        }
        case Actiune::Pauza: {
            auto* b = new IconPC(ui::iconDin(_pauza->valoare() ? pictogrameLive::redare() : ui::pictograme::pauza(), P::c(P::text), 18),
                                 a.indiciuPauza, [this] { _comutaPauza(); });
            b->setObjectName(u"pauzaToate"_s);
            actiuni << b;
            break;
        }
        case Actiune::Redare:
            actiuni << butonContur(a.textRedare, istoric(), [this] { _redare(); }, nullptr);
            break;
        case Actiune::SalveazaGrila:
            actiuni << butonContur(u"Salvează grila"_s, {}, [this] { neasteptat(grila_->_salveazaGrila()); }, nullptr);
            break;
        case Actiune::Detectii: {
            auto* b = new IconPC(ui::iconDin(bara(_detectiiVizibile), P::c(P::text), 18), a.indiciuDetectii,
                                 [this] { _comutaDetectii(); }, 34, _detectiiVizibile);
            b->setObjectName(u"comutaDetectii"_s);
            actiuni << b;
            break;
        }
        }
    }
    // The total traffic, in a small dark pill beside the title.
    auto* trafic = new QLabel;
    trafic->setObjectName(u"traficTotal"_s);
    trafic->setStyleSheet(u"QLabel { color: %1; background: %2; border-radius: 10px; padding: 2px 8px; font-size: 11px; }"_s.arg(
        P::c(P::textSecundar).name(), P::c(P::fundal).name()));
    // The counter is a child of the pill and goes with it when the toolbar is replaced. Its text
    // is set once by hand, as the signal brings only later changes.
    auto* tt = new TraficTotal(trafic);
    trafic->setText(tt->text());
    connect(tt, &TraficTotal::textSchimbat, trafic, &QLabel::setText);

    auto* nou = new AntetPC(a.titlu, trafic, a.subtitlu, actiuni);
    nou->setObjectName(u"antetLive"_s);
    if (antet_) {
        // The new toolbar takes the old one's place in the column; at the first build there is
        // none, and it goes in at index 0, above the video area.
        coloana_->replaceWidget(antet_, nou);
        // It may hold the focus or run the click that rebuilds it.
        antet_->hide();
        antet_->deleteLater();
    } else {
        coloana_->insertWidget(0, nou);
    }
    antet_ = nou;
    // Hiding the old toolbar may have sent the focus elsewhere. The page takes it back unless it,
    // or a visible widget inside it, is still the focused one.
    if (!hasFocus() && !(focusWidget() && isAncestorOf(focusWidget()) && focusWidget()->isVisible()))
        setFocus();
}

void LivePC::_baraStare()
{
    const bool conectat = raspunsApi().valoare();
    auto* nou = new QWidget;
    nou->setObjectName(u"baraStare"_s);
    nou->setFixedHeight(28);
    auto* h = new QHBoxLayout(nou);
    h->setContentsMargins(12, 0, 12, 0);
    h->setSpacing(8);
    auto* punct = new QLabel;
    punct->setObjectName(u"punct"_s);
    punct->setFixedSize(8, 8);
    // The state is also kept as a property, so it can be read without parsing the colour. A radius
    // of 4 on an 8-pixel square makes the dot round.
    punct->setProperty("verde", conectat);
    punct->setStyleSheet(u"QLabel { background: %1; border-radius: 4px; }"_s.arg(conectat ? u"#22C55E"_s : u"#64748B"_s));
    h->addWidget(punct);
    // Narrower than its texts (the default window, a small screen) the bar shortens them, with
    // "…", rather than going past the page's edge.
    auto text = [&](const QString& t, const QString& nume) {
        auto* l = new ui::EtichetaScurtata(t);
        l->setObjectName(nume);
        l->setStyleSheet(u"QLabel { color: %1; font-size: 11px; }"_s.arg(P::c(P::textStins).name()));
        h->addWidget(l);
        return l;
    };
    text(conectat ? u"Conectat la serverul Ostrel"_s : u"Serverul Ostrel nu răspunde acum"_s, u"conexiune"_s);
    text(textFlux(grila_->cols(), bool(_mare)), u"flux"_s);
    // The stretch pushes the key hints to the right end.
    h->addStretch(1);
    text(textTaste, u"taste"_s);
    if (stareW_) {
        coloana_->replaceWidget(stareW_, nou);
        // Deleted at once, unlike the toolbar: the bar holds only labels, so no click of its own
        // can be running.
        delete stareW_.data();
    } else {
        coloana_->addWidget(nou);
    }
    stareW_ = nou;
}

#include "moc_live_pc.cpp"
