#pragma once
// The synchronised detection clip: in the place where live video was shown, the recordings of
// one camera, or of every camera of a grid at once, from 8 s before a detection, for 20 s.
// Embedded by the video wall, the camera screen and the classic live screen, which first ask
// clipPosibil (nucleu/evenimente/clip_posibil.h) and pass a way back to live video.
//
//   auto* c = new ClipDetectie({.camere = camere, .eveniment = ev, .inapoiLaLive = [..] {..},
//                               .coloane = 2, .sunet = false}, parinte);
//   c->seteazaArgumente(noi);   // the caller rebuilt it: restart, retune or nothing
//
// Each camera is one Clip_ (clip_camera.h) with its own playback session and player; all are
// asked at once, each plays as soon as its player is ready, and they are not re-aligned. The
// common position is the furthest player's, or the time during which at least one camera
// played (a stopwatch on the injected clock), whichever is larger; at 20 s, or when every
// ready player has completed, the clip ends; when every camera failed it ends too. A 250 ms
// tick on the injected clock reads only the players' cached states.
//
// States: starting (cells with spinners, an indeterminate bar) → playing ⇄ paused (a click;
// the application-wide stop signal pauses, and only a click resumes) → ended ("Reia clipul",
// "Înapoi la live"). Every start and the component's end add 1 to the generation; a start's
// work that finishes under another generation is discarded (a late create opens no player
// and its session is dropped, a late player is disposed of). The screen is kept awake from
// the end of the first start until the component goes; when it goes, every player is
// disposed of and every session dropped.
//
// UI thread only. Cost: one create per camera per start, one player per camera; hidden cells of
// the enlarged view keep playing, so enlarging never reopens anything.
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/live/treaz.h"
#include "nucleu/modele.h"

#include "media/evenimente/clip_camera.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Ceas;
class CelulaClip;
class QPushButton;
class Temporizator;

struct ArgumenteClip {
    QList<CameraPtr> camere;            // in cell order
    EvenimentPtr eveniment;             // the detection
    std::function<void()> inapoiLaLive; // both "Înapoi la live" buttons
    int coloane = 1;                    // below 1 counts as 1
    bool sunet = false;                 // the event camera's sound may be heard
};

class ClipDetectie : public QWidget {
    Q_OBJECT
public:
    // `ceas` (not owned) runs the tick and the stopwatch; null: the session's clock, or the
    // system's. `tz`: the site's offset from UTC for an event time written with a zone; none:
    // the session's.
    explicit ClipDetectie(ArgumenteClip argumente, QWidget* parinte = nullptr, Ceas* ceas = nullptr,
                          std::optional<int> tz = std::nullopt);
    ~ClipDetectie() override;

    // The caller rebuilt the component with new arguments: other cameras (ids joined by ","
    // differ) → every clip released with its session, new clips, a new start; the same event →
    // only the volumes when `sunet` changed; another event → a new start, each clip naming its
    // previous session as `old`.
    void seteazaArgumente(ArgumenteClip argumente);
    const ArgumenteClip& argumente() const { return a_; }

    // ---- the state (read by the layers and the tests) ----
    const QList<ClipPtr>& clipuri() const { return _clipuri; }
    int generatie() const { return _generatie; }
    bool pornire() const { return _pornire; }
    bool terminat() const { return _terminat; }
    bool pauza() const { return _pauza; }
    // The common position, ms.
    qint64 pozitie() const { return _pozitie; }
    const std::optional<QString>& marit() const { return _marit; }
    bool oCamera() const { return a_.camere.size() == 1; }
    int coloane() const;
    // The start text of the current event ("" when its time cannot be read).
    QString start() const;
    // The volume of `clip`: 1 only with `sunet`, the camera's "audio" right and the event's
    // camera; otherwise 0.
    double _volum(const Clip_& clip) const;
    // The class colour of the event.
    QColor culoare() const;
    // Whether the screen is held awake.
    bool treaz() const { return treaz_.tinut(); }

    // ---- actions (the layers' buttons; public for the tests) ----
    // A start: "Reia clipul" and every restart. Not awaited by anybody.
    QCoro::Task<> _porneste();
    void _seteazaPauza(bool p);
    // One tick: the position, the stopwatch and the end.
    void _tic();
    // A double click at `punct` (the component's coordinates).
    void dubluClic(QPointF punct);
    // The area the cells fill (the component's size).
    QSizeF arie() const { return QSizeF(size()); }

    static constexpr qint64 durataMs = 20000;
    static constexpr std::chrono::milliseconds pasTic {250};

Q_SIGNALS:
    // Something the layers show changed.
    void schimbat();

protected:
    void showEvent(QShowEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;

private:
    class Straturi;
    void creeazaClipuri();
    void elibereazaTot();
    void programeazaTic();
    void _oprire();
    void cronometruPornit(bool ruleaza);
    qint64 cronometruMs() const;
    void reconstruieste();
    void anunta();

    ArgumenteClip a_;
    Ceas& ceas_;
    int tz_;
    Treaz treaz_;
    QMetaObject::Connection oprire_;
    std::unique_ptr<Temporizator> _ceas;

    QList<ClipPtr> _clipuri;
    int _generatie = 0;
    bool _pornire = true;
    bool _terminat = false;
    bool _pauza = false;
    qint64 _pozitie = 0;
    // The stopwatch: time accumulated while stopped, and since when it runs.
    qint64 cronometruAcumulat_ = 0;
    std::optional<QDateTime> cronometruDin_;
    std::optional<QString> _marit;
    bool aratat_ = false;
    bool reconstruiesteProgramat_ = false;
    bool seInchide_ = false;

    QList<CelulaClip*> celule_;
    Straturi* straturi_ = nullptr;
};
