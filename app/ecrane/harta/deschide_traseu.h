#pragma once
// The route of one vehicle pass on the map, opened from the vehicle block of an event's detail:
// `deschideTraseu` pushes the map in route mode (HartaScreen) as a standard page on the
// navigator of `context` and completes when it closes (at once without a navigator).
// - with a plate: HartaScreen(placuta, titlu "Traseu " + plate, evIdPlacuta = the event);
// - without one: HartaScreen(evId = the event, titlu "Traseu"), and the transient message
//   "Se caută vehiculele din jurul trecerii…".
#include <QString>

namespace QCoro { template <typename T> class Task; }

class AppState;
class QWidget;

QCoro::Task<void> deschideTraseu(QWidget* context, AppState* stare, qint64 id, QString placuta);
