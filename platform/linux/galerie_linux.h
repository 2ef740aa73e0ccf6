#pragma once
// The gallery on Linux: the user's XDG folders. Pictures go to the Pictures folder
// (XDG_PICTURES_DIR, else ~/Pictures), videos to the Videos folder (XDG_VIDEOS_DIR, else
// ~/Videos), each followed by "/" and the album's name. The base folder is made when missing,
// then the album inside it.
//
// How a file gets there, so that nothing is ever written through a link planted by someone else
// and no reader sees half a file: the album is opened once without following a link in its
// place (a link or a file there is a failure), and everything after goes through that open
// folder. The content goes to a new hidden file created exclusively inside the album, is
// flushed to the disk, then gets its name by a rename that never replaces (a taken name, a
// planted link included, moves on to the next suffix); where the file system cannot rename that
// way, a hard link is made under the name and the temporary name removed.
//
// A refusal by the system (EACCES, EPERM, a read-only file system) is reported as
// AccesRefuzat, so that the application can ask for access instead of reporting a fault.
//
// Cost: a video is copied in blocks of 256 KiB; one thread of the service does the saves in
// the order asked.
#include "galerie.h"

#include <QThreadPool>

namespace platforma {

class GalerieLinux final : public Galerie {
public:
    // Empty folders: the user's XDG Pictures and Videos folders, read at each save. Tests
    // name their own.
    explicit GalerieLinux(QString dosarPoze = {}, QString dosarVideo = {});
    ~GalerieLinux() override;

    bool disponibil() const override { return true; }
    QString dosar(Fel fel, const QString& album) const override;
    QFuture<Rezultat> salveazaPoza(QByteArray date, QString album, QString numeFisier) override;
    QFuture<Rezultat> salveazaVideo(QString sursa, QString album, QString numeFisier) override;

    // Whether an errno value means the system refused access (EACCES, EPERM, EROFS).
    static bool refuzAcces(int eroare);
    // The name that the `n`-th try gives a file first named `nume` (n from 1): `nume` itself,
    // then "-n" before its last extension ("a.jpg" → "a-2.jpg").
    static QString numeIncercare(const QString& nume, int n);

private:
    QString baza(Fel fel) const;

    QString poze_, video_;
    QThreadPool fir_;
};

} // namespace platforma
