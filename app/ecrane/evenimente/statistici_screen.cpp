/*
 * Fetches event statistics for a chosen number of days and draws them as figures, bar charts and
 * lists. `citeste` is the one way in for the constructor, the period chips, the pull and the
 * shortcut: it shows the waiting sign, waits for the reply, stores either data or an error, and
 * calls `reconstruieste`. That method empties the column and hands the data to `adaugaCifre` and
 * then `adaugaCarduri`, which append to the same `corp_`, so the order of the calls is the order
 * on screen. `zile_` is the period asked for, while `zileDate_` is the one the stored data covers,
 * and the charts use the latter. The people counting card and the online figure come from the
 * app's camera list instead of the reply.
 */
#include "ecrane/evenimente/statistici_screen.h"

#include "ecrane/evenimente/bare.h"
#include "ecrane/evenimente/numarare.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/state.h"
#include "ui/coloana.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/text_potrivit.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <algorithm>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

namespace {

QLabel* eticheta(const QString& text, const char* nume, const ui::StilText& stil)
{
    QLabel* l = ui::etichetaText(text, stil);
    l->setObjectName(QString::fromLatin1(nume));
    return l;
}

// One line of plain text that ends in an ellipsis when its width is short; `text()` stays whole.
class EtichetaTaiata : public QLabel {
public:
    EtichetaTaiata(const QString& text, const ui::StilText& stil) : QLabel(text)
    {
        setTextFormat(Qt::PlainText);
        stil.aplica(this);
        setMinimumWidth(0);
        // The text's width is ignored by the layout, so a long name cannot widen its row; the
        // label takes what is left and the painting shortens the text to fit.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The text is shortened anew at each paint from the current width, so resizing needs no
        // other handling.
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()));
    }
};

// A 5-pixel bar in the brand red over the track colour, filled to `fractie`.
class BaraProcent : public QWidget {
public:
    // `fractie` is expected between 0 and 1 and is not checked here; the caller clamps it. It is
    // also kept as a property, readable from outside through the widget.
    explicit BaraProcent(qreal fractie) : fractie_(fractie)
    {
        setObjectName(QStringLiteral("procent"));
        setProperty("fractie", fractie);
        setFixedHeight(5);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::kLine()); // the theme's track colour
        // The radius is half of the 5-pixel height, which makes the ends fully round.
        p.drawRoundedRect(QRectF(rect()), 2.5, 2.5);
        p.setBrush(ui::kBrand());
        // The filled part follows the widget's width: at 0.25, a bar 200 pixels wide is filled for
        // 50.
        p.drawRoundedRect(QRectF(0, 0, width() * fractie_, height()), 2.5, 2.5);
    }

private:
    qreal fractie_;
};

// A card of the screen: its 14.5-point heavy title over its content, 14 pixels inside.
QWidget* card(const QString& titlu, const char* nume, QWidget* continut)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    l->addWidget(eticheta(titlu, "titluCard", ui::stil(14.5, 800)));
    // Without content the card has just its title.
    if (continut)
        l->addWidget(continut);
    auto* c = new ui::CardV2(w, 14);
    c->setObjectName(QString::fromLatin1(nume));
    return c;
}

// Hands back two things: the new widget as the result, and its layout through `l`, for the caller
// to fill. The widget owns the layout.
QWidget* coloana(QVBoxLayout*& l, int spatiu = 8)
{
    auto* w = new QWidget;
    l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spatiu);
    return w;
}

// A name with its count at the right ("N×" where `ori`).
QWidget* randNume(const QString& nume, int n, bool ori, QWidget* inainte = nullptr)
{
    auto* r = new QWidget;
    r->setObjectName(QStringLiteral("rand"));
    auto* l = new QHBoxLayout(r);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    if (inainte)
        l->addWidget(inainte);
    auto* e = new EtichetaTaiata(nume, ui::stil(15, 400));
    e->setObjectName(QStringLiteral("nume"));
    l->addWidget(e, 1);
    // For a count of 3 this shows "3×" when `ori` is true and "3" otherwise. The name beside it
    // has the stretch, which keeps the count at the right edge.
    l->addWidget(eticheta(QString::number(n) + (ori ? QStringLiteral("×") : QString()), "n", ui::stil(14, 800)));
    return r;
}

ui::Pictograma ecuson()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(5, 3.5, 14, 17), 2.5, 2.5);
        p.drawLine(QPointF(10, 6.5), QPointF(14, 6.5));
        p.drawEllipse(QPointF(12, 11.5), 2.3, 2.3);
        // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock, so
        // this is the upper half of the ellipse: the shoulders under the head.
        p.drawArc(QRectF(8, 14.5, 8, 6), 0, 180 * 16);
    });
}

} // namespace

StatisticiScreen::StatisticiScreen(QString echipament, QString titlu, QWidget* parinte)
    : ui::Pagina(titlu, {}, parinte)
    , echipament_(std::move(echipament))
{
    setObjectName(QStringLiteral("StatisticiScreen"));
    auto* continut = new QWidget;
    auto* lc = new QVBoxLayout(continut);
    lc->setContentsMargins(0, 0, 0, 16);
    lc->setSpacing(0);

    chipuri_ = new QWidget;
    chipuri_->setObjectName(QStringLiteral("perioade"));
    auto* rand = new QHBoxLayout(chipuri_);
    rand->setContentsMargins(0, 0, 0, 0);
    rand->setSpacing(8);
    for (int z : {7, 30}) {
        auto* b = new QPushButton(z == 7 ? QStringLiteral("7 zile") : QStringLiteral("30 de zile"));
        b->setObjectName(QStringLiteral("zile%1").arg(z));
        b->setProperty("rol", QStringLiteral("chip"));
        // `alegeZile` reads this property back to find out which chip stands for which period.
        b->setProperty("zile", z);
        b->setCheckable(true);
        b->setChecked(z == zile_);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, z] { alegeZile(z); });
        rand->addWidget(b);
    }
    rand->addStretch();
    // An empty `echipament_` means no filter, here as well as in `camereNumarare`.
    rand->addWidget(eticheta(echipament_.isEmpty() ? QStringLiteral("Toate camerele") : QStringLiteral("Acest sistem"),
                             "domeniu", ui::stil(13, 400, 0, ui::kMut())));
    lc->addWidget(chipuri_);

    auto* corp = new QWidget;
    corp_ = new QVBoxLayout(corp);
    corp_->setContentsMargins(0, 12, 0, 0);
    corp_->setSpacing(12);
    lc->addWidget(corp);
    tragere_ = new ui::TragereReimprospatare(continut, [this] { return citeste(); });
    tragere_->setObjectName(QStringLiteral("tragere"));
    adauga(tragere_);

    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, tragere_, &ui::TragereReimprospatare::reimprospateaza);

    neasteptat(citeste());
}

// Picks the cameras for the counting card. A camera without a device is left out even when there
// is no filter; with a filter, the device must be equal to it. Without an app state the list is
// empty, and the card is then not drawn.
QList<std::shared_ptr<Camera>> StatisticiScreen::camereNumarare() const
{
    QList<std::shared_ptr<Camera>> r;
    if (AppState* s = AppState::curent())
        for (const CameraPtr& c : s->camere())
            if (c && !c->echipament().isEmpty() && (echipament_.isEmpty() || c->echipament() == echipament_))
                r.append(c);
    return r;
}

void StatisticiScreen::alegeZile(int zile)
{
    // Runs before the early return on purpose. The chips are checkable and not in an exclusive
    // group, so a click on the selected one has just unchecked it, and this loop checks it again.
    for (auto* b : chipuri_->findChildren<QPushButton*>())
        b->setChecked(b->property("zile").toInt() == zile);
    if (zile == zile_)
        return;
    // Set before the read starts, because `citeste` takes its period from this field.
    zile_ = zile;
    neasteptat(citeste());
}

QCoro::Task<> StatisticiScreen::citeste()
{
    ++generatie_;
    // A local copy, because `zile_` can change while the reply is awaited and `zileDate_` must
    // record the period that was really asked for.
    const int zile = zile_;
    // Set at each read, so the waiting sign replaces the old figures every time, a pull included.
    seCiteste_ = true;
    eroare_.reset();
    reconstruieste();
    try {
        auto t = raspunsActual(this, generatie_, cereStatistici(zile, echipament_));
        std::optional<Statistici> r = co_await t;
        // The reply was dropped: a newer read owns the state now, or the screen is gone, so
        // nothing may be touched after this.
        if (!r)
            co_return;
        // Data and period change together, so the charts never label one period's numbers with
        // another's days.
        date_ = std::move(*r);
        zileDate_ = zile;
    } catch (const ApiError& e) {
        // `date_` keeps the last good data, but `reconstruieste` looks at the error first, so the
        // old figures are not drawn beside it.
        eroare_ = e.mesaj;
    }
    seCiteste_ = false;
    reconstruieste();
    Q_EMIT citit();
}

void StatisticiScreen::reconstruieste()
{
    golesteColoana(corp_);
    if (seCiteste_) {
        corp_->addSpacing(48); // with the column's 12: 60 pixels below the chips
        auto* s = new ui::Incarcare(34);
        s->setObjectName(QStringLiteral("seCiteste"));
        corp_->addWidget(s, 0, Qt::AlignHCenter);
        return;
    }
    if (eroare_) {
        auto* c = new ui::MesajEroare(*eroare_);
        c->setObjectName(QStringLiteral("eroare"));
        corp_->addWidget(c);
    } else if (date_ && date_->total == 0) {
        QLabel* g = eticheta(statistici::textFaraEvenimente, "gol", ui::stil(14, 400, 0, ui::kMut()));
        g->setAlignment(Qt::AlignCenter);
        g->setWordWrap(true);
        corp_->addSpacing(24);
        corp_->addWidget(g);
        corp_->addSpacing(12);
    } else if (date_) {
        adaugaCifre(*date_);
        adaugaCarduri(*date_);
    }
    // Outside the branches above, so the counting card also appears under an error or the "no
    // events" text. While a read runs, the early return leaves it out.
    const QList<CameraPtr> camere = camereNumarare();
    if (!camere.isEmpty())
        corp_->addWidget(card(QStringLiteral("Numărare persoane (intrări / ieșiri)"), "cardNumarare", new Numarare(camere)));
}

void StatisticiScreen::adaugaCifre(const Statistici& d)
{
    auto* cifre = new QWidget;
    cifre->setObjectName(QStringLiteral("cifre"));
    auto* l = new QHBoxLayout(cifre);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    AppState* s = AppState::curent();
    // Worked out from the cameras as the app knows them now, so this figure does not depend on the
    // chosen period. Without an app state an empty list is passed.
    const QString online = statistici::procentOnline(s ? s->camere() : QList<CameraPtr>(), echipament_);
    // The entries must all deduce to the same tuple type, a `QString` and two character pointers,
    // or the list does not compile. The third field becomes the object name of the value.
    for (const auto& [valoare, text, nume] : {std::tuple {QString::number(d.persoane), "Persoane", "persoane"},
                                              std::tuple {QString::number(d.vehicule), "Vehicule", "vehicule"},
                                              std::tuple {online, "Online acum", "online"}}) {
        auto* cutie = new QFrame;
        cutie->setObjectName(QStringLiteral("cifra"));
        // The object name in the selector matters: `QLabel` derives from `QFrame`, so a plain
        // `QFrame` rule would draw the border around the labels inside as well.
        cutie->setStyleSheet(QStringLiteral("QFrame#cifra { background: %1; border: 1px solid %2; border-radius: 14px; }")
                                 .arg(ui::culoareCss(ui::kCard()), ui::culoareCss(ui::kLine())));
        auto* c = new QVBoxLayout(cutie);
        c->setContentsMargins(12, 10, 12, 10);
        c->setSpacing(2);
        c->addWidget(eticheta(QString::fromUtf8(text), "eticheta", ui::stil(12, 400, 0, ui::kMut())));
        auto* n = new ui::TextPotrivit(valoare, ui::stil(24, 800));
        n->setObjectName(QString::fromLatin1(nume));
        c->addWidget(n);
        // Equal stretch shares the row's width among the boxes whatever the length of their
        // numbers.
        l->addWidget(cutie, 1);
    }
    corp_->addWidget(cifre);
}

void StatisticiScreen::adaugaCarduri(const Statistici& d)
{
    const ui::StilText mut12 = ui::stil(12, 400, 0, ui::kMut());
    {
        QVBoxLayout* l = nullptr;
        QWidget* w = coloana(l);
        // Uses `zileDate_`, the period of the data at hand. The label step is chosen from the
        // number of entries in the reply.
        l->addWidget(new Bare(statistici::bareZile(d.peZi, zileDate_), statistici::pasEticheteZile(d.peZi.size())));
        QLabel* legenda = eticheta(statistici::legendaZile(d.total, zileDate_, d.trunchiat), "legendaZile",
                                   ui::stil(12.5, 400, 0, ui::kMut()));
        legenda->setWordWrap(true);
        l->addWidget(legenda);
        corp_->addWidget(card(QStringLiteral("Detecții pe zile"), "cardZile", w));
    }
    if (!d.topCamere.isEmpty()) {
        // Starting from 1 keeps the division below valid even if every count is zero.
        int maxim = 1;
        for (const Statistici::Nume& c : d.topCamere)
            maxim = std::max(maxim, c.n);
        QVBoxLayout* l = nullptr;
        QWidget* w = coloana(l, 12);
        // Shows at most five cameras; a shorter list is taken whole. The maximum above was sought
        // in the full list, so the bars are measured against the busiest camera of all.
        for (const Statistici::Nume& c : d.topCamere.mid(0, 5)) {
            QVBoxLayout* r = nullptr;
            QWidget* rand = coloana(r, 6);
            rand->setObjectName(QStringLiteral("camera"));
            QWidget* n = randNume(c.nume, c.n, false);
            // Relies on `randNume` naming its label "nume": the result is used without a null
            // check, so the two names must change together.
            n->findChild<QLabel*>(QStringLiteral("nume"))->setObjectName(QStringLiteral("numeCamera"));
            r->addWidget(n);
            // Example with a maximum of 200: a count of 50 fills 0.25 of the bar, while a count of
            // 1 gives 0.005 and is raised to 0.02 so that a sliver stays visible. The cast to
            // double avoids integer division, which would give 0 for all but the largest.
            r->addWidget(new BaraProcent(std::clamp(double(c.n) / maxim, 0.02, 1.0)));
            l->addWidget(rand);
        }
        corp_->addWidget(card(QStringLiteral("Cele mai active camere"), "cardCamere", w));
    }
    // Has no condition around it, so the hours chart is drawn whenever this method runs.
    corp_->addWidget(card(QStringLiteral("Pe ore (cât de des apar în timpul zilei)"), "cardOre",
                          new Bare(statistici::bareOre(d.peOra), statistici::pasEticheteOre, 80)));
    if (!d.peCategorie.isEmpty()) {
        auto* w = new QWidget;
        auto* r = new RandFlux(w, 8, 8);
        for (const auto& [cheie, n] : d.peCategorie) {
            QLabel* chip = eticheta(statistici::etichetaCategorie(cheie) + QStringLiteral(": ") + QString::number(n), "tip",
                                    ui::stil(13, 500));
            // The label's own sheet holds its style's declarations; the chip's look adds to them.
            chip->setStyleSheet(chip->styleSheet()
                                + QStringLiteral(" background: %1; border: 1px solid %2; border-radius: 15px; padding: 5px 12px;")
                                      .arg(ui::culoareCss(ui::kCard2()), ui::culoareCss(ui::kLine())));
            r->addWidget(chip);
        }
        corp_->addWidget(card(QStringLiteral("Pe tip"), "cardTip", w));
    }
    const auto grafic = [&](const QString& titlu, const char* nume, QWidget* bare) {
        corp_->addWidget(card(titlu, nume, bare));
    };
    const auto pasZile = &statistici::pasEticheteZile;
    // This chart and the three after it are added only when `areValori` accepts their series, so
    // each can be missing without affecting the others.
    if (statistici::areValori(d.persoaneZi))
        grafic(QStringLiteral("Persoane pe zile"), "cardPersoaneZile",
               new Bare(statistici::bareZile(d.persoaneZi, zileDate_), pasZile(d.persoaneZi.size())));
    if (statistici::areValori(d.persoaneOra))
        grafic(QStringLiteral("Persoane detectate, pe ore"), "cardPersoaneOre",
               new Bare(statistici::bareOre(d.persoaneOra), statistici::pasEticheteOre, 70));
    if (statistici::areValori(d.vehiculeZi))
        grafic(QStringLiteral("Vehicule pe zile"), "cardVehiculeZile",
               new Bare(statistici::bareZile(d.vehiculeZi, zileDate_), pasZile(d.vehiculeZi.size())));
    if (statistici::areValori(d.vehiculeOra))
        grafic(QStringLiteral("Vehicule detectate, pe ore"), "cardVehiculeOre",
               new Bare(statistici::bareOre(d.vehiculeOra), statistici::pasEticheteOre, 70));
    // With no faces the card is left out instead of showing a zero.
    if (d.fete > 0)
        corp_->addWidget(card(QStringLiteral("Fețe detectate"), "cardFete",
                              eticheta(QString::number(d.fete), "fete", ui::stil(22, 800))));
    if (!d.numere.isEmpty()) {
        AppState* s = AppState::curent();
        QVBoxLayout* l = nullptr;
        QWidget* w = coloana(l, 10);
        for (const Statistici::Placuta& p : d.numere) {
            auto* rand = new QWidget;
            rand->setObjectName(QStringLiteral("placuta"));
            auto* r = new QHBoxLayout(rand);
            r->setContentsMargins(0, 0, 0, 0);
            r->setSpacing(10);
            QLabel* numar = eticheta(p.numar, "numar", ui::stil(14, 800, 1.2));
            numar->setStyleSheet(numar->styleSheet()
                                 + QStringLiteral(" border: 1px solid %1; border-radius: 6px; padding: 2px 7px;")
                                       .arg(ui::culoareCss(ui::kBorder())));
            r->addWidget(numar);
            // May come back empty, and then the details are the camera's name alone, without the
            // separator and the "ultima dată" words.
            const QString cand = statistici::ultimaScurta(p.ultima, s ? s->tz() : 0);
            auto* detalii = new EtichetaTaiata(p.camera + (cand.isEmpty() ? QString() : QStringLiteral(" · ultima dată ") + cand),
                                               mut12);
            detalii->setObjectName(QStringLiteral("detalii"));
            r->addWidget(detalii, 1);
            r->addWidget(eticheta(QString::number(p.n) + QStringLiteral("×"), "n", ui::stil(14, 800)));
            l->addWidget(rand);
        }
        // The number in the title is the reply's own total, not a count of the rows built above,
        // so the two may differ.
        corp_->addWidget(card(QStringLiteral("Numere de înmatriculare (%1 diferite)").arg(d.numereTotal), "cardNumere", w));
    }
    // Depends on the total and not on the list: with entries counted but no people listed, the
    // card still appears with its title.
    if (d.accesTotal > 0) {
        QVBoxLayout* l = nullptr;
        QWidget* w = coloana(l, 10);
        for (const Statistici::Nume& p : d.accesPersoane) {
            auto* icon = new QLabel;
            icon->setPixmap(ui::iconDin(ecuson(), ui::kMut(), 18).pixmap(18, 18));
            // The icon goes before the name, and `true` adds the "×" after the count.
            l->addWidget(randNume(p.nume, p.n, true, icon));
        }
        corp_->addWidget(card(QStringLiteral("Control acces: %1 intrări").arg(d.accesTotal), "cardAcces", w));
    }
}

#include "moc_statistici_screen.cpp"
