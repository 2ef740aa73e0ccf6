#pragma once
// Camera media put into the user's picture gallery, in the album "Ostrel Zadeda": a snapshot of
// a camera (salveazaPoza, here) and a local recording of its live picture
// (nucleu/live/inregistrare_locala.h), each followed by an entry in the downloads history.
// Failures come back as texts ready to show; the calling screen shows them as an error and its
// own text on success.
//
//   const QString e = co_await live::salveazaPoza(*camera);   // "" = saved
//
// Gallery file names never carry backend text: the local time of the capture and the camera
// identifier made safe ("20260302-081500-cam1.jpg"; see numeInGalerie). The gallery never
// replaces a file: a second picture in the same second gets a numeric suffix.
//
// UI thread only. The gallery is the platform's (platform/galerie.h), set once by the start-up
// with configureazaGalerie(); none: every save fails as "Nu am putut salva în galerie.".
#include "galerie.h"

#include <QDateTime>
#include <QString>

#include <chrono>

namespace QCoro { template <typename T> class Task; }
class Camera;
class Ceas;

namespace live {

inline const QString albumGalerie = QStringLiteral("Ostrel Zadeda");

// The texts of the failures.
extern const QString textFaraPoza;        // the camera has no media address or token
extern const QString textPozaEsuata;      // the snapshot did not come, or is not a picture
extern const QString textGalerieRefuzata; // the system denied access to the gallery
extern const QString textGalerieEsuata;   // any other failure of the gallery

// The smallest snapshot saved: a body of at least this many bytes that starts 0xFF 0xD8.
inline constexpr qsizetype minimPoza = 1000;

void configureazaGalerie(platforma::Galerie* galerie);
platforma::Galerie* galerie();

// The gallery file name of a capture of camera `idCamera` at local time `cand`:
// "yyyyMMdd-HHmmss-" followed by the identifier as idInNumeFisier() makes it, "." and
// `extensie`.
QString numeInGalerie(const QDateTime& cand, const QString& idCamera, const QString& extensie);

// The text of a gallery save that did not succeed ("" when it did).
QString textEsecGalerie(const platforma::Galerie::Rezultat& r);

// Takes one snapshot of the camera (its media address `pb` and viewing token `tok`, as they are
// at the call) and saves it into the gallery; on success records "foto", "Poză · " + its name
// in the downloads history. "" when saved, else the text to show.
QCoro::Task<QString> salveazaPoza(const Camera& camera);

// Tests: the clock that dates the file names (nullptr: the system's) and the time limit of the
// snapshot request (20 s when not positive).
void seteazaCeasCaptura(Ceas* ceas);
Ceas& ceasCaptura();
void seteazaTermenPoza(std::chrono::milliseconds termen);

} // namespace live
