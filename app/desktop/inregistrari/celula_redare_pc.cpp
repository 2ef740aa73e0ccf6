/*
 * Shows one camera's playback and works out the grid that such cells sit in. `reconstruieste`
 * reads the player and the error from the `Redare_`, picks what is visible, restacks the children
 * and ends in `aseaza`, which positions them by hand because the cell has no layout. It runs once
 * at construction, then on each `schimbat` and from the callback given to `imagine_`; a resize
 * runs only `aseaza`. The time and the heard marks come from the page through `seteazaSuprapunere`
 * and do not depend on the player.
 */
#include "desktop/inregistrari/celula_redare_pc.h"

#include "desktop/tema_pc.h"
#include "media/live/pictograme_live.h"
#include "ui/incarcare.h"
#include "ui/font_fix.h"
#include "ui/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

const QColor kFundal = QColor::fromRgb(0x0B, 0x0D, 0x12);
constexpr int kSpatiu = 6;
constexpr int kInaltimeJos = 34;

// The 2 px frame of the cell that is heard, above the picture; clicks go through.
class CadruCelula_ final : public QWidget {
public:
    explicit CadruCelula_(QWidget* parinte) : QWidget(parinte)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(P::c(P::margineFocus), 2));
        p.setBrush(Qt::NoBrush);
        // The 2 px pen is centred on the outline, so the 1 px inset keeps the whole stroke inside
        // the widget: the left line at x = 1 covers 0 to 2.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

} // namespace

QFont fontOraPC(qreal marime)
{
    ui::StilText st = ui::stil(marime, 600);
    st.trasaturi = {{QStringLiteral("tnum"), 1}};
    QFont f = st.font();
    // The family is replaced last, so the size, weight and tabular figures taken from the style
    // stay.
    f.setFamily(ui::fontFix().family());
    f.setStyleHint(QFont::Monospace);
    return f;
}

QList<QRect> locuriCelule(QSize marime, int n)
{
    QList<QRect> r;
    // Besides giving an empty list, this keeps `n` = 0 from reaching the division by `randuri`,
    // which would be 0.
    if (n <= 0)
        return r;
    const int coloane = n == 1 ? 1 : 2;
    // Rounded up, so a last row that is not full still counts: 3 cells in 2 columns give (3 + 1) /
    // 2 = 2 rows.
    const int randuri = (n + coloane - 1) / coloane;
    // For 3 cells in 1000 × 700, w = (1000 − 6) / 2 = 497 and h = (700 − 6) / 2 = 347, so the
    // third cell starts at (0, 353). An area narrower than the gap gives 0, not a negative size.
    const int w = std::max(0, (marime.width() - (coloane - 1) * kSpatiu) / coloane);
    const int h = std::max(0, (marime.height() - (randuri * kSpatiu - kSpatiu)) / randuri);
    for (int i = 0; i < n; ++i)
        r.append(QRect((i % coloane) * (w + kSpatiu), (i / coloane) * (h + kSpatiu), w, h));
    return r;
}

CelulaRedarePC::CelulaRedarePC(Redare_* redare, QWidget* parinte)
    : QWidget(parinte), redare_(redare), imagine_(this, [this] { reconstruieste(); })
{
    // Holds only while `paintEvent` covers every exposed pixel, since Qt no longer clears the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QColor alb(Qt::white);
    alb.setAlphaF(0.7);
    spinner_ = new ui::Incarcare(24, alb, this);
    eroare_ = ui::etichetaText(QString(), ui::stil(13, 500, 0, Qt::white), Qt::AlignCenter);
    eroare_->setParent(this);
    eroare_->setObjectName(QStringLiteral("eroareCelula"));
    eroare_->setWordWrap(true);
    eroare_->setTextFormat(Qt::PlainText);
    eroare_->hide();

    ora_ = new QLabel(this);
    ora_->setObjectName(QStringLiteral("oraCelula"));
    ora_->setTextFormat(Qt::PlainText);
    ora_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ora_->setFont(fontOraPC(12));
    ora_->setStyleSheet(QStringLiteral("QLabel { color: white; background: rgba(0,0,0,150); border-radius: 6px; padding: 3px 7px; }"));
    difuzor_ = new QLabel(this);
    difuzor_->setObjectName(QStringLiteral("difuzorCelula"));
    difuzor_->setAttribute(Qt::WA_TransparentForMouseEvents);
    difuzor_->setPixmap(ui::iconDin(pictogrameLive::difuzor(true), Qt::white, 18).pixmap(18, 18));
    difuzor_->setFixedSize(30, 30);
    difuzor_->setAlignment(Qt::AlignCenter);
    difuzor_->setStyleSheet(QStringLiteral("QLabel { background: rgba(0,0,0,150); border-radius: 15px; }"));
    difuzor_->hide();
    jos_ = new QWidget(this);
    jos_->setObjectName(QStringLiteral("josCelula"));
    jos_->setAttribute(Qt::WA_TransparentForMouseEvents);
    jos_->setAttribute(Qt::WA_StyledBackground);
    jos_->setStyleSheet(QStringLiteral("QWidget#josCelula { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                       "stop:0 rgba(0,0,0,0), stop:1 rgba(0,0,0,190)); }"));
    auto* lj = new QHBoxLayout(jos_);
    lj->setContentsMargins(10, 8, 10, 6);
    nume_ = new EtichetaTaiata(redare && redare->camera() ? redare->camera()->nume() : QString(),
                               ui::stil(13, 600).font(), 0xFFFFFFFF, jos_);
    nume_->setObjectName(QStringLiteral("numeCelula"));
    lj->addWidget(nume_);
    cadru_ = new CadruCelula_(this);
    cadru_->hide();
    setCursor(Qt::PointingHandCursor);
    if (redare)
        connect(redare, &Redare_::schimbat, this, &CelulaRedarePC::reconstruieste);
    // The signals report later changes only, so the state at construction is taken in here.
    reconstruieste();
}

void CelulaRedarePC::reconstruieste()
{
    // `redare_` turns null when its object is destroyed; the cell then follows an empty player and
    // shows the spinner.
    platforma::JucatorVideo* pj = imagine_.urmareste(redare_ ? redare_->player() : JucatorInregistrarePtr());
    const bool gata = pj && pj->stare().initializat;
    const std::optional<QString> e = redare_ ? redare_->eroare() : std::nullopt;
    eroare_->setText(e.value_or(QString()));
    eroare_->setVisible(e.has_value());
    // An error hides both the spinner and the picture. A ready player that buffers shows both, the
    // spinner over the picture. `pj` is read only when `gata` is true, so it is not null there.
    spinner_->setVisible(!e && (!gata || pj->stare().bufferizeaza));
    imagine_.seteazaVizibila(gata && !e);
    // Each `raise` puts its widget above its siblings, so the order of these calls is the stacking
    // order and the frame ends on top.
    spinner_->raise();
    eroare_->raise();
    ora_->raise();
    difuzor_->raise();
    jos_->raise();
    cadru_->raise();
    aseaza();
}

void CelulaRedarePC::seteazaSuprapunere(const QString& ora, bool auzita)
{
    if (ora_->text() != ora) {
        ora_->setText(ora);
        // No layout manages the label and `aseaza` only moves it, so it has to be resized here
        // when its text changes.
        ora_->adjustSize();
    }
    auzita_ = auzita;
    difuzor_->setVisible(auzita);
    cadru_->setVisible(auzita);
}

QString CelulaRedarePC::textOra() const { return ora_->text(); }
QString CelulaRedarePC::textNume() const { return nume_->text(); }

void CelulaRedarePC::mouseReleaseEvent(QMouseEvent* e)
{
    // A press that is dragged out of the cell before the release does not count as a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT apasata();
}

void CelulaRedarePC::aseaza()
{
    const QSize s = spinner_->size();
    spinner_->move((width() - s.width()) / 2, (height() - s.height()) / 2);
    const int m = 12;
    const int w = std::max(0, width() - 2 * m);
    // The wrapped text's height depends on the width, so the width is settled first: a 300 px cell
    // leaves 276 px for the text.
    const int h = eroare_->heightForWidth(w);
    eroare_->setGeometry(m, (height() - h) / 2, w, h);
    ora_->move(8, 8);
    difuzor_->move(width() - difuzor_->width() - 8, 8);
    jos_->setGeometry(0, height() - kInaltimeJos, width(), kInaltimeJos);
    cadru_->setGeometry(rect());
    // The player's own aspect ratio, 16:9 until it reports a size.
    imagine_.aseaza(QSizeF(16, 9));
}

// `isVisibleTo` ignores whether the cell itself is on screen, so the answer is right before the
// page is shown too.
bool CelulaRedarePC::spinnerVizibil() const { return spinner_->isVisibleTo(this); }
QString CelulaRedarePC::textEroare() const { return eroare_->isVisibleTo(this) ? eroare_->text() : QString(); }
bool CelulaRedarePC::imagineVizibila() const { return imagine_.vizibila(); }

void CelulaRedarePC::resizeEvent(QResizeEvent*) { aseaza(); }

void CelulaRedarePC::paintEvent(QPaintEvent* e) { QPainter(this).fillRect(e->rect(), kFundal); }

#include "moc_celula_redare_pc.cpp"
