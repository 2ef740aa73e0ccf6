#include "ecrane/echipamente/meniu_echip.h"

#include "ecrane/echipamente/comanda_echipament.h"
#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/echipamente/partajare_screen.h"
#include "ecrane/echipamente/pictograme_echipamente.h"
#include "ecrane/echipamente/pictograme_partajare.h"
#include "ecrane/evenimente/setari_evenimente_screen.h"
#include "media/live/pictograme_player.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/blocuri.h"
#include "ui/camp.h"
#include "ui/dialoguri.h"
#include "ui/foaie_jos.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/unelte_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <algorithm>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

using echipament::ElementMeniu;

QString textDisparut() { return QString::fromUtf8("Echipamentul nu mai e în contul tău."); }

// ---- icons of the sheet ----

// A cog: eight teeth around a ring with a hole.
ui::Pictograma rotita()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
        p.drawEllipse(QPointF(12, 12), 2.6, 2.6);
        p.translate(12, 12);
        for (int dinte = 0; dinte < 8; ++dinte, p.rotate(45))
            p.drawLine(QPointF(0, -6.5), QPointF(0, -9.5));
    });
}

ui::Pictograma pictograma(ElementMeniu::Icon i)
{
    using I = ElementMeniu::Icon;
    switch (i) {
    case I::partajare: return pictograme_partajare::partajeaza();
    case I::reglaj: return pictograme_echipamente::reglaj();
    case I::editeaza: return ui::pictograme::editeaza();
    case I::ochi: return pictogramePlayer::ochi();
    case I::ochiTaiat: return pictogramePlayer::ochiTaiat();
    case I::scutPlin: return ui::pictograme::scutPlin();
    case I::scut: return ui::pictograme::scut();
    case I::setari: break;
    }
    return rotita();
}

ui::Pictograma iconTip(const Echipament& e)
{
    const QString tip = e.tip();
    return tip == u"NVR" || tip == u"DVR" ? pictograme_echipamente::rack()
        : tip == u"INT"                    ? pictograme_echipamente::sonerie()
                                           : pictograme_echipamente::cameraVideo();
}

// ---- the sheets' pieces ----

// A plain-text label named `nume` (the tests find it by that name) that lets presses through
// to the row it sits in.
QLabel* eticheta(const QString& text, const ui::StilText& stil, const QString& nume)
{
    QLabel* l = ui::etichetaText(text, stil);
    l->setObjectName(nume);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// A row of a sheet: a flat button as tall as its content wants for its width (a subtitle may
// wrap on a narrow sheet). Enter presses it through the program's key filter (ui/tasta_enter.h).
class RandFoaie : public QPushButton {
public:
    RandFoaie()
    {
        setProperty("rol", QStringLiteral("text"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        QSizePolicy sp = sizePolicy();
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    bool hasHeightForWidth() const override { return layout() != nullptr; }
    int heightForWidth(int w) const override
    {
        return layout() ? std::max(minimumHeight(), layout()->totalHeightForWidth(w)) : QPushButton::heightForWidth(w);
    }
    QSize sizeHint() const override { return layout() ? layout()->totalSizeHint() : QPushButton::sizeHint(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->totalMinimumSize() : QPushButton::minimumSizeHint(); }
};

// A row with its icon, its title and (when not empty) a muted line under it; a press closes
// the sheet with `valoare`. A disabled row is drawn in the offline colour.
QPushButton* faRand(const QString& nume, const ui::Pictograma& icon, const QColor& culoareIcon, const QString& titlu,
                    const QString& subtitlu, bool activ, const QVariant& valoare)
{
    auto* b = new RandFoaie;
    b->setObjectName(nume);
    b->setEnabled(activ);
    b->setAccessibleName(subtitlu.isEmpty() ? titlu : titlu + QStringLiteral(", ") + subtitlu);
    b->setMinimumHeight(subtitlu.isEmpty() ? 48 : 62);
    auto* i = new ui::Icon(icon, activ ? culoareIcon : ui::kOff(), 22);
    i->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    texte->addWidget(eticheta(titlu, ui::stil(15, 600, 0, activ ? ui::kTxt() : ui::kOff()), QStringLiteral("titlu")));
    if (!subtitlu.isEmpty())
        texte->addWidget(eticheta(subtitlu, ui::stil(12.5, 400, 0, activ ? ui::kMut() : ui::kOff()), QStringLiteral("subtitlu")));
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(8, 10, 8, 10);
    l->setSpacing(14);
    l->addWidget(i, 0, Qt::AlignVCenter);
    l->addLayout(texte, 1);
    QObject::connect(b, &QPushButton::clicked, b, [b, valoare] { ui::Navigator::inchide(b, valoare); });
    return b;
}

// The column of a sheet under its header.
QVBoxLayout* coloanaFoaie(QWidget*& w, const QString& nume, const QString& antet)
{
    w = new QWidget;
    w->setObjectName(nume);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(12, 0, 12, 10);
    l->setSpacing(2);
    QLabel* t = eticheta(antet, ui::stil(17, 800, 0, ui::kTxt()), QStringLiteral("titluFoaie"));
    t->setContentsMargins(8, 0, 8, 0);
    l->addWidget(t);
    l->addSpacing(8);
    return l;
}

// The picker of one of several devices: a row each (type icon, name, type label); it closes
// with the row's position.
QWidget* construiesteAlegerea(const QString& titlu, const QList<EchipamentPtr>& echipamente)
{
    QWidget* w = nullptr;
    QVBoxLayout* l = coloanaFoaie(w, QStringLiteral("alegeEchipament"), titlu);
    for (int i = 0; i < echipamente.size(); ++i) {
        const Echipament& e = *echipamente[i];
        l->addWidget(faRand(QStringLiteral("echipament_") + e.id(), iconTip(e), ui::kBrand(), e.numeSauId(), e.tipNume(), true, i));
    }
    return w;
}

QWidget* construiesteMeniul(const QString& antet, const QList<ElementMeniu>& elemente)
{
    QWidget* w = nullptr;
    QVBoxLayout* l = coloanaFoaie(w, QStringLiteral("meniuEchipament"), antet);
    for (const ElementMeniu& m : elemente) {
        const QColor culoare = m.icon == ElementMeniu::Icon::scutPlin ? ui::kBrand() : ui::kTxt();
        l->addWidget(faRand(m.cheie, pictograma(m.icon), culoare, m.titlu, m.subtitlu, m.activ, m.cheie));
    }
    return w;
}

// ---- the rename dialog ----

// The dialog takes at most `inaltimeLoc` in height. It closes with the texts of its fields as
// typed (the device's first, then the channels' in order) on "Salvează", false on "Renunță",
// nothing on Escape or the barrier.
QWidget* construiesteRedenumirea(const QString& nume, const QList<CanalEchipament>& canale, int inaltimeLoc)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(QStringLiteral("Redenumire"), c, a);
    f->setObjectName(QStringLiteral("redenumire"));
    f->setFixedWidth(echipament::latimeRedenumire);

    auto* corp = new QWidget;
    auto* lc = new QVBoxLayout(corp);
    lc->setContentsMargins(0, 0, 6, 0);
    lc->setSpacing(10);
    QList<QLineEdit*> campuri;
    const auto camp = [&](const QString& obiect, const QString& titluCamp, const QString& text) {
        ui::Camp* k = ui::camp(titluCamp);
        QLineEdit* linie = k->linie();
        linie->setObjectName(obiect);
        linie->setMaxLength(echipament::lungimeNume);
        linie->setText(text);
        lc->addWidget(k);
        campuri.append(linie);
        return linie;
    };
    ui::focusLaAfisare(camp(QStringLiteral("numeEchipament"), QStringLiteral("Numele echipamentului"), nume));
    if (!canale.isEmpty()) {
        lc->addSpacing(6);
        lc->addWidget(eticheta(QStringLiteral("Camerele"), ui::stil(13, 700, 0, ui::kMut()), QStringLiteral("camerele")));
        for (const CanalEchipament& k : canale)
            camp(QStringLiteral("canal_%1").arg(k.id), QStringLiteral("Canal %1").arg(k.id), k.nume);
    }
    QScrollArea* derulare = ui::derulareVerticala(corp);
    derulare->setObjectName(QStringLiteral("derulare"));
    derulare->setFocusPolicy(Qt::NoFocus);
    c->addWidget(derulare);

    auto* nu = ui::butonText(QStringLiteral("Renunță"));
    nu->setObjectName(QStringLiteral("nu"));
    auto* da = ui::butonPlin(QStringLiteral("Salvează"), 100, 44);
    da->setObjectName(QStringLiteral("da"));
    QObject::connect(nu, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant(false)); });
    QObject::connect(da, &QPushButton::clicked, f, [f, campuri] {
        QStringList texte;
        for (QLineEdit* k : campuri)
            texte << k->text();
        ui::Navigator::inchide(f, QVariant(texte));
    });
    a->addWidget(nu);
    a->addWidget(da);
    // The dialog fits the fields into the room the navigator leaves it, with its title and its
    // buttons always in view; more fields scroll.
    const int campuriInaltime = corp->sizeHint().height();
    derulare->setFixedHeight(campuriInaltime);
    // (The frame's own size is read before the style sheet has polished it: some room is
    // kept for what that adds.)
    const int rest = f->sizeHint().height() - campuriInaltime + 24;
    derulare->setFixedHeight(std::max(120, std::min(campuriInaltime, inaltimeLoc - rest)));
    return f;
}

// Starts the session's quiet reload without waiting for it.
void reincarcaTacut()
{
    if (AppState* s = AppState::curent())
        neasteptat(s->reincarca(true));
}

// An accepted change: its message while the context is there, then the quiet reload.
void schimbat(const QPointer<QWidget>& ctx, const QString& mesaj)
{
    if (ctx)
        ui::mesaj(ctx, mesaj);
    reincarcaTacut();
}

// A refused or failed change: its error while the context is there; nothing else happens.
void refuzat(const QPointer<QWidget>& ctx, const QString& eroare)
{
    if (ctx)
        ui::mesaj(ctx, eroare, {.eroare = true});
}

// Pushes `pagina` on the context's navigator and waits until it closes; deletes it when there
// is no navigator.
QCoro::Task<> impinge(QPointer<QWidget> ctx, QWidget* pagina)
{
    ui::Navigator* nav = ctx ? ui::Navigator::alLui(ctx) : nullptr;
    if (!nav) {
        delete pagina;
        co_return;
    }
    auto ruta = nav->push(ui::rutaPagina(pagina));
    co_await ruta;
}

} // namespace

namespace echipament {

bool oricePrivat(const Echipament& e)
{
    const AppState* s = AppState::curent();
    if (!s)
        return false;
    const QString id = e.id();
    const QList<CameraPtr>& camere = s->camere();
    return std::any_of(camere.begin(), camere.end(), [&id](const CameraPtr& c) { return c->echipament() == id && c->privat(); });
}

bool cameraUnica(const Echipament& e)
{
    if (e.tip() == u"CAM")
        return true;
    return e.listaCanale().size() <= 1 && e.tipNume().toLower().contains(u"camer");
}

QList<ElementMeniu> elementeMeniu(const Echipament& e, bool privat)
{
    using I = ElementMeniu::Icon;
    QList<ElementMeniu> r;
    const bool online = e.online();
    const bool proprietar = e.are(QStringLiteral("proprietar"));
    if (e.are(QStringLiteral("partajare")))
        r.append({QStringLiteral("partajare"), QStringLiteral("Partajare"), QStringLiteral("Dă acces altcuiva la camere"), true, I::partajare});
    if (proprietar)
        r.append({QStringLiteral("evenimente"), QStringLiteral("Setări evenimente"), QStringLiteral("Ce evenimente primești și când"),
                  true, I::reglaj});
    if (e.are(QStringLiteral("redenumire")))
        r.append({QStringLiteral("redenumire"), QStringLiteral("Redenumire"),
                  online ? QStringLiteral("Numele echipamentului și al camerelor") : QStringLiteral("Echipamentul e offline"), online,
                  I::editeaza});
    // `lista_canale` a list with at least one element, whatever the elements are.
    const QJsonValue canale = e.harta().value(QLatin1String("lista_canale"));
    if ((proprietar || e.are(QStringLiteral("control"))) && canale.isArray() && !canale.toArray().isEmpty())
        r.append({QStringLiteral("privat"), privat ? QStringLiteral("Oprește modul privat") : QStringLiteral("Mod privat"),
                  QStringLiteral("Camerele nu se văd, nu înregistrează, nu trimit evenimente"), true, privat ? I::ochi : I::ochiTaiat});
    if (proprietar && !e.centrala()) {
        const bool dezarmat = !e.armat();
        r.append({QStringLiteral("armare"), dezarmat ? QStringLiteral("Armează") : QStringLiteral("Dezarmează"),
                  dezarmat ? QStringLiteral("Acum e dezarmat: evenimentele se salvează, fără notificări")
                           : QStringLiteral("Acum e armat: primești notificări la detecții"),
                  true, dezarmat ? I::scutPlin : I::scut});
    }
    r.append({QStringLiteral("tot"), QStringLiteral("Mai multe setări"), QStringLiteral("Configurare, discuri, canale"), true, I::setari});
    return r;
}

QCoro::Task<> meniuEchipament(QWidget* context, QSet<QString> iduri, QString titlu)
{
    const QPointer<QWidget> ctx(context);
    std::optional<QList<QJsonObject>> lista;
    QString eroare;
    try {
        auto citire = citesteEchipamente();
        lista = co_await citire;
    } catch (const ApiError& e) {
        eroare = e.mesaj;
    }
    if (!ctx)
        co_return;
    if (!eroare.isEmpty() || !lista) {
        // A reply without its list is read as a failed load, not as an empty account.
        refuzat(ctx, eroare.isEmpty() ? QString::fromUtf8("Lista echipamentelor nu a putut fi citită.") : eroare);
        co_return;
    }
    QList<EchipamentPtr> gasite;
    for (const QJsonObject& h : std::as_const(*lista))
        if (iduri.contains(echipament::id(h)))
            gasite.append(Echipament::din(h));
    if (gasite.isEmpty()) {
        refuzat(ctx, textDisparut());
        co_return;
    }
    EchipamentPtr ales = gasite.constFirst();
    if (gasite.size() > 1) {
        std::function<QWidget*()> f = [titlu, gasite] { return construiesteAlegerea(titlu, gasite); };
        auto foaie = ui::arataFoaieJos<int>(std::move(f), ctx);
        const std::optional<int> i = co_await foaie;
        if (!i || *i < 0 || *i >= gasite.size() || !ctx)
            co_return;
        ales = gasite.at(*i);
    }
    auto meniu = _meniu(ctx, ales);
    co_await meniu;
}

QCoro::Task<> _meniu(QWidget* context, EchipamentPtr e)
{
    const QPointer<QWidget> ctx(context);
    if (!ctx)
        co_return;
    const bool privat = oricePrivat(*e);
    const QList<ElementMeniu> elemente = elementeMeniu(*e, privat);
    std::function<QWidget*()> f = [antet = e->numeSauId(), elemente] { return construiesteMeniul(antet, elemente); };
    auto foaie = ui::arataFoaieJos<QString>(std::move(f), ctx);
    const std::optional<QString> cheie = co_await foaie;
    if (!cheie || !ctx)
        co_return;
    // Only an item the sheet offered runs (and only while it could be tapped).
    const auto oferit = std::find_if(elemente.begin(), elemente.end(), [&cheie](const ElementMeniu& m) { return m.cheie == *cheie; });
    if (oferit == elemente.end() || !oferit->activ)
        co_return;
    if (*cheie == u"partajare") {
        auto pagina = impinge(ctx, new PartajareScreen(e));
        co_await pagina;
    } else if (*cheie == u"evenimente") {
        auto pagina = impinge(ctx, new SetariEvenimenteScreen(e->harta()));
        co_await pagina;
    } else if (*cheie == u"redenumire") {
        auto t = _redenumire(ctx, e);
        co_await t;
    } else if (*cheie == u"privat") {
        auto t = _privat(ctx, e, !privat);
        co_await t;
    } else if (*cheie == u"armare") {
        auto t = _armare(ctx, e, !e->armat());
        co_await t;
    } else if (*cheie == u"tot") {
        const QString nume = e->nume();
        auto pagina = impinge(ctx, new EchipamenteScreen(QSet<QString> {e->id()},
                                                         nume.isEmpty() ? std::nullopt : std::optional<QString>(nume)));
        co_await pagina;
    }
}

QCoro::Task<> _armare(QWidget* context, EchipamentPtr e, bool armeaza)
{
    const QPointer<QWidget> ctx(context);
    std::optional<QString> eroare;
    try {
        auto cerere = armeazaEchipamente(QStringList {e->id()}, armeaza);
        co_await cerere;
    } catch (const ApiError& ex) {
        eroare = ex.mesaj;
    }
    if (eroare) {
        refuzat(ctx, *eroare);
        co_return;
    }
    e->seteazaArmat(armeaza);
    schimbat(ctx, armeaza ? QString::fromUtf8("Armat: primești notificări la detecții.")
                          : QString::fromUtf8("Dezarmat: evenimentele se salvează, fără notificări."));
}

QCoro::Task<> _privat(QWidget* context, EchipamentPtr e, bool on)
{
    const QPointer<QWidget> ctx(context);
    if (!ctx)
        co_return;
    const QList<int> canale = canaleModPrivat(*e);
    auto dialog = ui::confirma(ctx, QString::fromUtf8("Mod privat · ") + e->nume(),
                               on ? QString::fromUtf8("Toate camerele echipamentului nu se mai văd în aplicații, nu mai trimit "
                                                      "evenimente și nu mai înregistrează, până oprești modul privat.")
                                  : QString::fromUtf8("Camerele se văd din nou și înregistrează."),
                               on ? QString::fromUtf8("Pornește") : QString::fromUtf8("Oprește modul privat"),
                               QString::fromUtf8("Renunță"));
    const bool da = co_await dialog;
    if (!da || !ctx)
        co_return;
    const QString id = e->id();
    QJsonObject raspuns;
    std::optional<QString> eroare;
    try {
        auto cerere = comutaModPrivat(id, canale, on);
        raspuns = co_await cerere;
    } catch (const ApiError& ex) {
        eroare = ex.mesaj;
    }
    if (eroare) {
        refuzat(ctx, *eroare);
        co_return;
    }
    // The session's cameras are the run's: they change even when the context went.
    if (AppState* s = AppState::curent())
        for (const CameraPtr& c : s->camere())
            if (c->echipament() == id)
                c->setPrivat(on);
    const QString mesaj = json::text(raspuns.value(QLatin1String("mesaj")));
    schimbat(ctx, mesaj.isEmpty() ? QString::fromLatin1("Gata.") : mesaj);
}

QCoro::Task<> _redenumire(QWidget* context, EchipamentPtr e)
{
    const QPointer<QWidget> ctx(context);
    if (!ctx)
        co_return;
    const bool unica = cameraUnica(*e);
    const QList<CanalEchipament> canale = unica ? QList<CanalEchipament> {} : e->listaCanale();
    const QString numeVechi = e->nume();
    // The dialog stands on the outermost navigator, inside its margins.
    const ui::Navigator* nav = ui::Navigator::radacina(ctx);
    const int inaltime = (nav ? nav->height() : ctx->window()->height()) - 2 * 24;
    std::function<QWidget*()> f = [numeVechi, canale, inaltime] { return construiesteRedenumirea(numeVechi, canale, inaltime); };
    auto dialog = ui::arataDialog<QStringList>(std::move(f), ctx);
    const std::optional<QStringList> texte = co_await dialog;
    if (!texte || texte->size() != canale.size() + 1 || !ctx)
        co_return;
    const QString id = e->id();
    const QString nume = texte->at(0).trimmed();
    if (!nume.isEmpty() && nume != numeVechi) {
        auto comanda = _comanda(ctx, id, QString::fromLatin1("redenumire_echip"), {{QString::fromLatin1("nume"), nume}});
        if (co_await comanda)
            e->seteazaNume(nume);
    }
    for (qsizetype i = 0; i < canale.size(); ++i) {
        const QString nou = texte->at(i + 1).trimmed();
        if (nou.isEmpty() || nou == canale[i].nume)
            continue;
        if (!ctx)
            break;
        const ParametriComanda parametri {{QString::fromLatin1("canal"), canale[i].id}, {QString::fromLatin1("nume"), nou}};
        auto comanda = _comanda(ctx, id, QString::fromLatin1("redenumire_canal"), parametri);
        if (co_await comanda)
            e->seteazaNumeCanal(canale[i].id, nou);
    }
    reincarcaTacut();
}

} // namespace echipament
