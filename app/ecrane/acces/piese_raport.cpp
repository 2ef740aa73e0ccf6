/*
 * Builds the parts an attendance report is put together from: period chips, figures, the row of
 * one pass with its thumbnail, and the dialog that shows the photo large. The row hands the
 * photo's address to the thumbnail, which asks the shared loader for a small copy; a click starts
 * `_poza`, whose dialog asks the same loader for a larger one. Neither widget stores whether its
 * photo is loading, ready or failed: a loader signal only makes it look again, with the size it
 * asked for.
 */
#include "ecrane/acces/piese_raport.h"

#include "media/evenimente/poze_randuri.h"
#include "media/live/zoom_imagine.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "ui/dialoguri.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

namespace raport_ui {

namespace {
constexpr QSize kMarimeDialog {1024, 1024}; // the whole photo, fitted: as large as the dialog shows it
constexpr QRgb kVerde = 0xFF22C55E;

// A photo drawn whole and centred in its area.
class ImaginePotrivita : public QWidget {
public:
    // `paintEvent` leaves the margins beside or above the photo untouched, so the widget must not
    // claim to be opaque: Qt still has to paint what lies behind them.
    explicit ImaginePotrivita(QWidget* parinte = nullptr) : QWidget(parinte) { setAttribute(Qt::WA_OpaquePaintEvent, false); }
    void seteaza(const QImage& img)
    {
        img_ = img;
        update();
    }
    const QImage& imagine() const { return img_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (img_.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The scale is the largest at which the whole photo fits, and small photos are enlarged
        // too. A 1024 × 512 photo in a 500 × 400 area becomes 500 × 250 and is drawn at (0, 75).
        const QSizeF s = QSizeF(img_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QRectF r(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
        p.drawImage(r, img_);
    }

private:
    QImage img_;
};

// The dialog's content: the view (spinner, photo or the text of a photo gone) and the caption.
class DialogPoza : public QFrame {
public:
    // Without an address nothing is requested and the dialog opens straight on the "unavailable"
    // text. The widgets made here without a parent get one when they are added to a layout.
    DialogPoza(std::optional<QString> adresa, const QString& legenda) : adresa_(std::move(adresa))
    {
        setObjectName(QStringLiteral("dialogPoza"));
        setProperty("rol", QStringLiteral("card"));
        setFocusPolicy(Qt::StrongFocus);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(12, 12, 12, 14);
        l->setSpacing(10);
        auto* zona = new QWidget;
        zona->setMinimumSize(240, 180);
        stiva_ = new QStackedLayout(zona);
        auto* asteapta = new QWidget;
        auto* la = new QVBoxLayout(asteapta);
        la->addWidget(new ui::Incarcare(30, ui::kBrand()), 0, Qt::AlignCenter);
        // The spinner has to stay the first page: no member points to it and `arata` selects it by
        // index 0.
        stiva_->addWidget(asteapta);
        imagine_ = new ImaginePotrivita;
        imagine_->setObjectName(QStringLiteral("pozaMare"));
        zoom_ = new ZoomImagine(imagine_);
        zoom_->setObjectName(QStringLiteral("zoomPoza"));
        stiva_->addWidget(zoom_);
        indisponibila_ = ui::etichetaText(acces::textPozaIndisponibila, ui::stil(14, 500, 0, ui::kMut()), Qt::AlignCenter);
        indisponibila_->setObjectName(QStringLiteral("pozaIndisponibila"));
        indisponibila_->setWordWrap(true);
        stiva_->addWidget(indisponibila_);
        l->addWidget(zona, 1);
        QLabel* t = ui::etichetaText(legenda, ui::stil(15, 700, 0, ui::kTxt()), Qt::AlignCenter);
        t->setObjectName(QStringLiteral("legenda"));
        t->setWordWrap(true);
        l->addWidget(t);

        PozeRanduri& p = PozeRanduri::i();
        // Only the address is compared, so the arrival of the thumbnail's small copy also gets
        // here. That is harmless, as `arata` asks for the dialog's own size and keeps the spinner
        // until that one is ready. With `this` as context the connection ends with the dialog.
        connect(&p, &PozeRanduri::sosita, this, [this](const QString& a) {
            if (adresa_ && a == *adresa_)
                arata();
        });
        connect(&p, &PozeRanduri::esuata, this, [this](const QString& a) {
            if (adresa_ && a == *adresa_)
                arata();
        });
        if (adresa_)
            p.cere(*adresa_, kMarimeDialog, poze::Potrivire::Incape);
        // Looks once without waiting for a signal, so a photo the loader already holds shows at
        // once.
        arata();
    }

    // As large as the window allows up to this, whatever the caption's wrapped height.
    QSize sizeHint() const override { return {560, 520}; }
    bool hasHeightForWidth() const override { return false; }

private:
    // Picks the page from the loader's present state, failure first, then the ready photo, else
    // the spinner, and mirrors the choice in the "stare" property. It can be called any number of
    // times.
    void arata()
    {
        PozeRanduri& p = PozeRanduri::i();
        if (!adresa_ || p.esuat(*adresa_, kMarimeDialog, poze::Potrivire::Incape)) {
            stiva_->setCurrentWidget(indisponibila_);
            setProperty("stare", QStringLiteral("indisponibila"));
        } else if (const QImage* img = p.gata(*adresa_, kMarimeDialog, poze::Potrivire::Incape)) {
            // `seteaza` keeps its own QImage, which shares the pixels, so the loader's pointer is
            // not needed after this call.
            imagine_->seteaza(*img);
            stiva_->setCurrentWidget(zoom_);
            setProperty("stare", QStringLiteral("poza"));
        } else {
            stiva_->setCurrentIndex(0);
            setProperty("stare", QStringLiteral("incarcare"));
        }
    }

    std::optional<QString> adresa_;
    QStackedLayout* stiva_ = nullptr;
    ImaginePotrivita* imagine_ = nullptr;
    ZoomImagine* zoom_ = nullptr;
    QLabel* indisponibila_ = nullptr;
};
} // namespace

RandPerioade::RandPerioade(int zile, QWidget* parinte) : QWidget(parinte)
{
    setObjectName(QStringLiteral("perioade"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    for (const int z : acces::perioade()) {
        auto* b = new QPushButton(acces::etichetaPerioada(z));
        b->setObjectName(QStringLiteral("perioada"));
        b->setProperty("rol", QStringLiteral("chip"));
        b->setProperty("zile", z);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        // Qt has already toggled the chip when `clicked` comes, so pressing the checked one has
        // just unchecked it. `seteaza` checks it again and unchecks the others, before `ales` goes
        // out, so a receiver finds the row in order.
        connect(b, &QPushButton::clicked, this, [this, z] {
            seteaza(z);
            Q_EMIT ales(z);
        });
        chipuri_.append(b);
        l->addWidget(b);
    }
    l->addStretch();
    seteaza(zile);
}

// Compares each chip's "zile" property with the given days. `setChecked` does not emit `clicked`,
// so a call from code never sends `ales`; a number no chip carries leaves them all unchecked.
void RandPerioade::seteaza(int zile)
{
    for (QPushButton* b : chipuri_)
        b->setChecked(b->property("zile").toInt() == zile);
}

QPushButton* RandPerioade::chip(int zile) const
{
    for (QPushButton* b : chipuri_)
        if (b->property("zile").toInt() == zile)
            return b;
    return nullptr;
}

// The error wins over the spinner, also when there is no data yet. With data and no error nothing
// is added, and the caller's cards come right under the chips.
void puneEroareSauIncarcare(QVBoxLayout* coloana, const std::optional<QString>& eroare, bool areDate)
{
    if (eroare) {
        auto* e = new ui::MesajEroare(*eroare);
        e->setObjectName(QStringLiteral("mesajEroare"));
        coloana->addWidget(e);
    } else if (!areDate) {
        auto* s = new ui::Incarcare(34, ui::kBrand());
        s->setObjectName(QStringLiteral("incarcare"));
        coloana->addSpacing(24);
        coloana->addWidget(s, 0, Qt::AlignHCenter);
    }
}

QWidget* cifra(const acces::Cifra& c)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("cifra"));
    // Presses go through the figure to the widget it lies on.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    // Whole on one line each: a figure takes the width its text needs (the longest, "încă în
    // incintă", still lets four stand side by side on a phone).
    QLabel* v = ui::etichetaText(c.valoare, ui::stil(14.5, 700, 0, ui::kTxt()));
    v->setObjectName(QStringLiteral("valoare"));
    v->setWordWrap(false);
    l->addWidget(v);
    QLabel* e = ui::etichetaText(c.eticheta, ui::stil(11.5, 400, 0, ui::kMut()));
    e->setObjectName(QStringLiteral("eticheta"));
    e->setWordWrap(false);
    l->addWidget(e);
    l->addStretch();
    return w;
}

MiniaturaPoza::MiniaturaPoza(std::optional<QString> adresa, QString legenda, QWidget* parinte)
    : acces_ui::ButonRand(parinte), adresa_(std::move(adresa)), legenda_(std::move(legenda))
{
    setObjectName(QStringLiteral("miniatura"));
    setFixedSize(marime);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Poza trecerii"));
    // The sheet writes out the numbers of `marime`, 54 and 40; a change of one needs the other.
    setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; min-height: 40px; max-height: 40px; min-width: 54px; max-width: 54px; }"));
    PozeRanduri& p = PozeRanduri::i();
    // The dialog may load the same address at a larger size, so the size is compared too. A
    // repaint is enough: `paintEvent` fetches the picture itself.
    connect(&p, &PozeRanduri::sosita, this, [this](const QString& a, QSize m) {
        if (adresa_ && a == *adresa_ && m == marimeCeruta())
            update();
    });
    connect(&p, &PozeRanduri::esuata, this, [this](const QString& a, QSize m) {
        if (adresa_ && a == *adresa_ && m == marimeCeruta())
            update();
    });
    if (adresa_)
        p.cere(*adresa_, marimeCeruta());
    // The task takes copies of the address and caption, so it can go on after a rebuild of the
    // list has removed this thumbnail.
    connect(this, &QPushButton::clicked, this, [this] { neasteptat(_poza(this, adresa_, legenda_)); });
}

// 54 × 40 gives 108 × 80. The request, the signal checks and the lookups of this class all use
// this one value, so that they speak of the same copy.
QSize MiniaturaPoza::marimeCeruta() const { return marime * 2; } // sharp on a display of twice the density

bool MiniaturaPoza::sparta() const { return !adresa_ || PozeRanduri::i().esuat(*adresa_, marimeCeruta()); }

bool MiniaturaPoza::gata() const { return adresa_ && PozeRanduri::i().gata(*adresa_, marimeCeruta()); }

void MiniaturaPoza::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), 8, 8);
    const QImage* img = adresa_ ? PozeRanduri::i().gata(*adresa_, marimeCeruta()) : nullptr;
    if (img) {
        p.setClipPath(forma);
        // Stretches the picture over the whole button without keeping its proportions, so the cut
        // to 54:40 must already be in the loaded image.
        p.drawImage(QRectF(rect()), *img);
        p.setClipping(false);
    } else {
        p.fillPath(forma, ui::kSoft());
        // While the photo is still loading only the soft plate shows; the icon waits for a failure
        // or a missing address.
        if (sparta()) {
            const QRectF r(QPointF((width() - 22) / 2.0, (height() - 22) / 2.0), QSizeF(22, 22));
            pozaSparta()(p, r, ui::kMut());
        }
    }
    if (hasFocus()) {
        // A pen of 2 reaches 1 to each side of its line, so the ring is drawn 1 inside the edge
        // and none of it is cut off.
        p.setPen(QPen(ui::kBrand(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
}

QWidget* randTrecere(const QJsonObject& t, const QString& numeAngajat)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("trecere"));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 4, 0, 4);
    l->setSpacing(12);
    const acces::FelTrecere fel = acces::felTrecere(t);
    const bool alarma = acces::alarmaTrecere(t);
    // The order decides: an entry with an alarm takes the brand colour, not green, while its icon
    // below stays the entry arrow. A refused pass is in the error colour whether it has an alarm
    // or not.
    const QColor culoare = fel == acces::FelTrecere::refuzata ? ui::kEroare()
        : alarma                                             ? ui::kBrand()
        : fel == acces::FelTrecere::intrare                  ? QColor::fromRgba(kVerde)
                                                             : ui::kMut();
    const ui::Pictograma icon = fel == acces::FelTrecere::refuzata ? ui::pictograme::interzis()
        : fel == acces::FelTrecere::intrare                        ? sageataIntrare()
                                                                   : sageataIesire();
    auto* semn = new ui::Icon(icon, culoare, 20);
    semn->setObjectName(QStringLiteral("semn"));
    semn->setProperty("fel", fel == acces::FelTrecere::refuzata ? QStringLiteral("refuzata")
                                 : fel == acces::FelTrecere::intrare ? QStringLiteral("intrare")
                                                                     : QStringLiteral("iesire"));
    l->addWidget(semn, 0, Qt::AlignVCenter);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(1);
    QLabel* titlu = ui::etichetaText(acces::titluTrecere(t), ui::stil(14, 600, 0, ui::kTxt()));
    titlu->setObjectName(QStringLiteral("titlu"));
    titlu->setWordWrap(true);
    texte->addWidget(titlu);
    const QString sub = acces::subtitluTrecere(t);
    if (!sub.isEmpty()) {
        const bool rosu = fel == acces::FelTrecere::refuzata || alarma;
        QLabel* s = ui::etichetaText(sub, ui::stil(12, 400, 0, rosu ? ui::kEroare() : ui::kMut()));
        s->setObjectName(QStringLiteral("subtitlu"));
        s->setProperty("eroare", rosu);
        s->setWordWrap(true);
        texte->addWidget(s);
    }
    l->addLayout(texte, 1);
    if (acces::arePoza(t)) {
        const QString legenda = numeAngajat + QStringLiteral(" · ") + json::text(t.value(QLatin1String("ora")));
        // An absent address still gives a thumbnail, which then shows the broken picture.
        l->addWidget(new MiniaturaPoza(acces::adresaPozaTrecere(t), legenda), 0, Qt::AlignVCenter);
    }
    return w;
}

// Completes when the dialog has closed; its result is not used. The dialog is built by a lambda
// with its own copies of the address and caption.
QCoro::Task<> _poza(QWidget* context, std::optional<QString> adresa, QString legenda)
{
    auto d = ui::arataDialog<QVariant>([adresa, legenda] { return new DialogPoza(adresa, legenda); }, context);
    co_await d;
}

namespace {
// A door's frame and an arrow: into the frame on the right, or out of the frame on the left.
ui::Pictograma sageataUsa(bool intrare)
{
    return ui::pictogramaContur([intrare](QPainter& p) {
        // Both arrows point right. For an entry the frame's back is at x = 19, its open side at
        // 14, and the arrow runs from 4 to a tip at 14; for an exit the frame is mirrored to 5 and
        // 10 and the arrow runs from 10 to 20.
        const qreal cadru = intrare ? 14 : 10, spate = intrare ? 19 : 5; // the frame's open and closed sides
        const qreal de = intrare ? 4 : 10, la = intrare ? 14 : 20;       // the arrow, left to right
        QPainterPath u;
        u.moveTo(cadru, 4);
        u.lineTo(spate, 4);
        u.lineTo(spate, 20);
        u.lineTo(cadru, 20);
        p.drawPath(u);
        p.drawLine(QPointF(de, 12), QPointF(la, 12));
        p.drawPolyline(QList<QPointF> {{la - 3.5, 8.5}, {la, 12}, {la - 3.5, 15.5}});
    });
}
} // namespace

ui::Pictograma sageataIntrare() { return sageataUsa(true); }
ui::Pictograma sageataIesire() { return sageataUsa(false); }

ui::Pictograma pozaSparta()
{
    return ui::pictogramaContur([](QPainter& p) {
        // The upper and lower halves of the frame stop short of each other by 4 on both sides:
        // from 12 to 16 on the left, from 10 to 14 on the right. The zigzag joins the ends of the
        // upper half, which makes the tear.
        p.drawPolyline(QList<QPointF> {{3, 12}, {3, 4.5}, {21, 4.5}, {21, 10}});
        p.drawPolyline(QList<QPointF> {{21, 14}, {21, 19.5}, {3, 19.5}, {3, 16}});
        p.drawPolyline(QList<QPointF> {{3, 12}, {8, 14}, {11, 11}, {15, 13}, {21, 10}});
        p.drawEllipse(QPointF(8, 8.5), 1.4, 1.4);
    });
}

} // namespace raport_ui

#include "moc_piese_raport.cpp"
