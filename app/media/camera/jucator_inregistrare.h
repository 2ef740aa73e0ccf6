#pragma once
// The player of one start of a recorded playback (the camera screen, one camera of the
// recordings page, one camera of a detection clip): made for a recording (without the live
// low-latency set), opened with the recording's options (HLS hint, start position),
// initialised within a limit, and released exactly once.
//
//   auto j = std::make_shared<JucatorInregistrare>();          // exista() false: no video here
//   j->deschide(adresa, {.format = OptiuniDeschidere::Format::Hls});
//   _player = j;                                                // the owner's field
//   if (!co_await j->initializeaza()) ...                       // 25 s; false: failed start
//   if (overtaken) { j->elibereaza(); co_return; }              // only this start's own player
//
// Every start keeps its own handle: disposing goes through the handle, is idempotent, and
// never touches another start's player, so a superseded start can neither dispose the newer
// player nor dispose its own twice. The platform player itself is deleted on a later turn of
// the event loop (it may be releasing from inside one of its own notifications); its picture
// is hidden and its sound muted at once.
//
// UI thread only. Players come from the run's video service (ServiciuVideo); without one no
// player is made.
#include "jucator_video.h"

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

class JucatorInregistrare {
public:
    JucatorInregistrare();
    // Releases.
    ~JucatorInregistrare();
    JucatorInregistrare(const JucatorInregistrare&) = delete;
    JucatorInregistrare& operator=(const JucatorInregistrare&) = delete;

    // Whether a player was made (false without a video service) and not yet released.
    bool exista() const { return !eliberat_ && j_; }
    bool eliberat() const { return eliberat_; }
    // The platform player; null when none was made or it was released.
    platforma::JucatorVideo* jucator() const { return eliberat_ ? nullptr : j_.data(); }
    // Its picture; null likewise.
    QWidget* imagine() const;

    // Opens `adresa` (see platforma::JucatorVideo::deschide). Nothing once released.
    void deschide(const QUrl& adresa, const platforma::OptiuniDeschidere& optiuni = {});
    // Waits until the address is open (true), or it fails, `limita` passes or the player is
    // released (false).
    QCoro::Task<bool> initializeaza(std::chrono::milliseconds limita = std::chrono::seconds(25));
    // Calls `f` on every change of the player's state while `context` lives, until released.
    void asculta(QObject* context, std::function<void()> f);

    // Pauses and mutes the player, hides its picture and deletes it on a later turn of the
    // event loop. Later calls do nothing.
    void elibereaza();

    // Platform players of recordings made and not yet deleted, in the whole program (tests).
    static int vii();

private:
    QPointer<platforma::JucatorVideo> j_;
    QMetaObject::Connection ascultare_;
    bool eliberat_ = false;
};

using JucatorInregistrarePtr = std::shared_ptr<JucatorInregistrare>;
