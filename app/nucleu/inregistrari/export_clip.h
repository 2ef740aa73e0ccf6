#pragma once
// The export of a recorded clip on a camera's media service, with no widget: the job's start
// (`/pbapi/export`), its polling (`/pbapi/export_stare`), the address of the finished file, the
// streaming of a file into an open file, the progress holder of one run, and the texts that the
// export screens show. The phone export (gallery), the server-file download and the desktop
// export (a folder of the PC) are built on it; their downloads are in flux/descarcare_fisier.h.
//
//   auto p = std::make_shared<ProgresExport>();           // the dialog shows p->text()
//   ClipPregatit c = co_await pregatesteClip(camera, u"20240305T101500Z"_s, 30, p);
//   if (c.anulat) co_return;                              // "Renunță": no message
//   if (!c.eroare.isEmpty()) ... show c.eroare ...
//   ... then download c.fisier (flux/descarcare_fisier.h) ...
//
// Every request is a GET through the program's HTTP factory (PinOstrel), never with the
// backend's token. The export calls carry the camera's media token (`t`); no address is ever
// logged or put into a text. Failures come back as the texts to show:
//   - a deadline: "Serverul nu răspunde. Încearcă din nou.";
//   - a refused, reset or unreachable connection (no reply at all): "Nu ai conexiune la internet.";
//   - `/pbapi/export` not started (a status other than 200, or `ok` not true): its `eroare`,
//     else "Exportul nu a putut porni.";
//   - `/pbapi/export_stare` (status not examined) with `ok` not true or `stare` "eroare": its
//     `eroare`, else "Exportul s-a întrerupt."; a body that is not a JSON object is such a
//     reply without `eroare`;
//   - 400 polls without "gata": "Exportul a durat prea mult.";
//   - a `cale` that is not a plain path (below): "Exportul s-a întrerupt." (the file is never
//     asked for).
//
// The finished file's `cale` comes from the media service: it is used only when it matches
// ^/[A-Za-z0-9._/-]+$ with no "." or ".." segment, and is then resolved under `pb` + "/pbapi",
// so it can never name another host, scheme or folder of the service.
//
// Deadlines: 20 s for each export call, 30 s for the head of a file (its body then streams
// without a limit; the downloads read it), 2 s between polls, at most 400 polls. Tests shorten them with
// seteazaTermeneExport. The wait between polls runs on the given clock (`Ceas`).
//
// Cost: a poll every 2 s at most; the progress text is replaced, and its listeners told, only
// when it changes (at most 101 times for a download of known length).
//
// UI thread only. A job given up here (cancel) is not cancelled on the media service.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

class Camera;
class Ceas;

namespace inregistrari {

// The texts of the export routes.
namespace texteExport {
inline const QString indisponibil = QStringLiteral("Exportul nu este disponibil pentru această cameră.");
inline const QString nepornit = QStringLiteral("Exportul nu a putut porni.");
inline const QString intrerupt = QStringLiteral("Exportul s-a întrerupt.");
inline const QString preaLung = QStringLiteral("Exportul a durat prea mult.");
inline const QString clipNedescarcat = QStringLiteral("Nu am putut descărca clipul.");
inline const QString fisierDisparut = QStringLiteral("Fișierul nu mai există pe server.");
inline const QString termen = QStringLiteral("Serverul nu răspunde. Încearcă din nou.");
inline const QString faraConexiune = QStringLiteral("Nu ai conexiune la internet.");
inline const QString pornire = QStringLiteral("Se pornește exportul…");
inline const QString descarcClip = QStringLiteral("Se descarcă clipul…");
inline const QString descarc = QStringLiteral("Se descarcă…");
inline const QString clipCloud = QStringLiteral("Clipul se pregătește.");
// A save that could not be written: the disk is full, or another write failure.
inline const QString discPlin = QStringLiteral("Discul este plin: nu am salvat nimic. Eliberează spațiu și încearcă din nou.");
inline const QString scriereEsuata = QStringLiteral("Nu am putut scrie fișierul pe disc: nu am salvat nimic.");
} // namespace texteExport

// The duration choices of an export, in their order: 30 "30 de secunde", 60 "1 minut",
// 120 "2 minute", 300 "5 minute", 600 "10 minute".
struct DurataClip {
    int secunde;
    QString text;
};
const QList<DurataClip>& duratiiClip();

// True when the camera can have a clip prepared in the cloud: its `id` begins with "isup_".
bool clipCloudPosibil(const Camera& camera);

// The backend action "clip_cere" {camera, start, durata}: the text to show on success (the
// reply's `mesaj`, else "Clipul se pregătește."); throws ApiError (Api::post).
QCoro::Task<QString> trimiteCerereClip(QString camera, QString start, int secunde);

// "Se pregătește clipul… " + procent + "%".
QString textPregatire(int procent);
// The progress text of a file download after `primit` bytes of `total` (0: unknown):
// known: "Se descarcă… " + the rounded percentage + "% (" + total MiB, no decimals, + " MB)";
// unknown: "Se descarcă… " + the MiB received with one decimal (decimal point) + " MB".
QString textDescarcare(qint64 primit, qint64 total);

// The progress holder of one run: the text its dialog shows and the cancel flag.
class ProgresExport : public QObject {
    Q_OBJECT
public:
    explicit ProgresExport(QString text = texteExport::pornire) : text_(std::move(text)) {}
    const QString& text() const { return text_; }
    // Replaces the text; tells `text` only when it changed.
    void seteazaText(const QString& text);
    bool anulat() const { return anulat_; }
    // Sets the cancel flag (once); `anulare` tells the run's waits and transfers.
    void anuleaza();
    // How many times the text changed (tests: the dialog is rebuilt at most that often).
    int schimbari() const { return schimbari_; }

Q_SIGNALS:
    void textSchimbat(const QString& text);
    void anulare();

private:
    QString text_;
    bool anulat_ = false;
    int schimbari_ = 0;
};

struct TermeneExport {
    std::chrono::milliseconds apel {20000};   // /pbapi/export and /pbapi/export_stare
    std::chrono::milliseconds antete {30000}; // the head of a file
    std::chrono::milliseconds pas {2000};     // between polls
    int interogari = 400;                     // at most this many polls
};
// Tests: other deadlines; a default-built TermeneExport restores the real ones.
void seteazaTermeneExport(const TermeneExport& t);
TermeneExport termeneExport();

// The finished file's address: `pb` + "/pbapi" + `cale`; invalid (empty) unless `cale` matches
// ^/[A-Za-z0-9._/-]+$ with no "." or ".." segment and `pb` is an http(s) address with a host.
QUrl adresaFisierExport(const QString& pb, const QString& cale);

// The text of a reply that failed in transport: a deadline, no reply at all, or "" when the
// reply came (whatever its status).
QString textTransport(int eroareRetea, bool cuStatus);

// The outcome of the preparation: the file's address when ready; `anulat` when "Renunță" was
// pressed (no message then); otherwise the text to show.
struct ClipPregatit {
    QUrl fisier;
    QString eroare;
    bool anulat = false;
};

// Starts the export of `secunde` s from `start` (YYYYMMDDTHHMMSSZ) and polls it until ready,
// failed, cancelled through `progres`, or 400 polls; sets the preparing text at each poll.
// The camera's `pb`, `tok` and `id` are taken at the call. `ceas` null: the system clock.
QCoro::Task<ClipPregatit> pregatesteClip(const Camera& camera, QString start, int secunde,
                                         std::shared_ptr<ProgresExport> progres, Ceas* ceas = nullptr);

// The outcome of a file download (flux/descarcare_fisier.h).
struct Descarcat {
    QString eroare;   // "" when the whole body was written
    bool anulat = false;
    qint64 octeti = 0;
};

// Called after each chunk written: bytes so far and the announced total (0 when unknown).
using LaBucata = std::function<void(qint64 primit, qint64 total)>;

} // namespace inregistrari
