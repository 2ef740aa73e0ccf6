#pragma once
// A local recording of a camera's live MP4 stream into the user's gallery, while the customer
// watches: the stream is written to a private temporary file as it arrives, and on stop a
// recording of at least 20000 bytes goes into the album "Ostrel Zadeda" (nucleu/live/captura.h)
// with the downloads entry "video", "Filmare din live". One object belongs to the screen that
// records and records one stream at a time.
//
//   auto* r = new InregistrareLocala(ecran);
//   QString e = co_await r->porneste(url, camera.id(), laSfarsit, laSecunda); // "" = recording
//   ... laSecunda() every second (show r->durata()); laSfarsit() once, when the stream ends or
//   fails or 900 s have passed: the owner then calls opreste(), as it does when it closes ...
//   InregistrareLocala::Oprire o = co_await r->opreste(); // o.salvata, or o.eroare to show
//
// States: idle, starting (porneste waits up to 25 s for the stream's status and headers), and
// recording (after a status 200). A porneste while starting or recording does nothing. The end
// or failure of the stream and the 900-second cap only call laSfarsit; the file stays open,
// and bytes still coming are written, until opreste. opreste always returns to idle, and the
// temporary file never outlives it.
//
// The temporary file is "rec_" followed by the start time in milliseconds since 1970 and ".mp4",
// created exclusively (0600; a taken name gets "-2", "-3", ...) in the program's private
// temporary folder (0700, Program::dosarTemporar()), so no one else can plant a link there or
// read the recording. The stream goes through the program's HTTP factory (PinOstrel); the
// reply holds at most 1 MiB unread, so the body is never kept whole in memory: each piece is
// appended to the file as it arrives, unchanged.
//
// Beyond the plain sequence:
// - laSfarsit is called at most once per recording, from the event loop (never from inside a
//   call of the owner), and never after opreste.
// - opreste moves to idle at once: a second opreste while the first one saves answers false,
//   so one recording is never saved twice. Its saving goes on even if this object is deleted.
// - opreste while starting abandons the start: its request is given up at once and its
//   connection closed (so is one whose answer has just come); nothing is written.
// - A recording stopped in the middle of an MP4 fragment keeps only its whole fragments
//   (nucleu/live/capat_mp4.h), so the saved file plays to its end without a damaged tail; the
//   20000-byte floor applies to what was received.
// - A failed write of the temporary file ends the listening (laSfarsit); what was written
//   before is kept.
// - The program's orderly exit (nucleu/incheiere.h) stops a running recording and waits for
//   its saving.
// - Deleting the object while it records drops the recording: the connection is closed and the
//   temporary file deleted, nothing is saved.
//
// Cost: the stream is read by Qt's HTTP client on the UI thread, the file written through a
// 16 KiB buffer there (its last flush too); the creation of the temporary file, the trimming,
// the copy into the gallery and the deletion run on a worker thread.
//
// The media token in the stream's address never reaches a log line or a report: no address is
// logged here.
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace QCoro { template <typename T> class Task; }
class CapatMp4;
class Ceas;
class QFile;
class QNetworkReply;
class Temporizator;

class InregistrareLocala : public QObject {
    Q_OBJECT
public:
    static const QString textNepornita;     // the request failed or no status came within 25 s
    static const QString textIndisponibila; // a status other than 200

    static constexpr std::chrono::seconds plafon {900};
    static constexpr qint64 minimOcteti = 20000;

    enum class Stare { Inactiva, Pornire, Inregistrare };

    struct Oprire {
        bool salvata = false; // the recording is in the gallery
        QString eroare;       // the gallery refused it: the text to show
    };

    // `ceas`: the clock of the cap, the tick and durata (nullptr: the system's).
    explicit InregistrareLocala(QObject* parinte = nullptr, Ceas* ceas = nullptr);
    ~InregistrareLocala() override;

    Stare stare() const;
    // The time since the recording started; zero when none runs.
    std::chrono::milliseconds durata() const;

    // Starts recording the live MP4 stream at `url` of camera `idCamera` (which names the saved
    // file). "" when the recording has started, and when nothing was done (a recording runs or
    // starts already, or opreste abandoned this start); else the text to show.
    QCoro::Task<QString> porneste(QString url, QString idCamera, std::function<void()> laSfarsit,
                                  std::function<void()> laSecunda);
    // Stops the recording and saves it: salvata when it went into the gallery; neither salvata
    // nor an error when none ran or it was too short (nothing saved, nothing left behind).
    QCoro::Task<Oprire> opreste();

    // Tests: the temporary file of the running recording ("" when none), and the time limit of
    // the stream's status and headers (25 s when not positive).
    QString fisierTemporar() const;
    static void seteazaTermenAntete(std::chrono::milliseconds termen);

Q_SIGNALS:
    // Every change of stare().
    void stareSchimbata();

private:
    struct Inregistrare;
    void primeste();
    void sfarsitFlux();
    void anuntaSfarsit();
    void programeazaSecunda(qint64 n);
    Ceas& ceas() const;

    Ceas* ceas_;
    bool pornire_ = false;
    // While a start waits for the stream's head: deleting it gives that request up.
    QPointer<QObject> anularePornire_;
    std::unique_ptr<Inregistrare> rec_; // present exactly while recording
    // Moves at every stop: a start or a timer that comes back to another generation is stale.
    quint64 generatie_ = 0;
    int incheiere_ = 0; // on the list of the orderly exit (nucleu/incheiere.h) while it lives
};
