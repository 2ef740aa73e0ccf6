/*
 * Shows short messages at the bottom of a host widget, one bubble at a time. arata() stores the
 * message in a single waiting slot; urmatorul() turns it into a bubble, fades it in and starts the
 * clock, and pleaca() fades it out, deletes it and calls urmatorul() again. Both animations move
 * the one progress value v_, from which aseaza() works out position and opacity. A message that
 * arrives during an exit waits for that exit to end.
 */
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVariantAnimation>

namespace ui {

GazdaMesaje::GazdaMesaje(QWidget* gazda) : GazdaFlotanta(gazda)
{
    setObjectName(QStringLiteral("gazdaMesaje"));
    ceas_ = new QTimer(this);
    ceas_->setSingleShot(true);
    connect(ceas_, &QTimer::timeout, this, &GazdaMesaje::pleaca);
}

GazdaMesaje* GazdaMesaje::instaleaza(QWidget* w) { return pe<GazdaMesaje>(w); }

GazdaMesaje* GazdaMesaje::aLui(const QWidget* context)
{
    // Only direct children are searched at each step, so a host is found on an ancestor itself and
    // not inside some unrelated branch below it.
    for (const QWidget* w = context; w; w = w->parentWidget())
        if (auto* g = w->findChild<GazdaMesaje*>(QString(), Qt::FindDirectChildrenOnly))
            return g;
    if (Navigator* n = Navigator::principal())
        for (const QWidget* w = n; w; w = w->parentWidget())
            if (auto* g = w->findChild<GazdaMesaje*>(QString(), Qt::FindDirectChildrenOnly))
                return g;
    return nullptr;
}

QString GazdaMesaje::textAfisat() const { return bula_ ? textBula_ : QString(); }
QString GazdaMesaje::textInAsteptare() const { return asteapta_ ? asteapta_->text : QString(); }
bool GazdaMesaje::ocupat() const { return bula_ || asteapta_; }
QWidget* GazdaMesaje::bula() const { return bula_; }

int GazdaMesaje::durataAfisata() const { return bula_ ? durataBula_ : 0; }
QColor GazdaMesaje::fondAfisat() const { return bula_ ? fondBula_ : QColor(); }

void GazdaMesaje::arata(const QString& text, bool eroare, int durata, QColor fond)
{
    // Only the newest message waits; the one on screen leaves at once.
    if (durata <= 0)
        durata = eroare ? durataEroare : durataNormala;
    if (!fond.isValid())
        fond = QColor::fromRgba(eroare ? 0xFF7F1D1D : 0xFF14532D);
    // Overwrites whatever was waiting. With A on screen, B starts A's exit; if C comes before that
    // exit ends, B is never shown and C follows A.
    asteapta_ = Mesaj{text, eroare, durata, fond};
    if (bula_)
        pleaca();
    else
        urmatorul();
}

void GazdaMesaje::pleaca()
{
    // The exit may have been asked for by a new message before the time ran out, so the clock must
    // not fire later on the next bubble.
    ceas_->stop();
    // An exit already running is left to finish; its end picks up the newest waiting message.
    if (!bula_ || pleaca_)
        return;
    pleaca_ = true;
    // The entrance may still be running. The exit starts from the value it reached, so a bubble at
    // 0.4 fades from 0.4 and does not jump to full.
    delete anim_;
    anim_ = new QVariantAnimation(this);
    anim_->setStartValue(v_);
    anim_->setEndValue(0.0);
    anim_->setDuration(iesire);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& x) {
        v_ = x.toReal();
        aseaza();
    });
    connect(anim_, &QVariantAnimation::finished, this, [this] {
        // Deleted later, because this runs inside the animation's own signal.
        anim_->deleteLater();
        anim_ = nullptr;
        const QString t = textBula_;
        // Deleting the bubble empties the guarded pointer, which urmatorul() needs in order to go
        // on. The state is reset before the signal, so a slot on ascuns() may call arata(); the
        // urmatorul() below then finds a bubble and returns.
        delete bula_.data();
        textBula_.clear();
        pleaca_ = false;
        Q_EMIT ascuns(t);
        urmatorul();
    });
    anim_->start();
}

void GazdaMesaje::urmatorul()
{
    if (!asteapta_ || !gazda_ || bula_)
        return;
    // A copy, since the slot is emptied on the next line while the message is used to the end.
    const Mesaj m = *asteapta_;
    asteapta_.reset();
    const TemaTelefon tema = buildTheme();
    auto* b = new QFrame(gazda_);
    b->setObjectName(QStringLiteral("mesajTranzitoriu"));
    b->setStyleSheet(QStringLiteral("QFrame#mesajTranzitoriu { background: %1; border: none; border-radius: %2px; }")
                         .arg(culoareCss(m.fond))
                         .arg(tema.mesaj.raza));
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(16, 14, 16, 14);
    auto* t = etichetaText(m.text, stil(14, 600, 0, tema.mesaj.text));
    l->addWidget(t);
    b->setAccessibleName(m.text);
    auto* efect = new QGraphicsOpacityEffect(b);
    // Transparent and placed before it is shown, so it does not flash at full strength for a
    // frame.
    efect->setOpacity(0);
    b->setGraphicsEffect(efect);
    bula_ = b;
    textBula_ = m.text;
    durataBula_ = m.durata;
    fondBula_ = m.fond;
    v_ = 0;
    aseaza();
    b->show();
    b->raise();
    delete anim_;
    anim_ = new QVariantAnimation(this);
    anim_->setStartValue(0.0);
    anim_->setEndValue(1.0);
    anim_->setDuration(intrare);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& x) {
        v_ = x.toReal();
        aseaza();
    });
    connect(anim_, &QVariantAnimation::finished, this, [this] {
        anim_->deleteLater();
        anim_ = nullptr;
        // Once fully visible the bubble is painted without an effect; aseaza() makes a new one for
        // the exit.
        if (bula_ && bula_->graphicsEffect())
            bula_->setGraphicsEffect(nullptr);
    });
    anim_->start();
    // The time counts from the start of the entrance: a normal message has 1800 ms including its
    // 250 ms fade in, then 150 ms to leave.
    ceas_->start(m.durata);
    Q_EMIT afisat(m.text, m.eroare);
}

void GazdaMesaje::aseaza()
{
    if (!bula_ || !gazda_)
        return;
    const TemaTelefon tema = buildTheme();
    const int w = std::max(0, gazda_->width() - tema.mesaj.insetStanga - tema.mesaj.insetDreapta);
    // Wrapped text gets taller as the window gets narrower, so the height is asked for this exact
    // width.
    const int h = bula_->layout()->hasHeightForWidth() ? bula_->layout()->totalHeightForWidth(w) : bula_->sizeHint().height();
    const qreal e = curbe::easeOutCubic(v_);
    // The bubble rises to its place as e grows and sinks on the way out: at e = 0.5 it stands
    // int(0.5 * 16) = 8 pixels low.
    const int y = gazda_->height() - tema.mesaj.insetJos - h + int((1 - e) * 16);
    bula_->setGeometry(tema.mesaj.insetStanga, y, w, h);
    if (auto* ef = qobject_cast<QGraphicsOpacityEffect*>(bula_->graphicsEffect()))
        ef->setOpacity(v_);
    else if (v_ < 1) {
        auto* efect = new QGraphicsOpacityEffect(bula_);
        efect->setOpacity(v_);
        bula_->setGraphicsEffect(efect);
    }
}


void mesaj(QWidget* context, const QString& text, OptiuniMesaj o)
{
    GazdaMesaje* g = GazdaMesaje::aLui(context);
    // With no host the message is dropped with a warning and the caller goes on.
    if (!g) {
        qWarning("mesaj: nicio gazdă de mesaje deasupra contextului");
        return;
    }
    // A ground of 0 becomes an invalid colour, which arata() replaces with the kind's own.
    g->arata(text, o.eroare, o.durata, o.fond ? QColor::fromRgba(o.fond) : QColor());
}

} // namespace ui

#include "moc_mesaje.cpp"
