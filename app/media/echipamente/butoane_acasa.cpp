/*
 * Builds the tiles of relay buttons and serialises their presses. A click on a tile reaches the
 * block, which starts _apasa() only while inCurs_ is empty. That coroutine marks the block busy,
 * swaps the tile's icon for its spinner, awaits the shared press routine and restores both. The
 * tiles hold only display state; the decision whether a press may start belongs to the block.
 */
#include "media/echipamente/butoane_acasa.h"

#include "media/echipamente/apasa_buton.h"
#include "media/echipamente/icon_buton.h"
#include "nucleu/neprinse.h"
#include "ui/eticheta_scurtata.h"
#include "ui/focus.h"
#include "ui/incarcare.h"
#include "ui/pictograme.h"
#include "ui/theme.h"

#include <QCoro/QCoroTask>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

namespace {

ui::EtichetaScurtata* linie(const QString& text, qreal marime, int greutate, const QColor& culoare)
{
    auto* l = new ui::EtichetaScurtata(text);
    ui::StilText stil;
    stil.marime = marime;
    stil.greutate = greutate;
    stil.culoare = culoare;
    stil.aplica(l);
    // Clicks and hovering pass through the text to the tile beneath, which is the actual button.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

TilaButon::TilaButon(const Buton& buton, QWidget* parinte) : QPushButton(parinte), buton_(buton)
{
    setObjectName(QStringLiteral("buton %1").arg(buton.id));
    setAccessibleName(buton.nume);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setProperty("ui_raza", raza);
    setProperty("online", buton.online);
    // The grid gives the width; the height is the content's.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    const QColor culoare = buton.online ? ui::kTxt() : ui::kOff();
    auto* rand = new QHBoxLayout(this);
    rand->setContentsMargins(spatiere, spatiere, spatiere, spatiere);
    rand->setSpacing(12);
    icon_ = new ui::Icon(iconButon(buton.nume), culoare, marimeIcon);
    spinner_ = new ui::Incarcare(marimeIcon, ui::kBrand());
    // Icon and spinner are both in the row, but hidden widgets take no space there, so showing one
    // and hiding the other swaps them in place.
    spinner_->hide();
    rand->addWidget(icon_, 0, Qt::AlignVCenter);
    rand->addWidget(spinner_, 0, Qt::AlignVCenter);

    auto* coloana = new QVBoxLayout;
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(2);
    nume_ = linie(buton.nume, 15, 700, culoare);
    nume_->setObjectName(QStringLiteral("nume"));
    coloana->addWidget(nume_);
    // Being offline takes precedence over the place: an offline tile shows the warning even when
    // it has a place. An online tile without one gets no second line, and linie2_ stays null.
    const QString doi = buton.online ? buton.loc : QStringLiteral("fără internet");
    if (!doi.isEmpty()) {
        linie2_ = linie(doi, 12.5, 400, buton.online ? ui::kMut() : ui::kAmbra());
        linie2_->setObjectName(QStringLiteral("linie2"));
        setAccessibleDescription(doi);
        coloana->addWidget(linie2_);
    }
    rand->addLayout(coloana, 1);
}

void TilaButon::seteazaApasare(bool inCurs)
{
    icon_->setVisible(!inCurs);
    spinner_->setVisible(inCurs);
}

// Asks for the explicit hidden flag rather than isVisible(), so the answer is right even while the
// page itself is not shown.
bool TilaButon::apasareInCurs() const { return !spinner_->isHidden(); }

// QPushButton measures its own text and icon; the tile is what its layout holds.
QSize TilaButon::sizeHint() const { return layout()->totalSizeHint(); }
QSize TilaButon::minimumSizeHint() const { return layout()->totalMinimumSize(); }

void TilaButon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel pen on whole pixels, keeping the outline sharp and
    // inside the widget.
    const QRectF contur = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(ui::kLine(), 1));
    p.setBrush(ui::kCard());
    p.drawRoundedRect(contur, raza, raza);
    // The tint is drawn over the card, stronger while pressed (0.09) than while hovered (0.05).
    if ((underMouse() || isDown()) && isEnabled()) {
        QColor umbra = ui::kTxt();
        umbra.setAlphaF(isDown() ? 0.09 : 0.05);
        p.setPen(Qt::NoPen);
        p.setBrush(umbra);
        p.drawRoundedRect(contur, raza, raza);
    }
    if (ui::focusVizibil(this))
        ui::deseneazaFocus(p, QRectF(rect()), raza);
}

ButoaneAcasa::ButoaneAcasa(QList<Buton> lista, QWidget* parinte) : QWidget(parinte), lista_(std::move(lista))
{
    setObjectName(QStringLiteral("ButoaneAcasa"));
    if (lista_.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    // Two equal columns share the width the block gets, less the gap; a lone tile spans both.
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(spatiu);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    for (int i = 0; i < lista_.size(); ++i) {
        auto* tila = new TilaButon(lista_.at(i));
        tile_.append(tila);
        // Tiles fill row by row: index 3 goes to row 1, column 1. With three tiles, the last sits
        // alone in the left column at half width.
        if (lista_.size() == 1)
            g->addWidget(tila, 0, 0, 1, 2);
        else
            g->addWidget(tila, i / 2, i % 2);
        connect(tila, &QPushButton::clicked, this, [this, tila] {
            if (!inCurs_)
                neasteptat(_apasa(tila));
        });
    }
}

QCoro::Task<void> ButoaneAcasa::_apasa(TilaButon* tila)
{
    QPointer<ButoaneAcasa> eu(this);
    // A copy, because the tile may be destroyed while the coroutine is suspended.
    const Buton buton = tila->buton();
    // Set before the first wait, so a second click arriving while the confirmation is open is
    // already ignored.
    inCurs_ = buton.id;
    tila->seteazaApasare(true);
    // Back to idle whatever the routine ends with; a failure it does not handle goes on to the
    // caller's report after that.
    std::exception_ptr eroare;
    try {
        auto apasare = apasaButon(this, buton);
        co_await apasare;
    } catch (...) {
        // The exception is kept rather than handled here, so success and failure share the same
        // reset below.
        eroare = std::current_exception();
    }
    // The tile is a child of the block through the grid layout, so this one check covers the use
    // of tila as well.
    if (eu) {
        inCurs_.reset();
        tila->seteazaApasare(false);
    }
    if (eroare)
        std::rethrow_exception(eroare);
}

#include "moc_butoane_acasa.cpp"
