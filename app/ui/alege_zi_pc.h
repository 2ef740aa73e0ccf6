#pragma once
// The day picker with a range, of the desktop pages and of any screen that needs one: a dialog
// titled `titlu` with a month calendar limited to [prima, ultima], opened on `ziua` (on `prima`
// when `ziua` is older, on `ultima` when it is newer), and the button "Renunță". A click on a
// day closes it with that day; "Renunță", a tap beside it or Escape close it with nothing.
//
//   std::optional<QDate> zi = co_await alegeZiPC(this, zi_, azi.addDays(-365), azi);
#include "ui/pictograme.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

QCoro::Task<std::optional<QDate>> alegeZiPC(QWidget* context, QDate ziua, QDate prima, QDate ultima,
                                             QString titlu = QStringLiteral("Alege ziua"));

// The day the picker opens on.
QDate ziuaInitiala(QDate ziua, QDate prima, QDate ultima);

// The icons of a day row: the day button's calendar and the previous day's chevron (the next
// day's is ui::pictograme::chevronDreapta()).
ui::Pictograma pictogramaCalendar();
ui::Pictograma pictogramaZiuaAnterioara();
