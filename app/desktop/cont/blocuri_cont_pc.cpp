#include "desktop/cont/blocuri_cont_pc.h"

#include "desktop/tema_pc.h"
#include "nucleu/cont/texte_cont.h"
#include "ui/desen.h"
#include "ui/incarcare.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

QString _data(const QString& text)
{
    const std::optional<QDate> zi = _ziuaScrisa(text);
    return zi ? ziText(QDateTime(*zi, QTime(0, 0))) : text;
}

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
    d->setWidget(interior);
    return d;
}
