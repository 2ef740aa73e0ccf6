/*
 * Draws and drives one tile of the camera wall, along with the empty cell and the floating name
 * label. The tile turns its config into a player config, then lays badges, buttons, a talk banner,
 * a name strip and a pan-tilt-zoom overlay over the picture. The player is either the tile's own
 * child or borrowed from a pool and placed under the tile, which is why geometry, visibility,
 * painting and mouse input each have a pooled path. Changes of config, hover, talk or bitrate end
 * in reconstruieste, which remakes the overlays and calls aseaza to place them.
 */
#include "desktop/perete/dala_pc.h"

#include "desktop/nav_pc.h"
#include "desktop/perete/ptz_pc.h"
#include "desktop/perete/usa_pc.h"
#include "desktop/tema_pc.h"
#include "flux/trafic.h"
#include "media/echipamente/apasa_buton.h"
#include "media/echipamente/icon_buton.h"
#include "media/live/live_player.h"
#include "media/live/pictograme_live.h"
#include "nucleu/ceas.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "nucleu/live/captura.h"
#include "nucleu/live/vorbire.h"
#include "nucleu/miniaturi.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/focus.h"
#include "ui/pictograme.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPaintEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

ui::Pictograma camVideo()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 7, 12, 10), 2, 2);
        p.drawPolygon(QPolygonF({{15, 10}, {21, 7}, {21, 17}, {15, 14}}));
    });
}

// A small rounded pill with the text in bold.
QLabel* insigna(const QString& text, QColor culoare, QColor fundal, QWidget* parinte)
{
    // Plain text keeps markup characters literal. Colours are written as ARGB because the default
    // colour name drops the alpha, and the badge background is translucent. Mouse events pass
    // through, so clicks on a badge still reach what lies beneath.
    auto* l = new QLabel(text, parinte);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(u"QLabel { color: %1; background: %2; border-radius: 4px; padding: 2px 6px;"
                     " font-weight: 700; font-size: 10px; }"_s
                         .arg(culoare.name(QColor::HexArgb), fundal.name(QColor::HexArgb)));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------

class ButonDala_ : public QAbstractButton {
public:
    ButonDala_(ui::Pictograma icon, const QString& indiciu, std::function<void()> actiune, QWidget* parinte)
        : QAbstractButton(parinte), icon_(std::move(icon))
    {
        setToolTip(indiciu);
        setAccessibleName(indiciu);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(28, 28);
        // Tab reaches it; a click leaves the focus where it was. The row is made anew by many
        // of its actions, and a focused button that goes would hand the focus to the next
        // control of the window (the top bar's search), taking the wall's keys (Esc, Space).
        setFocusPolicy(Qt::TabFocus);
        connect(this, &QAbstractButton::clicked, this, [a = std::move(actiune)] { if (a) a(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The hover shade is read from underMouse() at paint time, so the enter and leave handlers
        // only need to ask for a repaint.
        p.setBrush(QColor(0, 0, 0, underMouse() ? 0xC0 : 0x8C));
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        if (icon_)
            icon_(p, QRectF(rect()).adjusted(6, 6, -6, -6), Qt::white);
        if (hasFocus()) {
            p.setPen(QPen(P::c(P::margineFocus), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    ui::Pictograma icon_;
};

// ---------------------------------------------------------------------------------------------

Calitate& Dala_::ultima()
{
    // One value shared by all tiles for the life of the process: a quality picked on one enlarged
    // camera is the starting quality of the next.
    static Calitate c = Calitate::Auto;
    return c;
}

QString Dala_::numeCalitate(Calitate c)
{
    switch (c) {
    case Calitate::Hd: return u"HD"_s;
    case Calitate::Sd: return u"SD"_s;
    case Calitate::Auto: break;
    }
    return u"Auto"_s;
}

// Cycles Auto, HD, SD and back to Auto. The button's hint and its click both use this order, so
// the hint names what the click will select.
Calitate Dala_::urmatoarea(Calitate c)
{
    switch (c) {
    case Calitate::Auto: return Calitate::Hd;
    case Calitate::Hd: return Calitate::Sd;
    case Calitate::Sd: break;
    }
    return Calitate::Auto;
}

std::optional<QColor> Dala_::contur(const std::optional<QString>& clasa, bool selectata)
{
    // A detection class wins over selection, so a selected tile with a detection shows the class
    // colour. With neither there is no outline.
    if (clasa)
        return P::clasa(*clasa);
    if (selectata)
        return P::c(P::margineFocus);
    return std::nullopt;
}

QString Dala_::textLive(bool pornita, bool peHd, double bps)
{
    if (!pornita)
        return u"OFFLINE"_s;
    return u"LIVE · "_s + (peHd ? u"HD"_s : u"SD"_s) + u" · "_s + vitezaText(bps);
}

QString Dala_::textClasa(const QString& clasa)
{
    const QString e = etichetaClasa(clasa);
    // A class without a label gets the general word, so the badge is never blank.
    return e.isEmpty() ? u"Detecție"_s : e;
}

QList<Dala_::Control> Dala_::controale(const Camera& camera, const QList<Buton>& butoane, const Stare& s)
{
    // The order of appends is the order of the buttons from left to right. Quality, talk, door,
    // relays and sound are offered on the enlarged tile only; the rest can appear in the grid as
    // well.
    QList<Control> r;
    if (s.mare) {
        r.append({Fel::Calitate, u"Calitate: "_s + numeCalitate(s.ultima) + u" (clic pentru "_s
                                     + numeCalitate(urmatoarea(s.ultima)) + u")"_s});
        if (s.vorbirePosibila)
            r.append({Fel::Vorbeste, s.apel ? u"Închide vorbirea"_s : u"Vorbește"_s});
        if (camera.can(u"usa"_s))
            r.append({Fel::Usa, u"Ușa"_s});
        // The third field is the relay's index in the list passed in. Drawing and pressing look
        // the button up by that index in cfg_.butoane, so the caller has to pass that same list.
        for (int i = 0; i < butoane.size(); ++i)
            r.append({Fel::Releu, butoane[i].nume, i});
        if (camera.can(u"audio"_s))
            r.append({Fel::Sunet, s.cuSunet ? u"Oprește sunetul"_s : u"Pornește sunetul"_s});
    }
    if (!camera.privat())
        r.append({Fel::Poza, u"Poză în Imagini"_s});
    if (camera.can(u"playback"_s))
        r.append({Fel::Inregistrari, u"Înregistrări"_s});
    r.append({Fel::Mare, s.mare ? u"Înapoi la grilă"_s : u"Mare (dublu-clic)"_s});
    if (s.areScoate)
        r.append({Fel::Scoate, u"Scoate din grilă"_s});
    return r;
}

// Starts playback two minutes before now. With 10:00 UTC and an offset of 7200 seconds, 7080
// seconds are added and the result reads 11:58.
QDateTime Dala_::momentRedare(const QDateTime& acumUtc, int tzSecunde)
{
    // The site's wall clock: the UTC moment shifted by the offset, read as a time without zone.
    const QDateTime local = acumUtc.toUTC().addSecs(tzSecunde - 120);
    return QDateTime(local.date(), local.time());
}

// ---------------------------------------------------------------------------------------------

Dala_::Dala_(ConfigDala config, QWidget* parinte, Ceas* ceas)
    : QWidget(parinte), cfg_(std::move(config)), ceas_(ceas ? ceas : &Ceas::sistem()),
      _bps(std::make_unique<ValoareNotificata<double>>(0.0))
{
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    jucatori_ = cfg_.jucatori;
    // With a pool the player is borrowed under this tile's name; without one the tile creates a
    // child player and keeps it.
    if (jucatori_)
        player_ = jucatori_->ia(configLive(), this);
    else
        player_ = new LivePlayer(configLive(), this, ceas_);
    // Connected once the player exists, so a bitrate written during its setup causes no early
    // rebuild. The explicit call below builds the first set of overlays.
    connect(_bps.get(), &NotificatorValoare::schimbat, this, [this] { reconstruieste(); });
    reconstruieste();
}

Dala_::~Dala_()
{
    // The talk is released first, while the tile is still whole. The pooled player is then handed
    // back before the members go, since its config holds the address of _bps.
    elibereazaVorbirea();
    if (jucatori_)
        jucatori_->elibereaza(player_, this);
}

ConfigLive Dala_::configLive() const
{
    ConfigLive c;
    c.camera = cfg_.camera;
    // Grid tiles ask for SD whatever was last chosen; only the enlarged tile follows the shared
    // quality. Sound is likewise limited to the enlarged tile, even if _cuSunet is still set from
    // earlier.
    c.calitate = cfg_.mare ? ultima() : Calitate::Sd;
    c.fluxuri = 1;
    c.sunet = cfg_.mare && _cuSunet;
    c.pauza = cfg_.pauza;
    c.compact = !cfg_.mare;
    c.zoomabil = cfg_.mare;
    c.bps = _bps.get();
    c.cheie = cfg_.cheie;
    // The callback may run after the tile has gone, so it holds a guarded pointer. The stream kind
    // is compared twice: once to skip reports that change nothing, and again in the deferred call,
    // because another report may have been applied in between.
    QPointer<Dala_> eu(const_cast<Dala_*>(this));
    c.onHd = [eu](bool hd) {
        if (!eu || hd == eu->_peHd)
            return;
        // After the current frame, if the tile is still shown.
        QTimer::singleShot(0, eu, [eu, hd] {
            if (eu && eu->isVisible() && hd != eu->_peHd) {
                eu->_peHd = hd;
                eu->reconstruieste();
            }
        });
    };
    // Captures the camera record by value rather than the tile, so refreshing the thumbnail does
    // not depend on the tile still existing. The record must not be null.
    CameraPtr cam = cfg_.camera;
    c.onPornit = [cam] { Miniaturi::i().actualizeaza(*cam); };
    return c;
}

void Dala_::seteazaConfig(ConfigDala config)
{
    // Worked out before the move below, while both the old and the new camera can be read. A talk
    // survives only if the new config is enlarged and names the same camera id; returning to the
    // grid or changing camera ends it.
    const bool acelasi = config.mare && config.camera && cfg_.camera && config.camera->id() == cfg_.camera->id();
    cfg_ = std::move(config);
    if (!acelasi)
        elibereazaVorbirea();
    aplicaConfigPlayer();
    reconstruieste();
}

LivePlayer* Dala_::player() const
{
    return player_;
}

void Dala_::aplicaConfigPlayer()
{
    // The pool is asked again on each change and its answer replaces player_, so the pointer must
    // not be cached elsewhere across this call. An own player just takes the new config.
    if (jucatori_)
        player_ = jucatori_->ia(configLive(), this);
    else if (player_)
        player_->seteazaConfig(configLive());
    aseaza();
}

void Dala_::elibereazaVorbirea()
{
    if (_vorbire) {
        // The member is cleared and the signal disconnected before dispose(), so a change reported
        // while closing can neither rebuild the tile nor find the old talk. Deletion waits for the
        // event loop, as this can be reached from within one of the talk's own calls.
        Vorbire* v = _vorbire;
        _vorbire = nullptr;
        v->disconnect(this);
        v->dispose();
        v->deleteLater();
    }
}

Dala_::Stare Dala_::stare() const
{
    Stare s;
    s.mare = cfg_.mare;
    s.vorbirePosibila = Vorbire::posibila(*cfg_.camera);
    // A call counts once it has an identifier. While it is still connecting, the banner shows but
    // the microphone keeps its idle look.
    s.apel = _vorbire && _vorbire->idVorbire().has_value();
    s.cuSunet = _cuSunet;
    s.ultima = ultima();
    s.areScoate = bool(cfg_.laScoate);
    return s;
}

QList<Dala_::Control> Dala_::controaleVizibile() const
{
    return aratate_;
}

QStringList Dala_::insigne() const
{
    QStringList r;
    if (insigne_)
        for (auto* l : insigne_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            r << l->text();
    return r;
}

QString Dala_::banner() const
{
    return banner_ ? banner_->text() : QString();
}

void Dala_::reconstruieste()
{
    // A rebuild is often asked from inside one of these (a tile button's click), so the old
    // ones are hidden now and deleted once the event that led here has returned.
    for (QWidget* w : {static_cast<QWidget*>(std::exchange(insigne_, nullptr)),
                       std::exchange(butoane_, nullptr),
                       static_cast<QWidget*>(std::exchange(banner_, nullptr)),
                       static_cast<QWidget*>(std::exchange(nume_, nullptr))}) {
        if (w) {
            w->hide();
            w->deleteLater();
        }
    }
    // Cleared here and filled only if the buttons are built below, so controaleVizibile() returns
    // an empty list while the row is absent.
    aratate_.clear();
    const Camera& cam = *cfg_.camera;

    // Badges.
    insigne_ = new QWidget(this);
    insigne_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* ri = new QHBoxLayout(insigne_);
    ri->setContentsMargins(0, 0, 0, 0);
    ri->setSpacing(6);
    const QColor negruTranslucid(0, 0, 0, 0x99);
    ri->addWidget(insigna(textLive(cam.online(), _peHd, _bps->valoare()),
                          QColor::fromRgba(cam.online() ? 0xFF4ADE80 : 0xFF94A3B8), negruTranslucid, insigne_));
    if (cfg_.clasa)
        ri->addWidget(insigna(textClasa(*cfg_.clasa), QColor(0x0B, 0x0F, 0x16), P::clasa(*cfg_.clasa), insigne_));
    insigne_->show();

    // Talk banner.
    if (_vorbire && (_vorbire->idVorbire() || _vorbire->pornire())) {
        banner_ = new QLabel(_vorbire->idVorbire() ? u"Vorbești · apasă microfonul ca să închei"_s
                                                   : u"Se conectează vorbirea…"_s,
                             this);
        banner_->setTextFormat(Qt::PlainText);
        banner_->setAttribute(Qt::WA_TransparentForMouseEvents);
        banner_->setStyleSheet(u"QLabel { color: white; background: #E6D71920; border-radius: 14px;"
                               " padding: 6px 14px; font-weight: 600; }"_s);
        banner_->show();
    }

    // Controls.
    const Stare s = stare();
    // The row appears on hover, and stays during a call so that the microphone button remains
    // there to end it.
    if (_peste || s.apel) {
        butoane_ = new QWidget(this);
        auto* rb = new QHBoxLayout(butoane_);
        rb->setContentsMargins(0, 0, 0, 0);
        rb->setSpacing(4);
        for (const Control& c : controale(cam, cfg_.butoane, s)) {
            ui::Pictograma icon;
            switch (c.fel) {
            case Fel::Calitate:
                icon = pictogrameLive::calitate(s.ultima == Calitate::Auto ? u"A"_s : numeCalitate(s.ultima));
                break;
            case Fel::Vorbeste: icon = pictogrameLive::microfon(s.apel); break;
            case Fel::Usa: icon = pictogrameLive::lacatDeschis(); break;
            case Fel::Releu: icon = iconButon(cfg_.butoane[c.releu].nume); break;
            case Fel::Sunet: icon = pictogrameLive::difuzor(_cuSunet); break;
            case Fel::Poza: icon = pictogrameLive::aparatFoto(); break;
            case Fel::Inregistrari: icon = pictogrameLive::istoric(); break;
            case Fel::Mare: icon = cfg_.mare ? pictogrameLive::iesireEcranComplet() : pictogrameLive::ecranComplet(); break;
            case Fel::Scoate: icon = ui::pictograme::inchide(); break;
            }
            // The control is captured by value because the loop's list is temporary. A relay index
            // stays matched to cfg_.butoane because seteazaConfig rebuilds the row whenever it
            // replaces the list.
            rb->addWidget(new ButonDala_(icon, c.indiciu, [this, c] { _apasa(c); }, butoane_));
            aratate_.append(c);
        }
        butoane_->show();
    }

    // Pan-tilt-zoom overlay, kept across rebuilds (its folding is its own state).
    const bool cuPtz = cfg_.mare && cam.can(u"ptz"_s);
    // Compared by id rather than by pointer, so a fresh record of the same camera keeps the
    // overlay and its folded state. Another camera gets a new overlay, and leaving the enlarged
    // view or lacking the right removes it.
    if (cuPtz && (!ptz_ || ptz_->camera()->id() != cam.id())) {
        delete ptz_;
        ptz_ = new PtzPC(cfg_.camera, this);
        ptz_->show();
    } else if (!cuPtz && ptz_) {
        delete ptz_;
        ptz_ = nullptr;
    }

    // Name strip; lets the pointer through.
    nume_ = new QLabel(this);
    nume_->setAttribute(Qt::WA_TransparentForMouseEvents);
    nume_->setTextFormat(Qt::PlainText);
    nume_->setStyleSheet(u"QLabel { color: white; font-weight: 600; font-size: %1px; padding: 0 10px 6px 10px;"
                         " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 transparent, stop:1 #D9000000); }"_s
                             .arg(cfg_.mare ? 15 : 12));
    nume_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // The full name is kept beside the label's text, because aseaza shortens the text to fit.
    // Shortening from the displayed text would lose letters for good once the tile had been
    // narrow.
    nume_->setProperty("numeIntreg", cam.nume());
    nume_->show();

    aseaza();
    update();
}

void Dala_::aseaza()
{
    const QRect r = rect();
    if (player_) {
        // A pooled player lives in another parent, so its place goes through global coordinates,
        // and only while this tile holds it. The 2 pixel inset leaves the frame visible: a 300 ×
        // 200 tile gives a 296 × 196 picture. Visibility is copied by hand since the player is not
        // a child of the tile.
        if (jucatori_ && player_->parentWidget() && jucatori_->detine(player_, this)) {
            player_->setGeometry(QRect(player_->parentWidget()->mapFromGlobal(mapToGlobal(QPoint(2, 2))), r.size() - QSize(4, 4)));
            player_->setVisible(isVisible());
        } else if (!jucatori_) {
            player_->setGeometry(r.adjusted(2, 2, -2, -2));
        }
    }
    if (insigne_) {
        insigne_->adjustSize();
        insigne_->move(8, 8);
        insigne_->raise();
    }
    if (butoane_) {
        butoane_->adjustSize();
        butoane_->move(r.width() - butoane_->width() - 8, 8);
        butoane_->raise();
    }
    if (banner_) {
        banner_->adjustSize();
        banner_->move((r.width() - banner_->width()) / 2, r.height() - banner_->height() - 44);
        banner_->raise();
    }
    if (ptz_) {
        ptz_->adjustSize();
        ptz_->move(r.width() - ptz_->width() - 12, r.height() - ptz_->height() - 40);
        ptz_->raise();
    }
    if (nume_) {
        const int h = cfg_.mare ? 40 : 32;
        nume_->setGeometry(2, r.height() - h - 2, r.width() - 4, h);
        const QString tot = nume_->property("numeIntreg").toString();
        // The 24 pixels are the 4 left at the sides of the strip plus its 20 of horizontal
        // padding: a 300 pixel tile leaves 276 for text. The limit at 0 covers tiles narrower than
        // that.
        nume_->setText(nume_->fontMetrics().elidedText(tot, Qt::ElideRight, std::max(0, r.width() - 24)));
        nume_->raise();
    }
}

void Dala_::paintEvent(QPaintEvent* e)
{
    // Over the page's player only the frame is the tile's: a repaint inside the picture (each
    // new frame of the player under it) has nothing to draw.
    if (jucatori_ && rect().adjusted(2, 2, -2, -2).contains(e->rect()))
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x07, 0x08, 0x0A));
    if (jucatori_) {
        // The player lies under the tile: only the frame around it is the tile's.
        QPainterPath rama;
        rama.addRoundedRect(QRectF(rect()), 8, 8);
        QPainterPath interior;
        interior.addRect(QRectF(rect()).adjusted(2, 2, -2, -2));
        p.drawPath(rama.subtracted(interior));
    } else {
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    if (const auto c = conturAcum()) {
        p.setPen(QPen(*c, 2));
        p.setBrush(Qt::NoBrush);
        // A 2 pixel pen centred 1 pixel inside the edge covers exactly the frame the player leaves
        // free. The focus ring below uses the same rectangle and is drawn later, so it replaces
        // this outline while focus is visible.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    // The focus ring takes the frame itself: inside it lies the picture, which the tile does
    // not paint over.
    if (ui::focusVizibil(this)) {
        p.setPen(QPen(ui::culoareFocus(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
}

void Dala_::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier
        && cfg_.laDubluClic) {
        cfg_.laDubluClic();
        return;
    }
    // The default handler ignores the key, which lets it travel up to the parent, so the page's
    // own shortcuts keep working while a tile has focus.
    QWidget::keyPressEvent(e);
}

void Dala_::focusInEvent(QFocusEvent* e)
{
    update();
    // Keyboard focus selects the tile as a click would. Mouse focus is left out because
    // mousePressEvent already reports the click, and a tile already selected is not reported
    // again.
    if (e->reason() != Qt::MouseFocusReason && !cfg_.selectata && cfg_.laClic)
        cfg_.laClic();
}

void Dala_::focusOutEvent(QFocusEvent*)
{
    update();
}

void Dala_::resizeEvent(QResizeEvent*)
{
    aseaza();
}

void Dala_::enterEvent(QEnterEvent*)
{
    // The flag makes repeated enter events harmless: the overlays are remade only when hovering
    // really starts, and in leaveEvent only when it ends.
    if (!_peste) {
        _peste = true;
        reconstruieste();
    }
}

void Dala_::leaveEvent(QEvent*)
{
    if (_peste) {
        _peste = false;
        reconstruieste();
    }
}

void Dala_::mousePressEvent(QMouseEvent* ev)
{
    // On an enlarged pooled tile, event() may already have given a left press to the picture, and
    // then this handler does not run. Right presses are not forwarded, so the menu opens in both
    // views.
    if (ev->button() == Qt::RightButton) {
        _meniu(ev->globalPosition().toPoint());
        return;
    }
    if (ev->button() == Qt::LeftButton && cfg_.laClic)
        cfg_.laClic();
}

void Dala_::moveEvent(QMoveEvent*)
{
    // A child player moves along with the tile, but a pooled one has another parent and must be
    // placed again.
    aseaza();
}

void Dala_::showEvent(QShowEvent*)
{
    aseaza();
}

void Dala_::hideEvent(QHideEvent*)
{
    // Hides the player only while this tile still holds it; otherwise hiding an old tile would
    // blank a player that has passed to another one.
    if (jucatori_ && player_ && jucatori_->detine(player_, this))
        player_->hide();
}

bool Dala_::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        // The picture gets the first chance at these events, and the tile's handlers run only if
        // it declines. Double-clicks are not in the list, so they go to the tile and can leave the
        // enlarged view.
        if (trimiteLaPlayer(e))
            return true;
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

bool Dala_::trimiteLaPlayer(QEvent* e)
{
    if (!jucatori_ || !player_ || !cfg_.mare)
        return false;
    // Only the presses that the picture takes, and the drags and wheel turns that follow.
    auto* ev = static_cast<QSinglePointEvent*>(e);
    if (ev->type() == QEvent::MouseButtonPress && ev->button() != Qt::LeftButton)
        return false;
    const QPointF global = mapToGlobal(ev->position());
    // The event goes to the deepest child under the pointer, in that child's coordinates. When no
    // child lies there, for instance once a drag has left the picture, the player itself receives
    // it.
    QWidget* tinta = player_->childAt(player_->mapFromGlobal(global).toPoint());
    if (!tinta)
        tinta = player_;
    const QPointF local = tinta->mapFromGlobal(global);
    if (e->type() == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(e);
        QWheelEvent copie(local, w->globalPosition(), w->pixelDelta(), w->angleDelta(), w->buttons(),
                          w->modifiers(), w->phase(), w->inverted());
        // The copy starts unaccepted, and its final state is the return value that tells event()
        // whether to stop or carry on with the tile's own handling. The mouse branch below follows
        // the same rule.
        copie.setAccepted(false);
        QCoreApplication::sendEvent(tinta, &copie);
        return copie.isAccepted();
    }
    auto* m = static_cast<QMouseEvent*>(e);
    QMouseEvent copie(m->type(), local, m->scenePosition(), m->globalPosition(), m->button(), m->buttons(),
                      m->modifiers());
    copie.setAccepted(false);
    QCoreApplication::sendEvent(tinta, &copie);
    return copie.isAccepted();
}

void Dala_::mouseDoubleClickEvent(QMouseEvent* ev)
{
    if (ev->button() == Qt::LeftButton && cfg_.laDubluClic)
        cfg_.laDubluClic();
}

void Dala_::_meniu(const QPoint& global)
{
    QPointer<Dala_> eu(this);
    QMenu meniu(this);
    QAction* mare = meniu.addAction(cfg_.mare ? u"Înapoi la grilă"_s : u"Deschide mare (dublu-clic)"_s);
    // Null without the door right. The chosen action is known to be non-null by the time the two
    // are compared, so a missing entry cannot match.
    QAction* usa = cfg_.camera->can(u"usa"_s) ? meniu.addAction(u"Ușa"_s) : nullptr;
    QAction* ales = meniu.exec(global);
    // exec() runs its own event loop, during which the tile may be deleted or hidden. The guarded
    // pointer is tested first because isVisible() needs a living tile.
    if (!eu || !ales || !isVisible())
        return;
    if (ales == mare) {
        if (cfg_.laDubluClic)
            cfg_.laDubluClic();
    } else if (ales == usa) {
        neasteptat(deschideUsaPC(this, cfg_.camera));
    }
}

void Dala_::_apasa(const Control& c)
{
    switch (c.fel) {
    case Fel::Calitate:
        // Changes the shared value, then applies it to this tile's player only; another enlarged
        // tile picks it up when its config is next built.
        ultima() = urmatoarea(ultima());
        aplicaConfigPlayer();
        reconstruieste();
        break;
    case Fel::Vorbeste: neasteptat(_vorbeste()); break;
    case Fel::Usa: neasteptat(deschideUsaPC(this, cfg_.camera)); break;
    case Fel::Releu: neasteptat(apasaButon(this, cfg_.butoane[c.releu])); break;
    case Fel::Sunet:
        _cuSunet = !_cuSunet;
        aplicaConfigPlayer();
        reconstruieste();
        break;
    case Fel::Poza: neasteptat(_poza()); break;
    case Fel::Inregistrari: {
        // Without an application state the offset is 0, so the playback time is in UTC.
        const int tz = AppState::curent() ? AppState::curent()->tz() : 0;
        NavPC::laRedare({cfg_.camera->id()}, momentRedare(ceas_->acum(), tz));
        break;
    }
    case Fel::Mare:
        if (cfg_.laDubluClic)
            cfg_.laDubluClic();
        break;
    case Fel::Scoate:
        if (cfg_.laScoate)
            cfg_.laScoate();
        break;
    }
}

QCoro::Task<> Dala_::_vorbeste()
{
    QPointer<Dala_> eu(this);
    // The talk object is created on first use and reused by later calls until elibereazaVorbirea
    // drops it. Its change signal rebuilds the tile only while the tile is visible.
    if (!_vorbire) {
        _vorbire = new Vorbire(cfg_.camera, this);
        connect(_vorbire, &Vorbire::schimbat, this, [this] { if (isVisible()) reconstruieste(); });
    }
    // Guarded separately from the tile, since a config change during a wait can release the talk
    // while the tile lives on.
    QPointer<Vorbire> v = _vorbire;
    if (v->idVorbire()) {
        co_await v->opreste();
        co_return;
    }
    // Sound is turned on and passed to the player before the talk begins. It stays on after the
    // talk ends, until the sound button turns it off.
    _cuSunet = true;
    aplicaConfigPlayer();
    reconstruieste();
    const QString e = co_await v->porneste();
    // The tile may have been destroyed while waiting, so no member is touched before this test. A
    // non-empty result is the error text; it is shown only if the tile is visible, while the
    // rebuild runs either way to refresh the banner and buttons.
    if (!eu)
        co_return;
    if (!e.isEmpty() && isVisible())
        mesajPC(this, e, true);
    reconstruieste();
}

QCoro::Task<> Dala_::_poza()
{
    QPointer<Dala_> eu(this);
    // A local copy keeps the camera record alive for the whole wait, even if the tile changes
    // camera or is destroyed. An empty result means the picture was saved.
    CameraPtr cam = cfg_.camera;
    const QString e = co_await live::salveazaPoza(*cam);
    if (!eu || !eu->isVisible())
        co_return;
    if (e.isEmpty())
        mesajPC(eu, textPozaSalvata);
    else
        mesajPC(eu, e, true);
}

// ---------------------------------------------------------------------------------------------

LocGol_::LocGol_(bool evidentiat, QWidget* parinte) : QWidget(parinte), evidentiat_(evidentiat)
{
    setAccessibleName(text);
}

void LocGol_::seteazaEvidentiat(bool da)
{
    // Skips the repaint when the state is unchanged, so callers may repeat the same value freely,
    // for instance during a drag.
    if (da != evidentiat_) {
        evidentiat_ = da;
        update();
    }
}

namespace {
QFont fontLocGol(const QFont& baza)
{
    // Measuring in arataText and drawing in paintEvent both use this font; if they differed, a
    // text judged to fit could still be cut.
    QFont f = baza;
    f.setPointSizeF(f.pointSizeF() * 0.95);
    return f;
}
// Where the text goes under the plus of a cell whose box is `r`.
QRectF zonaTextLocGol(const QRectF& r) { return QRectF(r.left() + 6, r.center().y() + 8, r.width() - 12, r.bottom() - r.center().y() - 10); }
} // namespace

bool LocGol_::arataText() const
{
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A 120 × 100 cell has a box from 1 to 119 and 1 to 99, centred at y 50. Its text zone starts
    // at 58 and is 106 wide and 39 high. Small cells give a zero or negative size and show no
    // text.
    const QRectF zona = zonaTextLocGol(r);
    if (zona.width() <= 0 || zona.height() <= 0)
        return false;
    // Whole words only: a word wider than the cell, or lines taller than its room, leave the
    // plus alone rather than a text cut mid-word.
    const QRectF necesar = QFontMetricsF(fontLocGol(font()))
                               .boundingRect(QRectF(0, 0, zona.width(), 1e6), Qt::AlignHCenter | Qt::TextWordWrap, text);
    // The measuring box is practically unlimited in height, so wrapping shows the true height
    // needed, and a width beyond the zone means a word that cannot be broken. The half pixel
    // absorbs rounding in the font metrics.
    return necesar.width() <= zona.width() + 0.5 && necesar.height() <= zona.height();
}

void LocGol_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setBrush(evidentiat_ ? QColor::fromRgba(0x22D71920) : P::c(P::suprafata));
    p.setPen(QPen(QColor::fromRgba(evidentiat_ ? 0xFFD71920 : 0xFF2A3445), evidentiat_ ? 2 : 1));
    p.drawRoundedRect(r, 8, 8);
    if (ui::focusVizibil(this))
        ui::deseneazaFocus(p, QRectF(rect()), 8);
    const QColor stins = P::c(P::textStins);
    const bool cuText = arataText();
    // Size of the plus when it stands alone: the shorter side less 8, held between 8 and 28. A 30
    // × 20 cell has a 28 × 18 box and gets a plus of 10.
    const qreal latura = std::min<qreal>(28, std::max<qreal>(8, std::min(r.width(), r.height()) - 8));
    // With text, the plus ends 2 pixels below the centre and the text starts at 8, which leaves a
    // gap of 6. Without text it is centred.
    const QRectF icon = cuText ? QRectF(r.center().x() - 14, r.center().y() - 26, 28, 28)
                               : QRectF(r.center().x() - latura / 2, r.center().y() - latura / 2, latura, latura);
    pictogrameLive::plus()(p, icon, evidentiat_ ? P::c(P::brand) : stins);
    if (!cuText)
        return;
    p.setPen(stins);
    p.setFont(fontLocGol(font()));
    p.drawText(zonaTextLocGol(r), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

// ---------------------------------------------------------------------------------------------

Eticheta_::Eticheta_(const QString& nume, QWidget* parinte) : QWidget(parinte), nume_(nume)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Takes its preferred size at once, so the label can be shown without a layout.
    resize(sizeHint());
}

QSize Eticheta_::sizeHint() const
{
    // A name 100 pixels wide gives a label of 148, of which 104 are room for text. At the 260
    // limit that room is 216, and longer names are shortened when painted.
    return {std::min(260, fontMetrics().horizontalAdvance(nume_) + 48), 34};
}

void Eticheta_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 0x60));
    // The shadow is the same shape moved down 2 pixels, which just fits the margin left around the
    // box. It is drawn first so that the box covers all but its lower edge.
    p.drawRoundedRect(r.translated(0, 2), 8, 8);
    p.setBrush(P::c(P::activ));
    p.setPen(QPen(P::c(P::margine), 1));
    p.drawRoundedRect(r, 8, 8);
    camVideo()(p, QRectF(r.left() + 8, r.center().y() - 9, 18, 18), P::c(P::text));
    p.setPen(P::c(P::text));
    const QRectF t(r.left() + 32, r.top(), r.width() - 40, r.height());
    p.drawText(t, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(nume_, Qt::ElideRight, int(t.width())));
}

Vorbire* Dala_::vorbire() const
{
    // Null until the first talk is started, and again after it has been released.
    return _vorbire.data();
}

#include "moc_dala_pc.cpp"
