#pragma once
// The customer's own camera groups, without widgets: what the group state ("grupuri") reads as,
// the changes sent ("grup_salveaza" to create, rename or order a group, "grup_atribuie" to move
// a device or camera, "grup_sterge"), the order saves of a move and the texts of the page.
//
//   const QList<QJsonObject> proprii = grupuri::lista(date, u"grupuri"_s);
//   for (const grupuri::Schimbare& s : grupuri::mutare(proprii, 1, true))
//       co_await grupuri::trimite(s);                               // ApiError
//
// The state stays the reply's JSON map, as the backend sent it; a missing text reads as "", a
// missing number as 0 and nothing here fails on a missing key. Identifiers and kinds go back as
// they were received: a group's `id` and an element's `tip` unchanged, an element's `id` in its
// text form.
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace QCoro { template <typename T> class Task; }

namespace grupuri {

// The maps under `cheie` of the state, as copies, in their order; empty without a state or the
// key (elements that are not maps are left out).
QList<QJsonObject> lista(const std::optional<QJsonObject>& date, const QString& cheie);
// Whether a reply carries the full state: its `grupuri` is a list.
bool stareCompleta(const QJsonObject& raspuns);

// A group identifier as a number: a whole JSON number, or a text that writes one; 0 otherwise
// (0 names no own group).
qint64 idNumeric(const QJsonValue& v);
// The own group that holds an element: its `grup_propriu`, 0 when missing.
qint64 grupPropriu(const QJsonObject& element);
// How many elements of the state the own group `id` holds.
int membri(const std::optional<QJsonObject>& date, const QJsonValue& id);
// A group card's count: "gol", "1 echipament / cameră", "N echipamente / camere".
QString textMembri(int n);

// The company group's name of an element in no own group (its `grup_nume`); nothing when the
// element is in an own group or names none.
std::optional<QString> numeGrupClient(const QJsonObject& element);
// An element row's subtitle, and whether it names an own group (brand red) or the company's
// (muted): "<grup_nume or „fără grup”> · de la Ostrel" outside own groups, `grup_nume` inside.
struct Subtitlu {
    QString text;
    bool propriu = false;
};
Subtitlu subtitlu(const QJsonObject& element);

enum class Iconita { Camera, Recorder, Usa, Scut };
// The icon of a device kind, compared in capitals: "NVR"/"DVR" a recorder, "ACS" a door,
// "ALARMA"/"AX" a shield, anything else a camera.
Iconita iconita(const QString& tipEchip);
// An element's icon: a camera for `tip` "cam", else its `tip_echip`'s.
Iconita iconitaElement(const QJsonObject& element);

// One change as sent: the action and its keys in order.
struct Schimbare {
    QString act;
    QList<std::pair<QString, QJsonValue>> chei;

    static Schimbare creeaza(const QString& nume);
    static Schimbare redenumeste(const QJsonValue& id, const QString& nume);
    static Schimbare ordoneaza(const QJsonValue& id, const QString& nume, int ordine);
    // `grup`: the chosen group's `id` as received, or 0 for the company's group.
    static Schimbare atribuie(const QJsonObject& element, const QJsonValue& grup);
    static Schimbare sterge(const QJsonValue& id);
};

// The position of the group `id` among `proprii`; -1 when absent.
int pozitie(const QList<QJsonObject>& proprii, const QJsonValue& id);
// The saves that move the group at `poz` one place up (`sus`) or down: the new order walked
// from its start, one "grup_salveaza" with the index as `ordine` for each group whose `ordine`
// (missing: -1) differs from its index. None when the move leaves the list.
QList<Schimbare> mutare(QList<QJsonObject> proprii, int poz, bool sus);

// The note at the top: the state's `nota`, or the built-in text.
QString nota(const std::optional<QJsonObject>& date);
// The delete confirmation's title and text.
QString titluStergere(const QString& nume);
QString textStergere(int membri);
// The message after a group was created from the button.
QString mesajCreat(const QString& nume);

// "grupuri": the state. Throws ApiError.
QCoro::Task<QJsonObject> citeste();
// Sends one change; answers the reply. Throws ApiError.
QCoro::Task<QJsonObject> trimite(Schimbare s);

} // namespace grupuri
