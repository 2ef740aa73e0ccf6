#pragma once
// One camera setting that the user has just edited, applied to other cameras of the account:
// the cameras that can take it (the targets) and the copy itself, the device command
// "comanda" {`echipament`, `actiune`, `canal`, `cfg`} sent to each chosen camera in turn.
//
//   const QList<CameraPtr> tinte = copiere::tinte(stare->camere(), sursa, u"img_salveaza"_s);
//   auto* c = LucruFundal::porneste(new CopiereSetare(alese, u"img_salveaza"_s, cfg));
//   const auto rezultate = c->rezultate();       // held by the caller past the copy's end
//   connect(&c->progres(), &NotificatorValoare::schimbat, dialog, ...);
//   co_await c->sfarsit();
//
// The copy belongs to the application (nucleu/lucru_fundal.h): it runs to its end whoever
// watches it, the orderly exit waits for it, and it frees itself afterwards. The commands go
// strictly one after another, in the order given: the next starts only after the previous one
// answered. Each camera gets one result: success unless the reply's `gata` is false, with the
// reply's `mesaj` in its text form; a refusal or a failed request (ApiError) is a failure with
// the error's text. `cfg` is sent unchanged to every camera. UI thread only.
#include "nucleu/lucru_fundal.h"
#include "nucleu/valoare_notificata.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>

class Camera;
using CameraPtr = std::shared_ptr<Camera>;

// What one camera answered.
struct RezultatCopiere {
    QString camera; // its name
    bool reusit = false;
    QString mesaj;  // the reply's or the error's text; empty when none
    bool operator==(const RezultatCopiere&) const = default;
};

namespace copiere {

// Whether `c` can take the setting that sub-command `actiune` saves: a recording schedule
// ("rec_program_salveaza") needs "rec_comanda"; any other setting (the image settings)
// "privat_comanda" or "rec_comanda".
bool poatePrimi(const Camera& c, const QString& actiune);

// The cameras of `camere`, in their order, that have a device identifier, are not the camera
// `sursa` (identifiers compared as texts) and can take the setting.
QList<CameraPtr> tinte(const QList<CameraPtr>& camere, const QString& sursa, const QString& actiune);

// The one result of a reply, or of a failure's text.
RezultatCopiere rezultat(const QString& camera, const QJsonObject& raspuns);
RezultatCopiere esec(const QString& camera, const QString& eroare);

// "Copiat pe s din n camere", s the successes and n the results.
QString titluRezumat(const QList<RezultatCopiere>& rezultate);
// "Se aplică… k / n".
QString textProgres(int facute, int total);

inline const QString textFaraTinte = QStringLiteral("Nu ai alte camere pe care să le poți configura.");

} // namespace copiere

// The copy to the chosen cameras.
class CopiereSetare : public LucruFundal {
    Q_OBJECT
public:
    CopiereSetare(QList<CameraPtr> camere, QString actiune, QJsonObject cfg);

    // The cameras already handled (0 at the start, the number of cameras at the end).
    const ValoareNotificata<int>& progres() const { return progres_; }
    int numar() const { return int(camere_.size()); }
    // One result per handled camera, in the order of sending; shared, so that it outlives the
    // copy, which frees itself at its end.
    std::shared_ptr<const QList<RezultatCopiere>> rezultate() const { return rezultate_; }

protected:
    QCoro::Task<void> corp() override;

private:
    QList<CameraPtr> camere_;
    QString actiune_;
    QJsonObject cfg_;
    ValoareNotificata<int> progres_ {0};
    std::shared_ptr<QList<RezultatCopiere>> rezultate_;
};
