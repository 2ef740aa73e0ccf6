#include "ui/foaie_jos.h"

#include "ui/theme.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace ui {

// The layer of a sheet: the barrier over the whole navigator and the sheet at its bottom. A
// press inside the sheet that nothing in it took drags the sheet.
class FoaieJos::Strat : public StratBariera {
public:
    Strat(FoaieJos* ruta, QWidget* invelis, QWidget* continut)
        : StratBariera(ruta, invelis, ruta->optiuni().barrierColor, ruta->optiuni().barrierDismissible)
        , tragere_(ruta->optiuni().tragere)
        , fractie_(std::max(0.0, ruta->optiuni().fractie))
        , fractieMaxima_(std::max(fractie_, ruta->optiuni().fractieMaxima))
        , continutFoaie_(continut)
    {
        // A change inside the content asks its own layout again; a change of the content's
        // own size asks its parent's (the scroll area's viewport).
        if (continut) {
            continut->installEventFilter(this);
            if (QWidget* vizor = continut->parentWidget())
                vizor->installEventFilter(this);
        }
    }

    int deplasare() const { return deplasare_; }
    int crestere() const { return crestere_; }

protected:
    // The sheet at the width and height it wants, or at its fraction grown by the drag up
    // (within the navigator less the free space above it), anchored to the bottom, moved down
    // by the drag.
    void aseaza() override
    {
        QWidget* invelis = continut();
        if (!invelis || width() <= 0 || height() <= 0)
            return;
        const int w = std::min(width(), FoaieJos::latimeMaxima);
        int h = FoaieJos::inaltimeManer;
        if (fractie_ > 0) {
            crestere_ = std::min(crestere_, crestereMaxima());
            h = int(height() * fractie_ + 0.5) + crestere_;
        } else if (QWidget* c = continutFoaie_) {
            int hc = c->hasHeightForWidth() ? c->heightForWidth(w) : c->sizeHint().height();
            hc = std::max({hc, c->minimumSizeHint().height(), c->minimumHeight()});
            h += std::min(std::max(hc, 0), c->maximumHeight());
        }
        h = std::min(h, std::max(FoaieJos::inaltimeManer, height() - FoaieJos::spatiuSus));
        invelis->setGeometry((width() - w) / 2, height() - h + deplasare_, w, h);
    }
    void apasareInContinut(QMouseEvent* ev) override
    {
        if (!tragere_ || ev->button() != Qt::LeftButton)
            return;
        if (revenire_)
            revenire_->stop();
        trage_ = true;
        start_ = int(ev->position().y()) - deplasare_ + crestere_;
        ceas_.start();
        urme_ = {{0, deplasare_}};
    }
    void mouseMoveEvent(QMouseEvent* ev) override
    {
        ev->accept();
        if (!trage_)
            return;
        // Down moves the sheet; up (a sheet of a given fraction only) grows it.
        const int jos = int(ev->position().y()) - start_;
        deplasare_ = std::max(0, jos);
        crestere_ = fractie_ > 0 ? std::clamp(-jos, 0, crestereMaxima()) : 0;
        urme_.append({ceas_.elapsed(), deplasare_});
        while (urme_.size() > 2 && urme_.last().first - urme_[1].first > 60)
            urme_.removeFirst();
        aseaza();
    }
    void mouseReleaseEvent(QMouseEvent* ev) override
    {
        ev->accept();
        if (!trage_)
            return;
        trage_ = false;
        if (!continut())
            return;
        // The speed over the last few tens of milliseconds of the drag.
        double viteza = 0;
        if (urme_.size() >= 2) {
            const auto& a = urme_.first();
            const auto& b = urme_.last();
            const qint64 dt = std::max<qint64>(1, b.first - a.first);
            viteza = (b.second - a.second) * 1000.0 / dt;
            if (ceas_.elapsed() - b.first > 100) // held still before letting go
                viteza = 0;
        }
        if (deplasare_ > continut()->height() / 2 || viteza > FoaieJos::vitezaInchidere) {
            inchide();
            return;
        }
        revino();
    }
    // The content changed its size: the sheet follows once the change is laid out.
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (ev->type() == QEvent::LayoutRequest && !programat_ && continutFoaie_
            && (o == continutFoaie_ || o == continutFoaie_->parentWidget())) {
            programat_ = true;
            QTimer::singleShot(0, this, [this] {
                programat_ = false;
                aseaza();
            });
        }
        return false;
    }

private:
    int crestereMaxima() const
    {
        return std::max(0, int(height() * fractieMaxima_ + 0.5) - int(height() * fractie_ + 0.5));
    }

    // A drag that did not close the sheet: it springs back into place.
    void revino()
    {
        if (deplasare_ == 0)
            return;
        if (!revenire_) {
            revenire_ = new QVariantAnimation(this);
            revenire_->setDuration(200);
            revenire_->setEasingCurve(QEasingCurve::OutCubic);
            connect(revenire_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
                deplasare_ = v.toInt();
                aseaza();
            });
        }
        revenire_->stop();
        revenire_->setStartValue(deplasare_);
        revenire_->setEndValue(0);
        revenire_->start();
    }

    bool tragere_;
    double fractie_;
    double fractieMaxima_;
    QPointer<QWidget> continutFoaie_;
    int deplasare_ = 0;
    int crestere_ = 0;
    bool trage_ = false;
    bool programat_ = false;
    int start_ = 0;
    QElapsedTimer ceas_;
    QList<std::pair<qint64, int>> urme_; // (ms since the press, displacement)
    QVariantAnimation* revenire_ = nullptr;
};

FoaieJos::FoaieJos(QWidget* continut, const OptiuniFoaie& optiuni) : Ruta(continut), optiuni_(optiuni)
{
    const TemaTelefon::FoaieJos culori = buildTheme().foaieJos;
    invelis_ = new QWidget;
    auto* li = new QVBoxLayout(invelis_);
    li->setContentsMargins(0, 0, 0, 0);
    foaie_ = new QFrame;
    li->addWidget(foaie_);
    foaie_->setObjectName(QStringLiteral("foaieJosUi"));
    foaie_->setProperty("rol", QStringLiteral("foaie"));
    foaie_->setStyleSheet(QStringLiteral("QFrame#foaieJosUi { background: %1; border: none; border-top-left-radius: %2px;"
                                         " border-top-right-radius: %2px; }")
                              .arg(culoareCss(culori.fundal))
                              .arg(culori.razaSus));
    auto* l = new QVBoxLayout(foaie_);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto* banda = new QWidget;
    banda->setFixedHeight(inaltimeManer);
    auto* lb = new QVBoxLayout(banda);
    lb->setContentsMargins(0, 0, 0, 0);
    auto* maner = new QFrame;
    maner->setObjectName(QStringLiteral("manerFoaie"));
    maner->setFixedSize(32, 4);
    maner->setStyleSheet(QStringLiteral("QFrame#manerFoaie { background: %1; border: none; border-radius: 2px; }")
                             .arg(culoareCss(culori.maner)));
    lb->addWidget(maner, 0, Qt::AlignCenter);
    maner_ = banda;
    banda->setAccessibleName(QStringLiteral("Trage în jos ca să închizi"));
    l->addWidget(banda);

    auto* derulare = new QScrollArea;
    derulare->setFrameShape(QFrame::NoFrame);
    derulare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    derulare->setWidgetResizable(true);
    derulare->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    derulare->viewport()->setAutoFillBackground(false);
    if (continut) {
        derulare->setWidget(continut);
        continut->setAutoFillBackground(false); // the scroll area turned it on: the sheet shows through
    }
    l->addWidget(derulare, 1);

    strat_ = new Strat(this, invelis_, continut);
}

FoaieJos::~FoaieJos()
{
    if (strat_ && !strat_->parent())
        delete strat_.data();
}

int FoaieJos::deplasare() const { return strat_ ? static_cast<Strat*>(strat_.data())->deplasare() : 0; }

int FoaieJos::crestere() const { return strat_ ? static_cast<Strat*>(strat_.data())->crestere() : 0; }

void FoaieJos::deseneaza(QPainter& p, const Cadru& c) const
{
    if (deseneazaBariera(p, c, optiuni_.barrierColor))
        return;
    // From below the navigator's bottom edge up to where the sheet stands (and back down from
    // wherever a drag left it).
    const qreal v = c.deschidere ? curbe::easeOutCubic(c.t) : curbe::easeInCubic(c.t);
    const qreal jos = c.marime.height();
    p.drawPixmap(QPointF(c.zona.left(), jos + (c.zona.top() - jos) * v), c.imagine);
}

QCoro::Task<QVariant> arataFoaieJosVariant(std::function<QWidget*()> constructor, QWidget* context, OptiuniFoaie optiuni)
{
    return arataSuprapunere(std::move(constructor), context, [context, optiuni](QWidget* continut, Navigator* nav) {
        auto r = std::make_unique<FoaieJos>(continut, optiuni);
        preiaAspect(r->invelis(), context, nav);
        // Around the rounded top corners the pictures of the transition show what lies under
        // the sheet, not a window colour.
        QPalette p = r->invelis()->palette();
        p.setColor(QPalette::Window, Qt::transparent);
        r->invelis()->setPalette(p);
        return std::unique_ptr<Ruta>(std::move(r));
    });
}

} // namespace ui

#include "moc_foaie_jos.cpp"
