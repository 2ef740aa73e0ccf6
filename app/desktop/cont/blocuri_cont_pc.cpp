#include "desktop/cont/blocuri_cont_pc.h"

#include "desktop/tema_pc.h"
#include "nucleu/cont/texte_cont.h"
#include "ui/desen.h"
#include "ui/legaturi.h"

#include <QLabel>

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
