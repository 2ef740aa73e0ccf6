#pragma once
// The thumbnail cache: one recent still picture per camera on disk, so that a live view has
// something to show before its first frame arrives and while it is paused. The picture is the
// camera's snapshot (live/poza_camera.h), fetched at most once per camera every 50 seconds and
// only when a live view asks for it; sign-out empties the cache.
//
// Everything runs on the UI thread, except the file work, which runs in order on one thread
// of its own: a write asked for before a clearing is done before that clearing deletes the
// folder, and nothing of the account that signs out is written after it (`sterge` raises an
// epoch; a fetch writes, and counts as a success, only while the epoch it started in holds).
//
// The folder is the per-user folder followed by "/miniaturi", made 0700; each picture is
// written whole to a temporary file (0600), flushed to disk and renamed over the old one, so
// a reader sees the old picture or the new one, never a part. Nothing is written through a
// link planted in the folder's place. Nothing here reports or logs: the snapshot address
// carries the media token.
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>

namespace QCoro { template <typename T> class Task; }
class Camera;
class Ceas;

class Miniaturi : public QObject {
    Q_OBJECT
public:
    static Miniaturi& i();

    // Raised by one after every picture written and after every clearing.
    int generatie() const { return generatie_; }

    // The folder of the pictures: the per-user folder followed by "/miniaturi" (not created).
    static QString director();
    // The file name of a camera's picture. An identifier made only of A–Z, a–z, 0–9, "_" and
    // "-" gives itself followed by ".jpg" ("cam-1" → "cam-1.jpg"). Any other identifier has
    // every other character replaced by "_" and, so that two identifiers never share a
    // picture ("ab:12/x", "ab/12:x"), "-" and the first 8 hex digits of the SHA-256 of its
    // UTF-8 bytes before ".jpg" ("ab:12/x" → "ab_12_x-xxxxxxxx.jpg").
    static QString _nume(const QString& id);

    // Fetches and stores the camera's snapshot when the rules allow it: the camera has a media
    // address and a viewing token, no fetch of it runs now, and its last success (if any) is
    // 50 s old or more. Uses `Camera.id`, `Camera.pb` and `Camera.tok` as they are at the call.
    // Never fails; a refused answer, a network or file failure leaves the old picture.
    QCoro::Task<void> actualizeaza(const Camera& camera);

    // The path of the camera's picture when there is one (a plain file, not a link); "" when
    // there is none or anything fails.
    QCoro::Task<QString> fisier(QString id);

    // Forgets every fetch time, deletes the folder with everything in it and raises
    // `generatie`. A fetch still running writes nothing afterwards. Never fails.
    QCoro::Task<void> sterge();

    // The folder, created 0700 (with its parents) when it is missing; "" when it cannot be
    // made or a link or a file stands in its place.
    QCoro::Task<QString> _director();

    static constexpr std::chrono::seconds spatiere{50}; // between two successes of one camera
    static constexpr qsizetype minimOcteti = 1001;       // the smallest picture accepted

    // Tests: the clock of the spacing (nullptr: the system's) and the time limit of a fetch
    // (20 s when not positive).
    void seteazaCeas(Ceas* ceas) { ceas_ = ceas; }
    void seteazaTermen(std::chrono::milliseconds termen);

Q_SIGNALS:
    void generatieSchimbata(int generatie);
    // The file at `cale` was replaced: a decoded copy of it kept in memory is stale.
    void pozaRescrisa(const QString& cale);

private:
    Miniaturi() = default;
    QCoro::Task<void> aduce(QString id, QString pb, QString tok);
    void ridica();
    Ceas& ceas() const;

    int generatie_ = 0;
    quint64 epoca_ = 0; // raised by every clearing
    QHash<QString, QDateTime> ultimaReusita_;
    QSet<QString> inCurs_;
    Ceas* ceas_ = nullptr;
    std::chrono::milliseconds termen_{20000};
};
