#pragma once
// The cameras' detection schedules, as the backend keeps them ("cam_program"): one row per
// camera, a JSON object held whole with any further keys:
//
//   {"device_id": "nvr-sediu", "canal": 1, "nume": "Intrare", "activ": true,
//    "de": "08:00", "pana": "18:00", "zile": "1111100", "om": true, "vehicul": false}
//
// `activ` counts only when exactly true; `om` and `vehicul` count unless exactly false; `zile`
// is a mask of "1"/"0", Monday first; equal times are the whole day, an end before the start
// crosses midnight. A row is the camera given by `device_id` and `canal` together.
//
//   QList<QJsonObject> r = co_await cereProgramCamere();
//   StareProgram s = StareProgram::dinRand(r[0]);  s.toata = true;
//   co_await salveazaProgramCamera(r[0], s);
//   RezultatCopiere c = co_await copiazaProgramCamera(r[0], {r[1], r[2]});
//
// The requests throw ApiError.
#include <QJsonObject>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace QCoro { template <typename T> class Task; }

// The one line of a schedule: "Oprită" when off or neither kind is on; else the hours
// ("Toată ziua" or "A–B"), " · ", the days ("în fiecare zi", "Lu–Vi", "Sâ–Du" or the
// abbreviations of the mask's "1" positions joined by ", "), and " · doar persoane" or
// " · doar vehicule" when one kind alone is on.
QString textProgram(bool activ, const QString& de, const QString& pana, const QString& zile, bool om, bool vehicul);
// The same for a row, its values read as above.
QString textProgram(const QJsonObject& rand);

// Whether two rows are the same camera (equal `device_id` and `canal`).
bool acelasiRand(const QJsonObject& a, const QJsonObject& b);

// What the editor of one row holds.
struct StareProgram {
    bool activ = false;
    QString de = QStringLiteral("00:00");
    QString pana = QStringLiteral("00:00");
    bool toata = true;                // the whole day
    std::array<bool, 7> zile {};      // Monday first
    bool om = true;
    bool vehicul = true;

    // Seeded from a row: absent times are "00:00"; the mask ("1111111" when absent) is padded
    // with "1" to seven characters, and characters past the seventh are ignored.
    static StareProgram dinRand(const QJsonObject& rand);
    // The mask of the seven day flags.
    QString masca() const;
    // The times as sent: "00:00" twice for the whole day.
    QString deTrimis() const { return toata ? QStringLiteral("00:00") : de; }
    QString panaTrimis() const { return toata ? QStringLiteral("00:00") : pana; }
    // Whether the window crosses midnight (shown with a note): `de` later than `pana`, as texts.
    bool peste24() const { return !toata && de > pana; }
    // The values a saved row takes in the list: with neither kind chosen the detection reads
    // off, with both kinds preset for when it is switched on again.
    QJsonObject valoriRand() const;
};

// "cam_program": the rows; an absent list is empty, elements that are not objects are left out.
QCoro::Task<QList<QJsonObject>> cereProgramCamere();
// "cam_program_salveaza" for `rand`'s camera with the editor's values (the kinds as chosen,
// even both off).
QCoro::Task<void> salveazaProgramCamera(QJsonObject rand, StareProgram stare);

struct RezultatCopiere {
    std::optional<QList<QJsonObject>> camere; // the whole updated list, when the reply has one
    std::optional<int> copiate;               // how many cameras took the schedule
};
// "cam_program_copiaza": `sursa`'s schedule onto `tinte`, in the order given.
QCoro::Task<RezultatCopiere> copiazaProgramCamera(QJsonObject sursa, QList<QJsonObject> tinte);
