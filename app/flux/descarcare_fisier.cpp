/*
 * Downloads an address into a file, with progress, cancellation and a deadline for the reply to
 * begin. descarcaInFisier() streams the body into a file the caller has opened; its wait is woken
 * by the transfer, the timer or the cancel signal, and it rechecks the state after each wake.
 * descarcaInDosar() runs it on a temporary file in the chosen folder and renames that to the final
 * name only after a complete download. Both report through their result, where a cancellation is
 * kept apart from an error text.
 */
#include "flux/descarcare_fisier.h"

#include "flux/flux_sus.h"
#include "flux/transfer_sus.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace inregistrari {

namespace {

const QString textNume = QStringLiteral("Numele fișierului nu se poate folosi.");
const QString textFisier = QStringLiteral("Nu am putut crea fișierul în dosarul ales.");

// A missing progress object, or one destroyed meanwhile, counts as not cancelled.
bool anulat(const QPointer<ProgresExport>& p) { return p && p->anulat(); }

// The text of a failed write or flush, in Romanian: the file layer tells a full disk (ENOSPC)
// as a resource error; its own text would be the system's, in English.
QString textScriere(const QFileDevice& f)
{
    return f.error() == QFileDevice::ResourceError ? texteExport::discPlin : texteExport::scriereEsuata;
}

} // namespace

// `fisier` stays the caller's: it must be open for writing and outlive the task, and it is flushed
// here but not closed. After a failure or a cancellation it may hold part of the body, which the
// caller has to discard.
QCoro::Task<Descarcat> descarcaInFisier(QUrl adresa, QFileDevice* fisier, QString textStatus,
                                        QPointer<ProgresExport> progres, LaBucata laBucata)
{
    Descarcat d;
    if (anulat(progres)) {
        d.anulat = true;
        co_return d;
    }
    if (adresa.isEmpty() || !fisier) {
        d.eroare = textStatus;
        co_return d;
    }
    // Declared before the transfer: the transfer goes first, and nothing wakes a gone waiter.
    amonte::Trezitor trezitor;
    bool expirat = false;
    QTimer ceas;
    ceas.setSingleShot(true);
    QObject::connect(&ceas, &QTimer::timeout, &trezitor, [&expirat, &trezitor] {
        expirat = true;
        trezitor.trezeste();
    });
    if (progres)
        QObject::connect(progres, &ProgresExport::anulare, &trezitor, [&trezitor] { trezitor.trezeste(); });
    std::unique_ptr<TransferSus> r = TransferSus::porneste(adresa, {}, [&trezitor] { trezitor.trezeste(); });
    if (!r) {
        d.eroare = textStatus;
        co_return d;
    }
    ceas.start(termeneExport().antete);
    // A wake does not say who sent it, so each condition is tested again. A status of 0 means that
    // no status has arrived yet.
    while (r->status() == 0 && !r->terminat() && !expirat && !anulat(progres))
        co_await trezitor.asteapta();
    // The deadline covers only the wait for the status; the body may take longer.
    ceas.stop();
    if (anulat(progres)) {
        d.anulat = true;
        co_return d; // the transfer goes, its connection closed
    }
    // Without a status, either the time ran out or the transfer ended first, and each has its own
    // text.
    if (r->status() == 0) {
        d.eroare = expirat ? texteExport::termen : texteExport::faraConexiune;
        co_return d;
    }
    if (r->status() != 200) {
        d.eroare = textStatus;
        co_return d;
    }
    // A missing or unreadable length becomes 0, meaning unknown: `laBucata` then receives 0 as the
    // total and the size check at the end is skipped.
    const qint64 total = std::max<qint64>(0, r->antet("content-length").trimmed().toLongLong());
    bool scriereEsuata = false;
    r->primeste(
        [&](QByteArrayView bucata) {
            if (anulat(progres))
                return TransferSus::Consum::Opreste;
            // A partial write counts as a failure as well, since going on would leave a hole in
            // the file.
            if (fisier->write(bucata.data(), bucata.size()) != bucata.size()) {
                scriereEsuata = true;
                return TransferSus::Consum::Opreste;
            }
            d.octeti += bucata.size();
            if (laBucata)
                laBucata(d.octeti, total);
            return TransferSus::Consum::Luat;
        },
        [] {});
    while (!r->terminat() && !anulat(progres) && !scriereEsuata)
        co_await trezitor.asteapta();
    if (anulat(progres)) {
        d.anulat = true;
        co_return d;
    }
    if (scriereEsuata) {
        d.eroare = textScriere(*fisier);
        co_return d;
    }
    // With 1000 bytes announced and 900 written the download fails even if the transfer reports no
    // error.
    if (!r->eroare().isEmpty() || (total > 0 && d.octeti != total)) {
        d.eroare = texteExport::faraConexiune; // cut short
        co_return d;
    }
    // Writes are buffered, so a full disk may show only here, after the last byte was counted.
    if (!fisier->flush())
        d.eroare = textScriere(*fisier);
    co_return d;
}

QCoro::Task<Salvat> descarcaInDosar(QUrl adresa, QString dosar, QString nume, QString textStatus,
                                    QPointer<ProgresExport> progres, LaBucata laBucata)
{
    Salvat s;
    const QString final = QDir(dosar).filePath(nume);
    // The name must be a single path component: "a/b.mp4" and ".." are refused. The last test also
    // requires the joined path to lie directly in the chosen folder.
    if (nume.isEmpty() || nume == u"." || nume == u".." || nume.contains(QLatin1Char('/')) || dosar.isEmpty()
        || QFileInfo(final).absolutePath() != QFileInfo(dosar).absoluteFilePath()) {
        s.eroare = textNume;
        co_return s;
    }
    // Created exclusively with a random hidden name; removed with this object unless renamed.
    auto temporar = std::make_unique<QTemporaryFile>(QDir(dosar).filePath(QStringLiteral(".descarcare-XXXXXX.part")));
    // The temporary file sits in the target folder, so the final rename stays within one file
    // system and needs no copy.
    if (!temporar->open()) {
        s.eroare = textFisier;
        co_return s;
    }
    auto descarcare = descarcaInFisier(adresa, temporar.get(), textStatus, progres, std::move(laBucata));
    const Descarcat d = co_await descarcare;
    if (d.anulat || !d.eroare.isEmpty()) {
        s.anulat = d.anulat;
        s.eroare = d.eroare;
        co_return s; // the partial file goes with `temporar`
    }
    temporar->close();
    // QTemporaryFile creates the file for its owner alone; the finished one becomes readable by
    // group and others too (0644).
    temporar->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                             | QFileDevice::ReadOther);
    // rename(2): the name is replaced at once, a link at it included (never followed).
    if (std::rename(QFile::encodeName(temporar->fileName()).constData(), QFile::encodeName(final).constData()) != 0) {
        s.eroare = textFisier;
        co_return s;
    }
    // Up to here each early return leaves the removal on. Now the file belongs to the user under
    // its final name, and only this path fills in `cale`.
    temporar->setAutoRemove(false);
    s.cale = final;
    co_return s;
}

} // namespace inregistrari
