/*
 * Lets the user pick one day from a limited range. The coroutine gives `arataDialog` a builder;
 * the builder makes the frame, puts a restyled QCalendarWidget in it and ties its signals to
 * `Navigator::inchide`, whose variant becomes the answer. The starting day is first brought into
 * the range. The two icons at the end are drawn by hand as outlines, and the chevron also serves
 * the calendar's own month bar.
 */
#include "ui/alege_zi_pc.h"

#include "ui/dialoguri.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

// Expects `prima` not after `ultima`. With a range from the 5th to the 20th, the 2nd or an invalid
// date gives the 5th, the 25th gives the 20th, and the 12th stays.
QDate ziuaInitiala(QDate ziua, QDate prima, QDate ultima)
{
    if (!ziua.isValid() || ziua < prima)
        return prima;
    return ziua > ultima ? ultima : ziua;
}

namespace {

// The stock calendar paints itself light; here it takes the dialog's dark surface: the days in
// the text colour, weekends too, the days outside the range dimmed, the chosen one in the brand
// red, the month bar's buttons as text buttons.
void pictaCalendar(QCalendarWidget* cal)
{
    const auto css = [](const QColor& c) { return ui::culoareCss(c); };
    // The colours fill the places by number, so their order in `arg` matters: %1 card, %2 text, %3
    // brand, %4 dimmed, %5 line. %5 serves both the hover background and the year field's border.
    cal->setStyleSheet(QStringLiteral(
        "QCalendarWidget QWidget#qt_calendar_navigationbar { background: %1; }"
        "QCalendarWidget QToolButton { color: %2; background: transparent; border: none; border-radius: 6px;"
        " padding: 4px 8px; font-weight: 600; }"
        "QCalendarWidget QToolButton:hover { background: %5; }"
        "QCalendarWidget QToolButton::menu-indicator { image: none; width: 0; }"
        "QCalendarWidget QMenu { background: %1; color: %2; }"
        "QCalendarWidget QSpinBox { background: %1; color: %2; border: 1px solid %5; }"
        "QCalendarWidget QAbstractItemView { background: %1; color: %2; outline: 0;"
        " selection-background-color: %3; selection-color: #ffffff; }"
        "QCalendarWidget QAbstractItemView:disabled { color: %4; }")
                           .arg(css(ui::kCard()), css(ui::kTxt()), css(ui::kBrand()), css(ui::kOff()), css(ui::kLine())));
    // QCalendarWidget gives weekend days a colour of their own through these weekday formats,
    // which the style sheet does not replace; both days need the override.
    QTextCharFormat zile;
    zile.setForeground(ui::kTxt());
    cal->setWeekdayTextFormat(Qt::Saturday, zile);
    cal->setWeekdayTextFormat(Qt::Sunday, zile);
    QTextCharFormat antet;
    antet.setForeground(ui::kMut());
    antet.setBackground(ui::kCard());
    cal->setHeaderTextFormat(antet);
    // The month arrows as the kit's chevrons, not the platform's coloured discs.
    if (auto* b = cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        b->setIcon(ui::iconDin(pictogramaZiuaAnterioara(), ui::kTxt(), 18));
    // The buttons are found by the object names Qt gives them inside the calendar. If a name is
    // not found, the stock arrow simply stays.
    if (auto* b = cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        b->setIcon(ui::iconDin(ui::pictograme::chevronDreapta(), ui::kTxt(), 18));
    // The days outside the range are drawn with the view's disabled text colour.
    if (auto* v = cal->findChild<QAbstractItemView*>()) {
        // The palette is changed on a copy and set back, which keeps its other colours as they
        // were.
        QPalette pal = v->palette();
        pal.setColor(QPalette::Disabled, QPalette::Text, ui::kOff());
        pal.setColor(QPalette::Base, ui::kCard());
        pal.setColor(QPalette::AlternateBase, ui::kCard());
        v->setPalette(pal);
    }
}

QWidget* construieste(QDate ziua, QDate prima, QDate ultima, const QString& titlu)
{
    // `cadruDialog` fills in both pointers: `c` takes the calendar, `a` the button under it.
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
    pictaCalendar(cal);
    c->addWidget(cal);
    QObject::connect(cal, &QCalendarWidget::clicked, f, [f](QDate d) { ui::Navigator::inchide(f, QVariant::fromValue(d)); });
    // `clicked` covers the mouse; `activated` also comes from Enter, so a day reached with the
    // arrow keys can be chosen too.
    QObject::connect(cal, &QCalendarWidget::activated, f, [f](QDate d) { ui::Navigator::inchide(f, QVariant::fromValue(d)); });
    auto* renunta = ui::butonText(QStringLiteral("Renunță"));
    renunta->setObjectName(QStringLiteral("renunta"));
    // An empty variant means no day was chosen.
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
        // The sheet spans (4, 5.5) to (20, 20), with a header line at y 10. The two short strokes
        // start at y 3.5, above its top edge, as the binding rings.
        p.drawRoundedRect(QRectF(4, 5.5, 16, 14.5), 2.5, 2.5);
        p.drawLine(QPointF(4, 10), QPointF(20, 10));
        p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7));
        p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7));
    });
}

ui::Pictograma pictogramaZiuaAnterioara()
{
    return ui::pictogramaContur([](QPainter& p) {
        // The tip is at (8, 12) and both arms end at x 14.5, 6.5 above and below it, so the
        // chevron points left.
        p.drawPolyline(QPolygonF({QPointF(14.5, 5.5), QPointF(8, 12), QPointF(14.5, 18.5)}));
    }, 2.2);
}
