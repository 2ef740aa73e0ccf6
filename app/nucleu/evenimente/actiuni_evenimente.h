#pragma once
// The small actions around events, as the backend speaks them: a device's event settings
// ("ev_setari") and its arming ("armare"), the answer about the AI's verdict ("marcaj"), the
// naming of a vehicle make ("anpr_marca"), and a temporary public link to an event
// ("link_clip"). Request bodies and reply readers are pure;
// the posting coroutines add only `Api::post` (which throws ApiError).
//
// The rights that the replies carry (`poate_schimba`, `poate_denumi`) only decide which
// controls a screen shows: the backend checks every request again and its refusal arrives as
// ApiError, which the screens show.
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }

// ---- "ev_setari" / "armare" ----

struct SetariEvenimente {
    QJsonObject setari;         // the reply's object `setari`, copied (empty without one)
    bool poateSchimba = false;  // `poate_schimba` is true
    bool armat = true;          // `armat` is true
};

// The settings of a reply. A reply without a `setari` object still says whether the device is
// armed and may be changed: its settings are then empty, and the page shows what it has.
SetariEvenimente setariDinRaspuns(const QJsonObject& raspuns);
QCoro::Task<SetariEvenimente> citesteSetariEvenimente(QString echipament);
// Posts "armare" {`echipament`, `armat`}.
QCoro::Task<void> armeaza(QString echipament, bool armat);

// ---- "marcaj" ----

// Posts "marcaj" {`ev_id`, `ok`}: the user's answer to whether the AI was right about event
// `idEveniment` (true, false, or null: the answer withdrawn).
QCoro::Task<void> trimiteMarcaj(qint64 idEveniment, std::optional<bool> corect);

// ---- "anpr_marca" ----

inline constexpr int lungimeMarca = 30;
// Posts "anpr_marca" {`cod`, `marca`}; the text to show: the reply's `mesaj`, or "Salvat.".
QCoro::Task<QString> trimiteMarca(QString cod, QString marca);

// ---- "link_clip" ----

// The validities offered, in days; 7 is chosen at first.
inline const QList<int> zileLink {1, 7, 14, 30};
inline constexpr int zileLinkImplicit = 7;
// "1 zi", else the number followed by " zile".
QString textZileLink(int zile);

struct LinkClip {
    QString mesaj, clip, foto; // the reply's texts
    // The address shown: `clip` when not empty, else `foto`.
    QString link() const;
    // What the clipboard receives: "Clip: …" and "Poză: …", each when not empty, one a line.
    QString textCopiat() const;
};
LinkClip linkDinRaspuns(const QJsonObject& raspuns);
// Posts "link_clip" {`ev`, `zile`}.
QCoro::Task<LinkClip> cereLinkClip(qint64 idEveniment, int zile);
