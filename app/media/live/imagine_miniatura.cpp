#include "media/live/imagine_miniatura.h"

#include "nucleu/miniaturi.h"
#include "nucleu/pe_fir.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCache>
#include <QCoroFuture>
#include <QCoroTask>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

using Decodat = ImagineMiniatura::Decodat;

// The decoded pictures of every ImagineMiniatura, and the decodings under way.
struct Memorie {
    QCache<QString, Decodat> cache {32 * 1024}; // cost in KiB
    QHash<QString, QFuture<Decodat>> inCurs;
    int decodari = 0;
};

Memorie& memorie()
{
    static Memorie* m = [] {
        auto* m = new Memorie; // lives for the whole run
        // A rewritten file: its decoded copies are stale, whatever their size.
        QObject::connect(&Miniaturi::i(), &Miniaturi::pozaRescrisa, [m](const QString& cale) {
            const QString prefix = cale + u'\n';
            for (const QString& k : m->cache.keys())
                if (k.startsWith(prefix))
                    m->cache.remove(k);
        });
        return m;
    }();
    return *m;
}

// On a worker thread: the picture at the smallest size that still covers `tinta`.
Decodat decodeaza(const QString& cale, QSize tinta, bool gri)
{
    QImageReader r(cale);
    Decodat d;
    const QSize m = r.size();
    d.intreaga = true;
    if (m.isValid() && !m.isEmpty() && !tinta.isEmpty()) {
        const qreal k = std::max(qreal(tinta.width()) / m.width(), qreal(tinta.height()) / m.height());
        if (k < 1) {
            r.setScaledSize(QSize(int(std::ceil(m.width() * k)), int(std::ceil(m.height() * k))));
            d.intreaga = false;
        }
    }
    d.poza = r.read();
    if (!d.poza.isNull() && gri)
        d.poza = ImagineMiniatura::griDin(d.poza);
    return d;
}

// Thumbnails carry nothing to read out: the picture is left out of what accessibility tools
// present, while the placeholder (when shown) stays theirs.
class AccesMiniatura : public QAccessibleWidget {
public:
    explicit AccesMiniatura(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (static_cast<ImagineMiniatura*>(widget())->arataPoza())
            s.invisible = true;
        return s;
    }
};

QAccessibleInterface* fabricaAcces(const QString& clasa, QObject* o)
{
    if (clasa == QLatin1String("ImagineMiniatura") && o && o->isWidgetType())
        return new AccesMiniatura(static_cast<QWidget*>(o));
    return nullptr;
}

} // namespace

ImagineMiniatura::ImagineMiniatura(const QString& idCamera, QWidget* inlocuitor, bool gri, QWidget* parinte)
    : QWidget(parinte), id_(idCamera), inlocuitor_(inlocuitor), gri_(gri)
{
    static const bool fabrica = [] {
        QAccessible::installFactory(fabricaAcces);
        return true;
    }();
    Q_UNUSED(fabrica);
    if (inlocuitor_) {
        inlocuitor_->setParent(this);
        inlocuitor_->setGeometry(rect());
        inlocuitor_->show();
    }
    connect(&Miniaturi::i(), &Miniaturi::generatieSchimbata, this, [this] { programeaza(); });
    programeaza();
}

int ImagineMiniatura::decodari() { return memorie().decodari; }

QImage ImagineMiniatura::griDin(const QImage& img)
{
    QImage g = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < g.height(); ++y) {
        auto* linie = reinterpret_cast<QRgb*>(g.scanLine(y));
        for (int x = 0; x < g.width(); ++x) {
            const QRgb p = linie[x];
            const int v = std::min(255, int(std::lround(0.33 * (qRed(p) + qGreen(p) + qBlue(p)))));
            linie[x] = qRgba(v, v, v, qAlpha(p));
        }
    }
    return g;
}

QSize ImagineMiniatura::tinta() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

void ImagineMiniatura::programeaza()
{
    // A hidden or unsized widget looks up when it shows: it would decode at the wrong size.
    if (!isVisible() || tinta().isEmpty()) {
        deIncarcat_ = true;
        return;
    }
    deIncarcat_ = false;
    if (programat_)
        return;
    programat_ = true;
    // Coalesced: a layout and a bump in one turn of the event loop give one lookup.
    QTimer::singleShot(0, this, [this] {
        programat_ = false;
        incarca();
    });
}

QCoro::Task<void> ImagineMiniatura::incarca()
{
    const quint64 nr = ++cerere_;
    const QPointer<ImagineMiniatura> eu(this);
    auto cautare = Miniaturi::i().fisier(id_);
    const QString cale = co_await cautare;
    if (!eu || nr != cerere_)
        co_return;
    if (cale.isEmpty()) {
        arata({});
        co_return;
    }
    const QFileInfo info(cale);
    const QSize t = tinta();
    const bool gri = gri_;
    const QString cheie = cale + u'\n' + QString::number(info.lastModified().toMSecsSinceEpoch()) + u'\n'
        + QString::number(info.size()) + u'\n' + QString::number(t.width()) + u'x' + QString::number(t.height())
        + (gri ? QStringLiteral("\ngri") : QString());
    Memorie& m = memorie();
    if (const Decodat* d = m.cache.object(cheie)) {
        arata(*d);
        co_return;
    }
    QFuture<Decodat> f = m.inCurs.value(cheie);
    if (!f.isValid()) {
        ++m.decodari;
        f = peFir<Decodat>(*QThreadPool::globalInstance(), [cale, t, gri] { return decodeaza(cale, t, gri); });
        m.inCurs.insert(cheie, f);
    }
    const Decodat d = co_await f;
    m.inCurs.remove(cheie);
    if (!d.poza.isNull())
        m.cache.insert(cheie, new Decodat(d), int(std::max<qint64>(1, d.poza.sizeInBytes() / 1024)));
    if (!eu || nr != cerere_)
        co_return;
    arata(d);
}

void ImagineMiniatura::arata(const Decodat& d)
{
    poza_ = d.poza;
    intreaga_ = d.intreaga;
    if (inlocuitor_)
        inlocuitor_->setVisible(poza_.isNull());
    update();
    Q_EMIT incarcata();
}

void ImagineMiniatura::showEvent(QShowEvent*)
{
    if (deIncarcat_)
        programeaza();
}

void ImagineMiniatura::resizeEvent(QResizeEvent*)
{
    if (inlocuitor_)
        inlocuitor_->setGeometry(rect());
    // A picture smaller than the new size needs decoding again, unless it is all there is.
    const QSize t = tinta();
    const bool destui = !poza_.isNull()
        && std::max(qreal(t.width()) / poza_.width(), qreal(t.height()) / poza_.height()) <= 1.01;
    if (poza_.isNull() || (!destui && !intreaga_))
        programeaza();
}

void ImagineMiniatura::paintEvent(QPaintEvent*)
{
    if (poza_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (gri_)
        p.setOpacity(0.6);
    // Cover: the picture's part with the widget's proportions, centred.
    const QSizeF w = size();
    const qreal k = std::max(w.width() / poza_.width(), w.height() / poza_.height());
    const QSizeF s(w.width() / k, w.height() / k);
    const QRectF sursa((poza_.width() - s.width()) / 2, (poza_.height() - s.height()) / 2, s.width(), s.height());
    p.drawImage(QRectF(rect()), poza_, sursa);
}

#include "moc_imagine_miniatura.cpp"
