#include "ui/alege_zi_pc.h"

#include "ui/dialoguri.h"
#include "ui/navigator.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

QDate ziuaInitiala(QDate ziua, QDate prima, QDate ultima)
{
    if (!ziua.isValid() || ziua < prima)
        return prima;
    return ziua > ultima ? ultima : ziua;
}

namespace {

QWidget* construieste(QDate ziua, QDate prima, QDate ultima, const QString& titlu)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(titlu, c, a);
    f->setObjectName(QStringLiteral("alegeZiua"));
    auto* cal = new QCalendarWidget;
    cal->setObjectName(QStringLiteral("calendar"));
    cal->setLocale(QLocale(QLocale::Romanian, QLocale::Romania));
    cal->setFirstDayOfWeek(Qt::Monday);
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cal->setDateRange(prima, ultima);
    cal->setSelectedDate(ziuaInitiala(ziua, prima, ultima));
    cal->setMinimumSize(320, 240);
    c->addWidget(cal);
    QObject::connect(cal, &QCalendarWidget::clicked, f, [f](QDate d) { ui::Navigator::inchide(f, QVariant::fromValue(d)); });
    QObject::connect(cal, &QCalendarWidget::activated, f, [f](QDate d) { ui::Navigator::inchide(f, QVariant::fromValue(d)); });
    auto* renunta = ui::butonText(QStringLiteral("Renunță"));
    renunta->setObjectName(QStringLiteral("renunta"));
    QObject::connect(renunta, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant()); });
    a->addWidget(renunta);
    return f;
}

} // namespace

QCoro::Task<std::optional<QDate>> alegeZiPC(QWidget* context, QDate ziua, QDate prima, QDate ultima, QString titlu)
{
    std::function<QWidget*()> f = [ziua, prima, ultima, titlu] { return construieste(ziua, prima, ultima, titlu); };
    auto t = ui::arataDialog<QDate>(std::move(f), context);
    co_return co_await t;
}

ui::Pictograma pictogramaCalendar()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(4, 5.5, 16, 14.5), 2.5, 2.5);
        p.drawLine(QPointF(4, 10), QPointF(20, 10));
        p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7));
        p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7));
    });
}

ui::Pictograma pictogramaZiuaAnterioara()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolyline(QPolygonF({QPointF(14.5, 5.5), QPointF(8, 12), QPointF(14.5, 18.5)}));
    }, 2.2);
}
