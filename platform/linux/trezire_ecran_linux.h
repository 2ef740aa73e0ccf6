#pragma once
// Keeping the screen awake on Linux: the freedesktop screen-saver service on the session bus
// (org.freedesktop.ScreenSaver, which GNOME, KDE, Xfce and others provide), Inhibit when the
// first holder takes hold and UnInhibit with the granted cookie when the last one lets go.
//
// Calls never block the UI thread. A release that comes while the Inhibit is still on its way
// lifts the inhibition as soon as its cookie arrives; a new hold in the meantime keeps it, so
// there is never more than one inhibition of this program. Without the service on the bus the
// Inhibit fails and nothing is held; the service then says it is unavailable.
#include "trezire_ecran.h"

#include <QObject>
#include <QString>

#include <optional>

namespace platforma {

class TrezireEcranLinux final : public TrezireEcran {
public:
    TrezireEcranLinux() = default;
    // Lifts an inhibition still held. One whose Inhibit is still on its way ends when the
    // program leaves the bus: the screen-saver service drops the inhibitions of a peer that is
    // gone.
    ~TrezireEcranLinux() override;

    // Whether the screen-saver service is on the session bus now (asks the bus).
    bool disponibil() const override;
    bool activa() const override { return cookie_.has_value(); }
    // An Inhibit waits for its reply.
    bool cerereInCurs() const { return inCurs_; }

    static const QString numeServiciu; // "org.freedesktop.ScreenSaver"
    static const QString cale;         // "/org/freedesktop/ScreenSaver"

protected:
    void inhiba() override;
    void ridica() override;

private:
    void trimiteInhibit();
    void trimiteUnInhibit();

    QObject context_;          // owns the watchers of replies still on their way
    bool dorit_ = false;       // some holder holds
    bool inCurs_ = false;      // an Inhibit waits for its reply
    std::optional<uint> cookie_;
    QString detinator_;        // the unique bus name of the service that granted the cookie
};

} // namespace platforma
