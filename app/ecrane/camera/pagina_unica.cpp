#include "ecrane/camera/pagina_unica.h"

#include "ecrane/camera/actiuni_camera.h"
#include "ecrane/camera/blocuri_camera.h"
#include "ecrane/camera/controale_camera.h"
#include "ecrane/camera/ecran_complet.h"
#include "ecrane/camera/ecran_complet_live.h"
#include "media/camera/jucator_inregistrare.h"
#include "jucator_video.h"
#include "ecrane/camera/playback_screen.h"
#include "ecrane/echipamente/vizibilitate_card.h"
#include "ecrane/evenimente/flux_evenimente.h"
#include "ecrane/evenimente/mesaje_eveniment.h"
#include "ecrane/inlocuitoare/ecrane_altele.h"
#include "flux/trafic.h"
#include "media/evenimente/clip_detectie.h"
#include "media/live/live_player.h"
#include "media/live/pictograme_live.h"
#include "media/live/pictograme_player.h"
#include "media/live/unelte.h"
#include "media/live/zoom_imagine.h"
#include "nucleu/camera/insigne_camera.h"
#include "nucleu/ceas.h"
#include "nucleu/live/ecran_complet.h"
#include "nucleu/live/inregistrare_locala.h"
#include "nucleu/live/vorbire.h"
#include "nucleu/miniaturi.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/eticheta_camera.h"
#include "ui/ecran_intreg.h"
#include "ui/glisare.h"
#include "ui/incarcare.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QEvent>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

constexpr QRgb kVerdeLive = 0xFF3DDC97, kGalbenPunct = 0xFFFACC15, kTeal = 0xCC0D9488, kRosu = 0xE6D71920;
constexpr QRgb kNegruTranslucid = 0x8C000000, kAproapeNegru = 0xFF07080A;

// A camera crossed out: the recorded picture that could not start.
ui::Pictograma cameraTaiata()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 6.5, 13, 11), 2, 2);
        p.drawPolygon(QPolygonF({QPointF(15.5, 10.5), QPointF(21.5, 7.5), QPointF(21.5, 16.5), QPointF(15.5, 13.5)}));
        p.drawLine(QPointF(3, 3), QPointF(21, 21));
    });
}

// Three sliders: the camera's settings.
ui::Pictograma reglaje()
{
    return ui::pictogramaContur([](QPainter& p) {
        for (const auto& [y, x] : {std::pair(6.0, 15.0), std::pair(12.0, 8.0), std::pair(18.0, 13.0)}) {
            p.drawLine(QPointF(3, y), QPointF(x - 2.2, y));
            p.drawLine(QPointF(x + 2.2, y), QPointF(21, y));
            p.drawEllipse(QPointF(x, y), 2.2, 2.2);
        }
    });
}

// One line of text cut with an ellipsis at the width it is given, in its style and colour.
class EtichetaTaiata : public QLabel {
public:
    EtichetaTaiata(qreal marime, int greutate) : marime_(marime), greutate_(greutate)
    {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void seteaza(const QString& text, QColor culoare)
    {
        if (text == plin_ && culoare == culoare_)
            return;
        plin_ = text;
        culoare_ = culoare;
        setToolTip(text);
        ui::stil(marime_, greutate_, 0, culoare).aplica(this);
        taie();
    }
    const QString& plin() const { return plin_; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        taie();
    }

private:
    void taie() { setText(fontMetrics().elidedText(plin_, Qt::ElideRight, std::max(0, width()))); }
    qreal marime_;
    int greutate_;
    QString plin_;
    QColor culoare_;
};

// A label's colour, through its own style sheet (the theme's rules win over a palette).
void coloreaza(QLabel* l, qreal marime, int greutate, QColor culoare)
{
    ui::StilText s = ui::stil(marime, greutate, 0, culoare);
    s.trasaturi.insert(QStringLiteral("tnum"), 1);
    s.aplica(l);
}

QLabel* textAlb(int px, int greutate)
{
    auto* l = new QLabel;
    l->setTextFormat(Qt::PlainText);
    coloreaza(l, px, greutate, Qt::white);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// A badge over the picture: `copii` in a row on `culoare`.
QWidget* insignaPeste(QWidget* parinte, QColor culoare, std::initializer_list<QWidget*> copii)
{
    auto* rand = new QWidget;
    auto* l = new QHBoxLayout(rand);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (QWidget* c : copii)
        l->addWidget(c);
    auto* b = new Insigna_(rand, culoare, parinte);
    b->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

// A badge sized to its text again: the nested layouts keep their last size hints until told.
void potriveste(QWidget* insigna)
{
    for (QLayout* l : insigna->findChildren<QLayout*>())
        l->invalidate();
    for (QWidget* w : insigna->findChildren<QWidget*>())
        w->adjustSize();
    insigna->adjustSize();
}

// A 44 × 44 circular button over the picture: a white icon on translucent black; the label is
// its tooltip and its accessible name.
class ButonImagine : public QToolButton {
public:
    ButonImagine(ui::Pictograma icon, const QString& eticheta, std::function<void()> laApasare, QWidget* parinte)
        : QToolButton(parinte)
    {
        setFixedSize(44, 44);
        setIconSize(QSize(22, 22));
        setFocusPolicy(Qt::TabFocus);
        setStyleSheet(QStringLiteral("QToolButton{background:rgba(0,0,0,140);border:none;border-radius:22px;}"
                                     "QToolButton:pressed{background:rgba(0,0,0,200);}"));
        seteaza(std::move(icon), eticheta);
        connect(this, &QToolButton::clicked, this, std::move(laApasare));
    }
    void seteaza(ui::Pictograma icon, const QString& eticheta)
    {
        setIcon(ui::iconDin(std::move(icon), Qt::white, 22));
        setToolTip(eticheta);
        setAccessibleName(eticheta);
    }
};

} // namespace

// The picture area: 16:9 (its height from its width) on the page, the whole frame in full
// screen; the swipe with the picture and its overlays fills it.
class PaginaUnica::Zona : public QWidget {
public:
    Zona()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    // The page's width `latime` gives the 16:9 height, at most `inaltimeMax` (the picture
    // letterboxed inside); in full screen (`plin`) any size.
    void potriveste(bool plin, int latime, int inaltimeMax = QWIDGETSIZE_MAX)
    {
        if (plin) {
            setMinimumHeight(0);
            setMaximumHeight(QWIDGETSIZE_MAX);
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        } else {
            setFixedHeight(std::max(90, std::min(latime * 9 / 16, inaltimeMax)));
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
    }
    QSize sizeHint() const override { return {440, 248}; }
    QSize minimumSizeHint() const override { return {160, 90}; }

protected:
    void paintEvent(QPaintEvent* e) override { QPainter(this).fillRect(e->rect(), Qt::black); }
};

// The recorded picture: the player's video at its own aspect ratio, centred, on near black;
// the spinner while a start loads or the player buffers; the crossed camera over the engine's
// message when a start failed.
class PaginaUnica::Redare : public QWidget {
public:
    Redare(PaginaUnica& p) : p_(p)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        p.spinner_ = new ui::Incarcare(34, Qt::white, this);
        p.spinner_->hide();
        eroare_ = new QWidget(this);
        auto* l = new QVBoxLayout(eroare_);
        l->setContentsMargins(20, 0, 20, 0);
        l->setSpacing(8);
        l->addWidget(new ui::Icon(cameraTaiata(), QColor(255, 255, 255, 200), 36), 0, Qt::AlignHCenter);
        p.mesaj_ = ui::etichetaText(QString(), ui::stil(14, 500, 0, Qt::white), Qt::AlignCenter);
        p.mesaj_->setObjectName(QStringLiteral("mesajVideo"));
        p.mesaj_->setWordWrap(true);
        l->addWidget(p.mesaj_);
        eroare_->hide();
    }
    ~Redare() override { lasa(); }
    void actualizeaza(const PlaybackScreenState_& s)
    {
        // The player's picture comes here when the player changes. The state keeps the player's
        // one listener; this picture follows the platform player's own change signal.
        platforma::JucatorVideo* j = s.player() ? s.player()->jucator() : nullptr;
        QWidget* imagine = s.player() ? s.player()->imagine() : nullptr;
        if (j != jucator_) {
            disconnect(legatura_);
            jucator_ = j;
            if (j)
                legatura_ = connect(j, &platforma::JucatorVideo::schimbat, this, [this] { laJucator(); });
        }
        if (imagine != imagine_) {
            lasa();
            imagine_ = imagine;
            if (imagine && j) {
                // The video inside the digital zoom (the player crops its frame for it).
                zoom_ = new ZoomImagine(j, this);
                imagine->show();
                zoom_->lower();
                zoom_->show();
            }
        }
        const bool tampon = j && j->stare().bufferizeaza;
        tampon_ = tampon;
        marime_ = j ? j->stare().marime : QSize();
        const bool eroare = s.eroare().has_value() && !s.seIncarca();
        p_.mesaj_->setText(s.eroare().value_or(QString()));
        eroare_->setVisible(eroare);
        p_.spinner_->setVisible(!eroare && (s.seIncarca() || tampon));
        // The picture stays shown while it starts (black until its first frame): a hidden
        // surface would not draw.
        if (zoom_)
            zoom_->setVisible(!eroare);
        aseaza();
    }
    QWidget* imagine() const { return imagine_; }

    // A change of the player: only its buffering and its size change this picture (the
    // position changes many times a second and shows elsewhere).
    void laJucator()
    {
        const platforma::JucatorVideo* j = jucator_.data();
        if (j && j->stare().bufferizeaza == tampon_ && j->stare().marime == marime_)
            return;
        actualizeaza(p_.stare_);
    }

protected:
    void resizeEvent(QResizeEvent*) override { aseaza(); }
    void paintEvent(QPaintEvent* e) override { QPainter(this).fillRect(e->rect(), QColor::fromRgba(kAproapeNegru)); }

private:
    // The picture is given back to its player, which deletes it itself.
    void lasa()
    {
        if (imagine_) {
            imagine_->hide();
            imagine_->setParent(nullptr);
        }
        imagine_ = nullptr;
        delete zoom_;
        zoom_ = nullptr;
    }
    void aseaza()
    {
        if (zoom_) {
            // The video's own aspect ratio (16:9 until it is known), as large as fits, centred.
            const QSize m = jucator_ ? jucator_->stare().marime : QSize();
            const QSizeF v = (m.isEmpty() ? QSizeF(16, 9) : QSizeF(m)).scaled(QSizeF(size()), Qt::KeepAspectRatio);
            zoom_->setGeometry(QRectF(QPointF((width() - v.width()) / 2, (height() - v.height()) / 2), v).toRect());
        }
        const QSize s = p_.spinner_->size();
        p_.spinner_->move((width() - s.width()) / 2, (height() - s.height()) / 2);
        const int h = std::min(height(), eroare_->sizeHint().height());
        eroare_->setGeometry(0, (height() - h) / 2, width(), h);
        p_.spinner_->raise();
        eroare_->raise();
    }

    PaginaUnica& p_;
    QPointer<platforma::JucatorVideo> jucator_;
    QPointer<QWidget> imagine_;
    ZoomImagine* zoom_ = nullptr; // holds the picture; gives it back before it goes
    bool tampon_ = false;
    QSize marime_;
    QMetaObject::Connection legatura_;
    QWidget* eroare_;
};

PaginaUnica::PaginaUnica(PlaybackScreenState_& stare, QWidget* parinte)
    : QWidget(parinte)
    , stare_(stare)
    , controale_(new ControaleCamera(stare, this))
    , bps_(std::make_unique<ValoareNotificata<double>>(0.0))
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::kBg());
    setPalette(p);
    pagina_ = new QVBoxLayout(this);
    pagina_->setContentsMargins(0, 0, 0, 0);
    pagina_->setSpacing(0);
    construiesteAntet();
    construiesteImagine();
    construiesteColoana();
    escComplet_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escComplet_->setContext(Qt::WindowShortcut);
    escComplet_->setEnabled(false);
    connect(escComplet_, &QShortcut::activated, this, [this] { stare_._pornesteEcranComplet(false); });
    connect(&stare_, &PlaybackScreenState_::schimbat, this, &PaginaUnica::reconstruieste);
    // The bit rate changes only its own label.
    connect(bps_.get(), &NotificatorValoare::schimbat, this, [this] { actualizeazaRata(); });
    connect(&actiuni_->inregistrare(), &InregistrareLocala::stareSchimbata, this, [this] {
        programeazaFilmarea();
        aseazaPeste();
    });
    reconstruieste();
}

PaginaUnica::~PaginaUnica()
{
    glisare_->removeEventFilter(this);
    ticFilmare_.reset();
    // The live player goes before the notifier and the key it reads.
    delete live_;
    live_ = nullptr;
}

void PaginaUnica::construiesteAntet()
{
    const CameraPtr& c = stare_.camera();
    antet_ = new QWidget;
    antet_->setObjectName(QStringLiteral("antet"));
    antet_->setFixedHeight(56);
    auto* ra = new QHBoxLayout(antet_);
    ra->setContentsMargins(4, 0, 4, 0);
    ra->setSpacing(4);
    auto* inapoi = new Unealta(ui::pictograme::inapoi(), [this] { ui::Navigator::inchide(this); }, QStringLiteral("Înapoi"));
    inapoi->setObjectName(QStringLiteral("inapoi"));
    ra->addWidget(inapoi);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(0);
    auto* nume = new EtichetaTaiata(17, 700);
    nume->setObjectName(QStringLiteral("numeCamera"));
    auto* sub = new EtichetaTaiata(13, 400);
    sub->setObjectName(QStringLiteral("subtitluCamera"));
    nume_ = nume;
    subtitlu_ = sub;
    texte->addWidget(nume_);
    texte->addWidget(subtitlu_);
    ra->addLayout(texte, 1);
    if (c && !c->echipament().isEmpty()) {
        auto* s = new Unealta(reglaje(), [this] { neasteptat(stare_._setari()); }, QStringLiteral("Setările camerei"));
        s->setObjectName(QStringLiteral("setari"));
        setariBtn_ = s;
        ra->addWidget(s);
    } else {
        ra->addSpacing(12);
    }
    pagina_->addWidget(antet_);
}

void PaginaUnica::construiesteImagine()
{
    zona_ = new Zona;
    zona_->setObjectName(QStringLiteral("cutieVideo"));
    auto* lz = new QVBoxLayout(zona_);
    lz->setContentsMargins(0, 0, 0, 0);
    strat_ = new QWidget;
    auto* ls = new QVBoxLayout(strat_);
    ls->setContentsMargins(0, 0, 0, 0);
    // The swipe's neighbours are the action row's (made just after).
    glisare_ = new ui::Glisare(
        strat_, [this] { actiuni_->_alta(+1); }, [this] { actiuni_->_alta(-1); },
        [this](int d) { return actiuni_->_vecinNume(d).value_or(QString()); }, zona_, stare_.ceas());
    lz->addWidget(glisare_);
    glisare_->installEventFilter(this);

    // 1. The swiped-to camera's name.
    if (stare_.argumente().glisat && stare_.camera())
        new ui::EtichetaCamera(stare_.camera()->nume(), strat_, stare_.ceas());
    // 2. The status badge.
    marca_ = textAlb(12, 700);
    textInsigna_ = textAlb(12, 600);
    insigna_ = insignaPeste(glisare_, QColor::fromRgba(kNegruTranslucid), {marca_, textInsigna_});
    insigna_->setObjectName(QStringLiteral("insigna"));
    // 3. The cloud badge.
    textCloud_ = textAlb(12, 600);
    cloud_ = insignaPeste(glisare_, QColor::fromRgba(kTeal), {textCloud_});
    cloud_->setObjectName(QStringLiteral("cloud"));
    // 4. The SD/HD chooser.
    alegere_ = new QWidget(glisare_);
    alegere_->setObjectName(QStringLiteral("alegeSdHd"));
    alegere_->setStyleSheet(QStringLiteral("#alegeSdHd{background:rgba(0,0,0,140);border-radius:15px;}"
                                           "QToolButton{border:none;border-radius:12px;padding:3px 10px;font-size:12px;"
                                           "font-weight:700;color:white;background:transparent;}"
                                           "QToolButton:checked{background:white;color:#111318;}"));
    auto* la = new QHBoxLayout(alegere_);
    la->setContentsMargins(3, 3, 3, 3);
    la->setSpacing(2);
    auto segment = [&](const QString& text, const QString& nume, Calitate c) {
        auto* b = new QToolButton;
        b->setText(text);
        b->setAccessibleName(nume);
        b->setToolTip(nume);
        b->setCheckable(true);
        b->setAutoExclusive(false);
        b->setFixedHeight(24);
        connect(b, &QToolButton::clicked, this, [this, c] {
            stare_._alegeCalitate(c);
            reconstruieste(); // also when the choice did not change: the segment stays as chosen
        });
        la->addWidget(b);
        return b;
    };
    sd_ = segment(QStringLiteral("SD"), QStringLiteral("Calitate SD, fluxul secundar"), Calitate::Sd);
    hd_ = segment(QStringLiteral("HD"), QStringLiteral("Calitate HD, fluxul principal"), Calitate::Hd);
    // 5. Filming.
    textFilmare_ = textAlb(12, 700);
    filmare_ = insignaPeste(glisare_, QColor::fromRgba(kRosu), {textFilmare_});
    filmare_->setObjectName(QStringLiteral("filmare"));
    // 6. Talk.
    auto* mic = new ui::Icon(pictogrameLive::microfon(true), Qt::white, 16);
    mic->setAttribute(Qt::WA_TransparentForMouseEvents);
    textVorbire_ = textAlb(12, 600);
    textVorbire_->setContentsMargins(6, 0, 0, 0);
    vorbire_ = insignaPeste(glisare_, QColor::fromRgba(kRosu), {mic, textVorbire_});
    vorbire_->setObjectName(QStringLiteral("vorbire"));
    // 7. Sound.
    sunet_ = new ButonImagine(pictogrameLive::difuzor(false), QString(), [this] { stare_._sunet(); }, glisare_);
    sunet_->setObjectName(QStringLiteral("sunet"));
    // 8. Full screen, and its way back while the frame shows.
    ecranCompletBtn_ = new ButonImagine(pictogrameLive::ecranComplet(), QStringLiteral("Ecran complet"),
                                        [this] { stare_._pornesteEcranComplet(true); }, glisare_);
    ecranCompletBtn_->setObjectName(QStringLiteral("ecranComplet"));
    iesire_ = new ButonImagine(ui::pictograme::inchide(), QStringLiteral("Ieși din ecranul complet"),
                               [this] { stare_._pornesteEcranComplet(false); }, glisare_);
    iesire_->setObjectName(QStringLiteral("iesireEcranComplet"));
    pagina_->addWidget(zona_);
}

void PaginaUnica::construiesteColoana()
{
    coloana_ = new QScrollArea;
    coloana_->setObjectName(QStringLiteral("coloana"));
    coloana_->setWidgetResizable(true);
    coloana_->setFrameShape(QFrame::NoFrame);
    auto* continut = new QWidget;
    // On the page's background, as the header.
    for (QWidget* w : {static_cast<QWidget*>(coloana_), coloana_->viewport(), continut}) {
        QPalette pc = w->palette();
        pc.setColor(QPalette::Window, ui::kBg());
        pc.setColor(QPalette::Base, ui::kBg());
        w->setPalette(pc);
        w->setAutoFillBackground(true);
    }
    lista_ = new QVBoxLayout(continut);
    lista_->setContentsMargins(16, 12, 16, 16);
    lista_->setSpacing(12);
    // 1–2. The action rows, with the pan-tilt-zoom pad under them (the row owns the pad).
    actiuni_ = new ActiuniCamera(stare_);
    lista_->addWidget(actiuni_);
    // 3. The day, play and timeline rows; or the Live pill alone, at the left.
    if (stare_.zi()._areRedare()) {
        randuri_ = controale_->randuri();
        lista_->addWidget(randuri_);
    } else {
        butonLive_ = controale_->butonLive();
        lista_->addWidget(butonLive_, 0, Qt::AlignLeft);
    }
    // 4–5. The link chips, the visibility card.
    lista_->addWidget(controale_->legaturi());
    if (stare_.camera() && stare_.camera()->can(QStringLiteral("vizibilitate")))
        lista_->addWidget(new VizibilitateCard(stare_.camera()));
    coloana_->setWidget(continut);
    pagina_->addWidget(coloana_, 1);
}

void PaginaUnica::adaugaEvenimente()
{
    if (evenimente_ || spatiuFiltre_)
        return;
    // 6. With a recorder registration: a gap, the filter chips with recordings, the panel.
    spatiuFiltre_ = new QWidget;
    spatiuFiltre_->setFixedHeight(0);
    lista_->addWidget(spatiuFiltre_);
    if (stare_.camera() && !stare_.camera()->echipament().isEmpty()) {
        if (stare_.zi()._areRedare()) {
            filtre_ = controale_->filtre();
            lista_->addWidget(filtre_);
        }
        evenimente_ = new FluxEvenimente(AppState::curent(), argumenteEvenimente(), &stare_.ceas());
        evenimente_->setObjectName(QStringLiteral("mesajeEveniment"));
        QPalette pf = evenimente_->palette();
        pf.setColor(QPalette::WindowText, ui::kTxt());
        pf.setColor(QPalette::Text, ui::kTxt());
        evenimente_->setPalette(pf);
        lista_->addWidget(evenimente_);
        connect(&stare_.zi(), &inregistrari::ModelZi::schimbat, evenimente_,
                [this] { evenimente_->seteaza(argumenteEvenimente()); });
    } else {
        lista_->addWidget(new MesajeEveniment);
    }
    lista_->addStretch(1);
}

ArgumenteFlux PaginaUnica::argumenteEvenimente() const
{
    // With recordings the panel follows the shown day and the filter, and the rows above stand
    // for its header; without them it lists the latest events with its own header.
    const bool redare = stare_.zi()._areRedare();
    ArgumenteFlux a;
    a.camere = {stare_.camera()};
    a.titlu = QStringLiteral("Mesaje eveniment");
    a.laApasare = [s = QPointer(&stare_)](const EvenimentPtr& ev) { return s && s->_alegeDetectie(ev); };
    // The event last chosen (its clip, or the recording just before it) stays highlighted.
    a.selectatId = stare_.evidentiat();
    if (redare)
        a.zi = stare_.zi().zi();
    const std::optional<QString>& f = stare_.zi().filtru();
    static const QStringList clase {QStringLiteral("persoana"), QStringLiteral("vehicul"), QStringLiteral("miscare"),
                                    QStringLiteral("fata")};
    if (f && clase.contains(*f))
        a.clase = QStringList {*f};
    a.compact = redare;
    return a;
}

PaginaUnica::Prezentare PaginaUnica::prezentare() const
{
    if (stare_.detectieAleasa())
        return Prezentare::Clip;
    if (stare_.live())
        return Prezentare::Live;
    return stare_.peCloud() ? Prezentare::Cloud : Prezentare::Dispozitiv;
}

bool PaginaUnica::reda(const PlaybackScreenState_& stare)
{
    if (stare.live())
        return !const_cast<PlaybackScreenState_&>(stare).pauzaLive().valoare();
    const platforma::JucatorVideo* j = stare.player() ? stare.player()->jucator() : nullptr;
    return j && j->stare().initializat && j->stare().reda;
}

ConfigLive PaginaUnica::configLive()
{
    ConfigLive cfg;
    cfg.camera = stare_.camera();
    cfg.calitate = stare_.cal();
    cfg.fluxuri = 1;
    cfg.sunet = !stare_.mut();
    cfg.pauza = &stare_.pauzaLive();
    cfg.compact = false;
    cfg.onPornit = [s = QPointer<PlaybackScreenState_>(&stare_)] { if (s) s->_livePornit(); };
    cfg.zoomabil = true;
    cfg.bps = bps_.get();
    cfg.onHd = [p = QPointer(this)](bool hd) { if (p) p->laHd(hd); };
    // The player's offer to leave HD after repeated stalls.
    cfg.onSd = [p = QPointer(this)] {
        if (p)
            p->stare_._alegeCalitate(Calitate::Sd);
    };
    cfg.cheie = stare_.cheieLive();
    return cfg;
}

void PaginaUnica::laHd(bool hd)
{
    if (hd == peHd_)
        return;
    // After the current frame: the player reports from inside its own change.
    QTimer::singleShot(0, this, [this, hd] {
        peHd_ = hd;
        actualizeazaRata();
    });
}

void PaginaUnica::schimbaPoza(Fel fel)
{
    if (fel == fel_)
        return;
    fel_ = fel;
    if (live_) {
        delete live_;
        live_ = nullptr;
        peHd_ = false;
        bps_->seteaza(0.0);
    }
    if (clip_) {
        // The clip's own "Înapoi la live" may be what called: it goes after this event.
        clip_->hide();
        strat_->layout()->removeWidget(clip_);
        clip_->deleteLater();
        clip_ = nullptr;
    }
    if (redare_) {
        delete redare_;
        redare_ = nullptr;
        spinner_ = nullptr;
        mesaj_ = nullptr;
    }
    switch (fel) {
    case Fel::Clip:
        clip_ = new ClipDetectie({.camere = {stare_.camera()},
                                  .eveniment = stare_.detectieAleasa(),
                                  .inapoiLaLive = [s = QPointer(&stare_)] { if (s) s->_laLive(); },
                                  .coloane = 1,
                                  .sunet = !stare_.mut()},
                                 strat_, &stare_.ceas(), stare_.argumente().tz);
        clip_->setObjectName(QStringLiteral("clipDetectie"));
        strat_->layout()->addWidget(clip_);
        break;
    case Fel::Redare:
        redare_ = new Redare(*this);
        strat_->layout()->addWidget(redare_);
        break;
    case Fel::Live:
        live_ = new LivePlayer(configLive(), strat_);
        strat_->layout()->addWidget(live_);
        break;
    case Fel::Nimic: break;
    }
}

void PaginaUnica::reconstruieste()
{
    live::_uiPentru(live::_esteLand());
    // The full-screen live view plays its own live player or clip: the page's picture rests.
    const Fel fel = completLive() ? Fel::Nimic
        : stare_.detectieAleasa()  ? Fel::Clip
        : stare_.live()            ? Fel::Live
                                   : Fel::Redare;
    schimbaPoza(fel);
    if (live_) {
        const ConfigLive c = live_->config();
        if (c.calitate != stare_.cal() || c.sunet != !stare_.mut()) {
            ConfigLive n = c;
            n.calitate = stare_.cal();
            n.sunet = !stare_.mut();
            live_->seteazaConfig(n);
        }
    }
    if (clip_) {
        const ArgumenteClip& a = clip_->argumente();
        if (a.eveniment != stare_.detectieAleasa() || a.sunet != !stare_.mut()) {
            ArgumenteClip n = a;
            n.eveniment = stare_.detectieAleasa();
            n.sunet = !stare_.mut();
            clip_->seteazaArgumente(std::move(n));
        }
    }
    if (redare_)
        redare_->actualizeaza(stare_);

    actualizeazaAntet();
    actualizeazaInsigna();

    // The cloud badge, worded by why the cloud plays.
    const bool cloud = !stare_.live() && !stare_.detectieAleasa() && stare_.peCloud() && !stare_.seIncarca();
    if (cloud) {
        using M = PlaybackScreenState_::MotivCloud;
        const bool nuRaspunde = stare_.motivCloud() == M::Offline || stare_.motivCloud() == M::DispozitivEsuat;
        textCloud_->setText(::textCloud(stare_.cloudHd(), nuRaspunde));
    }
    cloud_->setVisible(cloud);

    // The chooser.
    alegere_->setVisible(stare_.live());
    sd_->setChecked(stare_.cal() != Calitate::Hd);
    hd_->setChecked(stare_.cal() == Calitate::Hd);

    // Talk, followed while it lasts.
    Vorbire* v = stare_.vorbire();
    if (v != vorbireUrmarita_) {
        if (vorbireUrmarita_)
            disconnect(vorbireUrmarita_, nullptr, this, nullptr);
        vorbireUrmarita_ = v;
        if (v)
            connect(v, &Vorbire::schimbat, this, &PaginaUnica::reconstruieste);
    }
    const bool vorbesc = v && v->idVorbire().has_value();
    const bool seConecteaza = v && !vorbesc && v->pornire();
    textVorbire_->setText(vorbesc ? QStringLiteral("Vorbești") : QStringLiteral("Se conectează…"));
    vorbire_->setVisible(vorbesc || seConecteaza);

    // Sound.
    const bool audio = stare_.camera() && stare_.camera()->can(QStringLiteral("audio"));
    sunet_->setVisible(!stare_.detectieAleasa() && audio);
    static_cast<ButonImagine*>(sunet_)->seteaza(pictogrameLive::difuzor(!stare_.mut()),
                                                stare_.mut() ? QStringLiteral("Pornește sunetul") : QStringLiteral("Oprește sunetul"));

    // The column: the Live pill only while a clip shows.
    if (butonLive_)
        butonLive_->setVisible(stare_.detectieAleasa() != nullptr);
    actiuni_->reconstruieste();
    if (evenimente_)
        evenimente_->seteaza(argumenteEvenimente());
    // The rows under the picture may have grown or shrunk (the pan-tilt-zoom pad, the Live
    // pill): the picture's share follows.
    potrivestePoza();

    programeazaFilmarea();
    actualizeazaEcranComplet();
    aseazaPeste();
}

void PaginaUnica::actualizeazaAntet()
{
    const CameraPtr& c = stare_.camera();
    if (!c)
        return;
    const AntetCamera a = antetCamera(*c);
    static_cast<EtichetaTaiata*>(nume_)->seteaza(c->nume(), ui::kTxt());
    static_cast<EtichetaTaiata*>(subtitlu_)->seteaza(a.subtitlu, a.ambra ? ui::kAmbra() : ui::kMut());
    if (auto* s = static_cast<Unealta*>(setariBtn_))
        s->actualizeaza(a.ochiTaiat ? pictogramePlayer::ochiTaiat() : reglaje(), [this] { neasteptat(stare_._setari()); },
                        QStringLiteral("Setările camerei"), false);
}

void PaginaUnica::actualizeazaInsigna()
{
    insigna_->setVisible(!stare_.detectieAleasa());
    if (stare_.live()) {
        if (marca_->text() != QLatin1String("LIVE")) {
            marca_->setText(QStringLiteral("LIVE"));
            coloreaza(marca_, 12, 700, QColor::fromRgba(kVerdeLive));
        }
        actualizeazaRata();
        return;
    }
    if (marca_->text() != QLatin1String("● ")) {
        marca_->setText(QStringLiteral("● "));
        coloreaza(marca_, 12, 700, QColor::fromRgba(kGalbenPunct));
    }
    textInsigna_->setText(textInsignaRedare(stare_.secunda(), stare_.viteza()));
    potriveste(insigna_);
}

void PaginaUnica::actualizeazaRata()
{
    if (!stare_.live())
        return;
    const double v = bps_->valoare();
    textInsigna_->setText(restInsignaLive(peHd_, v, vitezaText(v)));
    potriveste(insigna_);
}

QString PaginaUnica::textInsigna() const
{
    return marca_->text() + textInsigna_->text();
}

QString PaginaUnica::textCloud() const { return textCloud_->text(); }

void PaginaUnica::programeazaFilmarea()
{
    const InregistrareLocala& rec = actiuni_->inregistrare();
    const bool filmeaza = rec.stare() == InregistrareLocala::Stare::Inregistrare;
    filmare_->setVisible(filmeaza);
    if (!filmeaza) {
        ticFilmare_.reset();
        return;
    }
    actualizeazaFilmare();
    if (!ticFilmare_) {
        QPointer self(this);
        ticFilmare_ = stare_.ceas().porneste(1s, [self] {
            if (!self)
                return;
            self->ticFilmare_.reset();
            self->programeazaFilmarea();
        });
    }
}

void PaginaUnica::actualizeazaFilmare()
{
    textFilmare_->setText(::textFilmare(qint64(actiuni_->inregistrare().durata().count() / 1000)));
    potriveste(filmare_);
}

bool PaginaUnica::completLive() const
{
    return stare_.fs() && (stare_.live() || stare_.detectieAleasa());
}

void PaginaUnica::actualizeazaEcranComplet()
{
    // The screen's own full-screen flag: a screen opened in full screen (after a swipe in full
    // screen) is in it from its first build. Live and a detection clip take the full-screen
    // live view, with its own exit button; a recorded day takes the full-screen frame around
    // the page's picture. A change of presentation in full screen swaps the two.
    const bool land = stare_.fs();
    const bool cuLive = completLive();
    iesire_->setVisible(land && !cuLive);
    ecranCompletBtn_->setVisible(!land);
    const Complet mod = !land ? Complet::Nu : cuLive ? Complet::Live : Complet::Inregistrat;
    if (mod == mod_)
        return;
    mod_ = mod;

    // Out of the frame shown so far. Its own exit button may be what is being clicked: it
    // goes after this event.
    if (cadru_) {
        pagina_->insertWidget(1, zona_);
        cadru_->hide();
        cadru_->deleteLater();
        cadru_ = nullptr;
    }
    if (cadruLive_) {
        // No more updates: its live player stops with it.
        disconnect(&stare_, nullptr, cadruLive_, nullptr);
        cadruLive_->hide();
        cadruLive_->deleteLater();
        cadruLive_ = nullptr;
    }

    land_ = mod == Complet::Inregistrat;
    // Full screen covers the whole display, whatever holds the page (a dialog, a page area);
    // the keyboard stays in the page, so that Escape gives it back.
    ui::ocupaEcranul(this, mod != Complet::Nu);
    escComplet_->setEnabled(mod != Complet::Nu);
    if (mod != Complet::Nu && !isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
    antet_->setVisible(!land);
    coloana_->setVisible(!land);
    potrivestePoza();
    switch (mod) {
    case Complet::Inregistrat:
        cadru_ = new EcranComplet(stare_, zona_, this);
        cadru_->setObjectName(QStringLiteral("ecranComplet"));
        pagina_->insertWidget(1, cadru_, 1);
        // A reparented widget hides until shown again.
        zona_->show();
        cadru_->show();
        break;
    case Complet::Live:
        zona_->hide();
        cadruLive_ = new EcranCompletLive(stare_, this);
        cadruLive_->setObjectName(QStringLiteral("ecranCompletLive"));
        cadruLive_->seteazaActiuni(actiuni_);
        pagina_->insertWidget(1, cadruLive_, 1);
        cadruLive_->show();
        break;
    case Complet::Nu:
        zona_->show();
        break;
    }
}

void PaginaUnica::aseazaPeste()
{
    const QRect r = glisare_->rect();
    const int m = 10;
    potriveste(insigna_);
    insigna_->move(m, m);
    int y = m + insigna_->height() + 6;
    if (cloud_->isVisibleTo(glisare_)) {
        potriveste(cloud_);
        cloud_->move(m, y);
        y += cloud_->height() + 6;
    }
    potriveste(filmare_);
    filmare_->move(m, y);
    alegere_->adjustSize();
    alegere_->move(r.width() - m - alegere_->width(), m);
    potriveste(vorbire_);
    vorbire_->move((r.width() - vorbire_->width()) / 2, r.height() - 16 - vorbire_->height());
    sunet_->move(m, r.height() - m - sunet_->height());
    ecranCompletBtn_->move(r.width() - m - ecranCompletBtn_->width(), r.height() - m - ecranCompletBtn_->height());
    iesire_->move(r.width() - m - iesire_->width(), stare_.detectieAleasa() ? 48 : m);
    for (QWidget* w : {insigna_, cloud_, alegere_, filmare_, vorbire_, static_cast<QWidget*>(sunet_),
                       static_cast<QWidget*>(ecranCompletBtn_), static_cast<QWidget*>(iesire_)})
        w->raise();
}

void PaginaUnica::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    potrivestePoza();
}

int PaginaUnica::inaltimeMaximaPoza() const
{
    // On a page wider than tall (a dialog, a desktop window) the 16:9 picture of the whole
    // width would push the camera's controls under the fold: the picture gives up height so
    // that the action rows and the day, play and timeline rows stay whole under it. The rest
    // of the column (links, events) scrolls as before.
    // A phone-shaped page keeps the whole-width picture and scrolls its column, as designed.
    if (height() <= 0 || width() <= height() || !lista_ || !actiuni_ || !antet_)
        return QWIDGETSIZE_MAX;
    const QMargins m = lista_->contentsMargins();
    int controale = m.top() + actiuni_->sizeHint().height();
    if (QWidget* r = randuri_ ? randuri_ : butonLive_)
        controale += lista_->spacing() + r->sizeHint().height();
    controale += m.bottom();
    return height() - antet_->height() - controale;
}

void PaginaUnica::potrivestePoza() { zona_->potriveste(land_, width(), inaltimeMaximaPoza()); }

bool PaginaUnica::eventFilter(QObject* obiect, QEvent* ev)
{
    if (obiect == glisare_ && ev->type() == QEvent::Resize)
        aseazaPeste();
    return QWidget::eventFilter(obiect, ev);
}

QWidget* PaginaUnica::cutie() const { return zona_; }

QWidget* PaginaUnica::imagine() const { return redare_ ? redare_->imagine() : nullptr; }


QAbstractButton* PaginaUnica::blocheaza() const { return actiuni_->buton(FelActiune::Blocheaza); }
QAbstractButton* PaginaUnica::salveaza() const { return actiuni_->buton(FelActiune::SalveazaClip); }

#include "moc_pagina_unica.cpp"
