#pragma once
// "Profil și securitate": everything about the signed-in account and this installation in one
// scrolling column (at most 560 wide, 16 at the sides, 24 below), built over a `ContTab` whose
// routines its rows run. Opened by the desktop account page's "Parolă și PIN" in the dialog
// window "Profil și securitate"; the pages it opens are pushed on the navigator showing it.
//
// While the session holds no profile it shows nothing (no bar, no list). Otherwise, in order:
// "PROFIL" and the profile card (the holder kind's icon, a question mark for an unknown kind;
// opens the profile form); the contact card (phone and address, "Confirmat" only when the
// backend says true, else "Neconfirmat" in amber, each with "Schimbă"); "SECURITATEA
// CONTULUI" ("Schimbă parola", "Telefoane conectate"); "BLOCAREA APLICAȚIEI" (the biometric
// switch where this machine verifies the user with an enrolled biometric, else a plain row
// saying why not; the PIN card: "Schimbă PIN-ul" and "Scoate PIN-ul", or "Pune un PIN");
// "APLICAȚIA" (the appearance choice, "Caută actualizare" with the installed version, "Turul
// aplicației"); "DATELE MELE" ("Noutăți" for this build's platform, "Datele mele / GDPR");
// "Condiții și confidențialitate" (the vendor site's terms page, setting `vanzator/site`, in
// the browser); "Ieși din cont" (back to the navigator's first page, then sign-out) and
// "Șterge contul" (the deletion flow).
//
// It keeps no state of its own and is rebuilt whenever the session notifies (a contact
// changed, a PIN set or removed, the biometric switch), keeping the keyboard focus where it was.
//
// The appearance choice ("Întunecat", "Luminos", "Automat") is process-wide, "Automat" until
// one is made in the run; a pick sets it, stores it under "tema", waits for the write and then
// adds 1 to `ui::Tema::schimbata()`. Nothing reads these: no colour changes.
#include "ecrane/cont/cont_tab.h"
#include "ui/blocuri.h"

#include <QString>

class QVBoxLayout;
class QScrollArea;
namespace QCoro { template <typename T> class Task; }

class SecuritateScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit SecuritateScreen(ContTab tab, QWidget* parinte = nullptr);

    const ContTab& tab() const { return tab_; }
    QScrollArea* derulare() const { return derulare_; }

    // The process-wide appearance choice: "dark", "light" or "auto".
    static QString aspect();
    // What a pick of the segment `valoare` does; completes after the counter moved.
    QCoro::Task<void> alegeAspect(QString valoare);

Q_SIGNALS:
    // The column was built again from the session.
    void refacut();

private:
    void construieste();
    QCoro::Task<void> comutaBio(bool activ);

    ContTab tab_;
    QWidget* gazda_ = nullptr;
    QWidget* corp_ = nullptr;
    QScrollArea* derulare_ = nullptr;
};
