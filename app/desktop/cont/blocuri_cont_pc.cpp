/*
 * Builds the small pieces that account pages are assembled from and swaps one page body for
 * another. A page makes a body, with corpIncarcare, corpEroare or a derulareCont around its own
 * content, and hands it to inlocuiesteCorp, which retires the old one and stores the new pointer
 * in the caller's variable. Labels take plain text, so markup in backend text is shown literally.
 * DouaRanduri derives its height and its painting from the same randuri, so the two agree.
 */
#include "desktop/cont/blocuri_cont_pc.h"

#include "desktop/tema_pc.h"
#include "nucleu/cont/texte_cont.h"
#include "ui/desen.h"
#include "ui/incarcare.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"

#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

QString _data(const QString& text)
{
    // Midnight is added because ziText takes a date with a time; "2024-03-05" is shown as
    // 05.03.2024. Text that holds no date falls through unchanged.
    const std::optional<QDate> zi = _ziuaScrisa(text);
    return zi ? ziText(QDateTime(*zi, QTime(0, 0))) : text;
}

// The address is taken by value so that the coroutine frame owns it for as long as the opening
// takes.
QCoro::Task<> _deschideUrl(QString adresa)
{
    if (adresa.isEmpty())
        co_return;
    co_await ui::deschide(adresa, QString::fromUtf8("PC: deschiderea unui document"));
}

QLabel* _Sectiune(const QString& titlu)
{
    auto* l = new QLabel(titlu.toUpper());
    l->setObjectName(QStringLiteral("sectiune"));
    l->setTextFormat(Qt::PlainText);
    QFont f = ui::fontPx(11, 700);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(P::c(P::textStins).name()));
    l->setContentsMargins(0, 8, 0, 2);
    return l;
}

QString cssCuloare(const QColor& c)
{
    // Alpha is written as an integer from 0 to 255, not as a fraction: an opacity of 0.14 comes
    // out as 36.
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QLabel* etichetaCont(const QString& text, quint32 culoare, qreal marime, int greutate, bool randuri)
{
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(randuri);
    l->setFont(ui::fontPx(marime, greutate));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(cssCuloare(P::c(culoare))));
    return l;
}

QWidget* corpIncarcare()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("incarcare"));
    auto* l = new QVBoxLayout(w);
    l->addWidget(new ui::Incarcare(34, P::c(P::brand)), 0, Qt::AlignCenter);
    return w;
}

QWidget* corpEroare(const QString& text)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("eroare"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(24, 24, 24, 24);
    l->addStretch(1);
    l->addWidget(new ui::MesajEroare(text), 0, Qt::AlignHCenter);
    l->addStretch(1);
    return w;
}

// `corp` is a reference, so the page's own pointer already names the new body on return. A null
// `corp`, as on the first call, skips the removal. Deleting at once could destroy the widget whose
// click is still being handled.
void inlocuiesteCorp(QVBoxLayout* gazda, QWidget*& corp, QWidget* nou)
{
    if (corp) {
        corp->hide();
        gazda->removeWidget(corp);
        corp->deleteLater();
    }
    corp = nou;
    gazda->addWidget(corp);
    corp->show(); // now, not on the layout's next turn: a picture taken at once shows it
}

QScrollArea* derulareCont(const QString& nume, QWidget* interior)
{
    auto* d = new QScrollArea;
    d->setObjectName(nume);
    d->setFrameShape(QFrame::NoFrame);
    d->setWidgetResizable(true);
    d->viewport()->setAutoFillBackground(false);
    // The scroll area takes ownership of `interior`; being resizable, it gives the content the
    // viewport's width, which is what makes wrapped labels reflow.
    d->setWidget(interior);
    return d;
}

DouaRanduri::DouaRanduri(const QString& text, quint32 culoare, qreal marime) : text_(text), culoare_(P::c(culoare))
{
    setFont(ui::fontPx(marime, 400));
    setProperty("text", text_);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

// One or two lines times the line spacing: at a spacing of 16 the result is 16 or 32, whatever the
// length of the text.
int DouaRanduri::heightForWidth(int latime) const { return int(randuri(latime).size()) * fontMetrics().lineSpacing(); }

// The preferred width is that of the whole text on one line; the small minimum below lets a layout
// squeeze it until it wraps.
QSize DouaRanduri::sizeHint() const { return QSize(fontMetrics().horizontalAdvance(text_), fontMetrics().lineSpacing()); }

QSize DouaRanduri::minimumSizeHint() const { return QSize(40, fontMetrics().lineSpacing()); }

void DouaRanduri::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(culoare_);
    p.setFont(font());
    const int h = fontMetrics().lineSpacing();
    const QStringList r = randuri(width());
    for (int i = 0; i < r.size(); ++i)
        p.drawText(QRect(0, i * h, width(), h), Qt::AlignLeft | Qt::AlignVCenter, r[i]);
}

// Lays the text out afresh for the given width. The first line is kept as wrapped; on reaching the
// second, everything from its start is joined, its line breaks turned into spaces, and cut to fit.
// The width is raised to at least 1, and the list is never empty, so the height is at least one
// line.
QStringList DouaRanduri::randuri(int latime) const
{
    QTextLayout layout(text_, font());
    QTextOption o;
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(o);
    layout.beginLayout();
    QStringList r;
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(std::max(1, latime));
        if (r.size() == 1) {
            r << fontMetrics().elidedText(text_.mid(l.textStart()).simplified(), Qt::ElideRight, std::max(1, latime));
            break;
        }
        r << text_.mid(l.textStart(), l.textLength()).trimmed();
    }
    layout.endLayout();
    if (r.isEmpty())
        r << QString();
    return r;
}
