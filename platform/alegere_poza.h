#pragma once
// Picking one picture, from a file ("gallery") or from a webcam ("camera"), re-encoded.
//
//   platforma::AlegerePoza::Cerere c {Sursa::Galerie, 72, 1600};
//   const auto r = co_await alegere->alege(parinte, c);  // QFuture, awaitable with QCoro
//   if (r.aleasa()) trimite(r.jpeg);                    // else r.stare says cancelled or failed
//
// Whatever the source, the answer is always a new JPEG made from the decoded picture (its
// orientation applied): never wider than `latimeMaxima` (scaled down with its ratio kept, never
// up), at `calitate` (0–100), transparency laid on white, and without any metadata of the
// source (no EXIF block: no position, device or owner leaves with the picture). A picture that
// would need an unreasonable amount of memory, or that cannot be read whole, is a failure; the
// caller reports it in its own words. A pick the user cancels gives nothing.
//
// A source may be missing on this machine (no video input: no camera); `sursaDisponibila`
// says so before the caller offers it, and a pick from a missing source fails at once.
// Call from the UI thread; decoding and encoding run on a thread of the service.
#include "servicii.h"

#include <QByteArray>
#include <QFuture>
#include <QSize>
#include <QString>

namespace platforma {

class AlegerePoza : public Serviciu {
public:
    static constexpr TipServiciu Tip = TipServiciu::AlegerePoza;
    TipServiciu tip() const override { return Tip; }
    QString nume() const override { return QStringLiteral("alegere poză"); }
    bool disponibil() const override { return sursaDisponibila(Sursa::Galerie) || sursaDisponibila(Sursa::Camera); }

    enum class Sursa { Camera, Galerie };

    struct Cerere {
        Sursa sursa = Sursa::Galerie;
        int calitate = 90;      // JPEG quality, 0–100
        int latimeMaxima = 0;   // at most this many pixels wide; 0: the picture's own width
        bool cameraFata = false; // prefer a camera that faces the user, where one says so
    };

    struct Rezultat {
        enum class Stare { Aleasa, Renuntat, Esuat };
        Stare stare = Stare::Renuntat;
        QByteArray jpeg; // the re-encoded picture, when chosen
        QSize marime;    // its size in pixels
        QString eroare;  // what failed, for a log (never shown as is); empty otherwise
        bool aleasa() const { return stare == Stare::Aleasa; }
    };

    virtual bool sursaDisponibila(Sursa sursa) const = 0;
    // Asks the user for one picture from the source; the dialogs are children of `parinte`.
    virtual QFuture<Rezultat> alege(QWidget* parinte, const Cerere& cerere) = 0;
};

} // namespace platforma
