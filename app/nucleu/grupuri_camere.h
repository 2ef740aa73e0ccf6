#pragma once
// The place groups that the desktop lists sort the account's cameras into. A camera's group is
// its group name when set, else its device's name, else its place, else "Zadeda". Groups come
// in the order of their first camera, cameras in the order given. Cost: linear in the cameras
// times the groups.
#include "nucleu/modele.h"

#include <QList>
#include <QString>

#include <utility>

QString numeGrupCamera(const Camera& c);
// The groups of `camere` (null entries skipped), each with its cameras in their order.
QList<std::pair<QString, QList<CameraPtr>>> grupeazaCamere(const QList<CameraPtr>& camere);
