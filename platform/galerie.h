#pragma once
// Saving pictures and videos into a named album of the user's picture gallery.
//
//   auto f = galerie->salveazaPoza(jpeg, u"Ostrel Zadeda"_s, u"20260302-081500-cam1.jpg"_s);
//   const Galerie::Rezultat r = co_await f;   // r.salvat(): the file is in the album, at r.cale
//
// A save never replaces a file: when the name is taken, the file gets a numeric suffix before its
// extension ("…-cam1-2.jpg", "-3", ...). The file appears whole or not at all. A save that fails
// leaves nothing behind in the album. The caller gives a plain file name (no folder, not hidden);
// anything else is refused.
//
// The work runs on a thread of the service, one save after the other; the answer comes through
// the future. Call from one thread (the UI thread); the future may be waited on from any thread.
#include "servicii.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace platforma {

class Galerie : public Serviciu {
public:
    static constexpr TipServiciu Tip = TipServiciu::Galerie;
    TipServiciu tip() const override { return Tip; }
    QString nume() const override { return QStringLiteral("galerie"); }

    enum class Fel { Poza, Video };

    struct Rezultat {
        enum class Stare {
            Salvat,
            AccesRefuzat, // the system denied access to the gallery (permissions, read-only)
            Esuat,        // any other failure
        };
        Stare stare = Stare::Esuat;
        QString cale;   // the saved file, when saved
        QString eroare; // what failed, for a report (no content of the file); empty when saved
        bool salvat() const { return stare == Stare::Salvat; }
    };

    // The folder of album `album` for pictures or videos (not created).
    virtual QString dosar(Fel fel, const QString& album) const = 0;
    // Saves the picture `date` into the album under the name `numeFisier`.
    virtual QFuture<Rezultat> salveazaPoza(QByteArray date, QString album, QString numeFisier) = 0;
    // Copies the video file `sursa` into the album under the name `numeFisier`; `sursa` is left
    // as it is.
    virtual QFuture<Rezultat> salveazaVideo(QString sursa, QString album, QString numeFisier) = 0;
};

} // namespace platforma
