/*
 * Builds the widgets of one event once, in `construieste`, and afterwards keeps only the media box
 * in step with the clip player. A press on the box goes to `reda` while `player_` is null and to
 * `redaDinNou` once it is set. `reconstruieste` is the common end of these paths: it either
 * updates the box and emits `schimbat`, or passes a player error to `esecClip`, which drops the
 * player and rebuilds. It needs the box that `construieste` makes, so the constructor must keep
 * that order.
 */
#include "desktop/evenimente/previzualizare_pc.h"

#include "desktop/nav_pc.h"
#include "desktop/tema_pc.h"
#include "media/evenimente/etichete_ai.h"
#include "media/evenimente/link_temporar.h"
#include "media/evenimente/pictograme_ai.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "nucleu/evenimente/texte_ai.h"
#include "nucleu/neprinse.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int latimeEticheta = 100;

QLabel* text(const QString& t, quint32 culoare, int marime, QFont::Weight greutate = QFont::Normal)
{
    auto* l = new QLabel(t);
    // By default QLabel guesses the format, and a backend text that looks like HTML would be
    // rendered as markup.
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;").arg(ui::culoareCss(P::c(culoare))).arg(marime));
    QFont f = l->font();
    f.setWeight(greutate);
    l->setFont(f);
    return l;
}

class Punct : public QWidget {
public:
    Punct(QColor c, int d) : c_(c) { setFixedSize(d, d); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c_);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor c_;
};

QPushButton* buton(const QString& t, const QString& nume, const QString& rol)
{
    auto* b = new QPushButton(t);
    b->setObjectName(nume);
    b->setProperty("rol", rol);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

Previzualizare_::Previzualizare_(EvenimentPtr ev, CameraPtr camera, CeasCamera ceas, QWidget* parinte)
    : QWidget(parinte)
    , ev_(std::move(ev))
    , camera_(std::move(camera))
    , ceas_(ceas)
{
    setObjectName(QStringLiteral("previzualizare"));
    construieste();
    reconstruieste();
}

// Two players can be held at once: the one of a start still waiting and the one already started.
// Releasing `pornire_` ends the wait inside `reda`, which then releases the same player once more,
// so `elibereaza` has to bear a second call.
Previzualizare_::~Previzualizare_()
{
    if (pornire_)
        pornire_->elibereaza();
    if (player_)
        player_->elibereaza();
}

QString Previzualizare_::titlu() const
{
    const QString placuta = ev_->placuta();
    if (!placuta.isEmpty())
        return QStringLiteral("Vehicul · ") + placuta;
    const QString e = etichetaClasa(ev_->clasa());
    return e.isEmpty() ? ev_->descriere() : e;
}

QString Previzualizare_::dataOra() const
{
    const QDateTime ora = ev_->ora(ceas_);
    return ziText(ora) + u' ' + oraText(ora);
}

// An event at 14:00:05 opens the recordings at 13:59:55, so that what led up to it is seen too.
QDateTime Previzualizare_::momentRedare() const { return ev_->ora(ceas_).addSecs(-10); }

std::optional<double> Previzualizare_::progres(const platforma::StareVideo& s)
{
    if (!s.initializat || s.durataMs <= 0)
        return std::nullopt;
    // The casts come before the division, since whole numbers would give 0 until the end: 3000 of
    // 15000 ms gives 0.2. A position past the duration is held at 1.
    return std::clamp(double(s.pozitieMs) / double(s.durataMs), 0.0, 1.0);
}

// Each row is a layout of its own, so the fixed label width is what lines the values up under each
// other. `nume` goes on the row, while the value label is called "valoare" in all of them and has
// to be looked up through its row.
void Previzualizare_::rand(QVBoxLayout* l, const QString& eticheta, const QString& valoare, const QString& nume)
{
    auto* r = new QWidget;
    r->setObjectName(nume);
    auto* h = new QHBoxLayout(r);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    QLabel* e = text(eticheta, P::textStins, 12);
    e->setFixedWidth(latimeEticheta);
    e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel* v = text(valoare, P::text, 12);
    v->setObjectName(QStringLiteral("valoare"));
    v->setWordWrap(true);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    h->addWidget(e);
    h->addWidget(v, 1);
    l->addWidget(r);
}

void Previzualizare_::construieste()
{
    const Eveniment& ev = *ev_;
    const QColor clasa = P::clasa(ev.clasa());
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);

    cutie_ = new CutieMediaPC(clasa, ev.foto(), [this] { reconstruieste(); });
    // `player_` is set only after a successful start and cleared on failure, so a press after a
    // failure tries a full start again. A press while a start runs also reaches `reda`, which
    // returns at once.
    connect(cutie_, &CutieMediaPC::apasat, this, [this] {
        if (player_)
            redaDinNou();
        else
            neasteptat(reda());
    });
    col->addWidget(cutie_);

    // The title line.
    auto* linie = new QWidget;
    auto* lt = new QHBoxLayout(linie);
    lt->setContentsMargins(0, 2, 0, 0);
    lt->setSpacing(8);
    lt->addWidget(new Punct(clasa, 10), 0, Qt::AlignVCenter);
    QLabel* t = text(titlu(), P::text, 15, QFont::Bold);
    t->setObjectName(QStringLiteral("titlu"));
    t->setWordWrap(true);
    lt->addWidget(t, 1);
    QLabel* cand = text(dataOra(), P::textStins, 12);
    cand->setObjectName(QStringLiteral("dataOra"));
    lt->addWidget(cand, 0, Qt::AlignVCenter);
    col->addWidget(linie);

    // The rows.
    auto* randuri = new QVBoxLayout;
    randuri->setSpacing(6);
    // The camera record's name comes first, then the event's channel name. Unlike the table, this
    // does not fall back on the device name, which has its own row below.
    QString numeCamera = camera_ ? camera_->nume() : QString();
    if (numeCamera.isEmpty())
        numeCamera = ev.canalNume();
    rand(randuri, QStringLiteral("Cameră"), numeCamera.isEmpty() ? QStringLiteral("—") : numeCamera,
         QStringLiteral("randCamera"));
    // The order is reversed here: the name carried by the event wins, and the camera record only
    // fills in when that is empty.
    QString echip = ev.echipNume();
    if (echip.isEmpty() && camera_)
        echip = camera_->numeEchipament();
    rand(randuri, QStringLiteral("Echipament"), echip.isEmpty() ? QStringLiteral("—") : echip,
         QStringLiteral("randEchipament"));
    const QString descriere = ev.descriere();
    rand(randuri, QStringLiteral("Detalii"), descriere.isEmpty() ? QStringLiteral("—") : descriere,
         QStringLiteral("randDetalii"));
    const QString ai = ev.aiDescriere();
    if (!ai.isEmpty()) {
        const std::optional<int> incredere = ev.aiIncredere();
        // `arg` works on the fixed pattern and not on the AI text, so a "%1" inside that text
        // stays as it is. A confidence of 87 gives "  (AI, 87%)", the last percent sign being
        // literal.
        rand(randuri, QStringLiteral("Ce s-a întâmplat"),
             ai + (incredere ? QStringLiteral("  (AI, %1%)").arg(*incredere) : QString()), QStringLiteral("randAi"));
    }
    col->addLayout(randuri);

    // The AI: chips, risk, detail rows.
    if (!ev.aiTaguri().isEmpty() || textVerdictAi(ev))
        col->addWidget(new EticheteAi(ev, 8, true, {P::c(P::butonContur), P::c(P::margine), P::c(P::textStins)}));
    if (const std::optional<RiscAi> risc = riscAi(ev)) {
        // Trimmed so that a reason made only of spaces counts as none and leaves no dangling ": "
        // after the risk label.
        const QString motiv = json::text(ev.ai().value(QStringLiteral("motiv_risc"))).trimmed();
        auto* l = new QLabel(risc->eticheta + (motiv.isEmpty() ? QString() : QStringLiteral(": ") + motiv));
        l->setObjectName(QStringLiteral("risc"));
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: %1; font-size: 12.5px; font-weight: 600;").arg(ui::culoareCss(risc->culoare)));
        col->addWidget(l);
    }
    const QList<RandAi> detalii = detaliiAi(ev);
    if (!detalii.isEmpty()) {
        auto* d = new QWidget;
        d->setObjectName(QStringLiteral("detaliiAi"));
        auto* ld = new QVBoxLayout(d);
        ld->setContentsMargins(0, 0, 0, 0);
        ld->setSpacing(5);
        for (const RandAi& r : detalii) {
            auto* h = new QHBoxLayout;
            h->setSpacing(8);
            h->addWidget(new ui::Icon(pictograme_ai::detaliu(r.icon), P::c(P::textStins), 15), 0, Qt::AlignTop);
            QLabel* l = text(r.text, P::textSecundar, 12);
            l->setWordWrap(true);
            h->addWidget(l, 1);
            ld->addLayout(h);
        }
        col->addWidget(d);
    }
    // An event with neither a clip nor this state gets no clip row at all.
    if (ev.clip().isEmpty() && ev.clipStare() == u"asteapta") {
        auto* l = new QVBoxLayout;
        rand(l, QStringLiteral("Clip"), QStringLiteral("se pregătește…"), QStringLiteral("randClip"));
        col->addLayout(l);
    }

    // The link and the shortcuts.
    if (!ev.clip().isEmpty() || !ev.foto().isEmpty()) {
        QPushButton* b = buton(QStringLiteral("Link temporar (poliție / asigurator)"), QStringLiteral("linkTemporar"),
                               QStringLiteral("text"));
        const qint64 id = ev.id();
        connect(b, &QPushButton::clicked, this, [this, id] { neasteptat(linkTemporar(this, id)); });
        col->addWidget(b, 0, Qt::AlignLeft);
    }
    if (camera_) {
        auto* h = new QHBoxLayout;
        h->setSpacing(8);
        // Copied so that the button handlers hold the id by value; the one for live view does not
        // capture the preview at all.
        const QString id = camera_->id();
        // Only the recordings button depends on this right; the live button is there for every
        // known camera.
        if (camera_->can(QStringLiteral("playback"))) {
            QPushButton* b = buton(QStringLiteral("Deschide în înregistrări"), QStringLiteral("laRedare"),
                                   QStringLiteral("contur"));
            connect(b, &QPushButton::clicked, this, [this, id] { NavPC::laRedare({id}, momentRedare()); });
            h->addWidget(b);
        }
        QPushButton* b = buton(QStringLiteral("Live pe cameră"), QStringLiteral("laLive"), QStringLiteral("contur"));
        connect(b, &QPushButton::clicked, this, [id] { NavPC::laLive(id); });
        h->addWidget(b);
        h->addStretch(1);
        col->addLayout(h);
    }
    // Takes up the spare height, so the content stays together at the top.
    col->addStretch(1);
}

void Previzualizare_::reconstruieste()
{
    // The current `player_` is handed over on every pass, so the image changes over as soon as it
    // is set or cleared.
    platforma::JucatorVideo* j = cutie_->imagine().urmareste(player_);
    // `esecClip` clears `player_` and then calls this method again, so the nested pass works
    // without the failed player and does the update. This pass must return, because `j` belongs to
    // a player that has just been released.
    if (j && !j->stare().eroare.isEmpty()) {
        esecClip();
        return;
    }
    const bool gata = j && j->stare().initializat;
    CutieMediaPC::Buton b = CutieMediaPC::Buton::niciunul;
    // A clip that is ready and playing shows no button. Otherwise a running start shows the
    // spinner, an existing player (paused or ended, for instance) offers the replay, and no player
    // offers the first play.
    if (!ev_->clip().isEmpty() && !(gata && j->stare().reda)) {
        if (porneste_)
            b = CutieMediaPC::Buton::spinner;
        else
            b = player_ ? CutieMediaPC::Buton::reluare : CutieMediaPC::Buton::reda;
    }
    cutie_->seteaza(gata, b, j ? progres(j->stare()) : std::nullopt);
    Q_EMIT schimbat();
}

void Previzualizare_::redaDinNou()
{
    platforma::JucatorVideo* j = player_ ? player_->jucator() : nullptr;
    if (!j)
        return;
    j->cauta(0);
    j->reda();
}

// Also reached from `reda` when the start itself failed; `player_` may then be null, and `reda`
// has already released its own player. It clears `porneste_` before calling, so the rebuild at the
// end brings back the play button and not the spinner.
void Previzualizare_::esecClip()
{
    if (player_)
        player_->elibereaza();
    player_.reset();
    mesajPC(this, QStringLiteral("Clipul nu poate fi redat acum."), true);
    reconstruieste();
}

#include "moc_previzualizare_pc.cpp"
