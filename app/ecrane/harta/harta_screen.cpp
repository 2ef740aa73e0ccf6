#include "ecrane/harta/harta_screen.h"

#include "media/live/live_player.h"
#include "nucleu/eroare_api.h"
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
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace {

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
        p.save();
        p.translate(12, 12);
        p.rotate(-45);
        p.drawRect(QRectF(-2.5, -3, 5, 6));
        p.drawRect(QRectF(-10.5, -2.5, 6, 5));
        p.drawRect(QRectF(4.5, -2.5, 6, 5));
        p.drawLine(QPointF(-4.5, 0), QPointF(-2.5, 0));
        p.drawLine(QPointF(2.5, 0), QPointF(4.5, 0));
        p.restore();
        p.drawArc(QRectF(13, 13, 8, 8), 270 * 16, 90 * 16);
    });
}

// Four corners around a dot: "Încadrează".
ui::Pictograma pictogramaIncadreaza()
{
    return ui::pictogramaContur([](QPainter& p) {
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
    int heightForWidth(int w) const override { return w * 9 / 16; }
    QSize sizeHint() const override { return {480, 270}; }

protected:
    void resizeEvent(QResizeEvent*) override { copil_->setGeometry(rect()); }

private:
    QWidget* copil_;
};

CameraPtr cameraContului(AppState* s, const QString& id)
{
    if (!s)
        return {};
    for (const CameraPtr& c : s->camere())
        if (c && c->id() == id)
            return c;
    return {};
}

} // namespace

HartaScreen::HartaScreen(AppState* appState, std::optional<qint64> evId, QString placuta, QString titlu,
                         std::optional<qint64> evIdPlacuta, QWidget* parinte)
    : ui::Pagina(QString(), {}, parinte), stare_(appState), evId_(evId), placuta_(std::move(placuta)),
      titlu_(std::move(titlu)), controlor_(std::make_unique<ui::ControlorHarta>())
{
    Q_UNUSED(evIdPlacuta) // the pass of a plate's route: read by the route's part
    setObjectName(QStringLiteral("HartaScreen"));
    setProperty("placuta", placuta_);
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

    vedere_ = new ui::VedereHarta;
    vedere_->setObjectName(QStringLiteral("vedereHarta"));
    vedere_->setAccessibleName(QStringLiteral("Harta camerelor"));
    vedere_->seteazaLimiteZoom(0, 22);
    vedere_->seteazaFundal(QColor(0xE0, 0xE0, 0xE0));
    vedere_->seteazaGesturi(ui::VedereHarta::toate);
    vedere_->seteazaAtribuire(QString::fromUtf16(atribuireHarta));
    vedere_->installEventFilter(this);
    controlor_->leaga(vedere_);
    corp_->addWidget(vedere_);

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

    construiesteStraturi();
    arata();
    auto t = citeste();
    neasteptat(std::move(t));
}

HartaScreen::~HartaScreen() = default;

QCoro::Task<> HartaScreen::verifica() { return StareHarta::i().verifica(); }

std::function<QWidget*(AppState*, const QString&)>& HartaScreen::fabricaTraseu()
{
    static std::function<QWidget*(AppState*, const QString&)> f;
    return f;
}

QWidget* HartaScreen::traseu(AppState* stare, const QString& placuta)
{
    if (fabricaTraseu())
        return fabricaTraseu()(stare, placuta);
    auto* p = new ui::Pagina(QStringLiteral("Traseu ") + placuta);
    p->setObjectName(QStringLiteral("HartaScreen"));
    p->setProperty("placuta", placuta);
    auto* l = new QLabel(QStringLiteral("Harta cu traseul vehiculului va apărea aici."));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    p->adauga(l);
    return p;
}

QList<PunctHarta> HartaScreen::con(const CameraHarta& c)
{
    QList<PunctHarta> r;
    if (!c.pozitie)
        return r;
    const PunctHarta p = *c.pozitie;
    r.append(p);
    const double cosLat = std::cos(p.lat * std::numbers::pi / 180) * 111320;
    for (int i = 0; i <= 12; ++i) {
        const double a = (c.directie - c.unghi / 2 + i * c.unghi / 12) * std::numbers::pi / 180;
        r.append({p.lat + std::cos(a) * c.raza / 111320, p.lng + std::sin(a) * c.raza / cosLat});
    }
    return r;
}

QCoro::Task<> HartaScreen::citeste()
{
    const quint64 g = ++generatie_;
    std::optional<QString> eroare;
    QList<CameraHarta> camere;
    bool reusit = false;
    try {
        auto t = raspunsActual(this, generatie_, cereHarta());
        const std::optional<RaspunsHarta> r = co_await t;
        if (!r)
            co_return; // closed, or another load took over
        camere = r->camere;
        reusit = true;
    } catch (const ApiError& e) {
        eroare = e.mesaj;
        if (e.mesaj == textRaspunsNeasteptat())
            Raport::eroare(QString::fromLatin1("harta: raspuns neasteptat"), QString(), QString::fromLatin1("harta"));
    } catch (const std::exception& e) {
        eroare = textRaspunsNeasteptat();
        Raport::eroare(QString::fromUtf8(e.what()), stivaCurenta(), QString::fromLatin1("harta"));
    }
    if (g != generatie_)
        co_return;
    if (reusit) {
        camere_ = camere;
        eroare_ = camere_.isEmpty() ? std::optional(textFaraCamere()) : std::nullopt;
    } else if (!modTraseu() || camere_.isEmpty()) {
        // On a reload in route mode the previous cameras stay and no text shows.
        camere_.clear();
        eroare_ = eroare;
    }
    incarca_ = false;
    construiesteStraturi();
    arata();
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
    if (incarca_)
        corp_->setCurrentIndex(0);
    else if (!eroare_ || !camere_.isEmpty())
        corp_->setCurrentIndex(1);
    else {
        textEroare_->setText(*eroare_);
        corp_->setCurrentIndex(2);
    }
    strat_->setEnabled(!incarca_);
    incadreaza_->setEnabled(!incarca_);
}

void HartaScreen::comutaStratul()
{
    satelit_ = !satelit_;
    strat_->setToolTip(satelit_ ? QStringLiteral("Hartă") : QStringLiteral("Satelit"));
    strat_->setAccessibleName(strat_->toolTip());
    strat_->setIcon(ui::iconDin(satelit_ ? pictogramaHarta() : pictogramaSatelit(), ui::kTxt(), 22));
    construiesteStraturi();
}

void HartaScreen::construiesteStraturi()
{
    vedere_->stergeStraturiDale();
    vedere_->adaugaStratDale(satelit_ ? SursaHarta::imagini : SursaHarta::strada);
    if (satelit_)
        vedere_->adaugaStratDale(SursaHarta::suprapunere);
    if (suprapunere_ < 0)
        suprapunere_ = vedere_->adaugaSuprapunere(suprapuneri());
    else
        vedere_->inlocuiesteSuprapunere(suprapunere_, suprapuneri());
    for (const CameraHarta& c : std::as_const(camere_))
        if (c.pozitie && vedere_->centru().lat == 0 && vedere_->centru().lng == 0) {
            vedere_->seteazaVedere(*c.pozitie, 18); // the first placed camera, until the fit
            break;
        }
}

ui::StratSuprapus HartaScreen::suprapuneri() const
{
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
    for (int i = 0; i < camere_.size(); ++i) {
        const CameraHarta& c = camere_.at(i);
        if (!c.pozitie)
            continue;
        ui::MarcajHarta m;
        m.ancora = *c.pozitie;
        const QColor fill = !c.on ? griOffline : c.anpr ? ambraAdanc : rosuBrand;
        m.imagine = ui::marcaje::cercCamera(34, fill, 2, c.anpr ? ui::marcaje::Iconita::masina : ui::marcaje::Iconita::cameraVideo,
                                            17);
        m.zonaAtingere = QSizeF(50, 50);
        m.nume = c.nume + (c.on ? QStringLiteral(", online") : QStringLiteral(", offline"));
        m.sfat = c.nume;
        QPointer<HartaScreen> eu(const_cast<HartaScreen*>(this));
        m.apasat = [eu, i] {
            if (eu)
                neasteptat(eu->deschide(i));
        };
        s.marcaje.append(m);
    }
    return s;
}

bool HartaScreen::incadreaza()
{
    QList<PunctHarta> p;
    for (const CameraHarta& c : std::as_const(camere_))
        if (c.pozitie)
            p.append(*c.pozitie);
    if (p.isEmpty())
        return false;
    if (p.size() == 1)
        return controlor_->muta(p.first(), 19);
    const double h = vedere_->height();
    const ui::MarginiHarta m = modTraseu() ? ui::MarginiHarta{40, 130, 40, 0.34 * h + 20} : ui::MarginiHarta{48, 48, 48, 48};
    return controlor_->incadreaza(*ui::LimiteHarta::din(p), m, 20);
}

bool HartaScreen::eventFilter(QObject* o, QEvent* e)
{
    if (o == vedere_ && deIncadrat_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
        QPointer<HartaScreen> eu(this);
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
    const CameraHarta c = camere_.at(index);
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

#include "moc_harta_screen.cpp"
