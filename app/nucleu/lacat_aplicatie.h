#pragma once
// The app lock: a PIN of the application's own and, where the machine offers it, the
// operating system's verification of the user. It plugs into the session as its lock hook.
#include "servicii.h"
#include "nucleu/state.h"

class LacatOstrel : public LacatAplicatie {
public:
    // `verificare` may be null or unavailable: the PIN is then the only way in.
    explicit LacatOstrel(platforma::Verificare* verificare);

    QCoro::Task<void> pregateste(AppState& stare) override;
    QCoro::Task<void> deblocheaza(AppState& stare) override;
    QCoro::Task<void> seteazaPin(AppState& stare, std::optional<QString> pin) override;
    QCoro::Task<bool> verificaPin(AppState& stare, QString pin) override;
    QCoro::Task<void> seteazaBio(AppState& stare, bool activ) override;

    // Texts the user sees.
    static QString textEsec();
    static QString textEsecCu(const QString& motiv);

private:
    // Asks the system to verify the user; the answer, or a failure text.
    QCoro::Task<platforma::Verificare::Raspuns> cere(QString motiv, bool doarBiometrie);
    QCoro::Task<void> scrieStare(AppState& stare);

    platforma::Verificare* verificare_;
};
