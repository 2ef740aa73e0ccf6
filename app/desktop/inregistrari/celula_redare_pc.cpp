#include "desktop/inregistrari/celula_redare_pc.h"

#include "ui/incarcare.h"
#include "ui/text.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

namespace {

const QColor kFundal = QColor::fromRgb(0x0B, 0x0D, 0x12);
constexpr int kSpatiu = 6;

} // namespace

QList<QRect> locuriCelule(QSize marime, int n)
{
    QList<QRect> r;
    if (n <= 0)
        return r;
    const int coloane = n == 1 ? 1 : 2;
    const int randuri = (n + coloane - 1) / coloane;
    const int w = std::max(0, (marime.width() - (coloane - 1) * kSpatiu) / coloane);
    const int h = std::max(0, (marime.height() - (randuri * kSpatiu - kSpatiu)) / randuri);
    for (int i = 0; i < n; ++i)
        r.append(QRect((i % coloane) * (w + kSpatiu), (i / coloane) * (h + kSpatiu), w, h));
    return r;
}

CelulaRedarePC::CelulaRedarePC(Redare_* redare, QWidget* parinte)
    : QWidget(parinte), redare_(redare), imagine_(this, [this] { reconstruieste(); })
{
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
    if (redare)
        connect(redare, &Redare_::schimbat, this, &CelulaRedarePC::reconstruieste);
    reconstruieste();
}

void CelulaRedarePC::reconstruieste()
{
    platforma::JucatorVideo* pj = imagine_.urmareste(redare_ ? redare_->player() : JucatorInregistrarePtr());
    const bool gata = pj && pj->stare().initializat;
    const std::optional<QString> e = redare_ ? redare_->eroare() : std::nullopt;
    eroare_->setText(e.value_or(QString()));
    eroare_->setVisible(e.has_value());
    spinner_->setVisible(!e && (!gata || pj->stare().bufferizeaza));
    imagine_.seteazaVizibila(gata && !e);
    spinner_->raise();
    eroare_->raise();
    aseaza();
}

void CelulaRedarePC::aseaza()
{
    const QSize s = spinner_->size();
    spinner_->move((width() - s.width()) / 2, (height() - s.height()) / 2);
    const int m = 12;
    const int w = std::max(0, width() - 2 * m);
    const int h = eroare_->heightForWidth(w);
    eroare_->setGeometry(m, (height() - h) / 2, w, h);
    // The player's own aspect ratio, 16:9 until it reports a size.
    imagine_.aseaza(QSizeF(16, 9));
}

bool CelulaRedarePC::spinnerVizibil() const { return spinner_->isVisibleTo(this); }
QString CelulaRedarePC::textEroare() const { return eroare_->isVisibleTo(this) ? eroare_->text() : QString(); }
bool CelulaRedarePC::imagineVizibila() const { return imagine_.vizibila(); }

void CelulaRedarePC::resizeEvent(QResizeEvent*) { aseaza(); }

void CelulaRedarePC::paintEvent(QPaintEvent* e) { QPainter(this).fillRect(e->rect(), kFundal); }
