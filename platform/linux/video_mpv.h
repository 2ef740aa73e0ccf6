#pragma once
// The Video service on libmpv: players drawn through libmpv's render API, in a
// QOpenGLWidget where OpenGL works, else by libmpv's software renderer into a QImage.
//
// The players live in a module of their own (modul_mpv.h), loaded at the first player: the
// service itself does not link libmpv, so the program starts without loading it.
#include "jucator_video.h"
#include "servicii.h"

#include <memory>

namespace platforma {

class VideoMpv final : public Video {
public:
    VideoMpv();
    // The player module is there (it is loaded only at the first player).
    bool disponibil() const override;
    void initVideo() override;
    void configureaza(const Optiuni& optiuni) override;
    Optiuni optiuni() const override { return optiuni_; }
    QString decodorAles() const override { return decodor_; }
    // Null when the player module cannot be loaded.
    JucatorVideo* creeazaJucator(QObject* parinte, Randare randare = Randare::Automat,
                                 Folosire folosire = Folosire::Live) override;

    // The hardware decoders in this platform's order of preference, then "software".
    static QStringList decodoareImplicite();
    // Whether this machine has the named decoder ("software" always).
    static bool decodorPrezent(const QString& decodor);
    // Players' cores still being destroyed in the background. libav's log (where a stream's
    // HTTP status is read) goes to one core of the process only, so the status of a failed
    // load is known reliably only while no other core is alive.
    static int nucleeInDistrugere();
    // Whether the running Qt platform can give the players an OpenGL context.
    static bool openGlPosibil();

private:
    Optiuni optiuni_;
    QString decodor_;
};

} // namespace platforma
