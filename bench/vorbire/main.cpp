// Echo cancellation of the microphone capture, measured on a private PulseAudio.
//
// The computer plays a 440 Hz tone (the far end) into the default output, a null sink. The
// microphone, a pipe source, hears that tone (the echo, at half its level) mixed with a 1 kHz
// tone (the near end, the user's voice). Three captures of the same microphone run at once:
//   - unprocessed (the reference): the raw source, as the device gives it;
//   - processed without a far end: gain and noise suppression only;
//   - processed as the product runs it: with the monitor of the output as the far end.
// Each is halved to 8000 Hz as talk sends it. The figure is the level of the echo tone relative
// to the near-end tone over the last part of the run (once the canceller has settled), and how
// much lower it is than in the reference. Target: at least 15 dB less echo.
//
//   vorbire_bench [seconds, default 20]
#include "analiza_sunet.h"
#include "pulse_privat.h"

#include "captare_audio_linux.h"
#include "nucleu/live/vorbire.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

struct Masura {
    double ecou = 0, voce = 0;
    double raport() const { return ecou - voce; }
};

Masura masoara(const QByteArray& pcm16k, double secundeFinal)
{
    Vorbire::Injumatatire h;
    const auto s = analiza::esantioane(h.adauga(pcm16k));
    const size_t n = std::min(s.size(), size_t(secundeFinal * 8000));
    const std::vector<int16_t> final(s.end() - qsizetype(n), s.end());
    return {analiza::nivelDb(final, 8000, 440), analiza::nivelDb(final, 8000, 1000)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const double secunde = argc > 1 ? QByteArray(argv[1]).toDouble() : 20;
    if (secunde < 6) {
        std::fprintf(stderr, "cel puțin 6 secunde\n");
        return 2;
    }
    PulsePrivat p;
    if (!p.porneste()) {
        std::fprintf(stderr, "PulseAudio: %s\n", qPrintable(p.eroare()));
        return 1;
    }
    QTemporaryDir d;
    const QString departe = d.filePath(QStringLiteral("departe.raw")), microfon = d.filePath(QStringLiteral("microfon.raw"));
    // 10 s loops: whole periods of both tones, so the loops join without a click.
    if (!PulsePrivat::sox(departe, {QStringLiteral("10"), QStringLiteral("sine"), QStringLiteral("440"), QStringLiteral("vol"),
                                    QStringLiteral("0.5")})) {
        std::fprintf(stderr, "sox\n");
        return 1;
    }
    {
        QProcess sox;
        sox.setProcessChannelMode(QProcess::ForwardedChannels);
        sox.start(QStringLiteral("sox"), {"-r", "16000", "-c", "2", "-n", "-t", "raw", "-r", "16000", "-c", "1", "-b", "16", "-e",
                                          "signed-integer", microfon, "synth", "10", "sine", "440", "sine", "1000", "remix",
                                          "1v0.25,2v0.1"});
        if (!sox.waitForFinished(30000) || sox.exitCode() != 0) {
            std::fprintf(stderr, "sox\n");
            return 1;
        }
    }
    if (!p.reda(departe) || !p.alimenteaza(microfon)) {
        std::fprintf(stderr, "alimentare\n");
        return 1;
    }

    QByteArray brut, faraDeparte, cuDeparte;
    std::unique_ptr<platforma::SursaPcm> referinta = platforma::sursaMicrofonSistem();
    platforma::SurseAudio fara;
    fara.monitor = [] { return std::unique_ptr<platforma::SursaPcm>(); };
    platforma::MicrofonLinux m1(fara), m2;
    if (!referinta || !referinta->deschide([&](const QByteArray& b, qint64) { brut += b; }).isEmpty()
        || !m1.porneste([&](const QByteArray& b) { faraDeparte += b; }).isEmpty()
        || !m2.porneste([&](const QByteArray& b) { cuDeparte += b; }).isEmpty()) {
        std::fprintf(stderr, "captarea nu pornește\n");
        return 1;
    }
    if (m2.anulareEcou() != platforma::AnulareEcou::Proprie) {
        std::fprintf(stderr, "fără monitorul ieșirii\n");
        return 1;
    }
    QTimer::singleShot(int(secunde * 1000), &app, &QCoreApplication::quit);
    app.exec();
    referinta->inchide();
    m1.opreste();
    m2.opreste();

    const double final = std::min(8.0, secunde / 2);
    const Masura r = masoara(brut, final), a = masoara(faraDeparte, final), b = masoara(cuDeparte, final);
    std::printf("ecoul (440 Hz) față de voce (1 kHz), ultimele %.0f s din %.0f s, la 8000 Hz:\n", final, secunde);
    std::printf("  %-42s %+6.1f dB  (ecou %.1f dB, voce %.1f dB)\n", "neprocesat (referința)", r.raport(), r.ecou, r.voce);
    std::printf("  %-42s %+6.1f dB  (ecou %.1f dB, voce %.1f dB; %.1f dB mai puțin ecou)\n",
                "câștig și zgomot, fără capătul depărtat", a.raport(), a.ecou, a.voce, r.raport() - a.raport());
    std::printf("  %-42s %+6.1f dB  (ecou %.1f dB, voce %.1f dB; %.1f dB mai puțin ecou; țintă: cel puțin 15 dB)\n",
                "cu anularea ecoului (monitorul ieșirii)", b.raport(), b.ecou, b.voce, r.raport() - b.raport());
    std::printf("  octeți captați: %lld / %lld / %lld\n", qint64(brut.size()), qint64(faraDeparte.size()), qint64(cuDeparte.size()));
    return r.raport() - b.raport() >= 15 ? 0 : 3;
}
