#pragma once
// The subscription page's flows over cameras (rules in nucleu/cont/locuri_cloud.h):
// - `linieLocuri`: the seats line of a running plan's card and, when the account has cameras,
//   "Alege camerele din cloud";
// - `camereSistem`: the plan's cloud cameras in a bottom sheet (at most 85 % of the window,
//   rebuilt on every change) with the extras and their price; then the price ("abonament_camere"
//   with `doar_pret`): applied at once ("Salvat." or the backend's word, a reload), or the offer
//   dialog, the method, the confirmation with the same cameras in the same order, the payment
//   page through the kit's safe opener, the backend's word (or "Gata."), a reload;
// - `cumparaNonstop`: the add-on purchase's sheet (85 %): the free cameras by device with
//   three-state ticks and expandable devices, the period, the total; then the payment step of
//   the plans (plata_cloud.h);
// - `schimbaCamere`: a package's cameras in a sheet (80 %), never more than its seats; then
//   "cloud_camere", the backend's word (or "Salvat."), a reload.
// Only ApiError is caught: an error message and no reload. A dismissed sheet, dialog or method
// ends a flow silently; every step after a wait stops when the page has gone; each flow ends
// with the page's `actiuneTerminata` while the page is there.
#include "nucleu/cont/abonament.h"

#include <QCoro/QCoroTask>

class CloudTab;
class QWidget;

namespace locuri_flux {

QWidget* linieLocuri(CloudTab* tab, const AbonamentCloud& a);
QCoro::Task<> camereSistem(CloudTab* tab, AbonamentCloud a);
QCoro::Task<> cumparaNonstop(CloudTab* tab, PachetCloud p);
QCoro::Task<> schimbaCamere(CloudTab* tab, AbonamentCloud a);

} // namespace locuri_flux
