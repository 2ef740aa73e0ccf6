#pragma once
// Faces and names on an access terminal, shared by the people screen and the access events:
//
// - `_cereNume`: the name dialog (one field, hint "ex. Ion Popescu", at most 32 characters,
//   focused; "Renunță" and the filled `buton`): the trimmed text, possibly "", or nothing when
//   cancelled. What is typed is kept as typed (input methods may offer capitals themselves).
// - `_adauga`: sends "acs_adauga" (built by acces::adaugaDinPoza or acces::adaugaDinEveniment)
//   behind a waiting dialog that a press outside does not close; shows the reply's `mesaj` or
//   "Adăugată." and answers true, or shows the failure and answers false. The dialog sits on
//   the navigator that opened it and is closed there even when `context` has gone meanwhile
//   (then nothing is shown, and the answer still comes).
// - `acsAdaugaDinEveniment`: "Adaugă pentru deschidere", then the face of event `evId`; an
//   empty name is sent as it is.
// - `acsPuneNume`: the name (prefilled with `actual`), then "acs_nume"; an empty name or a
//   cancel sends nothing and answers false; "Salvat." when the reply has no `mesaj`.
// - `pozaPentruTerminal`: a picked picture as the terminal takes it: a JPEG at most 800 pixels
//   wide (a wider one is decoded at that width, within a bound on memory, and re-encoded).
//
// The photo travels only in the request's body, which the program never logs.
#include "nucleu/acces/comenzi_acces.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace QCoro { template <typename T> class Task; }
class QWidget;

namespace acces_ui {

inline constexpr int latimePozaTerminal = 800;
inline constexpr int calitatePozaTerminal = 88;
inline constexpr int maxNume = 32;

// A sub-command behind a waiting dialog (made by `dialog`) that neither a press outside nor
// Escape closes: the dialog closes when the reply has come, on the navigator that showed it.
// The reply's `mesaj` (or `implicit`) or the failure's text; nothing is shown here.
struct RaspunsAsteptat {
    std::optional<QString> text;
    std::optional<QString> eroare;
};
QCoro::Task<RaspunsAsteptat> trimiteCuAsteptare(QWidget* context, std::function<QWidget*()> dialog, QString echipament,
                                                acces::SubComanda c, QString implicit);

QCoro::Task<std::optional<QString>> _cereNume(QWidget* context, QString titlu = QStringLiteral("Numele persoanei"),
                                              QString buton = QStringLiteral("Salvează"), QString initial = {});
QCoro::Task<bool> _adauga(QWidget* context, QString echipament, acces::SubComanda date);
QCoro::Task<bool> acsAdaugaDinEveniment(QWidget* context, QString echipament, qint64 evId);
QCoro::Task<bool> acsPuneNume(QWidget* context, QString echipament, QString id, QString actual = {});

// Nothing when `jpeg` is no picture this program decodes.
std::optional<QByteArray> pozaPentruTerminal(const QByteArray& jpeg);

} // namespace acces_ui
