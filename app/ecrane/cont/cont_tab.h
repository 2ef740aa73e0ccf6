#pragma once
// The carrier of the account routines for the application's one session; the security screen
// is built over one and runs them from its rows. It is never shown by itself and keeps no
// state: a copy carries the same session.
//
// Each routine is a short dialogue of prompts and messages over the screen of `context`;
// after every prompt, check or reply it ends at once, silently, when that screen is gone. None
// gives an error to its caller.
// - PIN (kept only by the session's app lock): `_punePin` asks a new PIN twice, sets it and
//   says "PIN-ul a fost pus."; `_schimbaPin` first asks the current one; `_scoatePin` asks the
//   current one and removes it. A new PIN is 4–8 ASCII digits ("PIN-ul trebuie să aibă 4–8
//   cifre."), typed twice the same ("Codurile nu se potrivesc."); a wrong current PIN reads
//   "PIN greșit.", and during a lock-out "Prea multe încercări. Mai încearcă peste N secunde.".
// - `_schimbaParola`: the current and the new password, hidden and taken exactly as typed
//   (blanks at the ends belong to a password), then "parola_schimba": "Parola a fost
//   schimbată" or the backend's text. An empty answer ends it.
// - `_schimbaContact(context, "telefon" | "email")`: the new value, "contact_cere" over
//   WhatsApp for a number abroad and SMS otherwise (an address gets "sms" too), then the code
//   dialog, whose every complete code goes to "contact_confirma"; an accepted code replaces the
//   session's profile and says "Telefonul a fost schimbat" / "E-mailul a fost schimbat"; a
//   refused one shows the backend's text in the dialog, which stays open.
// - `_sterge`: the account deletion flow (sterge_contul.h).
// PINs, passwords and codes never reach a log, a report or the store in the clear.
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }
class AppState;
class QWidget;

class ContTab {
public:
    ContTab() = default;
    ContTab(AppState* s) : stare(s) {}

    AppState* stare = nullptr;

    QCoro::Task<void> _punePin(QWidget* context) const;
    QCoro::Task<void> _schimbaPin(QWidget* context) const;
    QCoro::Task<void> _scoatePin(QWidget* context) const;
    // A new PIN typed twice the same, or nothing.
    QCoro::Task<std::optional<QString>> _cerePinNou(QWidget* context, QString titlu) const;
    // Whether the current PIN was typed right.
    QCoro::Task<bool> _cerePinActual(QWidget* context) const;
    QCoro::Task<void> _schimbaParola(QWidget* context) const;
    QCoro::Task<void> _schimbaContact(QWidget* context, QString camp) const;
    QCoro::Task<void> _sterge(QWidget* context) const;
};
