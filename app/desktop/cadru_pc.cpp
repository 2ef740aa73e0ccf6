#include "desktop/cadru_pc.h"

#include "desktop/meniu_pc.h"
#include "desktop/pagini_pc.h"
#include "nucleu/program.h"
#include "servicii.h"
#include "nucleu/state.h"
#include "desktop/tema_pc.h"
#include "nucleu/ceas.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr int kInaltimeBara = 48;

platforma::Fereastra* g_fereastra = nullptr;

// Where the top bar goes until the bar itself is there: its height, colours and the logo.
class BaraGoala : public QWidget {
public:
    BaraGoala()
    {
        setFixedHeight(kInaltimeBara);
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(16, 0, 16, 1);
        l->addWidget(new SiglaPC(26));
        l->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(0xFF0D121B));
        p.fillRect(QRect(0, height() - 1, width(), 1), P::c(P::linie));
    }
};

// The text form of a payload value: "" for a missing or null value, and for lists and maps.
QString textDin(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    return v.toString();
}

} // namespace

// ---------------------------------------------------------------------------------------

TintaNotificare tintaNotificare(const QVariantMap& payload)
{
    TintaNotificare r;
    const QString tip = textDin(payload.value(QStringLiteral("tip")));
    if (textDin(payload.value(QStringLiteral("ecran"))) == QLatin1String("cloud"))
        r.pagina = PaginiPC::abonament;
    else if (tip == QLatin1String("tichet"))
        r.pagina = PaginiPC::cereri;
    else if (tip == QLatin1String("factura"))
        r.pagina = PaginiPC::plati;
    else if (tip == QLatin1String("document"))
        r.pagina = PaginiPC::documente;
    else
        r.pagina = PaginiPC::activitate;
    bool ok = false;
    const qint64 ev = textDin(payload.value(QStringLiteral("ev"))).trimmed().toLongLong(&ok, 10);
    r.eveniment = ok && ev > 0 ? ev : 0;
    return r;
}

void folosesteFereastraPC(platforma::Fereastra* fereastra) { g_fereastra = fereastra; }

void comutaEcranComplet()
{
    platforma::Fereastra* f = g_fereastra;
    if (!f)
        return;
    try {
        if (f->disponibil())
            f->seteazaEcranComplet(!f->ecranComplet());
    } catch (...) {
    }
}

void iesiEcranComplet()
{
    platforma::Fereastra* f = g_fereastra;
    if (!f)
        return;
    try {
        if (f->disponibil() && f->ecranComplet())
            f->seteazaEcranComplet(false);
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------------------

CadruPC::Legaturi& CadruPC::legaturi()
{
    static Legaturi l;
    return l;
}

QList<IntrareMeniuPC> CadruPC::intrariMeniu()
{
    const std::array<ui::Pictograma, PaginiPC::numar> icoane {
        pictogramePC::casa(),     pictogramePC::grila(),    pictogramePC::istoric(), pictogramePC::clopot(),
        pictogramePC::tichet(),   pictogramePC::document(), pictogramePC::portofel(), pictogramePC::arbore(),
        pictogramePC::premium(),  pictogramePC::persoana(),
    };
    QList<IntrareMeniuPC> r;
    for (int i = 0; i < PaginiPC::numar; ++i)
        r.append({icoane[size_t(i)], PaginiPC::eticheta(i)});
    return r;
}

CadruPC::CadruPC(AppState& stare, QWidget* parinte, Ceas* ceas)
    : QWidget(parinte), stare_(stare), ceas_(ceas ? ceas : &Ceas::sistem())
{
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    const Legaturi& l = legaturi();
    bara_ = l.baraSus ? l.baraSus(stare_) : nullptr;
    if (!bara_)
        bara_ = new BaraGoala;
    col->addWidget(bara_);

    auto* rand = new QHBoxLayout;
    rand->setContentsMargins(0, 0, 0, 0);
    rand->setSpacing(0);
    meniu_ = new MeniuPC(PaginiPC::afisata(NavPC::pagina().valoare()), intrariMeniu());
    rand->addWidget(meniu_);
    zona_ = new QWidget;
    auto* lz = new QVBoxLayout(zona_);
    lz->setContentsMargins(0, 0, 0, 0);
    lz->setSpacing(0);
    rand->addWidget(zona_, 1);
    col->addLayout(rand, 1);

    // The delayed tasks: cancelled with the frame, so each runs only while it exists.
    QPointer<CadruPC> eu(this);
    tur_ = ceas_->porneste(std::chrono::milliseconds(intarziereTurMs), [eu] {
        if (eu && legaturi().arataTurul)
            legaturi().arataTurul(eu);
    });
    actualizare_ = ceas_->porneste(std::chrono::milliseconds(intarziereActualizareMs), [eu] {
        const Legaturi& l = legaturi();
        if (eu && l.verificaActualizare)
            l.verificaActualizare(eu);
        if (eu && l.urmaresteActualizari)
            l.urmaresteActualizari(eu);
        if (eu && l.arataCeENou)
            l.arataCeENou(eu, QString::fromLatin1(Program::platforma));
    });

    connect(&NavPC::pagina(), &NotificatorValoare::schimbat, this, &CadruPC::schimbat_);
    connect(&NotificariPC::deschide(), &NotificatorValoare::schimbat, this, &CadruPC::dinNotificare_);
    schimbat_();
    if (l.cereNotificari)
        l.cereNotificari();
    // A payload that waited while there was no frame (lock, sign-in, legal gate, or an event
    // opening that found the session not ready) is handled once the frame is in place.
    if (NotificariPC::deschide().valoare())
        QTimer::singleShot(0, this, &CadruPC::dinNotificare_);
}

CadruPC::~CadruPC() = default;

void CadruPC::schimbat_()
{
    const int index = PaginiPC::afisata(NavPC::pagina().valoare());
    meniu_->seteazaSelectat(index);
    if (index == index_)
        return;
    if (pagina_) {
        // The change may come from inside the old page (a button of its own): it goes once
        // the current event is over.
        QWidget* vechi = pagina_;
        // Focus inside the old page would be lost with it, and the shortcuts with it.
        const QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == vechi || vechi->isAncestorOf(focus)))
            setFocus(Qt::OtherFocusReason);
        zona_->layout()->removeWidget(vechi);
        vechi->hide();
        vechi->deleteLater();
    }
    index_ = index;
    pagina_ = PaginiPC::creeaza(index, stare_);
    zona_->layout()->addWidget(pagina_);
    pagina_->show();
}

void CadruPC::dinNotificare_()
{
    const std::optional<QVariantMap> payload = NotificariPC::deschide().valoare();
    if (!payload)
        return;
    NotificariPC::deschide().seteaza(std::nullopt);
    if (const auto& arata = legaturi().arataFereastra)
        arata();
    const TintaNotificare t = tintaNotificare(*payload);
    NavPC::pagina().seteaza(t.pagina);
    if (t.eveniment > 0) {
        // After the new page has been laid out, and only while the frame exists.
        QTimer::singleShot(0, this, [this, id = t.eveniment] { PaginiPC::deschideEveniment(this, stare_, id, true); });
    }
}

void CadruPC::keyPressEvent(QKeyEvent* e)
{
    // Exact combinations: no other modifier may be held (the keypad's digits are other keys).
    const Qt::KeyboardModifiers m = e->modifiers();
    const int k = e->key();
    if (m == Qt::NoModifier) {
        switch (k) {
        case Qt::Key_F11:
            comutaEcranComplet();
            return e->accept();
        case Qt::Key_F1:
            if (const auto& f = legaturi().arataScurtaturi)
                f(this);
            return e->accept();
        case Qt::Key_Escape:
            iesiEcranComplet();
            return e->accept();
        default:
            break;
        }
    } else if (m == Qt::ControlModifier && k >= Qt::Key_1 && k <= Qt::Key_4) {
        NavPC::pagina().seteaza(k - Qt::Key_1);
        return e->accept();
    }
    QWidget::keyPressEvent(e);
}

void CadruPC::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!focalizat_) {
        focalizat_ = true;
        setFocus(Qt::OtherFocusReason);
    }
}

void CadruPC::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), P::c(P::fundal));
}

#include "moc_cadru_pc.cpp"
