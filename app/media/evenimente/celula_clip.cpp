/*
 * Shows one camera's recorded clip over a dark fill. The clip's state is read in reconstruieste,
 * which chooses between picture, spinner and error text, restores the stacking order and calls
 * aseaza for the geometry. The owner passes the looks through seteazaAspect, which repaints just
 * the top layer, Deasupra; that layer reads them straight from the cell.
 */
#include "media/evenimente/celula_clip.h"

#include "ui/incarcare.h"
#include "ui/text.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

namespace {

const QColor kFundal = QColor::fromRgb(0x0B, 0x0D, 0x12);

} // namespace

// The name strip and the border, above the picture; it lets the pointer through.
class CelulaClip::Deasupra : public QWidget {
public:
    explicit Deasupra(CelulaClip& c) : QWidget(&c), c_(c)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Aspect& a = c_.aspect_;
        if (!a.maiMulte)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int inaltimeBanda = a.marimeNume + 14;
        const QRect banda(0, height() - inaltimeBanda, width(), inaltimeBanda);
        QLinearGradient g(banda.topLeft(), banda.bottomLeft());
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(1, QColor(0, 0, 0, 190));
        p.fillRect(banda, g);
        QFont f = font();
        f.setPixelSize(a.marimeNume);
        f.setWeight(QFont::DemiBold);
        p.setFont(f);
        p.setPen(Qt::white);
        const QRect text = banda.adjusted(8, 0, -8, -4);
        const QString nume = QFontMetrics(f).elidedText(c_.clip_->camera()->nume(), Qt::ElideRight, text.width());
        p.drawText(text, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, nume);
        if (a.aEvenimentului) {
            p.setPen(QPen(a.culoare, 2));
            p.setBrush(Qt::NoBrush);
            // A 2 px pen is centred on its path, so the 1 px inset keeps the whole stroke inside
            // the widget.
            p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }

private:
    CelulaClip& c_;
};

// The picture's callback runs reconstruieste, which uses the spinner, the error label and the top
// layer, so it must not fire before the constructor body has made all three.
CelulaClip::CelulaClip(ClipPtr clip, QWidget* parinte)
    : QWidget(parinte), clip_(std::move(clip)), imagine_(this, [this] { reconstruieste(); })
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    spinner_ = new ui::Incarcare(22, Qt::white, this);
    eroare_ = ui::etichetaText(QString(), ui::stil(13, 500, 0, Qt::white), Qt::AlignCenter);
    eroare_->setParent(this);
    eroare_->setObjectName(QStringLiteral("eroareCelula"));
    eroare_->setWordWrap(true);
    eroare_->setTextFormat(Qt::PlainText);
    eroare_->hide();
    deasupra_ = new Deasupra(*this);
    reconstruieste();
}

void CelulaClip::seteazaAspect(const Aspect& a)
{
    aspect_ = a;
    deasupra_->update();
}

void CelulaClip::reconstruieste()
{
    // The clip may have swapped or dropped its player since the last rebuild, so the pointer is
    // fetched anew and may be null.
    platforma::JucatorVideo* pj = imagine_.urmareste(clip_->player());
    const bool gata = pj && pj->stare().initializat;
    const bool eroare = clip_->eroare().has_value();
    eroare_->setText(clip_->eroare().value_or(QString()));
    eroare_->setVisible(eroare);
    spinner_->setVisible(!eroare && (!gata || (pj && pj->stare().bufferizeaza)));
    imagine_.seteazaVizibila(gata && !eroare);
    spinner_->raise();
    eroare_->raise();
    deasupra_->raise();
    aseaza();
}

void CelulaClip::aseaza()
{
    deasupra_->setGeometry(rect());
    const QSize s = spinner_->size();
    spinner_->move((width() - s.width()) / 2, (height() - s.height()) / 2);
    const int m = 12;
    // Clamped at 0 for a cell narrower than its two margins. The height then follows from the
    // wrapped text: a 300 px cell gets a label 276 px wide.
    const int w = std::max(0, width() - 2 * m);
    const int h = eroare_->heightForWidth(w);
    eroare_->setGeometry(m, (height() - h) / 2, w, h);
    imagine_.aseaza(QSizeF(1, 1));
}

// The player's own aspect ratio, 1 until it reports a size.
QRect CelulaClip::locImagine() const { return imagine_.loc(QSizeF(1, 1)); }

// isVisibleTo leaves out whether the cell itself is on screen, so the answer also holds for a cell
// that was not shown yet.
bool CelulaClip::spinnerVizibil() const { return spinner_->isVisibleTo(const_cast<CelulaClip*>(this)); }
QString CelulaClip::textEroare() const { return eroare_->isVisibleTo(const_cast<CelulaClip*>(this)) ? eroare_->text() : QString(); }

void CelulaClip::resizeEvent(QResizeEvent*) { aseaza(); }

void CelulaClip::paintEvent(QPaintEvent* e) { QPainter(this).fillRect(e->rect(), kFundal); }

#include "moc_celula_clip.cpp"
