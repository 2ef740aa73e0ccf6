#pragma once
// The download of a file that the clip routes save (an exported clip, a kept interval's file):
// one GET on the program's libcurl transport (TransferSus: the program's trust, no redirect
// followed), whose body goes straight from libcurl's buffer into the file, piece by piece, so a
// file of any size costs the same little memory.
//
//   Salvat s = co_await descarcaInDosar(url, dosar.cale, nume, texteExport::clipNedescarcat,
//                                       progres.get(), laBucata);
//
// The head must come within the export's head deadline (termeneExport().antete, 30 s); the body
// then has no time limit. A status other than 200 fails with the caller's text; no head (refused,
// reset, unreachable) with "Nu ai conexiune la internet."; the deadline with "Serverul nu
// răspunde. Încearcă din nou."; a body cut short of its announced length as a lost connection.
// The run's cancel (`progres`) stops the transfer at once, before the head too, and its
// connection is closed. A write that fails says so in Romanian: a full disk as
// texteExport::discPlin, anything else as texteExport::scriereEsuata (nothing is saved).
//
// Cost: libcurl's 64 KiB receive buffer and no copy per piece; bench/export measures a 1 GiB
// file against `curl -o` (no growth of the peak memory).
//
// UI thread only. `laBucata` runs after each piece is written (inside the transfer's callbacks:
// it must not end the download).
#include "nucleu/inregistrari/export_clip.h"
#include "nucleu/inregistrari/salvare_clip.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoroTask>

class QFileDevice;

namespace inregistrari {

// GETs `adresa` and writes its body into `fisier` (open for writing) as it arrives; flushed,
// not closed.
QCoro::Task<Descarcat> descarcaInFisier(QUrl adresa, QFileDevice* fisier, QString textStatus,
                                        QPointer<ProgresExport> progres, LaBucata laBucata);

// Downloads `adresa` into `dosar` under `nume` (already safe: a name with "/", or one that is
// empty, "." or "..", is refused without a request): into a hidden temporary file created
// exclusively beside it, renamed over `nume` only after a complete 200 body (a link at that
// name is replaced, never followed); every failure and a cancel remove the partial file.
QCoro::Task<Salvat> descarcaInDosar(QUrl adresa, QString dosar, QString nume, QString textStatus,
                                    QPointer<ProgresExport> progres, LaBucata laBucata);

} // namespace inregistrari
