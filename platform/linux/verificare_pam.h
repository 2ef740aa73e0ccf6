#pragma once
#include "servicii.h"

#include <QObject>

namespace platforma {

// Verifies the current user through PAM, with the application's own prompt as the PAM
// conversation. PAM may block (a password check, a fingerprint reader), so each attempt runs
// on a worker thread; the prompt and the answer are handed over to the UI thread.
// "Biometrics enrolled" asks fprintd on the system bus.
class VerificarePam final : public QObject, public Verificare {
    Q_OBJECT
public:
    VerificarePam();
    ~VerificarePam() override;

    bool disponibil() const override { return true; }
    void seteazaIntrebare(Intrebare intrebare) override;
    void seteazaServiciu(const QString& serviciu) override;
    void biometrieInrolata(std::function<void(bool)> gata) override;
    void verifica(const QString& motiv, bool doarBiometrie, std::function<void(Raspuns)> gata) override;

    static QString utilizatorCurent();

    struct Comun;

private:
    std::shared_ptr<Comun> comun_;
};

} // namespace platforma
