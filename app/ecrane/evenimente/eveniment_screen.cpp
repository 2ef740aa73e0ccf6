#include "ecrane/evenimente/eveniment_screen.h"

#include "ecrane/evenimente/marcaj_ai.h"

#include "ecrane/cauta_imagine/butoane_ci.h"
#include "ecrane/harta/harta_screen.h"
#include "media/evenimente/link_temporar.h"
#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/actiuni_evenimente.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/cerere_evenimente.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/notificari/push.h"
#include "media/evenimente/poza_decodata.h"
#include "nucleu/state.h"
#include "ui/coloana.h"
#include "ui/colturi.h"
#include "ui/dialoguri.h"
#include "ui/gazda_ecran.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

QLabel* text(const QString& t, const char* nume)
{
    QLabel* l = ui::etichetaText(t, ui::stil(14, 400));
    l->setObjectName(QString::fromLatin1(nume));
    return l;
}

QPushButton* buton(const QString& t, const char* nume, const char* rol = "contur")
{
    auto* b = new QPushButton(t);
    b->setObjectName(QString::fromLatin1(nume));
    b->setProperty("rol", QString::fromLatin1(rol));
    return b;
}

// A button whose label may need two lines: the text wraps in a label inside it; the button's
// accessible name holds it.
QPushButton* butonLung(const QString& t, const char* nume)
{
    QPushButton* b = buton(QString(), nume);
    b->setAccessibleName(t);
    auto* l = ui::etichetaText(t, ui::stil(14, 600), Qt::AlignCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* lay = new QVBoxLayout(b);
    lay->setContentsMargins(14, 8, 14, 8);
    lay->addWidget(l);
    b->setMinimumHeight(64);
    return b;
}

CameraPtr cameraEvenimentului(const AppState* stare, const Eveniment& ev)
{
    if (!stare)
        return {};
    for (const CameraPtr& c : stare->camere())
        if (c && c->id() == ev.camera())
            return c;
    return {};
}

QCoro::Task<> asteapta(QCoro::Task<QVariant> t) { co_await t; }

} // namespace

EvenimentScreen::EvenimentScreen(AppState* stare, EvenimentPtr eveniment, QWidget* parinte)
    : ui::Pagina(etichetaClasa(eveniment ? eveniment->clasa() : QString()), {}, parinte)
    , stare_(stare)
    , ev_(std::move(eveniment))
{
    poza_ = new QLabel;
    poza_->setObjectName(QStringLiteral("poza"));
    poza_->setAlignment(Qt::AlignCenter);
    poza_->setMinimumHeight(120);
    poza_->hide();
    adauga(poza_);
    corp_ = new QWidget;
    new QVBoxLayout(corp_);
    corp_->layout()->setContentsMargins(0, 8, 0, 0);
    adauga(corp_);
    if (!ev_)
        return;
    // Outside the rebuilt body: a rebuild must not drop an answer being sent.
    adauga(new MarcajAi(ev_));
    connect(ev_.get(), &Eveniment::schimbat, this, &EvenimentScreen::construieste);
    construieste();
    neasteptat(incarcaPoza());

    if (!ev_->placuta().isEmpty() && !HartaScreen::traseuActiv()) {
        neasteptat([](QPointer<EvenimentScreen> eu) -> QCoro::Task<> {
            auto t = HartaScreen::verifica();
            co_await t;
            if (eu)
                eu->construieste();
        }(QPointer<EvenimentScreen>(this)));
    }
}

EvenimentScreen::EcranLive& EvenimentScreen::ecranLive()
{
    static EcranLive f;
    return f;
}

EvenimentScreen::DeschideInregistrari& EvenimentScreen::deschideInregistrari()
{
    static DeschideInregistrari f;
    return f;
}

void EvenimentScreen::construieste()
{
    auto* col = static_cast<QVBoxLayout*>(corp_->layout());
    // The search buttons outlive a rebuild: a search they started (through the settings
    // screen) goes on.
    if (butoaneCi_)
        col->removeWidget(butoaneCi_);
    golesteColoana(col);
    const CeasCamera ceas = stare_ ? CeasCamera::al(*stare_) : CeasCamera {};
    const QDateTime ora = ev_->ora(ceas);
    col->addWidget(text(ziTitlu(ora, ceas) + QStringLiteral(" · ") + oraScurta(ora), "ora"));
    if (!ev_->descriere().isEmpty())
        col->addWidget(text(ev_->descriere(), "descriere"));
    QStringList loc;
    for (const QString& s : {ev_->canalNume(), ev_->echipNume()})
        if (!s.isEmpty())
            loc << s;
    if (!loc.isEmpty())
        col->addWidget(text(loc.join(QStringLiteral(" · ")), "loc"));
    // Search by image, under the camera and device line (shown only for the account holder
    // with the module, and only when the event has targets).
    if (!butoaneCi_)
        butoaneCi_ = new CautaImagineButoane(stare_, ev_);
    col->addWidget(butoaneCi_);
    if (!ev_->placuta().isEmpty())
        col->addWidget(text(QStringLiteral("Număr: ") + ev_->placuta(), "placuta"));
    const QJsonObject anpr = ev_->anpr();
    const QString marca = json::text(anpr.value(QLatin1String("marca"))).trimmed();
    if (!marca.isEmpty())
        col->addWidget(text(QStringLiteral("Marca: ") + marca, "marca"));

    // The recordings action: the event's camera 10 s before the event, when the start-up gave
    // the camera screen's opener.
    const CameraPtr camera = cameraEvenimentului(stare_, *ev_);
    const std::optional<QDateTime> oraCitita = ev_->oraCitita(stare_ ? stare_->tz() : 7200);
    if (camera && oraCitita && deschideInregistrari()) {
        auto* b = buton(QStringLiteral("Înregistrări"), "inregistrari", "plin");
        const int tz = stare_->tz();
        connect(b, &QPushButton::clicked, this, [this, camera, o = *oraCitita, tz] {
            neasteptat(deschideInregistrari()(this, camera, o, tz));
        });
        col->addWidget(b);
    }

    // Live video of the event's camera, when the start-up gave the maker of the live screen.
    if (camera && ecranLive()) {
        auto* b = buton(QStringLiteral("Live"), "live");
        const int tz = stare_ ? stare_->tz() : 0;
        connect(b, &QPushButton::clicked, this, [this, camera, tz] {
            if (auto* nav = ui::Navigator::alLui(this))
                if (QWidget* pagina = ecranLive()(camera, tz))
                    neasteptat(asteapta(nav->push(ui::rutaExtindere(pagina))));
        });
        col->addWidget(b);
    }

    // The make: only where the backend lets this account name it; it decides again.
    const QString cod = json::text(anpr.value(QLatin1String("marca_cod")));
    if (anpr.value(QLatin1String("poate_denumi")) == QJsonValue(true) && !cod.isEmpty()) {
        auto* b = butonLung(marca.isEmpty() ? QStringLiteral("Scrie marca (se aplică tuturor mașinilor cu codul %1)").arg(cod)
                                            : QStringLiteral("Corectează marca (cod %1)").arg(cod),
                            "marcaButon");
        connect(b, &QPushButton::clicked, this, [this, cod, marca] { neasteptat(denumesteMarca(cod, marca)); });
        col->addWidget(b);
    }

    if (!ev_->clip().isEmpty() || !ev_->foto().isEmpty()) {
        auto* b = buton(QStringLiteral("Link temporar"), "linkTemporar");
        connect(b, &QPushButton::clicked, this, [this, id = ev_->id()] { neasteptat(linkTemporar(this, id)); });
        col->addWidget(b);
    }
}

QCoro::Task<> EvenimentScreen::incarcaPoza()
{
    QPointer<EvenimentScreen> eu(this);
    const QUrl adresa(ev_->foto());
    if (!adresa.isValid() || adresa.isEmpty())
        co_return;
    // Fetched with a cap and decoded off the UI thread, straight at the size shown.
    auto t = poze::aduce(adresa.toString(), QSize(440, 260), poze::Potrivire::Incape, std::chrono::seconds(15));
    const QImage img = co_await t;
    if (!eu || img.isNull())
        co_return;
    poza_->setPixmap(QPixmap::fromImage(img));
    poza_->show();
}

QCoro::Task<> EvenimentScreen::denumesteMarca(QString cod, QString marcaCurenta)
{
    QPointer<EvenimentScreen> eu(this);
    ui::OptiuniText o;
    o.buton = QString::fromUtf8("Salvează");
    o.explicatie = QString::fromUtf8("Codul camerei: ") + cod
        + QString::fromUtf8(". Uită-te în poză și scrie marca (ex. Dacia); se aplică tuturor trecerilor cu acest cod, "
                            "la toți clienții.");
    o.maxLen = lungimeMarca;
    o.initial = marcaCurenta;
    o.majusculeCuvinte = true;
    auto t = ui::cereText(this, QString::fromUtf8("Dacia, Volkswagen, Ford…"), QString::fromUtf8("Marca mașinii"), o);
    const std::optional<QString> marca = co_await t;
    if (!marca || !eu)
        co_return;
    try {
        auto p = trimiteMarca(cod, *marca);
        const QString mesaj = co_await p;
        if (!eu)
            co_return;
        ui::mesaj(eu, mesaj);
        ev_->puneMarca(*marca); // redraws every holder, this screen too
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(eu, e.mesaj, {.eroare = true});
    }
}

namespace {

// The dialog's box: 960 × 680 wished, cut to the window by the dialog's placement.
class CutieEveniment : public QWidget {
public:
    QSize sizeHint() const override { return EvenimentScreen::marimeCutie; }
    QSize minimumSizeHint() const override { return {320, 320}; }
};

} // namespace

QWidget* cutieEveniment(AppState* stare, EvenimentPtr eveniment)
{
    auto* cutie = new CutieEveniment;
    cutie->setObjectName(QStringLiteral("cutieEveniment"));
    // The box is built in the palette's light column; the rest of the program keeps its own.
    const bool intunecata = ui::temaIntunecata;
    ui::temaIntunecata = false;
    auto* corp = new ui::GazdaEcran(new EvenimentScreen(stare, std::move(eveniment)),
                                    [cutie = QPointer<QWidget>(cutie)](const QVariant& v) {
                                        if (cutie)
                                            ui::Navigator::inchide(cutie.data(), v);
                                    });
    ui::temaIntunecata = intunecata;
    auto* l = new QVBoxLayout(cutie);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(corp);
    // Over the barrier: the box is cut to its rounded shape.
    new ui::ColturiRotunde(cutie, ui::buildTheme().dialog.raza, std::nullopt);
    return cutie;
}

QCoro::Task<> EvenimentScreen::deschideDupaId(QWidget* context, AppState& stare, qint64 id, bool fereastra)
{
    QPointer<QWidget> ctx(context);
    QPointer<AppState> s(&stare);
    CerereEvenimente cerere;
    cerere.id = id;
    QList<EvenimentPtr> lista;
    try {
        auto t = cereEvenimente(cerere);
        lista = co_await t;
    } catch (const ApiError& e) {
        if (ctx)
            ui::mesaj(ctx, e.mesaj, {.eroare = true});
        co_return;
    }
    if (lista.isEmpty() || !s)
        co_return;
    EvenimentPtr ev = lista.first();
    if (s->stare() != Stare::gata) {
        QVariantMap payload;
        payload.insert(QString::fromLatin1("tip"), QString::fromLatin1("detectie"));
        payload.insert(QString::fromLatin1("ev"), id);
        Push::deschide().seteaza(payload);
        co_return;
    }
    if (!ctx) {
        if (ui::Navigator* nav = ui::Navigator::principal())
            neasteptat(asteapta(nav->push(ui::rutaPagina(new EvenimentScreen(s, ev)))));
        co_return;
    }
    if (fereastra) {
        ui::OptiuniDialog o;
        o.margini = QMargins(margineCutie, margineCutie, margineCutie, margineCutie);
        AppState* sp = s;
        std::function<QWidget*()> f = [sp, ev] { return cutieEveniment(sp, ev); };
        auto t = ui::arataDialogVariant(std::move(f), ctx, o);
        co_await t;
        co_return;
    }
    if (ui::Navigator* nav = ui::Navigator::alLui(ctx)) {
        auto t = nav->push(ui::rutaPagina(new EvenimentScreen(s, ev)));
        co_await t;
    }
}

#include "moc_eveniment_screen.cpp"
