#pragma once
// The local notification schedule: on this machine only, which desktop notifications may be
// shown now. Three settings, kept in the encrypted store under "notif_program" as the JSON
// object {"oprit": bool, "liniste": window or null, "program": window or null}:
//
//   oprit     nothing at all is shown
//   program   a delivery window for the kinds "detectie", "alarma" and "acces"; outside it
//             they are not shown (other kinds ignore it)
//   liniste   a quiet window: while it runs no notification is shown
//
// A window is {"de": "HH:MM", "pana": "HH:MM", "zile": [1..7]} (1 is Monday; a missing or
// empty list is every day; the end minute is outside the window). A window whose start is
// later than its end crosses midnight and counts for the day on which it began; one whose
// start equals its end is the whole day for `program` and no quiet time for `liniste`.
//
// The notification display awaits the load (once per run) and asks the allow test with the
// session clock's present; the schedule editor changes the fields in place and saves them, and
// the next test already follows the change.
//
//   co_await ProgramNotificari::incarca();
//   if (ProgramNotificari::permis(tip, ceas.acum())) ...
//   ProgramNotificari::liniste = ...;  co_await ProgramNotificari::salveaza();
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

class ProgramNotificari {
public:
    static inline const QString cheieStore = QStringLiteral("notif_program");

    // The settings of the schedule last loaded; the defaults (nothing muted, no windows)
    // until then.
    static inline bool oprit = false;
    static inline std::optional<QVariantMap> liniste;
    static inline std::optional<QVariantMap> program;

    // The first call of a run reads the store; every later call returns at once (also while
    // the first is still reading: it then waits for that one). An absent or unreadable value
    // leaves everything allowed.
    static QCoro::Task<> incarca();
    // Whether a notification of kind `tip` may be shown at `acum` (read as the machine's local
    // wall-clock time: the minute of the day and the weekday, 1 Monday … 7 Sunday) by the
    // schedule in place. Synchronous.
    static bool permis(const QString& tip, const QDateTime& acum);
    // Whether `acum` lies outside the delivery window; false when there is none.
    static bool afaraProgram(const QDateTime& acum);
    // Writes the three settings under "notif_program" (an absent window as null); returns when
    // the store has written them. A failed write is the store's to report.
    static QCoro::Task<> salveaza();

    // The stored form of the settings in place.
    static QString text();

    // The settings from the stored text: the defaults for anything that is not an object of
    // that form. Used by the load.
    static void citeste(const QString& json);
    // Minutes after midnight of an "HH:MM" text; a piece that is not a whole number counts 0.
    static int minute(const QString& text);

    // Tests: back to the defaults, and the next load reads the store again.
    static void reseteaza();
};
