/*
 * Lists recent detections as rows and opens the synchronised clip of one in a window. The
 * constructor builds an empty list with a status label and starts incarca(), which stores the
 * events and calls arata() to make the rows. A row's button goes through the member deschideClip
 * to the static one, which other pages can call without this widget. Both rely on camerePentru for
 * the cameras to show.
 */
#include "desktop/evenimente/detectii_recente_pc.h"

#include "desktop/fereastra_pc.h"
#include "desktop/tema_pc.h"
#include "media/evenimente/clip_detectie.h"
#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/cerere_evenimente.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "nucleu/evenimente/clip_posibil.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/state.h"
#include "ui/navigator.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString capRedare = QStringLiteral("playback");
// Limits the rows only; evenimente_ keeps the whole answer.
constexpr int kRanduri = 15;

} // namespace

// Inside the coroutines below: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

DetectiiRecentePC::DetectiiRecentePC(AppState& stare, QWidget* parinte) : QWidget(parinte), stare_(stare)
{
    setObjectName(QStringLiteral("detectiiRecente"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* titlu = new QLabel(QStringLiteral("Ultimele detecții, cu clipul sincron al camerelor"));
    titlu->setWordWrap(true);
    titlu->setStyleSheet(QStringLiteral("color: %1; font-weight: 600; padding: 0 8px 4px 8px;").arg(P::c(P::text).name()));
    col->addWidget(titlu);
    auto* zona = new QScrollArea;
    zona->setWidgetResizable(true);
    zona->setFrameShape(QFrame::NoFrame);
    auto* interior = new QWidget;
    lista_ = new QVBoxLayout(interior);
    lista_->setContentsMargins(8, 4, 8, 8);
    lista_->setSpacing(8);
    stareText_ = new QLabel(QStringLiteral("Se încarcă…"));
    stareText_->setTextFormat(Qt::PlainText);
    stareText_->setStyleSheet(QStringLiteral("color: %1;").arg(P::c(P::textStins).name()));
    lista_->addWidget(stareText_);
    // The stretch stays the last item of the list, and arata() counts on that when it inserts
    // rows.
    lista_->addStretch(1);
    zona->setWidget(interior);
    col->addWidget(zona, 1);
    // Started last: the task runs at once up to its first suspension, and it writes to stareText_
    // and lista_.
    neasteptat(incarca());
}

QCoro::Task<> DetectiiRecentePC::incarca()
{
    try {
        auto t = raspunsActual(this, cereEvenimente(CerereEvenimente {}));
        const std::optional<QList<EvenimentPtr>> r = co_await t;
        // With no answer the task ends before any member is touched. A failed request instead
        // leaves its message in the status label, and no rows are made.
        if (!r)
            co_return;
        evenimente_ = *r;
    } catch (const ApiError& e) {
        stareText_->setText(e.mesaj);
        co_return;
    }
    arata();
}

// The first pass finds the event's own camera, the second fills up from its place. The own camera
// is taken without asking for the playback right, which is checked just for the others.
QList<CameraPtr> DetectiiRecentePC::camerePentru(const Eveniment& ev, const QList<CameraPtr>& camere)
{
    CameraPtr a;
    for (const CameraPtr& c : camere)
        if (c->id() == ev.camera())
            a = c;
    if (!a)
        return {};
    QList<CameraPtr> r {a};
    for (const CameraPtr& c : camere)
        if (r.size() < 4 && c != a && c->loc() == a->loc() && c->can(capRedare))
            r << c;
    return r;
}

// Adds rows without removing earlier ones, so it counts on running once, at the end of incarca().
void DetectiiRecentePC::arata()
{
    stareText_->setText(evenimente_.isEmpty() ? QStringLiteral("Nicio detecție în ultimele zile.") : QString());
    stareText_->setVisible(evenimente_.isEmpty());
    int n = 0;
    for (const EvenimentPtr& ev : evenimente_) {
        // The counter is compared before it grows, so rows 0 to 14 are built and the sixteenth
        // event ends the loop.
        if (n++ >= kRanduri)
            break;
        CameraPtr camera;
        // The camera stays null when the account no longer lists it; the row then shows the
        // channel name from the event.
        for (const CameraPtr& c : stare_.camere())
            if (c->id() == ev->camera())
                camera = c;
        auto* rand = new QWidget;
        rand->setObjectName(QStringLiteral("rand_%1").arg(ev->id()));
        // The selector names this row's object, so the ground and rounding do not spread to the
        // labels and button inside it.
        rand->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 10px; }")
                                .arg(rand->objectName(), P::c(P::suprafata).name()));
        auto* l = new QHBoxLayout(rand);
        l->setContentsMargins(14, 10, 14, 10);
        auto* punct = new QLabel;
        punct->setFixedSize(10, 10);
        punct->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(culoareClasa(ev->clasa()).name()));
        l->addWidget(punct);
        QString clasa = etichetaClasa(ev->clasa());
        if (clasa.isEmpty())
            clasa = QStringLiteral("Detecție");
        const auto ora = ev->oraCitita(stare_.tz());
        auto* text = new QLabel(clasa + QStringLiteral(" · ") + (ora ? oraText(*ora) : QString()) + QStringLiteral(" · ")
                                + (camera ? camera->nume() : ev->canalNume()) + u'\n' + ev->descriere());
        text->setTextFormat(Qt::PlainText);
        text->setStyleSheet(QStringLiteral("color: %1;").arg(P::c(P::text).name()));
        l->addWidget(text, 1);
        if (clipPosibil(*ev, camera.get(), stare_.tz())) {
            auto* b = new QPushButton(QStringLiteral("Clip sincron"));
            b->setObjectName(QStringLiteral("clip_%1").arg(ev->id()));
            b->setProperty("rol", QStringLiteral("contur"));
            b->setCursor(Qt::PointingHandCursor);
            // `ev` is captured by value because the loop variable is a reference into evenimente_.
            connect(b, &QPushButton::clicked, this, [this, ev] { neasteptat(deschideClip(ev)); });
            l->addWidget(b);
        }
        // Inserts just before the stretch. The first row goes to index 1, after the status label,
        // the next to index 2, so the order of the events is kept.
        lista_->insertWidget(lista_->count() - 1, rand);
    }
}

QCoro::Task<> DetectiiRecentePC::deschideClip(EvenimentPtr ev)
{
    auto t = deschideClip(this, stare_, std::move(ev));
    co_await t;
}

// `ev` is taken by value so that it lives in the coroutine while the window is open. `stare` is
// read only before the await.
QCoro::Task<> DetectiiRecentePC::deschideClip(QWidget* context, const AppState& stare, EvenimentPtr ev)
{
    const QList<CameraPtr> camere = camerePentru(*ev, stare.camere());
    ArgumenteClip a;
    a.camere = camere;
    a.eveniment = ev;
    // One camera, or none, fills a single column; two to four are laid out in two.
    a.coloane = camere.size() > 1 ? 2 : 1;
    a.sunet = false;
    auto* clip = new ClipDetectie(a);
    clip->setMinimumSize(640, 360);
    QPointer<ClipDetectie> c(clip);
    // The arguments are set a second time because the closing callback needs the clip, which
    // exists only after construction. It holds a QPointer, so a call after the clip is gone does
    // nothing.
    clip->seteazaArgumente([&] {
        ArgumenteClip b = a;
        b.inapoiLaLive = [c] {
            if (c)
                ui::Navigator::inchide(c);
        };
        return b;
    }());
    const QString titlu = camere.isEmpty() ? QString::fromUtf8("Clip detecție")
                                           : QString::fromUtf8("Clip detecție · ") + camere.first()->nume();
    auto t = fereastraPCVariant(context, clip, titlu, 900);
    co_await t;
}

#include "moc_detectii_recente_pc.cpp"
