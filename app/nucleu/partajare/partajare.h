#pragma once
// Sharing a device's cameras with another account, without widgets: the form's state, the
// options it sends ("partajeaza" with a contact, "partajare_qr" without), what a share of the
// list ("partajari") reads as, and the requests, including withdrawing ("retrage_acces") and the
// single-use code ("partajare_qr", "partajare_qr_anuleaza").
//
//   FormularPartajare f = FormularPartajare::initial(e->harta());
//   f.alese.removeAll(2);
//   const Api::CheiOrdonate o = optiuniPartajare(e->harta(), f);   // what both send paths send
//   const QString nume = co_await partajeaza(contact, o);           // ApiError
//
// The rights a sharer may hand on are bounded by its own (`perm` of the device record,
// nucleu/echipamente/echipament.h): a base right is offered and sent true only when the sharer
// holds it or owns the device, an extended right only when `perm` holds it, whatever the form
// says (a loaded share cannot widen them either). "All channels" (`canale` null, which also
// covers channels added later) is sent only when the chosen set is exactly the device's
// channels, and a loaded share keeps only channels the device has.
//
// The requests post through the backend client and throw ApiError.
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace QCoro { template <typename T> class Task; }

namespace partajare {

// The five base rights, in the order they are sent and shown.
const QStringList& drepturiBaza();
// The extended rights in the order the form keeps and sends them.
const QStringList& drepturiExtinse();
// The extended rights in the order their chips show, with their labels.
const QList<std::pair<QString, QString>>& cipuriExtinse();

// The extended mode: the device's `perm` is a map holding the key "audio" (whatever its value).
bool modExtins(const QJsonObject& echipament);
// Whether the form offers base right `drept` (its switch): the sharer holds it or owns the
// device.
bool dreptBazaOferit(const QJsonObject& echipament, const QString& drept);
// Whether the form offers extended right `drept` (its chip): extended mode and `perm` holds it.
bool dreptExtinsOferit(const QJsonObject& echipament, const QString& drept);
// The label of the control switch: "Poate comanda camerele (PTZ)", or in the extended mode
// "Poate schimba înregistrarea și modul privat".
QString etichetaControl(bool extins);
// The label of a base right's switch.
QString etichetaBaza(const QString& drept);

// The device's channel ids (`lista_canale`, the elements that are maps with a whole `id`), in
// their order, each once.
QList<int> canaleEchipament(const QJsonObject& echipament);

struct FormularPartajare {
    QList<int> alese;            // chosen channel ids, in the order of choosing
    QMap<QString, bool> baza;    // the five base rights
    QMap<QString, bool> extinse; // the eight extended rights
    std::optional<QVariantMap> ore;
    std::optional<QDateTime> expira; // local time, minute precision

    // Every channel chosen, the base and extended defaults, no hours, no end date.
    static FormularPartajare initial(const QJsonObject& echipament);
    // Ticks (to the end of the order) or unticks one channel.
    void bifeaza(int canal, bool bifat);
};

// The options map, in the order sent: "echipament", "canale", the base rights, the extended
// rights present in `perm`, "ore", "expira".
QList<std::pair<QString, QJsonValue>> optiuniPartajare(const QJsonObject& echipament, const FormularPartajare& f);

// Loads a share into the form (its contact is the caller's): channels that the device still
// has (every channel without "canale"), the base rights as the share holds them, the extended
// rights of its "drepturi" map (the defaults without one), a copy of its hours and its end
// date.
void incarcaPartajare(FormularPartajare& f, const QJsonObject& echipament, const QJsonObject& partajare);

// An end date as sent: "YYYY-MM-DD HH:MM"; "" without one.
QString textExpira(const std::optional<QDateTime>& expira);
// A date and time as shown: "DD.MM.YYYY HH:MM".
QString dataText(const QDateTime& t);
// "YYYY-MM-DD HH:MM" (seconds and a "T" allowed) as a local date-time; nothing when it does
// not read.
std::optional<QDateTime> citesteData(const QString& text);
// The subtitle of "Acces temporar".
QString subtitluTermen(const std::optional<QDateTime>& expira);
// The end date chosen from day `zi` and time `ora` when it lies after `acum`; nothing for a
// moment that has passed ("Alege o dată din viitor.").
std::optional<QDateTime> termenAles(const QDate& zi, const QTime& ora, const QDateTime& acum);

// The rights summary of a share row, beginning with " · ".
QString rezumat(const QJsonObject& partajare);
// A share row's subtitle: the contact, the cameras, the summary, the hours (their text given
// by `textOre`, see nucleu/alarme/ore_acces.h), the end date and who gave it.
QString subtitlu(const QJsonObject& partajare, const QString& textOre, const QDateTime& acum);
// The share's hours limit, when it has a map under "ore".
std::optional<QVariantMap> ore(const QJsonObject& partajare);
// Given by the company: no actions on its row.
bool dinCrm(const QJsonObject& partajare);

// The shares of a device ("partajari" {"echipament"}): the list's objects, in order. A reply
// without the list is an ApiError with "Nu s-a putut încărca lista.".
QCoro::Task<QList<QJsonObject>> citestePartajari(QString echipament);
// "partajeaza" {"contact"} followed by the options; answers the name of the reply's "cont",
// or the contact when the reply does not name one.
QCoro::Task<QString> partajeaza(QString contact, QList<std::pair<QString, QJsonValue>> optiuni);
// "retrage_acces" {"echipament", "cont_id" as received}.
QCoro::Task<void> retrageAcces(QString echipament, QJsonValue contId);

// A single-use share code as "partajare_qr" answers it.
struct CodPartajare {
    QString text;   // the QR content (text form): a bearer credential, never logged
    QString cod;    // the code typed on the desktop
    QString expira; // until when it works, as the backend wrote it
    QJsonValue id;  // sent back as received to cancel it
    static CodPartajare din(const QJsonObject& raspuns);
};
// "partajare_qr" with the options (no contact).
QCoro::Task<CodPartajare> cereCodPartajare(QList<std::pair<QString, QJsonValue>> optiuni);
// "partajare_qr_anuleaza" {"id"}.
QCoro::Task<void> anuleazaCodPartajare(QJsonValue id);

// The user's texts of the sharing page.
namespace texte {
QString nota();
QString contactLipsa();
QString faraCanale();
QString dataTrecuta();
QString gata(const QString& nume);
QString modifica();
QString listaNecitita();
} // namespace texte

} // namespace partajare
