#pragma once
// The time picker: a dialog (through `arataDialog`) that chooses an hour and a minute.
//
//   std::optional<QTime> t = co_await alegeOra(this, QStringLiteral("De la"), QTime(14, 30));
//
// The answer has second 0; nothing when the picker is cancelled or dismissed. The title is the
// picker's help text ("De la", "Ora"); without one it reads "Alege ora". The picker is always in
// the 24-hour form, which is the form of every time this program shows.
#include <QString>
#include <QTime>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

namespace ui {

QCoro::Task<std::optional<QTime>> alegeOra(QWidget* context, QString titlu, QTime initial);
QCoro::Task<std::optional<QTime>> alegeOra(QWidget* context, QTime initial);

} // namespace ui
