/*
 * Shows an event's video or photo in a fixed-size frame, with a round button and a progress bar on
 * top. The constructor looks up the photo in the shared loader and listens for its arrival or
 * failure; seteaza() takes the video, button and progress state. continut() derives what to show
 * from those fields at each paint, so nothing has to be kept in step. The photo, the placeholders
 * and the frame are painted by the box, while the video, button and bar belong to the inner
 * widget.
 */
#include "desktop/evenimente/cutie_media_pc.h"

#include "desktop/tema_pc.h"
#include "media/evenimente/pictograme_ai.h"
#include "media/evenimente/poze_randuri.h"
#include "media/live/pictograme_live.h"
#include "ui/incarcare.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>

namespace {

// The photo is shown whole, scaled to fit the box (not cut to fill it as a row's is).
constexpr poze::Potrivire potrivire = poze::Potrivire::Incape;

class ButonClip : public QAbstractButton {
public:
    explicit ButonClip(QWidget* parinte) : QAbstractButton(parinte)
    {
        setObjectName(QStringLiteral("butonClip"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(CutieMediaPC::marimeButon, CutieMediaPC::marimeButon);
        spinner_ = new ui::Incarcare(24, Qt::white, this);
        spinner_->setObjectName(QStringLiteral("seIncarcaClip"));
        // Centred by hand, as there is no layout: (52 - 24) / 2 puts it at 14, 14.
        spinner_->move((width() - 24) / 2, (height() - 24) / 2);
        spinner_->hide();
    }
    void seteaza(CutieMediaPC::Buton b)
    {
        buton_ = b;
        spinner_->setVisible(b == CutieMediaPC::Buton::spinner);
        setToolTip(b == CutieMediaPC::Buton::reluare ? QStringLiteral("Redă din nou") : QStringLiteral("Redă clipul"));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(P::c(P::brand));
        // Drawn one pixel inside the widget, so the smoothed edge of the disc is not cut off.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        // With the spinner only the disc is painted; the child widget turns on top of it.
        if (buton_ == CutieMediaPC::Buton::reda)
            pictogrameLive::redare()(p, QRectF(15, 14, 24, 24), Qt::white);
        else if (buton_ == CutieMediaPC::Buton::reluare)
            pictograme_ai::reluare()(p, QRectF(14, 14, 24, 24), Qt::white);
    }

private:
    CutieMediaPC::Buton buton_ = CutieMediaPC::Buton::niciunul;
    ui::Incarcare* spinner_;
};

class BaraProgres : public QWidget {
public:
    BaraProgres(QColor culoare, QWidget* parinte) : QWidget(parinte), culoare_(culoare)
    {
        setObjectName(QStringLiteral("baraClip"));
        // Clicks pass through the bar to what lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void seteaza(double f)
    {
        f_ = f;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 110));
        // The fraction is of the bar's own width: 0.25 of 416 pixels fills 104.
        p.fillRect(QRectF(0, 0, width() * f_, height()), culoare_);
    }

private:
    QColor culoare_;
    double f_ = 0;
};

} // namespace

QSize CutieMediaPC::marimePoza()
{
    const int w = latime - 2 * margine;
    // 420 less two margins of 2 is 416, and 416 * 9 / 16 is 234, so the whole box is 420 by 238.
    // The same size is part of each request to the loader and of the match on its signals.
    return QSize(w, w * 9 / 16);
}

CutieMediaPC::CutieMediaPC(QColor clasa, const QString& foto, std::function<void()> laSchimbareJucator, QWidget* parinte)
    : QWidget(parinte)
    , clasa_(clasa)
    , foto_(foto)
    , interior_(new QWidget(this))
    , imagine_(interior_, std::move(laSchimbareJucator))
{
    setObjectName(QStringLiteral("cutieMedia"));
    interior_->setObjectName(QStringLiteral("interiorCutie"));
    setFixedSize(latime, margine * 2 + marimePoza().height());
    auto* b = new ButonClip(interior_);
    b->hide();
    butonClip_ = b;
    // A press counts only while the button offers play or replay; during the spinner it is
    // swallowed.
    connect(b, &QAbstractButton::clicked, this, [this] {
        if (buton_ == Buton::reda || buton_ == Buton::reluare)
            Q_EMIT apasat();
    });
    bara_ = new BaraProgres(clasa, interior_);
    bara_->hide();

    if (!foto_.isEmpty()) {
        PozeRanduri& p = PozeRanduri::i();
        // The loader is shared, so its signals also tell of other boxes' photos; the address and
        // the size pick out this one's.
        connect(&p, &PozeRanduri::sosita, this, [this](const QString& a, QSize m) {
            if (a == foto_ && m == marimePoza())
                pozaSosita();
        });
        // The signal does not say which fit failed, so the loader is asked about this box's own
        // before the photo is marked as failed.
        connect(&p, &PozeRanduri::esuata, this, [this](const QString& a, QSize m) {
            if (a == foto_ && m == marimePoza() && PozeRanduri::i().esuat(foto_, m, potrivire)) {
                stricata_ = true;
                update();
            }
        });
        // A photo the loader already has is taken at once and shows at the first paint, with no
        // request made.
        pozaSosita();
        if (poza_.isNull()) {
            // An earlier failure shows the crossed-out picture straight away, and the photo is
            // requested all the same.
            stricata_ = p.esuat(foto_, marimePoza(), potrivire);
            p.cere(foto_, marimePoza(), potrivire);
        }
    }
    aseaza();
}

void CutieMediaPC::pozaSosita()
{
    // Null means not ready, and the box stays as it was.
    if (const QImage* img = PozeRanduri::i().gata(foto_, marimePoza(), potrivire)) {
        poza_ = QPixmap::fromImage(*img);
        update();
    }
}

CutieMediaPC::Continut CutieMediaPC::continut() const
{
    if (video_)
        return Continut::video;
    // Tested before the failure mark, so a photo that arrives after a failed attempt is shown even
    // though stricata_ stays set.
    if (!poza_.isNull())
        return Continut::poza;
    if (foto_.isEmpty())
        return Continut::faraImagine;
    return stricata_ ? Continut::pozaStricata : Continut::seIncarca;
}

void CutieMediaPC::seteaza(bool video, Buton buton, std::optional<double> progres)
{
    video_ = video;
    buton_ = buton;
    progres_ = progres;
    imagine_.seteazaVizibila(video);
    static_cast<ButonClip*>(butonClip_)->seteaza(buton);
    butonClip_->setVisible(buton != Buton::niciunul);
    // Without a progress value the bar is hidden and keeps its last fraction.
    if (progres)
        static_cast<BaraProgres*>(bara_)->seteaza(*progres);
    bara_->setVisible(progres.has_value());
    aseaza();
    update();
}

void CutieMediaPC::aseaza()
{
    interior_->setGeometry(rect().adjusted(margine, margine, -margine, -margine));
    imagine_.aseaza(QSizeF(16, 9));
    butonClip_->move((interior_->width() - marimeButon) / 2, (interior_->height() - marimeButon) / 2);
    bara_->setGeometry(0, interior_->height() - inaltimeBara, interior_->width(), inaltimeBara);
    // The button and then the bar are raised, so that the picture in the same inner widget does
    // not cover them.
    butonClip_->raise();
    bara_->raise();
}

void CutieMediaPC::resizeEvent(QResizeEvent*) { aseaza(); }

void CutieMediaPC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cadru = QRectF(rect()).adjusted(margine / 2.0, margine / 2.0, -margine / 2.0, -margine / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF05080D));
    p.drawRect(cadru);
    const QRect in = interior_->geometry();
    switch (continut()) {
    // Nothing to paint here, as the video's picture lives in the inner widget.
    case Continut::video:
        break;
    case Continut::poza: {
        // Whole and centred, its proportions kept; the box's dark ground around it.
        const QSize s = poza_.size().scaled(in.size(), Qt::KeepAspectRatio);
        // An 800 by 600 photo becomes 312 by 234 inside 416 by 234, leaving 52 pixels of ground on
        // each side.
        p.drawPixmap(QRect(in.topLeft() + QPoint((in.width() - s.width()) / 2, (in.height() - s.height()) / 2), s), poza_);
        break;
    }
    case Continut::pozaStricata: {
        pictograme_ai::pozaTaiata()(p, QRectF(in.center().x() - 22, in.center().y() - 22, 44, 44), P::c(P::textStins));
        break;
    }
    case Continut::seIncarca:
        break;
    case Continut::faraImagine:
        p.setPen(P::c(P::textStins));
        p.drawText(in, Qt::AlignCenter, QStringLiteral("Fără imagine"));
        break;
    }
    // The frame goes on last, over the ground and the content.
    p.setPen(QPen(clasa_, margine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cadru);
}

#include "moc_cutie_media_pc.cpp"
