#pragma once
// The recorded playback session of one owner (the camera screen, one camera of the recordings
// page, one camera of a detection clip) on a camera's media service: each create names the
// session it replaces as `old`, the owner keeps the new name, and drops it when it is done.
//
//   DetinatorSesiune s;
//   auto r = co_await s.creeaza(*camera, {.start = ..., .cal = u"fhd"_s}, [eu, g] { return eu && eu->gen_ == g; });
//   if (!r) ...                          // overtaken: nothing kept (a session it made is dropped)
//   else if (!r->ok()) ...               // no session: see r->esec (a refusal forgot the old name)
//   else play r->valoare->cale ...       // s.nume() is the new session
//   s.renunta(*camera);                  // the drop, not waited for
//
// A create whose answer arrives after its start was overtaken would leave a session open on
// the recorder that no later `old` or drop names: it is dropped at once. The owner decides
// what "overtaken" means through the `actuala` check, asked once, when the answer is in.
//
// UI thread only. Cost: one GET per create or drop (inregistrari::ClientMedia).
#include "nucleu/inregistrari/client_media.h"

#include <QString>

#include <functional>
#include <optional>

class Camera;

class DetinatorSesiune {
public:
    using Rezultat = inregistrari::Rezultat<inregistrari::SesiuneRedare>;

    DetinatorSesiune() = default;
    DetinatorSesiune(const DetinatorSesiune&) = delete;
    DetinatorSesiune& operator=(const DetinatorSesiune&) = delete;

    // Opens a session of `camera` that replaces the kept one (`old` is set from it; whatever
    // `cerere.old` held is ignored). When the answer is in and `actuala()` says false, the
    // answer is stale: a session it opened is dropped, nothing kept changes, and the result is
    // nothing. Otherwise: a session opened is kept; a refusal (an HTTP status other than 200,
    // or `ok` not true) forgets the kept name without a drop; any other failure (transport,
    // deadline, an unreadable answer) leaves the kept name as it was. `actuala` must answer
    // false once this object is gone: nothing of it is touched after a false answer.
    // `client`: see ClientMedia::create.
    QCoro::Task<std::optional<Rezultat>> creeaza(const Camera& camera, inregistrari::CerereSesiune cerere,
                                                 std::function<bool()> actuala,
                                                 QNetworkAccessManager* client = nullptr);

    // Whether a failed create was an answer that said no, as opposed to one that never came
    // or could not be read.
    static bool refuz(const inregistrari::EsecMedia& esec);

    const std::optional<QString>& nume() const { return nume_; }
    // Drops the kept session on `camera`'s media service (not waited for, failures ignored)
    // and forgets it; nothing when none is kept. `client`: see ClientMedia::drop.
    void renunta(const Camera& camera, std::shared_ptr<QNetworkAccessManager> client = {});
    // Forgets the kept session without a drop.
    void uita() { nume_.reset(); }

private:
    std::optional<QString> nume_;
};
