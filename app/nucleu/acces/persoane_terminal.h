#pragma once
// The people stored on an access terminal: the list read with "acs_persoane" and the texts its
// screen shows of each person (the list row's subtitle, the person sheet's rows).
//
// A person is kept as the map received (`id`, `nume`, `poza`, `fata`, `fete`, `amprente`,
// `carduri`); a missing or unreadable count reads as 0. An element of `persoane` that is not a
// map is skipped; a reply whose `persoane` is there but is not a list is no answer at all and
// fails with `textNeasteptat`.
#include <QJsonObject>
#include <QList>
#include <QString>

namespace QCoro { template <typename T> class Task; }

namespace acces {

struct ListaPersoane {
    QList<QJsonObject> persoane;
    // False when the terminal did not answer in time (the persons that came are still here).
    bool gata = true;
};

// The list of a reply; throws ApiError with `textNeasteptat` for a wrong shape.
ListaPersoane persoaneDin(const QJsonObject& raspuns);
// Reads the terminal's people; throws ApiError.
QCoro::Task<ListaPersoane> citestePersoane(QString echipament);

// A count of the person (`fete`, `amprente`, `carduri`); 0 when missing or not a number.
int numar(const QJsonObject& persoana, const QString& cheie);

// The list row's subtitle: "nr. " and the id, then "față", "amprentă" and the cards, each only
// when counted, joined by " · ".
QString subtitluLista(const QJsonObject& persoana);
// The person sheet's subtitles of the rows "Față", "Amprentă" and "Carduri".
QString subtitluFata(const QJsonObject& persoana);
QString subtitluAmprenta(const QJsonObject& persoana);
QString subtitluCarduri(const QJsonObject& persoana);

inline const QString textNeasteptat = QStringLiteral("Am primit un răspuns neașteptat de la server. Încearcă din nou.");
inline const QString textRaspundeGreu = QStringLiteral("Terminalul răspunde greu. Trage în jos ca să reîncerci.");

} // namespace acces
