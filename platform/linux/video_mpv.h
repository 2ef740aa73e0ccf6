#pragma once
// The Video service on libmpv: players drawn through libmpv's render API, in a
// QOpenGLWidget where OpenGL runs on a real graphics processor, else by libmpv's software
// renderer into a QImage (where OpenGL is a software rasteriser, drawing through it costs
// several times the software path).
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
    QString descriere() const override;
    // Null when the player module cannot be loaded.
    JucatorVideo* creeazaJucator(QObject* parinte, Randare randare = Randare::Automat,
                                 Folosire folosire = Folosire::Live) override;

    // The hardware decoders in this platform's order of preference, then "software".
    static QStringList decodoareImplicite();
    // Whether this machine has the named decoder ("software" always).
    static bool decodorPrezent(const QString& decodor);
    // Players' cores still being destroyed in the background (a disposed player's core may
    // still fetch until it is gone).
    static int nucleeInDistrugere();
    // Whether the running Qt platform can give the players an OpenGL context.
    static bool openGlPosibil();
    // The renderer of that context (GL_RENDERER); empty without one.
    static QString rendererOpenGl();
    // Whether an OpenGL renderer is a software rasteriser (llvmpipe, softpipe, swrast, ...):
    // by its GL_RENDERER text; an empty text counts as one.
    static bool rasterizorSoftware(const QString& renderer);
    // The drawing path of a picture: `ceruta` (a player's or the service's choice) when it is
    // not Automat, else by the renderer; OpenGL only where a context can be made.
    static Randare caleDesen(Randare ceruta, bool openGl, const QString& renderer);
    // The same on this machine, for the service's option: what Automat gives here.
    static Randare caleAutomata();
    // The path of the players that leave the choice to the service (the option desen, else
    // the machine's).
    Randare caleAleasa() const;

private:
    Optiuni optiuni_;
    QString decodor_;
};

} // namespace platforma
