/*
 * Replays a route camera by camera: a player for the current point, a progress bar, controls and a
 * mini map, moving on by itself after a fixed number of seconds. The constructor filters the
 * points into parallel lists; after that `index_`, `ramase_` and `oprit_` describe the playback.
 * The one-second tick, the buttons and the bar change this state through bate, mergi and comuta,
 * and arata then copies it to the widgets and emits schimbat. Only puneJucatorul replaces the
 * player. With no playable point just a message is built and no tick starts, which is why the
 * methods first test for an empty list.
 */
#include "ecrane/harta/traseu_live_screen.h"

#include "ecrane/harta/panou_traseu.h"
#include "nucleu/ceas.h"
#include "nucleu/evenimente/data_ora.h"
#include "nucleu/harta/surse_harta.h"
#include "nucleu/harta/texte_traseu.h"
#include "nucleu/modele.h"
#include "nucleu/state.h"
#include "ui/colturi.h"
#include "ui/desen.h"
#include "ui/eticheta_scurtata.h"
#include "ui/harta/controlor_harta.h"
#include "ui/harta/marcaje_harta.h"
#include "ui/harta/vedere_harta.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using traseu_ecran::albastru;
using traseu_ecran::gri;
using traseu_ecran::verde;

// Holds its one child at 16:9 of the width, but never taller than half the height of the
// page around it, so that the mini map keeps room in a wide window; the child is then
// narrower and centred.
class Cutie169 : public QWidget {
public:
    // The page is watched because its height limits this box: a page that only gets taller or
    // shorter doesn't change the box's width, so the box's own resize event wouldn't come.
    explicit Cutie169(QWidget* pagina) : pagina_(pagina)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Black behind the picture, painted: a style sheet here would put every widget of the
        // camera screen inside under the style sheet engine, a slower polish at each switch.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedHeight(203);
        pagina->installEventFilter(this);
    }
    // Changing the parent hides a widget in Qt, so it has to be shown again, and it gets its place
    // first so as not to appear at a wrong size.
    void seteaza(QWidget* w)
    {
        copil_ = w;
        if (w) {
            w->setParent(this);
            aseaza();
            w->show();
        }
    }

protected:
    // The opaque attribute tells Qt not to clear the background, so the whole exposed area has to
    // be filled here, the bars beside a narrower child included.
    void paintEvent(QPaintEvent* e) override { QPainter(this).fillRect(e->rect(), Qt::black); }
    void resizeEvent(QResizeEvent*) override
    {
        potriveste();
        aseaza();
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == pagina_ && e->type() == QEvent::Resize)
            potriveste();
        // The event is only observed; returning true would keep the page from handling its own
        // resize.
        return false;
    }

private:
    void potriveste()
    {
        // Width 640 gives 360. On a page 600 high the limit is 300, so the box becomes 300 high.
        // The limit itself never drops below 160, but a narrow box may be lower: width 240 gives
        // 135. Before the page has a height only the ratio counts.
        int h = width() * 9 / 16;
        if (pagina_ && pagina_->height() > 0)
            h = std::min(h, std::max(160, pagina_->height() / 2));
        // Setting the height triggers resizeEvent, which calls this again; leaving an equal height
        // alone ends that round.
        if (h > 0 && h != height())
            setFixedHeight(h);
    }
    void aseaza()
    {
        if (!copil_)
            return;
        // The child's width follows from the height actually given: in a box of 640 by 300 it is
        // 533 wide and starts at x = 53. `copil_` becomes null by itself when the player is
        // deleted, so a resize in between does nothing.
        const int h = height(), w = std::min(width(), h * 16 / 9);
        copil_->setGeometry((width() - w) / 2, 0, w, h);
    }
    QPointer<QWidget> pagina_;
    QPointer<QWidget> copil_;
};

enum class Semn { inapoi, inainte, porneste, pauza };

void deseneazaSemn(QPainter& p, Semn s, const QRectF& r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The shapes are given on a 24-unit grid and scaled to the rectangle's width, so one set of
    // coordinates serves both icon sizes used by ButonRotund.
    const double u = r.width() / 24;
    auto pt = [&](double x, double y) { return r.topLeft() + QPointF(x * u, y * u); };
    switch (s) {
    case Semn::inapoi:
        p.drawRect(QRectF(pt(5, 5), pt(7.5, 19)));
        p.drawPolygon(QPolygonF({pt(19, 5), pt(19, 19), pt(8.5, 12)}));
        break;
    case Semn::inainte:
        p.drawRect(QRectF(pt(16.5, 5), pt(19, 19)));
        p.drawPolygon(QPolygonF({pt(5, 5), pt(5, 19), pt(15.5, 12)}));
        break;
    case Semn::porneste:
        p.drawPolygon(QPolygonF({pt(8, 5), pt(19, 12), pt(8, 19)}));
        break;
    case Semn::pauza:
        p.drawRoundedRect(QRectF(pt(6.5, 5), pt(10, 19)), u, u);
        p.drawRoundedRect(QRectF(pt(14, 5), pt(17.5, 19)), u, u);
        break;
    }
}

// A round icon button: filled blue (the play button) or plain; a ring with the focus.
class ButonRotund : public QAbstractButton {
public:
    ButonRotund(Semn s, bool plin, int marime, const QString& sfat) : semn_(s), plin_(plin)
    {
        setFixedSize(marime, marime);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        seteaza(s, sfat);
    }
    // Sign, tooltip and accessible name change together, so that the play button never announces
    // the opposite of what it draws.
    void seteaza(Semn s, const QString& sfat)
    {
        semn_ = s;
        setToolTip(sfat);
        setAccessibleName(sfat);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        QColor icon = isEnabled() ? ui::kTxt() : ui::cuOpacitate(ui::kMut(), 0.45);
        if (plin_) {
            p.setPen(Qt::NoPen);
            p.setBrush(isDown() ? albastru.darker(115) : albastru);
            p.drawEllipse(r);
            icon = Qt::white;
        } else if (isEnabled() && (underMouse() || isDown())) {
            p.setPen(Qt::NoPen);
            p.setBrush(ui::cuOpacitate(ui::kTxt(), 0.08));
            p.drawEllipse(r);
        }
        if (hasFocus()) {
            // The ring takes the text colour on the filled button, since a blue ring would be lost
            // against the blue circle.
            p.setPen(ui::creion(plin_ ? ui::kTxt() : albastru, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        const double m = plin_ ? 22 : 24;
        deseneazaSemn(p, semn_, QRectF((width() - m) / 2, (height() - m) / 2, m, m), icon);
    }

private:
    Semn semn_;
    bool plin_;
};

// A plain box with rounded corners in `kCard` (the bottom area without map cameras).
class CutieCard : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::kCard());
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

// Looks the camera up by id among the account's cameras. An empty result, also given without a
// state or an id, makes the constructor drop the point.
std::shared_ptr<Camera> cameraContului(AppState* s, const QString& id)
{
    if (!s || id.isEmpty())
        return {};
    for (const CameraPtr& c : s->camere())
        if (c && c->id() == id)
            return c;
    return {};
}

} // namespace

// The segment row: one equal segment per point, 6 high with 2 px on either side, grey at 35 %
// behind, filled from the left to the point's progress; a tap goes to that point.
class BaraProgresTraseu : public QWidget {
public:
    // The bar keeps no progress of its own: it reads points and progress from the screen at each
    // paint, so a change shows only after arata has called update(). The screen pointer isn't
    // owned and has to outlive the bar, which is its child widget.
    BaraProgresTraseu(const TraseuLiveScreen* ecran, std::function<void(int)> apasat) : ecran_(ecran), apasat_(std::move(apasat))
    {
        setObjectName(u"progresTraseu"_s);
        setFixedHeight(16);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(u"Progresul camerelor"_s);
    }
    // Where segment `i` lies.
    QRectF segment(int i) const
    {
        // With 4 points on 336 px each share is 84, so segment 1 runs from 86 to 166. The lower
        // bound of 1 avoids a division by zero when there are no points.
        const int n = int(ecran_->p().size());
        const double l = double(width()) / std::max(1, n);
        return QRectF(i * l + 2, (height() - 6) / 2.0, l - 4, 6);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < ecran_->p().size(); ++i) {
            const QRectF r = segment(i);
            QColor fond = gri;
            fond.setAlphaF(0.35);
            p.setBrush(fond);
            p.drawRoundedRect(r, 3, 3);
            const double f = ecran_->progres(i);
            if (f <= 0)
                continue;
            QPainterPath tot;
            tot.addRoundedRect(r, 3, 3);
            p.save();
            // The clip keeps the fill inside the rounded track: its left end follows the rounding
            // while the moving edge stays straight. save and restore limit the clip to this
            // segment.
            p.setClipPath(tot);
            p.fillRect(QRectF(r.left(), r.top(), r.width() * f, r.height()),
                       ecran_->prinse().contains(ecran_->p().at(i).camera()) ? verde : gri);
            p.restore();
        }
    }
    // Accepted so that the release comes here too; an ignored press would go to the parent
    // together with its release.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const int n = int(ecran_->p().size());
        if (n == 0 || width() <= 0 || !rect().contains(e->position().toPoint()))
            return;
        // The whole width is shared out, gaps included, so a tap between two segments still
        // counts: x = 200 of 336 with 4 points gives 2.38, hence segment 2. The clamp covers
        // fractional positions at the edges.
        const int i = std::clamp(int(e->position().x() * n / width()), 0, n - 1);
        apasat_(i);
    }

private:
    const TraseuLiveScreen* ecran_;
    std::function<void(int)> apasat_;
};


TraseuLiveScreen::Jucator& TraseuLiveScreen::jucator()
{
    // One factory shared by all screens of the process, returned by reference so that it can be
    // set from outside. While it is empty, puneJucatorul puts in a plain widget.
    static Jucator f;
    return f;
}

TraseuLiveScreen::TraseuLiveScreen(AppState* appState, const QList<traseu::PunctTraseu>& puncte, const QString& placuta,
                                   const QList<CameraHarta>& camere, const QList<PunctHarta>& linie, QWidget* parinte)
    : ui::Pagina(u"Traseu live"_s, {}, parinte), stare_(appState), placuta_(placuta), camere_(camere), linie_(linie),
      tz_(appState ? appState->tz() : 0)
{
    setObjectName(u"TraseuLiveScreen"_s);
    titlu()->setFont(ui::fontPx(18, 800));
    for (const traseu::PunctTraseu& x : puncte) {
        // Gathered before the filters below, so a camera that caught the vehicle stays green on
        // the map even if its point can't be replayed.
        if (x.prins() && !x.camera().isEmpty())
            prinse_.insert(x.camera());
        if (x.nivel() == QLatin1String("fara_detectie"))
            continue;
        const CameraPtr c = cameraContului(stare_, x.camera());
        const std::optional<QDateTime> t = citesteDataOra(x.ora(), tz_);
        // A point needs both a camera in the account and a readable time; lacking either, it is
        // dropped, and numbering on this screen counts only the points kept.
        if (!c || !t)
            continue;
        // These three lists share one index and have to grow together: `index_` picks the point,
        // its time and its camera.
        p_.append(x);
        ore_.append(*t);
        camereP_.append(c);
    }
    if (!placuta_.isEmpty()) {
        QWidget* b = traseu_ecran::placuta(placuta_, 0.8);
        b->setObjectName(u"placutaLive"_s);
        adaugaActiune(b);
    }

    auto* corp = new QWidget;
    auto* l = new QVBoxLayout(corp);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    seteazaCorp(corp);
    if (p_.isEmpty()) {
        QLabel* t = ui::etichetaText(u"Camerele care l-au prins nu au înregistrări în aplicație."_s, ui::stil(14, 400, 0, ui::kMut()),
                                     Qt::AlignCenter);
        t->setObjectName(u"faraInregistrari"_s);
        t->setWordWrap(true);
        l->addStretch();
        l->addWidget(t);
        l->addStretch();
        // Leaves the widget pointers unset and the tick unarmed; what follows may assume at least
        // one point.
        return;
    }

    // 1. The player.
    auto* cutie = new Cutie169(this);
    cutieJucator_ = cutie;
    l->addWidget(cutie);

    // 2. The progress row.
    QPointer<TraseuLiveScreen> eu(this);
    // The callback holds a guarded pointer and does nothing once the screen is gone.
    bara_ = new BaraProgresTraseu(this, [eu](int i) {
        if (eu)
            eu->mergi(i);
    });
    auto* randBara = new QHBoxLayout;
    randBara->setContentsMargins(12, 5, 12, 0); // with the bar's own 5 px: 10 above the segments, 5 below
    randBara->addWidget(bara_);
    l->addLayout(randBara);

    // 3. The controls.
    auto* control = new QHBoxLayout;
    control->setContentsMargins(8, 0, 8, 0);
    control->setSpacing(6);
    auto* ant = new ButonRotund(Semn::inapoi, false, 40, u"Camera anterioară"_s);
    ant->setObjectName(u"cameraAnterioara"_s);
    anterior_ = ant;
    // Outside the list mergi would stop the replay; arata therefore disables this button at the
    // first point and the next button at the last.
    connect(ant, &QAbstractButton::clicked, this, [this] { mergi(index_ - 1); });
    control->addWidget(ant);
    auto* col = new QVBoxLayout;
    col->setSpacing(1);
    auto* nume = new ui::EtichetaScurtata;
    nume->setObjectName(u"numeLive"_s);
    ui::stil(15, 800).aplica(nume);
    nume_ = nume;
    col->addWidget(nume);
    linieStare_ = ui::etichetaText({}, ui::stil(12.5, 400, 0, ui::kMut()));
    linieStare_->setObjectName(u"starePunct"_s);
    linieStare_->setWordWrap(true);
    col->addWidget(linieStare_);
    control->addLayout(col, 1);
    auto* porn = new ButonRotund(Semn::pauza, true, 48, u"Oprește"_s);
    porn->setObjectName(u"pornesteOpreste"_s);
    porneste_ = porn;
    connect(porn, &QAbstractButton::clicked, this, [this] { comuta(); });
    control->addWidget(porn);
    auto* urm = new ButonRotund(Semn::inainte, false, 40, u"Camera următoare"_s);
    urm->setObjectName(u"cameraUrmatoare"_s);
    urmator_ = urm;
    connect(urm, &QAbstractButton::clicked, this, [this] { mergi(index_ + 1); });
    control->addWidget(urm);
    l->addLayout(control);

    // 4. The mini map, or a plain box.
    auto* jos = new QHBoxLayout;
    jos->setContentsMargins(12, 4, 12, 12);
    if (camere_.isEmpty()) {
        auto* c = new CutieCard;
        c->setObjectName(u"cutieGoala"_s);
        c->setMinimumHeight(80);
        jos->addWidget(c);
    } else {
        harta_ = new ui::VedereHarta;
        harta_->setObjectName(u"miniHarta"_s);
        harta_->setAccessibleName(u"Harta traseului"_s);
        harta_->seteazaLimiteZoom(0, 20);
        harta_->seteazaFundal(QColor(0xE0, 0xE0, 0xE0));
        harta_->seteazaGesturi(ui::VedereHarta::tragere | ui::VedereHarta::ciupire);
        harta_->adaugaStratDale(SursaHarta::imagini);
        harta_->adaugaStratDale(SursaHarta::suprapunere);
        harta_->setMinimumHeight(80);
        // The view starts at the first point's place or, if it has none, at the first map camera
        // that has one; with neither, no view is set.
        std::optional<PunctHarta> centru = p_.first().pozitie();
        for (const CameraHarta& c : camere_)
            if (!centru && c.pozitie)
                centru = c.pozitie;
        if (centru)
            harta_->seteazaVedere(*centru, 17);
        controlor_ = std::make_unique<ui::ControlorHarta>();
        controlor_->leaga(harta_);
        // The returned number identifies the overlay, and arata uses it to replace the markers
        // instead of adding a second set.
        suprapunere_ = harta_->adaugaSuprapunere(straturi());
        jos->addWidget(harta_);
        new ui::ColturiRotunde(harta_, 14, ui::kBg());
    }
    l->addLayout(jos, 1);

    index_ = 0;
    ramase_ = kSecunde;
    // The state above has to be set first: puneJucatorul and arata both read it. The tick comes
    // last, when the widgets it updates exist.
    puneJucatorul();
    arata();
    programeaza();
}

TraseuLiveScreen::~TraseuLiveScreen()
{
    // The tick first, so that nothing runs while the pieces go.
    tick_.reset();
}

double TraseuLiveScreen::progres(int a) const
{
    if (a < index_)
        return 1;
    if (a > index_)
        return 0;
    // Goes from 0, with all seconds left, to 1, with none left. Points before the current one
    // count as full and later ones as empty, so going back empties the segments after it.
    return std::clamp(double(kSecunde - ramase_) / kSecunde, 0.0, 1.0);
}

void TraseuLiveScreen::programeaza()
{
    Ceas& ceas = stare_ ? stare_->ceas() : Ceas::sistem();
    tick_ = ceas.porneste(1s, [this] {
        // The next tick is armed before the work of this one, so ticks go on also while the replay
        // is paused and bate returns at once. Resuming then needs no timer handling, though the
        // first second after it may be shorter.
        programeaza();
        bate();
    });
}

void TraseuLiveScreen::bate()
{
    if (oprit_ || p_.isEmpty())
        return;
    --ramase_;
    // The change happens on the tick that would show 0, so a running countdown ends at 1 on
    // screen.
    if (ramase_ < 1) {
        mergi(index_ + 1);
        return;
    }
    arata();
}

void TraseuLiveScreen::mergi(int i)
{
    if (p_.isEmpty())
        return;
    if (i < 0 || i >= p_.size()) {
        // Going past either end stops the replay but keeps the current point and its player. Zero
        // seconds left make progres() return 1, so the last segment stays full after the end.
        oprit_ = true;
        ramase_ = 0;
        arata();
        return;
    }
    index_ = i;
    // The countdown starts anew even when the same point is chosen again, while `oprit_` stays as
    // it was: a jump during a pause remains paused.
    ramase_ = kSecunde;
    if (const std::optional<PunctHarta> poz = p_.at(i).pozitie(); poz && controlor_) {
        // Keeps the zoom the user has set and falls back to 17 only when the controller reports
        // none.
        const std::optional<double> z = controlor_->zoom();
        controlor_->muta(*poz, z.value_or(17)); // a map that cannot move now stays where it is
    }
    puneJucatorul();
    arata();
}

void TraseuLiveScreen::comuta()
{
    if (p_.isEmpty())
        return;
    oprit_ = !oprit_;
    // After the end no seconds are left, so starting again gives the current point a full
    // countdown; an ordinary pause resumes with the seconds it had.
    if (!oprit_ && ramase_ < 1)
        ramase_ = kSecunde;
    arata();
}

void TraseuLiveScreen::puneJucatorul()
{
    // The same point keeps its player, so a tap on the current segment resets the countdown
    // without loading the picture again.
    if (!cutieJucator_ || indexJucator_ == index_)
        return;
    // The previous player goes before the next one is made, so that two never play at once;
    // its media cores are released off the UI thread by the video service.
    delete jucator_.data();
    indexJucator_ = index_;
    const QDateTime t = ore_.at(index_);
    QWidget* w = nullptr;
    // The factory receives the camera, the time zone, the moment ten seconds before the point, the
    // point's own time and the clock, null without a state. `ore_` and `camereP_` are read at the
    // same index.
    if (jucator())
        w = jucator()(camereP_.at(index_), tz_, t.addSecs(-10), t, stare_ ? &stare_->ceas() : nullptr);
    if (!w)
        w = new QWidget; // no player to be had: the black of the box shows
    w->setObjectName(u"tl"_s + QString::number(index_));
    jucator_ = w;
    // The cast holds because the constructor stores nothing but a Cutie169 here; the box becomes
    // the player's parent and so its owner.
    static_cast<Cutie169*>(cutieJucator_)->seteaza(w);
}

QString TraseuLiveScreen::textNume() const
{
    if (p_.isEmpty())
        return {};
    return QString::number(index_ + 1) + u". "_s + p_.at(index_).nume();
}

QString TraseuLiveScreen::textStare() const
{
    if (p_.isEmpty())
        return {};
    const traseu::PunctTraseu& x = p_.at(index_);
    QString s = traseu::ceas(x.ora(), tz_);
    // A point can be replayed without its camera having caught the vehicle, and its time is then
    // marked as an estimate. For the second of five points with 3 seconds left, the text ends in
    // "următoarea în 3 s · 2 din 5".
    if (!prinse_.contains(x.camera()))
        s += u" (estimat, neverificat)"_s;
    s += u" · "_s;
    s += oprit_ ? u"oprit"_s : u"următoarea în "_s + QString::number(ramase_) + u" s"_s;
    s += u" · "_s + QString::number(index_ + 1) + u" din "_s + QString::number(p_.size());
    return s;
}

// The one place where state reaches the widgets; code that changes `index_`, `ramase_` or `oprit_`
// has to call it afterwards, or labels, buttons, bar and map fall out of step.
void TraseuLiveScreen::arata()
{
    if (p_.isEmpty())
        return;
    static_cast<ui::EtichetaScurtata*>(nume_)->seteazaText(textNume());
    linieStare_->setText(textStare());
    anterior_->setEnabled(index_ >= 1);
    urmator_->setEnabled(index_ < p_.size() - 1);
    static_cast<ButonRotund*>(porneste_)->seteaza(oprit_ ? Semn::porneste : Semn::pauza, oprit_ ? u"Pornește"_s : u"Oprește"_s);
    bara_->update();
    // There is no map when the screen was given no map cameras, so both the pointer and the
    // overlay number are tested.
    if (harta_ && suprapunere_ >= 0)
        harta_->inlocuiesteSuprapunere(suprapunere_, straturi());
    Q_EMIT schimbat();
}

ui::StratSuprapus TraseuLiveScreen::straturi() const
{
    ui::StratSuprapus s;
    // A line needs two points. It gets two strokes, 7 wide in white and 4 wide in blue, which
    // leaves a white edge of 1.5 on either side of the blue.
    if (linie_.size() >= 2)
        s.linii.append({linie_, {{Qt::white, 7}, {albastru, 4}}});
    const QString curenta = p_.isEmpty() ? QString() : p_.at(index_).camera();
    ui::MarcajHarta actual;
    bool areActual = false;
    for (const CameraHarta& c : camere_) {
        if (!c.pozitie)
            continue;
        const bool esteCurenta = c.id == curenta;
        // Green or grey depends on the cameras that caught the vehicle, not on playback; being
        // current changes only size, border and drawing order.
        const bool prins = prinse_.contains(c.id);
        ui::marcaje::StilCerc st;
        st.diametru = esteCurenta ? 38 : 22;
        st.umplere = prins ? verde : gri;
        st.bordura = esteCurenta ? 3.5 : 2;
        st.culoareBordura = esteCurenta ? albastru : QColor(Qt::white);
        st.iconita = c.anpr ? ui::marcaje::Iconita::masina : ui::marcaje::Iconita::cameraVideo;
        st.marimeIconita = esteCurenta ? 18 : 11;
        st.umbra = QColor(0, 0, 0, 0x55);
        st.estompare = 4;
        ui::MarcajHarta m;
        m.ancora = *c.pozitie;
        m.imagine = ui::marcaje::cerc(st);
        m.nume = c.nume;
        m.sfat = c.nume;
        // The current camera is drawn last, above its neighbours.
        if (esteCurenta) {
            actual = m;
            areActual = true;
        } else {
            s.marcaje.append(m);
        }
    }
    // Stays out when the current point's camera isn't among the map cameras or has no position;
    // the map then shows only the small markers.
    if (areActual)
        s.marcaje.append(actual);
    return s;
}

#include "moc_traseu_live_screen.cpp"
