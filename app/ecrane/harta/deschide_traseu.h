#pragma once
// The route of one vehicle pass on the map, opened from the vehicle block of an event's detail:
// `deschideTraseu` pushes the route's page on the navigator of `context` and completes when it
// closes (at once without a navigator). The page is titled "Traseu " followed by the plate, or
// "Traseu" without a plate (the route is then found by the event alone).
//
// Until the map draws routes, the page is a stand-in (object name "HartaScreen") that keeps
// what it was opened with: the properties `stare` (the session, a QObject*), `eveniment` (the
// event's id) and `placuta`. A maker set at start-up replaces it (`fabricaTraseuTrecere()`); an
// empty function puts the stand-in back.
#include <QString>

#include <functional>

namespace QCoro { template <typename T> class Task; }

class AppState;
class QWidget;

QCoro::Task<void> deschideTraseu(QWidget* context, AppState* stare, qint64 id, QString placuta);

std::function<QWidget*(AppState*, qint64, const QString&)>& fabricaTraseuTrecere();
