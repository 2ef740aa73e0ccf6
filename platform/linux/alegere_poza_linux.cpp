/*
 * Answers each request for a picture with a future, whether the picture comes from a file or from
 * a camera still. alege() first checks that the source is available, then dinFisier() or
 * dinCamera() opens the dialog and hands back the future. The dialog's callback shares one Raspuns
 * with the job that follows: a refusal answers it directly, while a picture goes to the pool,
 * where it is re-encoded and the result fills the same Raspuns. Failures found before a dialog
 * opens come back as a future that is already finished.
 */
#include "alegere_poza_linux.h"
#include "reincodare_poza.h"

#include <QImageReader>
#include <QMediaDevices>
#include <QPromise>
#include <QStandardPaths>

namespace platforma {

namespace {

using Rezultat = AlegerePoza::Rezultat;

// The answer of one pick. Whoever holds it last answers "cancelled" if nothing was given: a
// dialog that goes with its parent never says finished, and the caller still gets an answer.
class Raspuns {
public:
    Raspuns() { p_.start(); }
    ~Raspuns()
    {
        if (!gata_)
            da(Rezultat {});
    }
    QFuture<Rezultat> viitor() { return p_.future(); }
    void da(Rezultat r)
    {
        gata_ = true;
        p_.addResult(std::move(r));
        p_.finish();
    }

private:
    QPromise<Rezultat> p_;
    bool gata_ = false;
};

Rezultat esec(const QString& motiv)
{
    Rezultat r;
    r.stare = Rezultat::Stare::Esuat;
    r.eroare = motiv;
    return r;
}

QFuture<Rezultat> gata(Rezultat r)
{
    // The future shares its state with the promise, so the result outlives p; da() has set gata_,
    // so the destructor adds no second answer.
    Raspuns p;
    p.da(std::move(r));
    return p.viitor();
}

} // namespace

AlegerePozaLinux::AlegerePozaLinux(DialogFisiere* dialog, FabricaSursa fabrica, QString dosarPoze)
    : dialog_(dialog), fabrica_(std::move(fabrica)), dosar_(std::move(dosarPoze))
{
    // With one thread the re-encodings run one after another.
    fir_.setMaxThreadCount(1);
}

AlegerePozaLinux::~AlegerePozaLinux() { fir_.waitForDone(); }

bool AlegerePozaLinux::sursaDisponibila(Sursa sursa) const
{
    if (sursa == Sursa::Galerie)
        return dialog_ && dialog_->disponibil();
    // A given factory counts as available without being called; it may still return null, which
    // dinCamera() turns into a failure.
    return fabrica_ ? true : !QMediaDevices::videoInputs().isEmpty();
}

QStringList AlegerePozaLinux::extensii()
{
    QStringList r;
    // Lower case has to come before removeDuplicates(), which is case-sensitive: "PNG" and "png"
    // would otherwise both stay.
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        r << QString::fromLatin1(f).toLower();
    r.removeDuplicates();
    r.sort();
    return r;
}

QFuture<Rezultat> AlegerePozaLinux::alege(QWidget* parinte, const Cerere& cerere)
{
    if (!sursaDisponibila(cerere.sursa))
        return gata(esec(QStringLiteral("sursa nu există pe acest calculator")));
    return cerere.sursa == Sursa::Galerie ? dinFisier(parinte, cerere) : dinCamera(parinte, cerere);
}

QFuture<Rezultat> AlegerePozaLinux::dinFisier(QWidget* parinte, const Cerere& cerere)
{
    auto p = std::make_shared<Raspuns>();
    QFuture<Rezultat> f = p->viitor();
    const QString dosar = dosar_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) : dosar_;
    dialog_->alegeFisier(parinte, QStringLiteral("Alege o poză"), extensii(), dosar,
                         [this, p, c = cerere](const QString& cale) {
                             if (cale.isEmpty()) {
                                 p->da(Rezultat {});
                                 return;
                             }
                             fir_.start([p, c, cale] { p->da(reincodeazaFisier(cale, c.calitate, c.latimeMaxima)); });
                         });
    return f;
}

QFuture<Rezultat> AlegerePozaLinux::dinCamera(QWidget* parinte, const Cerere& cerere)
{
    std::unique_ptr<SursaCadre> sursa;
    if (fabrica_) {
        sursa = fabrica_(cerere.cameraFata);
    } else if (const auto d = SursaWebcam::alege(cerere.cameraFata)) {
        sursa = std::make_unique<SursaWebcam>(*d);
    }
    if (!sursa)
        return gata(esec(QStringLiteral("nu există cameră video")));

    auto p = std::make_shared<Raspuns>();
    QFuture<Rezultat> f = p->viitor();
    auto* d = new DialogCaptura(std::move(sursa), parinte);
    d->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(d, &QDialog::finished, d, [this, d, p, c = cerere](int r) {
        if (r != QDialog::Accepted) {
            p->da(Rezultat {});
            return;
        }
        // The still is copied out of the dialog here, before the job is queued: WA_DeleteOnClose
        // may have deleted d by the time the job runs.
        fir_.start([p, c, img = d->poza()] { p->da(reincodeazaImagine(img, c.calitate, c.latimeMaxima)); });
    });
    d->open();
    return f;
}

} // namespace platforma
