#include "desktop/echipamente_pc.h"

#include "desktop/tema_pc.h"
#include "ecrane/inlocuitoare/ecrane_altele.h"
#include "ui/colturi.h"
#include "ui/gazda_ecran.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

// The room under the header: it keeps the box in its place.
class ZonaCutie final : public QWidget {
public:
    explicit ZonaCutie(QWidget* cutie) : cutie_(cutie) { cutie->setParent(this); }

protected:
    void resizeEvent(QResizeEvent*) override { cutie_->setGeometry(EchipamentePC::locCutie(size())); }

private:
    QWidget* cutie_;
};

} // namespace

QRect EchipamentePC::locCutie(QSize zona)
{
    const int w = std::clamp(zona.width() - 2 * margine, 0, latimeMaxima);
    const int h = std::max(0, zona.height() - margine);
    return {(zona.width() - w) / 2, 0, w, h};
}

EchipamentePC::EchipamentePC(QWidget* parinte) : QWidget(parinte)
{
    setObjectName(QStringLiteral("echipamentePC"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AntetPC(titlu, nullptr, subtitlu));

    // The systems screen is the page itself: closing it leaves it where it is.
    auto* cutie = new ui::GazdaEcran(ecraneAltele().sisteme(), [](const QVariant&) {});
    cutie->setObjectName(QStringLiteral("cutieSisteme"));
    cutie_ = cutie;
    nav_ = cutie->navigator();
    // Around the box lies the frame's page background.
    new ui::ColturiRotunde(cutie_, raza, P::c(P::fundal));

    col->addWidget(new ZonaCutie(cutie_), 1);
}

#include "moc_echipamente_pc.cpp"
