#pragma once
// The flows of the subscription page that buy or change (rules in nucleu/cont/planuri.h):
// - `schimbaTier`: a plan card's button: a purchase while no paid plan runs, else a change;
// - `cumparaSistem`: the purchase dialog (440 wide, scrolling, rebuilt on every change): the
//   plan's title and price, the camera picker when the account has more cameras than the plan
//   includes, the period, the total, the small print; then `plateste`;
// - `schimbaPlan`: the change dialog; a cheaper plan is scheduled and paid by card without a
//   question, a dearer one asks for the method; then "cloud_schimba" and `rezultatPlata`;
// - `randLuni`: the four period chips; `alegeMetoda`: "Cum plătești?" (or the method without a
//   dialog); `plateste`: the method, then "cloud_cumpara"; `rezultatPlata`: the payment page
//   through the kit's safe opener (https only), or the backend's word in a dialog, then a
//   reload in every case.
// Only ApiError is caught: an error message and no reload. A dismissed dialog ends a flow
// silently. Every step after a wait stops when the page has gone. Each flow ends with the
// page's `actiuneTerminata` while the page is there.
#include "nucleu/cont/planuri.h"

#include <QJsonObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class CloudTab;
class QWidget;

namespace plata_cloud {

QCoro::Task<> schimbaTier(CloudTab* tab, PlanSistem plan);
QCoro::Task<> cumparaSistem(CloudTab* tab, PlanSistem plan);
QCoro::Task<> schimbaPlan(CloudTab* tab, PlanSistem plan, AbonamentCloud curent);

// The period chips, the chip of `selectat` checked; a choice (also of the checked one) calls
// `laAlegere` with its months.
QWidget* randLuni(int selectat, const InfoCloud& info, std::function<void(int)> laAlegere);
// How the customer pays a total: a method code, or nothing.
QCoro::Task<std::optional<QString>> alegeMetoda(CloudTab* tab, QString total);
// The method for `total`, then "cloud_cumpara" with `cerere` and `metoda`, then the result.
QCoro::Task<> plateste(CloudTab* tab, QJsonObject cerere, QString total);
QCoro::Task<> rezultatPlata(CloudTab* tab, RaspunsPlata r);

} // namespace plata_cloud
