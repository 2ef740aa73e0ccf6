#pragma once
// What an access event offers to do at its terminal, decided from the event alone: a person
// the terminal let in but has no name for can be named ("Pune nume"), a face the terminal
// refused can be enrolled from the event's photo ("Adaugă pentru deschidere"). The terminal is
// the device named by the event's camera: "isup_" + the device (letters and digits) + "_c" +
// the channel; any other camera names no terminal and offers nothing.
//
//   const acces::ActiuneEveniment a = acces::actiuneEveniment(ev, camera);
//   if (a.fel == acces::ActiuneEveniment::Fel::PuneNume) … a.echipament, a.angajat
//
// An event without a whole-number `id` offers no enrolment: the backend would take the face
// from an event that does not exist.
#include <QJsonObject>
#include <QString>

namespace acces {

// The device of a terminal's camera identifier, or "" when it names none.
QString devDinCamera(const QString& cameraId);

struct ActiuneEveniment {
    enum class Fel { Nimic, PuneNume, Adauga };
    Fel fel = Fel::Nimic;
    QString echipament; // the terminal
    QString angajat;    // PuneNume: the person's number on the terminal, as text
    qint64 evId = 0;    // Adauga: the event whose photo holds the face
};

// `eveniment`: the event's whole map (`id`, `foto`, `acces`); `cameraId`: its camera.
ActiuneEveniment actiuneEveniment(const QJsonObject& eveniment, const QString& cameraId);

} // namespace acces
