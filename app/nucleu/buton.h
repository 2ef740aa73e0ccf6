#pragma once
// A relay output of the account (gate, door, light, siren) from the session data, and the rule
// that picks its icon from its name. The session keeps the list; the screens that show a
// camera keep the buttons on that camera's device and channel, and every press goes through
// one routine of the equipment screens (apasaButon).
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

struct Buton {
    qint64 id = 0;       // above 0; the only key sent when pressing
    QString nume;        // what the user sees; also decides the icon
    QString echipament;  // the device that carries the relay (as a camera's device)
    QString loc;         // the device's place, may be empty
    int canal = 0;       // the device's channel the button belongs to
    bool online = true;  // the device is reachable now

    // One element of the list "butoane": texts in their text form ("" when absent or null);
    // `id` and `canal` the text form of their value read as a decimal integer, 0 when it does
    // not read (2.5 gives 0; a JSON 2.0 reaches us as the number 2 and gives 2); `online`
    // false only for the value false.
    static Buton fromJson(const QJsonObject& o);
    // One Buton for each element of a list that is an object whose `id` reads as an integer
    // above 0, in order; any other value gives an empty list. Never fails.
    static QList<Buton> dinLista(const QJsonValue& valoare);

    // Whether it sits beside the camera on `echipament`, channel `canal`.
    bool peCanal(const QString& echipamentCamera, int canalCamera) const
    {
        return echipament == echipamentCamera && canal == canalCamera;
    }
};

// The kind of output a name announces, which decides its icon. The lower-cased name is
// searched, in this order, for: "sir" (siren); "lumin", "bec", "proiector" (light); "poart",
// "uș", "usa" (gate or door); anything else is another output. The cedilla letters ş and ţ
// (either case) count as ș and ț.
enum class FelButon { Sirena, Lumina, Usa, Altul };
FelButon felButon(const QString& nume);
