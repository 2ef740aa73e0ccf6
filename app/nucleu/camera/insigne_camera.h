#pragma once
// The texts of the unified camera screen's header and of the badges over its picture, without
// widgets: the subtitle under the camera's name (with whether it is drawn in amber and whether
// the settings button shows the crossed eye), the status badge in live and recorded mode, the
// filming badge and the cloud badge.
//
//   antetCamera(camera).subtitlu                 // "NVR Curte · fără internet"
//   restInsignaLive(false, 850000, "850 kb/s")   // "  SD · 850 kb/s" (after "LIVE")
//   textInsignaRedare(50531, 4)                  // "14:02:11 · 4×"
//
// Names are plain text here; the widgets show them as such.
#include "nucleu/modele.h"

#include <QString>

struct AntetCamera {
    // The device name when it is non-empty and differs from the camera's name, else the group
    // name when non-empty, then the state word ("mod privat", "online", "fără internet"),
    // joined by " · ".
    QString subtitlu;
    bool ambra = false;     // offline or private: amber, else muted grey
    bool ochiTaiat = false; // private: the settings button shows a crossed eye
    bool operator==(const AntetCamera&) const = default;
};
AntetCamera antetCamera(const Camera& c);

// The part of the live badge that follows "LIVE": nothing while `bps` is 0 or less, else two
// blanks, "HD" or "SD", " · " and `vitezaText` (the bit rate as the traffic figures write it).
QString restInsignaLive(bool peHd, double bps, const QString& vitezaText);
inline QString textInsignaLive(bool peHd, double bps, const QString& vitezaText)
{
    return QStringLiteral("LIVE") + restInsignaLive(peHd, bps, vitezaText);
}

// A playback speed as the badges write it: a whole number ("4"), or "0.5" for half speed.
QString textViteza(double viteza);
// The recorded badge's text after its dot: the second of the day as HH:MM:SS, and " · ",
// the speed and "×" when the speed is not 1.
QString textInsignaRedare(int secunda, double viteza);
// The filming badge: "● Filmează " and the elapsed whole minutes and remaining seconds, two
// digits each ("● Filmează 03:07" after 187 s).
QString textFilmare(qint64 secunde);
// The cloud badge: "Din cloud Ostrel · clipul detecției" for a detection's cloud clip; else
// "Din cloud Ostrel · echipamentul nu răspunde" when the cloud plays because the device does
// not answer (camera offline, or its device start failed), and "Din cloud Ostrel" when the
// device answers but holds no recording at that second.
QString textCloud(bool cloudHd, bool echipamentNuRaspunde);
