/*
 * Shows a failure as a card and runs the refresh that its retry button starts. The raw text is
 * reworded once, at construction, and that wording decides the title, the icon and whether the raw
 * line is added. The card looks up its parent chain for a refreshable container, first when built
 * and again at each showing until it finds one, since it is often placed in its layout later. A
 * click then goes to that container, which lets one action run at a time and signals its end.
 */
#include "ui/mesaj_eroare.h"
#include "ui/blocuri.h"
#include "ui/desen.h"
#include "ui/eticheta_taiata.h"
#include "ui/incarcare.h"
#include "ui/miscare.h"
#include "ui/mesaj_prietenos.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

QPixmap pixmapIcon(const Pictograma& p, const QColor& c, int marime, qreal dpr)
{
    // The pixmap is sized in device pixels while the painter works in logical ones: 18 at a ratio
    // of 2 gives 36 by 36 pixels, still drawn as an 18 by 18 square.
    QPixmap px(QSize(marime, marime) * dpr);
    px.setDevicePixelRatio(dpr);
    px.fill(Qt::transparent);
    QPainter q(&px);
    q.setRenderHint(QPainter::Antialiasing);
    p(q, QRectF(0, 0, marime, marime), c);
    return px;
}

// The painted box of the error card.
class CutieEroare : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards on each side, so the one pixel outline is centred on whole pixels
        // and is not cut at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(cuOpacitate(kEroare(), 0.30), 1));
        p.setBrush(cuOpacitate(kEroare(), 0.08));
        p.drawRoundedRect(r, 18, 18);
    }
};

} // namespace

TragereReimprospatare::TragereReimprospatare(QWidget* copil, std::function<QCoro::Task<>()> actiune, QWidget* parinte)
    : QWidget(parinte), actiune_(std::move(actiune))
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    indicator_ = new QWidget;
    auto* li = new QHBoxLayout(indicator_);
    li->setContentsMargins(0, 10, 0, 10);
    li->addWidget(new Incarcare(22), 0, Qt::AlignCenter);
    // Hidden explicitly before it joins the layout, so showing the container does not bring it up;
    // ruleaza() alone shows it.
    indicator_->hide();
    l->addWidget(indicator_);
    if (copil)
        l->addWidget(copil, 1);
}

// The search starts at the parent, so a container given as `w` never finds itself, and the nearest
// of several nested containers wins. Null gives null.
TragereReimprospatare* TragereReimprospatare::deasupra(const QWidget* w)
{
    for (QWidget* a = w ? w->parentWidget() : nullptr; a; a = a->parentWidget())
        if (auto* t = qobject_cast<TragereReimprospatare*>(a))
            return t;
    return nullptr;
}

void TragereReimprospatare::reimprospateaza()
{
    if (activ_ || !actiune_)
        return;
    ruleaza();
}

QCoro::Task<> TragereReimprospatare::ruleaza()
{
    // The container can be destroyed while the action is suspended, so a guarded pointer is taken
    // before the wait.
    QPointer<TragereReimprospatare> eu(this);
    activ_ = true;
    indicator_->show();
    try {
        // The call stands inside the try as well, so an action that throws before it returns its
        // task still reaches the clean-up below.
        auto t = actiune_();
        co_await t;
    } catch (...) {
        // The screen's action shows its own failures.
    }
    // From here on members may be touched only if the container still lives; if it is gone,
    // terminat() is not emitted.
    if (!eu)
        co_return;
    indicator_->hide();
    // Cleared before the signal, so a slot on terminat() can start another refresh at once.
    activ_ = false;
    Q_EMIT terminat();
}

// ---------------------------------------------------------------------------------------------
// Error card

MesajEroare::MesajEroare(const QString& brut, QWidget* parinte)
    : QWidget(parinte), brut_(brut), prietenos_(mesajPrietenos(brut))
{
    auto* cutie = new CutieEroare;
    cutie->setObjectName(QStringLiteral("cutieEroare"));
    coloana_ = new QVBoxLayout(cutie);
    coloana_->setContentsMargins(16, 16, 16, 16);
    coloana_->setSpacing(0);
    auto* rand = new QHBoxLayout;
    rand->setSpacing(12);
    auto* cerc = new Cerc(36, cuOpacitate(kEroare(), 0.14), QColor(), false);
    auto* lc = new QVBoxLayout(cerc);
    lc->setContentsMargins(0, 0, 0, 0);
    icon_ = new Icon(deConexiune() ? pictograme::wifiOprit() : pictograme::exclamare(), kEroare(), 20);
    lc->addWidget(icon_, 0, Qt::AlignCenter);
    rand->addWidget(cerc);
    titlu_ = etichetaText(deConexiune() ? QStringLiteral("Fără legătură") : QStringLiteral("Ceva n-a mers"),
                      stil(15, 700, 0, kTxt()));
    rand->addWidget(titlu_, 1);
    coloana_->addLayout(rand);
    coloana_->addSpacing(8);
    auto* text = new TextSpatiat(prietenos_, stil(14, 400, 0, kTxt()), 1.4);
    text->setObjectName(QStringLiteral("textPrietenos"));
    coloana_->addWidget(text);
    // The raw line appears only when a rule reworded the text: "Connection refused" shows both, a
    // message no rule knows is shown once.
    if (prietenos_ != brut_) {
        coloana_->addSpacing(4);
        auto* b = new EtichetaTaiata(brut_, 2);
        b->setObjectName(QStringLiteral("textBrut"));
        stil(11.5, 400, 0, kMut()).aplica(b);
        randBrut_ = b;
        coloana_->addWidget(b);
    }
    cutie->setAccessibleName(titlu_->text());
    cutie->setAccessibleDescription(prietenos_);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 8, 0, 8);
    l->addWidget(new Aparitie(cutie, 0, 12));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    cautaContainer();
}

// Judged from the friendly text, so prietenos_ must be set before this is called; the
// constructor's initialiser list does that.
bool MesajEroare::deConexiune() const { return problemaDeConexiune(prietenos_); }
QString MesajEroare::titlu() const { return titlu_->text(); }

void MesajEroare::cautaContainer()
{
    // Called from the constructor and from every showing, so this keeps the card to a single
    // button.
    if (reincearca_)
        return;
    TragereReimprospatare* t = TragereReimprospatare::deasupra(this);
    if (!t)
        return;
    coloana_->addSpacing(12);
    reincearca_ = new QPushButton(QStringLiteral("Reîncearcă"));
    reincearca_->setProperty("rol", QStringLiteral("contur"));
    reincearca_->setCursor(Qt::PointingHandCursor);
    reincearca_->setIcon(QIcon(pixmapIcon(pictograme::reimprospatare(), buildTheme().butonContur.text, 18, devicePixelRatioF())));
    reincearca_->setIconSize(QSize(18, 18));
    // The button keeps a guarded pointer, so a click after the container was destroyed does
    // nothing.
    QPointer<TragereReimprospatare> pt(t);
    connect(reincearca_, &QPushButton::clicked, this, [pt] {
        if (pt)
            pt->reimprospateaza();
    });
    coloana_->addWidget(reincearca_, 0, Qt::AlignLeft);
}

void MesajEroare::showEvent(QShowEvent*)
{
    cautaContainer();
    // Only the first showing is announced; a card hidden and shown again stays silent.
    if (anuntat_)
        return;
    anuntat_ = true;
    // A live region: screen readers announce the card once it is on screen.
    if (auto* c = findChild<QFrame*>(QStringLiteral("cutieEroare"))) {
        // The event is sent for the box, because it carries the accessible name and description.
        // The search above is recursive, which it must be: the box sits inside the Aparitie
        // wrapper.
        QAccessibleEvent ev(c, QAccessible::Alert);
        QAccessible::updateAccessibility(&ev);
    }
}

} // namespace ui

#include "moc_mesaj_eroare.cpp"
