/*
 * Shows one event as a clickable row: a picture at the left, a column of texts and optional
 * extras, then the play symbols and the "nou" badge. The constructor builds what depends on the
 * event alone, while seteaza() applies what can change later, namely the row's state and the clock
 * used for the hour. The state is kept in `aspect_`, from which fundal() and redare() derive the
 * background and play symbol. Photos come from the shared PozeRanduri store, and their arrival
 * repaints only the picture.
 */
#include "ecrane/evenimente/rand_flux_evenimente.h"

#include "ecrane/acces/acces_actiuni.h"
#include "ecrane/evenimente/delegat_lista_evenimente.h"
#include "ecrane/evenimente/pictograme_flux.h"
#include "media/evenimente/etichete_ai.h"
#include "media/evenimente/fata_decupata.h"
#include "media/evenimente/poze_randuri.h"
#include "media/evenimente/text_ai.h"
#include "media/evenimente/viteza_est.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "nucleu/evenimente/texte_ai.h"
#include "ui/eticheta_scurtata.h"
#include "ui/eticheta_taiata.h"
#include "ui/focus.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal razaPoza = 8;

// Replaces the colour's alpha, whatever it was before, and works on a copy.
QColor cuAlfa(QColor c, qreal alfa)
{
    c.setAlphaF(alfa);
    return c;
}

} // namespace

// The row's picture: the small photo covering the box, or the icon box while there is none
// (no photo, not come yet, failed). A face sits in the box as a child of its own.
class PozaRandFlux : public QWidget {
public:
    // Settles for good which of three forms the picture takes. Without a photo `adresa_` stays
    // empty and the icon is painted; with a face a child widget shows it and `adresa_` stays empty
    // too; otherwise the small photo is requested.
    PozaRandFlux(const Eveniment& ev, const QColor& culoare, QWidget* parinte = nullptr)
        : QWidget(parinte), culoare_(culoare), icon_(pictogramaClasa(iconClasa(ev.clasa(), ev.categorie(), ev.tinta())))
    {
        setObjectName(u"poza"_s);
        setFixedSize(RandFluxEvenimente::marimePoza);
        // Presses on the picture pass to the row, which is the button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        if (ev.foto().isEmpty())
            return;
        if (const std::optional<QJsonObject> fata = ev.fata()) {
            auto* f = new FataDecupata(ev.foto(), *fata, RandFluxEvenimente::laturaFata, false, this);
            f->setObjectName(u"fata"_s);
            f->move((width() - f->width()) / 2, (height() - f->height()) / 2);
            fata_ = true;
            return;
        }
        adresa_ = ev.fotoMic();
        // The store announces pictures for all rows, so both the address and the decoded size must
        // match before this one repaints. With `this` as context the connection ends with the
        // widget. It is made before the request, so an answer given at once is not missed.
        connect(&PozeRanduri::i(), &PozeRanduri::sosita, this, [this](const QString& adresa, QSize marime) {
            if (adresa == adresa_ && marime == RandFluxEvenimente::marimeDecodare)
                update();
        });
        PozeRanduri::i().cere(adresa_, RandFluxEvenimente::marimeDecodare);
    }

    // For a photo the answer changes with time: `icon` until the store has the picture, `foto`
    // afterwards.
    RandFluxEvenimente::Poza poza() const
    {
        if (fata_)
            return RandFluxEvenimente::Poza::fata;
        return imagine() ? RandFluxEvenimente::Poza::foto : RandFluxEvenimente::Poza::icon;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath cutie;
        cutie.addRoundedRect(QRectF(rect()), razaPoza, razaPoza);
        // Only the backing is painted here; the child draws the face on top of it.
        if (fata_) {
            p.fillPath(cutie, ui::kSoft());
            return;
        }
        if (const QImage* img = imagine()) {
            p.setClipPath(cutie);
            // Cover the box, centred (the decoded size has the box's shape already).
            const QSizeF m = QSizeF(img->size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
            // For example, an 80 × 60 picture in a 40 × 40 box grows to 53.3 × 40 and starts at x
            // = -6.7; the clip path cuts the overhang and rounds the corners.
            p.drawImage(QRectF(QPointF((width() - m.width()) / 2, (height() - m.height()) / 2), m), *img);
            return;
        }
        p.fillPath(cutie, cuAlfa(culoare_, 0.15));
        icon_(p, QRectF(rect().center() - QPointF(13, 13), QSizeF(26, 26)), culoare_);
    }

private:
    // Asks the store on each call and keeps no pointer, so a picture that is not ready simply
    // gives null and the icon is painted.
    const QImage* imagine() const
    {
        return adresa_.isEmpty() ? nullptr : PozeRanduri::i().gata(adresa_, RandFluxEvenimente::marimeDecodare);
    }

    QColor culoare_;
    ui::Pictograma icon_;
    QString adresa_;
    bool fata_ = false;
};

// A plate number, when there is one, takes the place of the description.
QString titluRand(const Eveniment& ev)
{
    const QString placuta = ev.placuta();
    return placuta.isEmpty() ? ev.descriere() : u"Vehicul · "_s + placuta;
}

// `ev` must not be null, as it is dereferenced at once. By then it has been moved from, so the
// colour is read through `ev_`, which therefore has to be declared before `culoare_` in the class.
RandFluxEvenimente::RandFluxEvenimente(EvenimentPtr ev, QWidget* parinte)
    : QPushButton(parinte), ev_(std::move(ev)), culoare_(culoareClasa(ev_->clasa()))
{
    setObjectName(u"rand"_s);
    setProperty("idEveniment", ev_->id());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint the row when the pointer enters or leaves, which the hover tint in
    // paintEvent() relies on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    const QString titlu = titluRand(*ev_);
    setAccessibleName(titlu);

    auto* rand = new QHBoxLayout(this);
    rand->setSpacing(12);
    poza_ = new PozaRandFlux(*ev_, culoare_);
    rand->addWidget(poza_, 0, Qt::AlignTop);

    auto* col = new QVBoxLayout;
    col->setSpacing(3);
    col->setContentsMargins(0, 0, 0, 0);
    auto* t = new ui::EtichetaTaiata(titlu, 2);
    t->setObjectName(u"titluRand"_s);
    ui::stil(14, 700, 0, ui::kTxt()).aplica(t);
    col->addWidget(t);
    subtitlu_ = new ui::EtichetaScurtata;
    subtitlu_->setObjectName(u"subtitlu"_s);
    ui::stil(12.5, 400, 0, ui::kMut()).aplica(subtitlu_);
    col->addWidget(subtitlu_);
    // What the AI and the camera add, each only when there is something to show.
    if (const QString text = ev_->aiDescriere(); !text.isEmpty()) {
        col->addSpacing(3);
        col->addWidget(new TextAi(text, 12));
    }
    if (ev_->aiIncredere() || !ev_->aiTaguri().isEmpty()) {
        // Tags or a confidence value may still yield no chip to show, so the widget is built first
        // and then asked. An empty one is deleted before it joins the layout, which also avoids a
        // stray gap.
        auto* chipuri = new EticheteAi(*ev_, 3, true, culoriChipuriLista());
        if (!chipuri->gol()) {
            col->addSpacing(3);
            col->addWidget(chipuri);
        } else {
            delete chipuri;
        }
    }
    if (const std::optional<VitezaEstimata> v = vitezaEstimata(*ev_)) {
        auto* chip = new VitezaEst(v->viteza, v->limita, true);
        chip->setObjectName(u"vitezaEst"_s);
        col->addSpacing(3);
        col->addWidget(chip, 0, Qt::AlignLeft);
    }
    if (const QJsonValue acces = ev_->obiect().value(u"acces"_s);
        acces.isObject() && AccesActiuni::areActiuni(ev_->obiect(), ev_->camera())) {
        col->addSpacing(3);
        col->addWidget(new AccesActiuni(ev_->obiect(), ev_->camera(), true));
    }
    // Widgets added to the column so far get the row as their parent here. The stretch of 1 gives
    // the column the width left by the picture and the symbols.
    rand->addLayout(col, 1);

    redarePlina_ = new ui::Icon(pictograme_flux::redarePlina(), culoare_, 22);
    redarePlina_->setObjectName(u"redarePlina"_s);
    redareContur_ = new ui::Icon(pictograme_flux::redareContur(), ui::kBrand(), 20);
    redareContur_->setObjectName(u"redareContur"_s);
    nou_ = new QLabel(u"nou"_s);
    nou_->setObjectName(u"nou"_s);
    nou_->setTextFormat(Qt::PlainText);
    nou_->setAttribute(Qt::WA_TransparentForMouseEvents);
    nou_->setFont(ui::stil(10.5, 700).font(nou_->font()));
    // The size is written in points: 10.5 × 0.75 = 7.875pt. The rule is bound to the object name,
    // so renaming the label would drop its style.
    nou_->setStyleSheet(u"QLabel#nou { color: #ffffff; background: %1; border-radius: 7px; padding: 1px 7px;"
                        " font-size: %2; font-weight: 700; }"_s
                            .arg(ui::culoareCss(culoare_), QString::number(10.5 * 0.75) + u"pt"_s));
    // Hidden explicitly, so showing the row does not reveal them, and a hidden widget takes no
    // room in the layout.
    for (QWidget* w : {static_cast<QWidget*>(redarePlina_), static_cast<QWidget*>(redareContur_), static_cast<QWidget*>(nou_)}) {
        w->hide();
        rand->addWidget(w, 0, Qt::AlignVCenter);
    }
    // Comes last because it uses the subtitle, both symbols and the badge. It gives the row its
    // margins and first subtitle even though the default state equals the current one.
    seteaza({}, {});
}

// May be called repeatedly. Everything is applied even when the state is the same, because the
// hour also depends on `ceas`; only the row's own repaint is limited to a changed state.
void RandFluxEvenimente::seteaza(const AspectRand& aspect, const CeasCamera& ceas)
{
    const bool alt = aspect != aspect_;
    aspect_ = aspect;
    setProperty("selectat", aspect_.selectat);
    setProperty("nou", aspect_.nou);
    // Room for the border at the left.
    layout()->setContentsMargins(latimeMargine() + 10, 10, 12, 10);
    // redare() gives a single value, so at most one of the two symbols is visible.
    redarePlina_->setVisible(redare() == Redare::plina);
    redareContur_->setVisible(redare() == Redare::contur);
    nou_->setVisible(aspect_.nou);
    QString text = oraRand(ev_->ora(ceas), ceas);
    // After the hour comes the class label when `oCamera` is set; otherwise the channel's name, or
    // the device's if the channel has none. If the chosen text is empty, the separator is left out
    // too.
    const QString doi = aspect_.oCamera ? etichetaClasa(ev_->clasa())
                                        : (ev_->canalNume().isEmpty() ? ev_->echipNume() : ev_->canalNume());
    if (!doi.isEmpty())
        text += u" · "_s + doi;
    if (text != subtitlu_->textIntreg())
        subtitlu_->seteazaText(text);
    // The background is painted from `aspect_` by the row itself, so it needs this call.
    if (alt)
        update();
}

// Selection wins over newness. An invalid colour means no background of its own, which lets
// paintEvent() use the hover or pressed tint.
QColor RandFluxEvenimente::fundal() const
{
    if (aspect_.selectat)
        return cuAlfa(culoare_, 0.18);
    if (aspect_.nou)
        return cuAlfa(culoare_, 0.08);
    return {};
}

// A selected row gets the filled symbol whether or not `aspect_.redare` is set; the outlined one
// needs that flag.
RandFluxEvenimente::Redare RandFluxEvenimente::redare() const
{
    if (aspect_.selectat)
        return Redare::plina;
    return aspect_.redare ? Redare::contur : Redare::niciuna;
}

RandFluxEvenimente::Poza RandFluxEvenimente::poza() const { return poza_->poza(); }

// The title label is not kept as a member, so the name given in the constructor must stay the
// same: the result is used without a null check.
QString RandFluxEvenimente::titlu() const { return findChild<ui::EtichetaTaiata*>(u"titluRand"_s)->textIntreg(); }

QString RandFluxEvenimente::subtitlu() const { return subtitlu_->textIntreg(); }

QSize RandFluxEvenimente::sizeHint() const
{
    // The layout decides, not the button's text (it has none).
    const QSize s = layout()->sizeHint();
    // The height belongs to a width: the current one if there is any, otherwise the layout's
    // preferred width.
    return {s.width(), heightForWidth(width() > 0 ? width() : s.width())};
}

QSize RandFluxEvenimente::minimumSizeHint() const { return layout()->minimumSize(); }

// The layout's total includes its margins; if nothing in it depends on width, its preferred height
// is used.
int RandFluxEvenimente::heightForWidth(int w) const
{
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : layout()->sizeHint().height();
}

// Replaces the button's own painting, so no style frame or text appears. A state background
// excludes the hover and pressed tints.
void RandFluxEvenimente::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (const QColor f = fundal(); f.isValid())
        p.fillRect(rect(), f);
    else if (isDown() || underMouse())
        p.fillRect(rect(), cuAlfa(ui::kTxt(), isDown() ? 0.08 : 0.04));
    // Painted after the background, so the class colour stays at full strength in a selected or
    // new row.
    p.fillRect(QRect(0, 0, latimeMargine(), height()), culoare_);
    if (ui::focusVizibil(this)) {
        p.setRenderHint(QPainter::Antialiasing);
        ui::deseneazaFocus(p, QRectF(rect()), 4);
    }
}

#include "moc_rand_flux_evenimente.cpp"
