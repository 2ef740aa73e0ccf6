/*
 * Builds the controls that edit the two windows held in `ProgramNotificari` and writes each edit
 * straight back there; the widget itself holds just its words, its colours and the callback. refa
 * draws the block from that shared state, a control's handler changes the state, and schimbat then
 * rebuilds, saves and runs the callback, in that order. Because a rebuild replaces the controls,
 * handlers capture keys and flags rather than the controls, and a coroutine checks a QPointer
 * after a wait before it touches the editor again.
 */
#include "ecrane/alarme/editor_program_notificari.h"

#include "ecrane/alarme/saptamana_benzi.h"
#include "nucleu/alarme/ore_acces.h"
#include "nucleu/neprinse.h"
#include "nucleu/notificari/program_notificari.h"
#include "ui/alege_ora.h"
#include "ui/chipuri_zile.h"
#include "ui/coloana.h"
#include "ui/comutator.h"
#include "ui/focus.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

// Indexed by the day number minus one, with Monday as 1 and Sunday as 7: day 3 reads "Mi".
const QStringList kEtichete {QStringLiteral("L"), QStringLiteral("Ma"), QStringLiteral("Mi"), QStringLiteral("J"),
                             QStringLiteral("V"), QStringLiteral("S"), QStringLiteral("D")};

// Returns a reference into the shared state, so assigning or resetting through it edits the
// schedule itself. An empty optional means that the window is switched off.
std::optional<QVariantMap>& fereastra(bool program)
{
    return program ? ProgramNotificari::program : ProgramNotificari::liniste;
}

// The window's chosen days, ascending: its `zile` taken as integers from 1 to 7; a missing or
// empty list is every day, as the allow test reads it.
QList<int> zileAlese(const QVariantMap& f)
{
    QList<int> r;
    for (const QVariant& v : f.value(QStringLiteral("zile")).toList()) {
        bool ok = false;
        // Going through double accepts a day stored as 3.0 or as the text "3". Entries outside 1
        // to 7, unreadable ones and repeats are dropped: [7, 3, 3, 9] ends as [3, 7].
        const int z = int(v.toDouble(&ok));
        if (ok && z >= 1 && z <= 7 && !r.contains(z))
            r.append(z);
    }
    // A list whose entries were all dropped lands here too, so the result holds between one and
    // seven days.
    if (r.isEmpty())
        r = {1, 2, 3, 4, 5, 6, 7};
    std::sort(r.begin(), r.end());
    return r;
}

// Wraps the days as variants, the form in which zileAlese reads them back from `zile`.
QVariantList lista(const QList<int>& zile)
{
    QVariantList r;
    for (int z : zile)
        r.append(z);
    return r;
}

// The line under a window's switch. Without a window it says what its absence means; a delivery
// window from 08:00 to 20:00 on days 1 and 3 gives "Doar între 08:00 și 20:00, L Mi".
QString subtitlu(bool program)
{
    const std::optional<QVariantMap>& f = fereastra(program);
    if (!f)
        return program ? QStringLiteral("Detecțiile vin oricând, cât sistemul e armat") : QStringLiteral("Primești oricând");
    const QString de = f->value(QStringLiteral("de")).toString();
    const QString pana = f->value(QStringLiteral("pana")).toString();
    const QList<int> zile = zileAlese(*f);
    QString t = (program ? QStringLiteral("Doar între ") : QStringLiteral("Între ")) + de + QStringLiteral(" și ") + pana;
    // Seven days are worded as every day for both windows. With fewer, only the delivery window
    // lists its day labels; the quiet window's line ends after the hours.
    if (zile.size() == 7) {
        t += QStringLiteral(", în fiecare zi");
    } else if (program) {
        QStringList e;
        for (int z : zile)
            e.append(kEtichete.at(z - 1));
        t += QStringLiteral(", ") + e.join(u' ');
    }
    return t;
}

// A time tile: its label small and muted, the time large and bold; a click (or Space) picks
// the time. It paints itself, so no host's button rules reach it.
class TileOra : public QAbstractButton {
public:
    TileOra(const QString& eticheta, const QString& ora, const QColor& titlu, const QColor& mut)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // The button has no text of its own, so the accessible name has to carry both the label
        // and the hour.
        setAccessibleName(eticheta + QStringLiteral(" ") + ora);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(14, 8, 14, 10);
        col->setSpacing(2);
        QLabel* e = ui::etichetaText(eticheta, ui::stil(12, 600, 0, mut));
        QLabel* o = ui::etichetaText(ora, ui::stil(22, 800, 0, titlu));
        o->setObjectName(QStringLiteral("ora"));
        for (QLabel* l : {e, o}) {
            // The labels cover the tile; letting the mouse through keeps the click and the hover
            // on the button under them.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            l->setWordWrap(false);
            col->addWidget(l);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards on each side keeps the one-pixel outline inside the widget, where
        // it is not clipped.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(underMouse() ? ui::kBorder() : ui::kLine(), 1));
        p.setBrush(ui::kSoft());
        p.drawRoundedRect(r, 12, 12);
        if (ui::focusVizibil(this))
            ui::deseneazaFocus(p, r, 12);
    }
    void enterEvent(QEnterEvent* ev) override
    {
        // The border colour is chosen from underMouse() while painting, so entering and leaving
        // must each ask for a repaint.
        update();
        QAbstractButton::enterEvent(ev);
    }
    void leaveEvent(QEvent* ev) override
    {
        update();
        QAbstractButton::leaveEvent(ev);
    }
};

} // namespace

EditorProgramNotificari::EditorProgramNotificari(const QString& cuvant, std::function<void()> laSchimbare,
                                                 const QColor& culoareTitlu, const QColor& culoareMut, QWidget* parinte)
    : QWidget(parinte)
    , cuvant_(cuvant)
    , laSchimbare_(std::move(laSchimbare))
    , culoareTitlu_(culoareTitlu)
    , culoareMut_(culoareMut)
{
    setObjectName(QStringLiteral("EditorProgramNotificari"));
    setProperty("dispozitiv", cuvant);
    // The fallback is worked out once, at construction; a later theme change does not reach it.
    if (!culoareMut_.isValid()) {
        culoareMut_ = ui::buildTheme().schema.onSurface;
        culoareMut_.setAlphaF(0.6);
    }
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    // Draws from what is already in memory, so the block has content while the load is still
    // running.
    refa();
    neasteptat(incarca());
}

QCoro::Task<> EditorProgramNotificari::incarca()
{
    // The editor can be destroyed while the load is pending. The QPointer is null then, and the
    // rebuild is skipped.
    QPointer<EditorProgramNotificari> eu(this);
    co_await ProgramNotificari::incarca();
    if (eu)
        eu->refa();
}

void EditorProgramNotificari::refa()
{
    // A keyboard user stays on the control they used.
    const QString focus = corpNou(continut_);
    auto* col = new QVBoxLayout(continut_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);

    // The stored flag is the reverse of the switch: `oprit` false shows "Pornite", and the handler
    // below negates the value again when it writes it back.
    const bool pornite = !ProgramNotificari::oprit;
    auto* principal = new ui::RandComutator(pornite ? ui::pictograme::clopot() : ui::pictograme::clopotTaiat(),
                                            QStringLiteral("Notificări pe acest ") + cuvant_,
                                            pornite ? QStringLiteral("Pornite")
                                                    : QStringLiteral("Oprite (mut): nu primești nimic până le pornești"),
                                            pornite);
    principal->setObjectName(QStringLiteral("principal"));
    principal->seteazaCulori(culoareTitlu_, culoareMut_);
    connect(principal, &ui::RandComutator::comutat, this, [this](bool v) {
        ProgramNotificari::oprit = !v;
        neasteptat(schimbat());
    });
    col->addWidget(principal);
    // With the main switch off the two sections are left out, but their windows stay in
    // `ProgramNotificari` untouched and show again once it is turned on.
    if (pornite) {
        sectiuneFereastra(col, true);
        sectiuneFereastra(col, false);
    }
    puneCorp(this, continut_, focus);
}

// Adds one window's switch and, when the window is set, its tiles, chips and week band. `program`
// selects the delivery window (true) or the quiet one (false); the handlers capture it and look
// the window up again, since it may have been reset before they run.
void EditorProgramNotificari::sectiuneFereastra(QVBoxLayout* col, bool program)
{
    const std::optional<QVariantMap>& f = fereastra(program);
    auto* s = new ui::RandComutator(program ? ui::pictograme::calendar() : ui::pictograme::luna(),
                                    program ? QStringLiteral("Program pentru detecții")
                                            : QStringLiteral("Program fără notificări"),
                                    subtitlu(program), f.has_value());
    s->setObjectName(program ? QStringLiteral("program") : QStringLiteral("liniste"));
    s->seteazaCulori(culoareTitlu_, culoareMut_);
    connect(s, &ui::RandComutator::comutat, this, [this, program](bool v) {
        // Switching on stores a complete map, with both hours and all seven days. Switching off
        // discards the window, so turning it on again starts from these defaults and not from the
        // hours used before.
        if (v) {
            fereastra(program) = QVariantMap {
                {QStringLiteral("de"), program ? QStringLiteral("08:00") : QStringLiteral("22:00")},
                {QStringLiteral("pana"), program ? QStringLiteral("20:00") : QStringLiteral("07:00")},
                {QStringLiteral("zile"), lista({1, 2, 3, 4, 5, 6, 7})}};
        } else {
            fereastra(program).reset();
        }
        neasteptat(schimbat());
    });
    col->addWidget(s);
    if (!f)
        return;

    auto* sectiune = new QWidget;
    sectiune->setObjectName(program ? QStringLiteral("sectiuneProgram") : QStringLiteral("sectiuneLiniste"));
    auto* c = new QVBoxLayout(sectiune);
    c->setContentsMargins(0, 0, 0, 4);
    c->setSpacing(10);
    const QString de = f->value(QStringLiteral("de")).toString();
    const QString pana = f->value(QStringLiteral("pana")).toString();
    auto* ore = new QHBoxLayout;
    ore->setSpacing(10);
    for (const auto& t : {std::tuple {QStringLiteral("de"), QStringLiteral("De la"), de},
                          std::tuple {QStringLiteral("pana"), QStringLiteral("Până la"), pana}}) {
        // `cheie` is both the tile's object name and the map key that ora reads and writes, which
        // lets the two tiles share one handler. It is captured by value because the loop's tuple
        // is gone when the click arrives.
        const QString cheie = std::get<0>(t);
        auto* b = new TileOra(std::get<1>(t), std::get<2>(t), culoareTitlu_, culoareMut_);
        b->setObjectName(cheie);
        connect(b, &QAbstractButton::clicked, this, [this, cheie, program] { neasteptat(ora(cheie, program)); });
        ore->addWidget(b, 1);
    }
    c->addLayout(ore);

    const QList<int> zile = zileAlese(*f);
    auto* chipuri = new ui::ChipuriZile(QSet<int>(zile.begin(), zile.end()), true);
    connect(chipuri, &ui::ChipuriZile::schimbat, this, [this, program](const QList<int>& alese) {
        // Dereferencing an empty optional is undefined, so a chip signal that comes after the
        // window was reset is ignored.
        if (!fereastra(program))
            return;
        (*fereastra(program))[QStringLiteral("zile")] = lista(alese);
        neasteptat(schimbat());
    });
    c->addWidget(chipuri);

    // The first band marks when notifications arrive, the second when they do not. For 08:00 to
    // 08:00 the delivery band is given 00:00 to 24:00, while the quiet band passes its equal hours
    // on unchanged.
    if (program) {
        // Start equal to end is the whole day for the delivery window.
        const Regula r = de == pana ? Regula {QStringLiteral("00:00"), QStringLiteral("24:00"), zile} : Regula {de, pana, zile};
        c->addWidget(new SaptamanaBenzi(SaptamanaBenzi::dinReguli({r}), ui::buildTheme().schema.primary,
                                        QStringLiteral("primești detecții, alarme și acces")));
        auto* nota = new ui::TextSpatiat(QStringLiteral("Apelurile interfonului, facturile și documentele vin oricând. "
                                                        "Când sistemul e dezarmat, detecțiile nu se trimit deloc."),
                                         ui::stil(12, 400, 0, culoareMut_), 1.4);
        nota->setObjectName(QStringLiteral("nota"));
        c->addWidget(nota);
    } else {
        QLabel* titlu = ui::etichetaText(QStringLiteral("CUM ARATĂ SĂPTĂMÂNA"), ui::stil(11, 700, 0.8, culoareMut_));
        c->addWidget(titlu);
        c->addWidget(new SaptamanaBenzi(SaptamanaBenzi::dinReguli({{de, pana, zile}}), culoareMut_,
                                        QStringLiteral("fără notificări")));
    }
    col->addWidget(sectiune);
}

// The common end of each edit; the caller must have written the new value already. The rebuild
// comes before the save, so the controls show the change without waiting for it. The callback runs
// after the save, provided that the editor still exists and a callback was given.
QCoro::Task<> EditorProgramNotificari::schimbat()
{
    QPointer<EditorProgramNotificari> eu(this);
    refa();
    co_await ProgramNotificari::salveaza();
    if (eu && eu->laSchimbare_)
        eu->laSchimbare_();
}

// Picks one end of one window; a cancelled picker leaves the schedule as it was. The parameters
// are taken by value, so the coroutine still holds the key after the wait, when the clicked tile
// may have been replaced.
QCoro::Task<> EditorProgramNotificari::ora(QString cheie, bool program)
{
    QPointer<EditorProgramNotificari> eu(this);
    if (!fereastra(program))
        co_return;
    // Splitting gives at least one part even for empty text, so first() and last() are valid. Hour
    // and minute fall back separately: "07:30" opens at 07:30, "25:30" at 22:30 and empty text at
    // 22:00.
    const QStringList bucati = fereastra(program)->value(cheie).toString().split(u':');
    bool ok = false;
    int h = bucati.first().toInt(&ok);
    if (!ok || h < 0 || h > 23)
        h = 22;
    int m = bucati.last().toInt(&ok);
    if (!ok || m < 0 || m > 59)
        m = 0;
    QString titlu = QString::fromUtf8("Până la");
    if (cheie == u"de")
        titlu = QString::fromUtf8("De la");
    const std::optional<QTime> aleasa = co_await ui::alegeOra(this, titlu, QTime(h, m));
    // The window may have gone meanwhile (another editor, a reset): nothing to write into.
    if (!eu || !aleasa || !fereastra(program))
        co_return;
    (*fereastra(program))[cheie] = textOra(*aleasa);
    // Goes through schimbat like the other edits, so a picked hour is also redrawn, saved and
    // reported.
    co_await eu->schimbat();
}

#include "moc_editor_program_notificari.cpp"
