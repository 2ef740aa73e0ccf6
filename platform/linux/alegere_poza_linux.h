#pragma once
// Picking a picture on Linux. A desktop has no gallery, so the "gallery" is a file chosen
// through the file-dialog service, opened in the user's XDG Pictures folder and filtered to the
// formats QImageReader reads; only the chosen file is read. The "camera" is a still from a
// webcam (captura_webcam.h); without a video input it is unavailable. Either way the picture is
// re-encoded (reincodare_poza.h) on a thread of the service.
//
// The frame source can be replaced, so that tests feed frames of their own without a device.
#include "alegere_poza.h"
#include "captura_webcam.h"

#include <QPointer>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace platforma {

class DialogFisiere;

class AlegerePozaLinux final : public AlegerePoza {
public:
    // Makes the frame source of one capture; `fata` prefers a camera facing the user.
    using FabricaSursa = std::function<std::unique_ptr<SursaCadre>(bool fata)>;

    // `dialog`: the file-dialog service (none: no gallery). `fabrica`: none for the webcam.
    // `dosarPoze`: where the file choice opens; "" for the user's XDG Pictures folder.
    explicit AlegerePozaLinux(DialogFisiere* dialog, FabricaSursa fabrica = {}, QString dosarPoze = {});
    ~AlegerePozaLinux() override;

    bool sursaDisponibila(Sursa sursa) const override;
    QFuture<Rezultat> alege(QWidget* parinte, const Cerere& cerere) override;

    // The extensions of the formats that QImageReader reads, lower case, sorted.
    static QStringList extensii();

private:
    QFuture<Rezultat> dinFisier(QWidget* parinte, const Cerere& cerere);
    QFuture<Rezultat> dinCamera(QWidget* parinte, const Cerere& cerere);

    DialogFisiere* dialog_;
    FabricaSursa fabrica_;
    QString dosar_;
    QThreadPool fir_;
};

} // namespace platforma
