#pragma once
// Microphone capture for two-way talk: the platform service and one capture of it.
//
// A capture delivers the microphone's sound as 16-bit signed mono PCM, little-endian, 16000
// samples per second, with automatic gain control and noise suppression always on, and the
// echo of the computer's own sound taken out where the platform can: against what the default
// output plays, or by a source that the system already cancels. A capture is made idle, is
// started and stopped any number of times and is released by its owner.
//
//   std::unique_ptr<platforma::Microfon> m = serviciu->microfon(); // null: no capture here
//   if (m && m->permisiune())
//       m->porneste([](const QByteArray& pcm) { ... });           // pieces on the UI thread
//   m->opreste();                                                  // no piece after it
//
// UI thread only. Where the platform has no microphone capture the service says so
// (`disponibil` false) and makes no capture; the application then tells the user that it
// has no access to the microphone.
#include "servicii.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace platforma {

// How the echo of the computer's own sound is taken out of what the microphone hears.
enum class AnulareEcou {
    Niciuna, // not taken out: nothing tells what the computer plays (no monitor of its output)
    Proprie, // by the capture itself, against what the default output plays
    Sistem,  // by the system, whose echo-cancelled source the capture reads
};

class Microfon {
public:
    virtual ~Microfon() = default;

    // Whether the program may use a microphone now. Where the system has no permission of its
    // own, a missing input device, or one that cannot be opened, counts as refused. Opens
    // nothing that stays open.
    virtual bool permisiune() = 0;
    // After permisiune() said no: true when that was because the system has no sound input
    // device at all (nothing was refused; the user has a microphone to plug in, not a setting
    // to change).
    virtual bool faraDispozitiv() const { return false; }
    // Starts delivering: every piece of processed sound goes to `bucata`, on the UI thread,
    // until opreste(). A running capture is stopped first. Returns "" once started, else why it
    // could not start (nothing is delivered then).
    virtual QString porneste(std::function<void(const QByteArray&)> bucata) = 0;
    // Stops and closes the device; idempotent. No piece is delivered after it returns.
    virtual void opreste() = 0;
    virtual bool pornit() const = 0;
    // How the echo is taken out in the running capture (in the last one when stopped).
    virtual AnulareEcou anulareEcou() const = 0;
};

// 6. Microphone capture.
class CaptareAudio : public Serviciu {
public:
    static constexpr TipServiciu Tip = TipServiciu::CaptareAudio;
    TipServiciu tip() const override { return Tip; }
    QString nume() const override { return QStringLiteral("captare audio"); }

    // A new capture, idle, owned by the caller; null when the platform has none.
    virtual std::unique_ptr<Microfon> microfon() { return nullptr; }
};

} // namespace platforma
