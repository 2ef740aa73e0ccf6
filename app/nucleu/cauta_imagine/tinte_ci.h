#pragma once
// The search targets that the backend attached to an event (its raw `tinte` list), and which
// of them the event detail offers as search buttons.
//
// A target is an object with `t` ("persoana" or "vehicul") and `i` (the index of its box in the
// detection, sent as `rect`). Pure functions of their arguments.
#include <QJsonObject>
#include <QList>

class Eveniment;

// Copies of the elements of the event's `tinte` that are objects, in order; empty when `tinte`
// is not a list.
QList<QJsonObject> tinteEveniment(const Eveniment& eveniment);

// The targets offered for a state of the function: none unless `titular` and `pro` are both
// exactly true; else the first target of each distinct `t`, in their order, a target whose `t`
// is not "vehicul" only when `persoane_permis` is exactly true.
QList<QJsonObject> tinteOferite(const QList<QJsonObject>& tinte, const QJsonObject& stare);

// Whether the target is a person (`t` is "persoana"): its button, its flag (`persoane`) and its
// titles are the person's; every other target is shown and searched as a vehicle.
bool tintaPersoana(const QJsonObject& tinta);

// The target's `i` as an integer; 0 when missing or not a whole number within an int.
int rectTinta(const QJsonObject& tinta);
