#include "desktop/fereastra_pc.h"

#include "desktop/tema_pc.h"
#include "ui/colturi.h"
#include "ui/gazda_ecran.h"
#include "ui/pictograme.h"
#include "ui/text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr quint32 kFundal = 0xFF0D121B;
constexpr quint32 kBariera = 0xB3000000; // black at 70 %
constexpr int kRaza = 14;
constexpr int kSpatiuInJur = 24;

// The title bar: the card's colour with a line along its bottom.
class BaraFereastra final : public QWidget {
public:
    BaraFereastra()
    {
        setObjectName(QStringLiteral("baraFereastraPC"));
        setFixedHeight(FereastraPC::inaltimeBara);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), P::c(kFundal));
        p.fillRect(QRect(0, height() - 1, width(), 1), P::c(P::linie));
    }
};

} // namespace

QSize marimeFereastraPC(QSize continut, int latime)
{
    // Each upper bound is kept at or above its lower bound, so the clamp stays defined when
    // the content area is smaller than the window's minimum size.
    const int w = std::clamp(latime, 380, std::max(380, continut.width() - 2 * kSpatiuInJur));
    const int h = std::clamp(860, 420, std::max(420, continut.height() - 2 * kSpatiuInJur));
    return {w, h};
}

FereastraPC::FereastraPC(QWidget* ecran, const QString& titlu, QSize marime, QWidget* parinte)
    : QWidget(parinte), marime_(marime), ecran_(ecran)
{
    setObjectName(QStringLiteral("fereastraPC"));
    setFixedSize(marime);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // The screen closing itself closes its window, with its value.
    auto* corp = new ui::GazdaEcran(ecran, [eu = QPointer<FereastraPC>(this)](const QVariant& v) {
        if (eu)
            ui::Navigator::inchide(eu.data(), v);
    });
    corp->setObjectName(QStringLiteral("corpFereastraPC"));
    nav_ = corp->navigator();

    auto* bara = new BaraFereastra;
    auto* lb = new QHBoxLayout(bara);
    lb->setContentsMargins(14, 0, 2, 0);
    lb->setSpacing(8);
    titlu_ = new EtichetaTaiata(titlu, ui::stil(12.5, 600).font(bara->font()), P::textStins);
    titlu_->setObjectName(QStringLiteral("titluFereastraPC"));
    titlu_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lb->addWidget(titlu_, 1, Qt::AlignVCenter);
    inchide_ = new IconPC(ui::iconDin(ui::pictograme::inchide(), Qt::white, 34), QStringLiteral("Închide (Esc)"),
                          [this] { ui::Navigator::inchide(this); }, 34);
    inchide_->setObjectName(QStringLiteral("inchideFereastraPC"));
    lb->addWidget(inchide_, 0, Qt::AlignVCenter);

    // The body goes into the card first, so the keyboard's first stop is in the screen and the
    // close button comes after it.
    col->addWidget(corp, 1);
    col->insertWidget(0, bara);

    // The content is clipped to the card's rounded shape; the border is drawn over its edge.
    new ui::ColturiRotunde(this, kRaza, std::nullopt, P::c(P::margine));
}

void FereastraPC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), P::c(kFundal));
}

QCoro::Task<QVariant> fereastraPCVariant(QWidget* context, QWidget* ecran, QString titlu, int latime)
{
    ui::Navigator* nav = ui::Navigator::radacina(context);
    if (!nav || !ecran) {
        delete ecran;
        co_return QVariant();
    }
    const QSize marime = marimeFereastraPC(nav->size(), latime);
    ui::OptiuniDialog o;
    o.barrierColor = QColor::fromRgba(kBariera);
    o.barrierDismissible = true;
    o.margini = QMargins(kSpatiuInJur, kSpatiuInJur, kSpatiuInJur, kSpatiuInJur);
    // Opened from the root navigator itself: the window's look is its own, whatever the look
    // around the widget it was opened from.
    std::function<QWidget*()> f = [ecran, titlu, marime] { return new FereastraPC(ecran, titlu, marime); };
    co_return co_await ui::arataDialogVariant(std::move(f), nav, o);
}

#include "moc_fereastra_pc.cpp"
