#pragma once
// The account's devices (recorders, cameras on their own, intercoms, alarm panels) as the
// backend's "echipamente" lists them, and the arming of several at once ("armare").
//
// A device stays the JSON map that arrived. The readers below are the one place that says
// what each key means, including when it is missing or of another type; a page never reads
// the map's keys itself. Missing keys never fail.
//
// `Echipament` holds one such map for every screen that shows the device (the list, the
// configuration page, the device menu, sharing, the alarm panel): they share it through
// `EchipamentPtr`, so a name, an arming state or a channel name written by one is read by
// all, and `schimbat` tells those that redraw at once. A new read of "echipamente" builds new
// records and so replaces local changes.
//
//   const std::optional<QList<QJsonObject>> lista = co_await citesteEchipamente();  // ApiError
//   const QList<EchipamentPtr> e = Echipament::din(*lista);
//   if (e[0]->are(u"redenumire"_s) && e[0]->online()) ...
//   e[0]->seteazaNume(nou);                                  // every holder reads it
//
// Rights only hide controls: the backend decides, and a refused command is shown to the user.
// Pure readers; the requests post through the backend client and throw ApiError.
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace echipament {

// `id` in its text form (json::text: a whole number without decimals; "" when absent). Sent
// under `echipament` and compared with a camera's device identifier in this form.
QString id(const QJsonObject& e);
// `nume` in its text form, or the identifier's when `nume` is absent or null (what a row names
// the device by).
QString numeSauId(const QJsonObject& e);
// `nume` in its text form ("" when absent).
QString nume(const QJsonObject& e);
// Only the JSON true counts as connected; absent or any other value is offline.
bool online(const QJsonObject& e);
// Only the JSON false counts as disarmed; absent or any other value is armed.
bool armat(const QJsonObject& e);
// Whether the signed-in account holds right `drept` on the device: `perm` is a map and its
// value under `drept` is exactly the JSON true.
bool are(const QJsonObject& e, const QString& drept);

// None of the rights that change anything (`proprietar`, `control`, `redenumire`,
// `partajare`, `formatare`) is held.
bool doarVizualizare(const QJsonObject& e);

} // namespace echipament

// One disk of a device.
struct DiscEchipament {
    QString id;         // text form, sent under `hdd`
    QString capacitate; // as shown
    QString liber;      // as shown
    QString stare;      // "ok", "normal", "error", "unformatted", "smartFailed", "mismatch", "offline", "formating"
    bool operator==(const DiscEchipament&) const = default;
};

// The device's health summary.
struct SanatateEchipament {
    std::optional<int> retentieZile; // days of recordings kept; none when absent or not a number
    QStringList probleme;            // each problem's `text`, else its `cod`; blank ones left out
    QStringList canaleOffline;       // text forms, shown joined
    bool operator==(const SanatateEchipament&) const = default;
};

// One channel of a device.
struct CanalEchipament {
    int id = 0; // channel number (integer of its text form); 0 when it has none
    QString nume;
    QString stare;
    // "online" and "cu semnal" are the good states.
    bool bun() const;
    bool operator==(const CanalEchipament&) const = default;
};

// The record of one device, shared by the screens that show it. UI thread only.
class Echipament : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<Echipament> din(const QJsonObject& harta);
    static QList<std::shared_ptr<Echipament>> din(const QList<QJsonObject>& harti);

    // The map as it stands, local changes included.
    const QJsonObject& harta() const { return harta_; }

    QString id() const;        // text form; "" when absent
    QString nume() const;      // "" when absent
    QString numeSauId() const; // the name, or the identifier when there is none
    QString tip() const;       // "NVR", "DVR", "INT", "CAM" or another code
    QString tipNume() const;
    int canale() const;        // the number shown; 0 when absent
    bool online() const;       // only true
    bool armat() const;        // all but false
    bool centrala() const;     // only true
    QString grupNume() const;  // "" when absent
    QString ultimaConectare() const;
    QString ultimaDeconectare() const;
    QString model() const;
    QString serial() const;
    QString firmware() const;
    QList<DiscEchipament> hdd() const;           // the elements that are maps
    SanatateEchipament sanatate() const;
    QList<CanalEchipament> listaCanale() const;  // the elements that are maps
    bool are(const QString& drept) const;        // exactly true in a `perm` map
    bool doarVizualizare() const;

    // What the actions write; each tells `schimbat` only when the value changed.
    void seteazaNume(const QString& nume);
    void seteazaArmat(bool armat);
    // The name of channel `canal` in `lista_canale`; false when the device has no such channel.
    bool seteazaNumeCanal(int canal, const QString& nume);

Q_SIGNALS:
    void schimbat();

private:
    explicit Echipament(const QJsonObject& harta) : harta_(harta) {}
    QJsonObject harta_;
};

using EchipamentPtr = std::shared_ptr<Echipament>;

// The devices of a reply to "echipamente": the list's elements that are objects, in order;
// nothing when the reply holds no list `echipamente`.
std::optional<QList<QJsonObject>> echipamenteDin(const QJsonObject& raspuns);
// Posts "echipamente" (no keys) and reads the reply. Throws ApiError.
QCoro::Task<std::optional<QList<QJsonObject>>> citesteEchipamente();

// The identifiers whose arming changed, from a reply to "armare" of several devices: the text
// form (echipament::id) of each element of its list `echipamente`, in order; none when it is
// not a list.
QStringList iduriArmate(const QJsonObject& raspuns);
// Posts "armare" {`echipamente`: the identifiers as texts, `armat`} and answers iduriArmate of
// the reply. Throws ApiError.
QCoro::Task<QStringList> armeazaEchipamente(QStringList iduri, bool armat);

// The channel numbers of a device's `lista_canale`, in its order (what private mode sends).
QList<int> canaleModPrivat(const Echipament& e);
// Posts "mod_privat" {`echipament`, `canale`, `on`} and answers the reply (its `mesaj` is the
// user's text). Throws ApiError.
QCoro::Task<QJsonObject> comutaModPrivat(QString echipament, QList<int> canale, bool on);
