/*
 * Shows an event's photo or clip in one box by switching between stacked child widgets and symbols
 * it paints itself. The photo load starts once, in the constructor; its end and every change from
 * the owner pass through seteazaClip(), which stores the clip state and shows the child that
 * continut() calls for. Painting asks the same function, so children and symbols cannot disagree.
 * A clip takes precedence over the photo, which stays in memory and is back without a new fetch
 * when the clip is dropped.
 */
#include "ecrane/evenimente/media_eveniment.h"

#include "ecrane/evenimente/pictograme_detaliu.h"
#include "media/camera/imagine_jucator.h"
#include "media/evenimente/pictograme_ai.h"
#include "media/evenimente/poza_decodata.h"
#include "media/live/zoom_imagine.h"
#include "nucleu/neprinse.h"
#include "ui/incarcare.h"

#include <QPainter>
#include <QPointer>
#include <QUrl>

#include <QCoro/QCoroTask>

namespace {

// The photo fitted whole into the widget, on black.
class PozaPotrivita : public QWidget {
public:
    // Points at the owner's image instead of copying it, so a photo stored there later is what the
    // next paint draws.
    explicit PozaPotrivita(const QImage* poza) : poza_(poza)
    {
        setObjectName(QStringLiteral("poza"));
        // Qt does not clear the background under this attribute, so paintEvent() has to fill the
        // whole rectangle each time.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (poza_->isNull())
            return;
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // A 1280 × 720 photo in a 400 × 400 box becomes 400 × 225, drawn 87.5 from the top.
        const QSizeF s = QSizeF(poza_->size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s), *poza_);
    }

private:
    const QImage* poza_;
};

} // namespace

MediaEveniment::MediaEveniment(const QString& foto, std::function<void()> laSchimbareJucator, QWidget* parinte)
    : QWidget(parinte)
    , foto_(foto)
    , imagine_(std::make_unique<ImagineJucator>(this, std::move(laSchimbareJucator)))
{
    setObjectName(QStringLiteral("mediaEveniment"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    zoom_ = new ZoomImagine(new PozaPotrivita(&poza_), this);
    zoom_->hide();
    spinner_ = new ui::Incarcare(34, Qt::white, this);
    spinner_->setObjectName(QStringLiteral("seIncarcaClip"));
    spinner_->hide();
    // The load must start after the children exist: a QCoro task runs at once up to its first
    // wait, so an address with another scheme reaches seteazaClip() within this constructor.
    if (foto_.isEmpty())
        pozaTerminata_ = true;
    else
        neasteptat(incarca());
    seteazaClip({}, false);
}

MediaEveniment::~MediaEveniment() = default;

QCoro::Task<> MediaEveniment::incarca()
{
    QPointer<MediaEveniment> eu(this);
    // Only http and https leave the program (the loader checks again).
    const QUrl adresa(foto_);
    // Stays null for a refused address, which continut() then reports as pozaStricata.
    QImage img;
    if (adresa.isValid() && (adresa.scheme() == u"http" || adresa.scheme() == u"https")) {
        auto t = poze::aduce(adresa.toString(), marimePoza(), poze::Potrivire::Incape, std::chrono::seconds(15));
        img = co_await t;
    }
    if (!eu)
        co_return;
    poza_ = img;
    pozaTerminata_ = true;
    // Repeats the clip state already held, so a photo that arrives during a clip is stored without
    // replacing it on view.
    seteazaClip(clip_, esuat_);
    Q_EMIT pozaGata();
}

void MediaEveniment::seteazaClip(const JucatorInregistrarePtr& j, bool esuat)
{
    clip_ = j;
    esuat_ = esuat;
    platforma::JucatorVideo* p = imagine_->urmareste(j);
    const Continut c = continut();
    imagine_->seteazaVizibila(c == Continut::video);
    zoom_->setVisible(c == Continut::poza);
    spinner_->setVisible(c == Continut::clipSeIncarca);
    Q_UNUSED(p);
    aseaza();
    update();
}

MediaEveniment::Continut MediaEveniment::continut() const
{
    // Past the failure test clip_ is known to be set, since one of the two let us in; that makes
    // the dereference below valid.
    if (clip_ || esuat_) {
        if (esuat_)
            return Continut::clipEsuat;
        platforma::JucatorVideo* p = clip_->jucator();
        return p && p->stare().initializat ? Continut::video : Continut::clipSeIncarca;
    }
    if (foto_.isEmpty())
        return Continut::faraImagine;
    if (!pozaTerminata_)
        return Continut::pozaSeIncarca;
    return poza_.isNull() ? Continut::pozaStricata : Continut::poza;
}

void MediaEveniment::aseaza()
{
    zoom_->setGeometry(rect());
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
    imagine_->aseaza(QSizeF(16, 9));
}

void MediaEveniment::resizeEvent(QResizeEvent*) { aseaza(); }

void MediaEveniment::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::black);
    const QColor gri(0xFF9CA3AF);
    // A sixth of the height, kept within 28 and 56: a box 360 high gives 60, cut to 56, and one 90
    // high gives 15, raised to 28.
    const int m = qBound(28, height() / 6, 56);
    const QRectF simbol((width() - m) / 2.0, (height() - m) / 2.0, m, m);
    switch (continut()) {
    case Continut::faraImagine:
        pictograme_detaliu::imagineLipsa()(p, simbol, gri);
        break;
    case Continut::pozaStricata:
        pictograme_ai::pozaTaiata()(p, simbol, gri);
        break;
    case Continut::clipEsuat: {
        // Raised by 16 to make room for the line of text that starts 8 below the symbol.
        const QRectF sus = simbol.translated(0, -16);
        pictograme_detaliu::filmTaiat()(p, sus, gri);
        QFont f = font();
        f.setPixelSize(14);
        p.setFont(f);
        p.setPen(QColor(0xFFE5E7EB));
        p.drawText(QRectF(8, sus.bottom() + 8, width() - 16, 24), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Clipul nu a putut fi deschis."));
        break;
    }
    // The photo, the video and the loading clip are shown by children; a photo still loading
    // leaves the box plain black.
    default:
        break;
    }
}

#include "moc_media_eveniment.cpp"
