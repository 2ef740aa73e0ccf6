#pragma once
// Microphone capture on Linux.
//
// The microphone is read through Qt Multimedia (QAudioSource) at 16 kHz, mono, 16-bit, from
// the system's sound server, and processed in frames of 10 ms (procesor_audio.h): gain control
// and noise suppression always. Echo cancellation:
//   - where the system offers an echo-cancelled source (the sound server's echo-cancel module,
//     a source named "echo-cancel…"), that source is read and the in-process cancellation
//     stays off (AnulareEcou::Sistem);
//   - otherwise the far end is the monitor of the default output, read straight from the sound
//     server (@DEFAULT_MONITOR@; Qt lists no monitors), and fed to the canceller
//     (AnulareEcou::Proprie);
//   - where there is no monitor to read, cancellation is off (AnulareEcou::Niciuna).
// Linux has no microphone permission: no input device, or one that fails to open, counts as
// refused. The monitor of an output is never taken for a microphone.
//
// Both raw sources can be replaced (SursaPcm), so that tests feed PCM of their own through the
// same processing without any device.
#include "captare_audio.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace platforma {

class ProcesorAudio;

// Raw 16 kHz mono 16-bit little-endian PCM coming into the capture.
class SursaPcm {
public:
    virtual ~SursaPcm() = default;
    // Opens and starts delivering pieces to `date` on the UI thread, each with the moment it
    // arrived (ms of QElapsedTimer's monotonic clock). "" once started, else why not.
    virtual QString deschide(std::function<void(const QByteArray&, qint64)> date) = 0;
    // Stops; no piece is delivered after it returns. Idempotent.
    virtual void inchide() = 0;
};

// Where a capture takes its raw sound from. A missing factory means the real device.
struct SurseAudio {
    std::function<std::unique_ptr<SursaPcm>()> microfon;
    // The far end; a factory that gives null: there is no monitor.
    std::function<std::unique_ptr<SursaPcm>()> monitor;
    // The system cancels the echo of the microphone source itself.
    bool ecouSistem = false;
};

class MicrofonLinux final : public Microfon {
public:
    explicit MicrofonLinux(SurseAudio surse = {});
    ~MicrofonLinux() override;

    bool permisiune() override;
    bool faraDispozitiv() const override { return faraDispozitiv_; }
    QString porneste(std::function<void(const QByteArray&)> bucata) override;
    void opreste() override;
    bool pornit() const override { return pornit_; }
    AnulareEcou anulareEcou() const override { return anulare_; }

private:
    SurseAudio surse_;
    std::unique_ptr<SursaPcm> microfon_, monitor_;
    std::unique_ptr<ProcesorAudio> procesor_;
    bool pornit_ = false;
    bool faraDispozitiv_ = false;
    AnulareEcou anulare_ = AnulareEcou::Niciuna;
};

class CaptareAudioLinux final : public CaptareAudio {
public:
    bool disponibil() const override { return true; }
    std::unique_ptr<Microfon> microfon() override { return std::make_unique<MicrofonLinux>(); }
};

// The real raw sources, also for the benchmark.
std::unique_ptr<SursaPcm> sursaMicrofonSistem(bool* ecouSistem = nullptr);
std::unique_ptr<SursaPcm> sursaMonitorIesire();

} // namespace platforma
