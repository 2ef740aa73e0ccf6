#pragma once
// Two-way talk through a camera or a door intercom: the computer's microphone, halved to 8000
// samples per second, sent in pieces to the camera's media service, which plays it on the
// device's loudspeaker. One Vorbire belongs to one camera view; the view shows a talk button,
// starts and stops talk with it, shows the text that a failed start answers, and redraws on
// `schimbat`.
//
//   auto* v = new Vorbire(camera, vedere);             // idle
//   QString e = co_await v->porneste();                // "" = talking (or already on its way)
//   co_await v->opreste();                             // the device is told (talk_stop)
//   v->dispose();                                      // ends the talk; no notification after
//
// States: idle (no idVorbire, pornire false), starting (pornire), talking (idVorbire). The
// media calls, under Camera.pb + "/pbapi/" (any query of pb replaced, values encoded whole):
//   GET  talk_start?cam=<talkId>&t=<tokTalk>   25 s; 200 with {ok: true, id} starts the talk
//   POST talk_data?id=<id>&t=<tokTalk>          6 s; the waiting PCM (application/octet-stream);
//                                                403 or 410 end the talk without talk_stop
//   GET  talk_stop?id=<id>&t=<tokTalk>          6 s; not waited for, failures ignored
// Every 200 ms the sound that waits is sent in one POST; at most one POST is in flight: what
// arrives meanwhile waits and leaves with the next one, so nothing is lost unless a POST fails.
//
// Beyond the plain sequence: a talk that the device starts after the view was disposed or had
// stopped it (a talk_start still on its way) is stopped at once with talk_stop for the id it
// returned, and no microphone is opened; every talk ends (with talk_stop) when semnalOpreste
// rises (the window hidden to the tray, a lock, a sign-out), and at the program's orderly exit,
// which waits for talk_stop (nucleu/incheiere.h). The talking token never reaches
// a log line or a report: no address of these calls is logged.
//
// UI thread only. The microphone is the platform's (platform/captare_audio.h), set once by the
// start-up with configureaza(); none: talk is refused as if the microphone were.
#include "nucleu/modele.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace platforma { class CaptareAudio; class Microfon; }

class Vorbire : public QObject {
    Q_OBJECT
public:
    // The texts that porneste() answers.
    static const QString textFaraMicrofon;   // microphone refused (or no capture on this platform)
    static const QString textFaraDispozitiv; // the system has no sound input device at all
    static const QString textNepornita;      // the device did not start talk, without a reason
    static const QString textNuRaspunde;     // talk_start got no answer in time
    static const QString textMicrofonEsuat;  // any other failure while starting

    // Talk is offered only for a camera with the capability "talk", a talking token and a
    // media base address.
    static bool posibila(const Camera& camera);

    explicit Vorbire(CameraPtr camera, QObject* parinte = nullptr);
    // Ends a talk still on, as dispose() does.
    ~Vorbire() override;

    const CameraPtr& camera() const { return camera_; }
    const std::optional<QString>& idVorbire() const { return idVorbire_; }
    bool pornire() const { return pornire_; }
    bool inTrimitere() const { return inTrimitere_; }
    bool eliberat() const { return eliberat_; }

    // Starts talk: "" once talking (also when it was already talking or starting), else the
    // text to show.
    QCoro::Task<QString> porneste();
    // Ends talk; with `trimiteStop` false the device is not told. Also abandons a start still
    // on its way.
    QCoro::Task<> opreste(bool trimiteStop = true);
    // Ends talk (the device told), releases the microphone; no notification follows. The
    // owner may delete the object right after.
    void dispose();

    // The microphone capture of the run; the start-up sets it once.
    static void configureaza(platforma::CaptareAudio* captare);
    static platforma::CaptareAudio* captare();

    // Time limits and the sending period (tests shorten them).
    struct Termene {
        std::chrono::milliseconds start {25000};
        std::chrono::milliseconds date {6000};
        std::chrono::milliseconds stop {6000};
        std::chrono::milliseconds perioada {200};
    };
    static void seteazaTermene(const Termene& t);
    static Termene termene();

    // The address of a media call: pb + "/pbapi/" + nume, with `interogare` in place of any
    // query of pb. Invalid when pb is not an http(s) address with a host.
    static QUrl adresa(const QString& pb, const QString& nume, const QList<std::pair<QString, QString>>& interogare);

    // Halving 16000 Hz PCM to 8000 Hz: each pair of 16-bit little-endian samples becomes their
    // average (integer division toward zero); a sample left over at the end of a piece waits
    // for the first one of the next piece; an odd last byte is ignored.
    struct Injumatatire {
        qint16 rest = 0;
        bool areRest = false;
        // The 8000 Hz samples of `bucata`, little-endian.
        QByteArray adauga(QByteArrayView bucata);
        void reseteaza() { areRest = false; rest = 0; }
    };

Q_SIGNALS:
    // Every change of idVorbire or pornire (never after dispose).
    void schimbat();

private:
    void notifica();
    // The orderly exit's work: a running talk ends, and the device is told (waited for).
    QCoro::Task<> incheie();
    QCoro::Task<> goleste();
    void primeste(const QByteArray& bucata);

    CameraPtr camera_;
    std::unique_ptr<platforma::Microfon> microfon_;
    QTimer ceas_;
    QByteArray tampon_;
    Injumatatire injumatatire_;
    std::optional<QString> idVorbire_;
    bool pornire_ = false;
    bool inTrimitere_ = false;
    bool eliberat_ = false;
    // Moves at every stop: a start or a send that comes back to another generation is stale.
    quint64 generatie_ = 0;
    int incheiere_ = 0; // on the list of the orderly exit (nucleu/incheiere.h) while it lives
};
