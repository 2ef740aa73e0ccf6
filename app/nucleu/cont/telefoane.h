#pragma once
// The devices on which the account is signed in, as the backend speaks of them, without
// widgets:
// - "sesiuni" (no keys) answers `sesiuni`, one object per sign-in (`id`, `dispozitiv`, `ultima`,
//   `acesta`); an absent or null list is empty, anything else that is not a list of objects is
//   a reply of the wrong shape (EroareFormat);
// - "sesiune_inchide" ends one sign-in (`id`, as received) or every one but this program's
//   (`toate` true); success is a reply without an error;
// - the texts the devices list writes: the title, the name quoted in a confirmation, and the
//   relative time of a last activity against a given present.
// Failures of the backend are its ApiError.
#include <QJsonValue>
#include <QList>
#include <QString>

class QDateTime;
class QJsonObject;
namespace QCoro { template <typename T> class Task; }

struct DispozitivConectat {
    QJsonValue id;        // as received: it goes back so to end the sign-in
    QJsonValue dispozitiv; // the label, as received (absent: undefined)
    QString ultima;       // the last activity, ISO 8601 ("" when absent or not a text)
    bool acesta = false;  // this program's own sign-in: true only for true

    static DispozitivConectat din(const QJsonObject& o);
    // The card's title: the label when it is a non-empty text, else "Dispozitiv necunoscut".
    QString titlu() const;
    // The name a confirmation quotes: the label as text, "acest dispozitiv" when it is absent.
    QString numeConfirmare() const;
};

QCoro::Task<QList<DispozitivConectat>> cereSesiunile();
QCoro::Task<void> inchideSesiunea(QJsonValue id);
QCoro::Task<void> inchideCelelalteSesiuni();

namespace texte_telefoane {
// How long ago `ultima` was, seen at `acum`, in the local zone: "chiar acum" under a minute (a
// moment ahead included), "acum N min", "acum N h", "acum N zile" under 7 days (whole units,
// truncated), else the local date "dd.mm.yyyy"; "" for a text that is not an ISO 8601 moment.
QString candva(const QString& ultima, const QDateTime& acum);
QString subtitlu(const DispozitivConectat& d, const QDateTime& acum);
QString titluUnul();
QString textUnul(const QString& nume);
QString titluToate();
QString textToate();
QString confirmare();
QString nota();
QString necitita();
QString deconectat();
QString deconectateToate();
} // namespace texte_telefoane
