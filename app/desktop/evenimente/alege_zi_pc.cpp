/*
 * Asks for one day within a range, in a modal calendar dialog. alegeZiPC() passes a builder to the
 * dialog layer and awaits the answer; the built dialog closes itself through the navigator, with
 * the picked date or, on cancel, with an empty variant.
 */
#include "desktop/evenimente/alege_zi_pc.h"

#include "ui/dialoguri.h"
#include "ui/navigator.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

// Brings the day into the range: for 5 to 20 March, the 25th gives the 20th, while the 2nd or an
// invalid date gives the 5th.
QDate ziuaInitiala(QDate ziua, QDate prima, QDate ultima)
{
    if (!ziua.isValid() || ziua < prima)
        return prima;
    return ziua > ultima ? ultima : ziua;
}

namespace {

QWidget* construieste(QDate ziua, QDate prima, QDate ultima)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(QStringLiteral("Alege ziua"), c, a);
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
    // Besides the click, activation covers the Enter key, so a day can be picked from the
    // keyboard.
    QObject::connect(cal, &QCalendarWidget::activated, f, [f](QDate d) { ui::Navigator::inchide(f, QVariant::fromValue(d)); });
    auto* renunta = ui::butonText(QStringLiteral("Renunță"));
    renunta->setObjectName(QStringLiteral("renunta"));
    QObject::connect(renunta, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant()); });
    a->addWidget(renunta);
    return f;
}

} // namespace

QCoro::Task<std::optional<QDate>> alegeZiPC(QWidget* context, QDate ziua, QDate prima, QDate ultima)
{
    // The dates are captured by value, so the builder carries its own copies.
    std::function<QWidget*()> f = [ziua, prima, ultima] { return construieste(ziua, prima, ultima); };
    auto t = ui::arataDialog<QDate>(std::move(f), context);
    co_return co_await t;
}
