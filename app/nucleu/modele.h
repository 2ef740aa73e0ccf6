#pragma once
// The account records that many screens share: the cameras of the account, the signed-in
// profile with the schema of its form, and the access-code formatting of the sign-in field.
// Parsing is tolerant: a missing or null text reads as "", a missing flag takes its default.
// Only a value that cannot stand where a list, an object or an integer is required makes a
// record fail (EroareFormat); the session skips such a camera instead of failing the load.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace QCoro { template <typename T> class Task; }

// A backend value of the wrong JSON type where the record needs a list, an object or an
// integer. `what()` names the key; no value is ever copied into it.
class EroareFormat : public std::runtime_error {
public:
    explicit EroareFormat(const QString& mesaj);
    QString mesaj() const;
};

// Conversions every record uses; none of them throws except `intreg`.
namespace json {
// The value as text whatever its JSON type: a string as it is, a whole number in decimal,
// another number in its shortest form, true/false, a list or object as compact JSON text;
// absent and null give "" (never the text "null").
QString text(const QJsonValue& v);
// True only for the JSON value true.
bool adevarat(const QJsonValue& v);
// A whole JSON number that fits in an int; nothing for anything else.
std::optional<int> intregOpt(const QJsonValue& v);
// Absent or null give `implicit`; a whole number gives its value; anything else throws
// EroareFormat naming `cheie`.
int intreg(const QJsonValue& v, int implicit, const QString& cheie);
qint64 intreg64(const QJsonValue& v, qint64 implicit, const QString& cheie);
// The integer that the value's text form (`text`) writes in decimal: "12", 12 and " 12 " give
// 12; "12a", 2.5, true, a list, absent and null give nothing. A JSON literal 2.0 reads as the
// integer 2 (the parser keeps no trace of its decimals).
std::optional<int> intregDinText(const QJsonValue& v);
// A JSON number truncated towards zero and held within int (2.9 gives 2, -2.9 gives -2);
// `implicit` for anything that is not a finite number, numeric texts included.
int trunchiat(const QJsonValue& v, int implicit = 0);
// A copy of the list or the object; an empty one for a value of any other type.
QJsonArray lista(const QJsonValue& v);
QJsonObject obiect(const QJsonValue& v);
}

// One field of the profile form.
struct Camp {
    QString eticheta;
    bool obligatoriu = false;
};

// A form's schema: field key → field, in the order the form shows and sends them (keys unique).
using Campuri = QList<std::pair<QString, Camp>>;

// The schema of the profile form: every entry of `valoare` whose value is an object, in the
// order `ordine` lists their keys (a reply's `campuri_ordine`, nucleu/json_ordine.h), then
// those it does not list, by key.
Campuri campuriDin(const QJsonValue& valoare, const QJsonValue& ordine = {});

// One camera channel of the account. The session holds each one in a shared pointer, and so
// does every screen that shows it: `privat`, `pub` and `share` are changed in place by the
// device and visibility screens after their backend action succeeds, every holder reads the
// new value, and `schimbat` tells those that want to redraw at once.
class Camera : public QObject {
    Q_OBJECT
public:
    // Builds a camera from one element of the "camere" list. Throws EroareFormat when the
    // element is not an object or `caps`, `grup` or `isup.canal` has the wrong type.
    static std::shared_ptr<Camera> fromJson(const QJsonValue& element);

    // Media token (sent as t= to the camera's media service) and the token of two-way talk.
    const QString& tok() const { return tok_; }
    const QString& tokTalk() const { return tokTalk_; }
    bool privat() const { return privat_; }
    const QString& pb() const { return pb_; }
    int grup() const { return grup_; }
    const QString& grupNume() const { return grupNume_; }
    bool online() const { return online_; }
    const QString& numeEchipament() const { return numeEchipament_; }
    bool pub() const { return pub_; }
    bool share() const { return share_; }
    const QString& echipament() const { return echipament_; }
    const QJsonObject& interfon() const { return interfon_; }
    int canal() const { return canal_; }
    const QString& id() const { return id_; }
    const QString& nume() const { return nume_; }
    const QString& loc() const { return loc_; }
    const QString& hls() const { return hls_; }
    const QString& hlsHd() const { return hlsHd_; }
    const QString& mp4() const { return mp4_; }
    const QString& mp4Hd() const { return mp4Hd_; }
    const QString& mp4Max() const { return mp4Max_; }
    const QSet<QString>& caps() const { return caps_; }

    bool can(const QString& nume) const { return caps_.contains(nume); }
    // Identifier used for two-way talk: the intercom's, else the camera's own.
    QString talkId() const;
    // Relay channel and device of the door command: the intercom's, else the camera's own.
    int usaCanal() const;
    QString usaDev() const;

    // What changes after construction: the name (a rename), and three flags.
    void setNume(const QString& v);
    void setPrivat(bool v);
    void setPub(bool v);
    void setShare(bool v);

Q_SIGNALS:
    void schimbat();

private:
    Camera() = default;

    QString tok_, tokTalk_;
    bool privat_ = false;
    QString pb_;
    int grup_ = 0;
    QString grupNume_;
    bool online_ = true;
    QString numeEchipament_;
    bool pub_ = false;
    bool share_ = true;
    QString echipament_;
    QJsonObject interfon_;
    int canal_ = 0;
    QString id_, nume_, loc_, hls_, hlsHd_, mp4_, mp4Hd_, mp4Max_;
    QSet<QString> caps_;
};

using CameraPtr = std::shared_ptr<Camera>;

// The signed-in account.
struct Profil {
    bool cod = false;
    QString tip;
    QString tipNume;
    QString nume;
    QString email;
    bool emailOk = false;
    QString telefon;
    bool telefonOk = false;
    QMap<QString, QString> date;
    Campuri campuri;

    // Throws EroareFormat when `obiect` is not an object or its `id` is present and not an
    // integer.
    static Profil fromJson(const QJsonValue& obiect);
};

// One entity type an account may have, with the fields of its profile form.
struct TipEntitate {
    QString id;
    QString nume;
    Campuri campuri;

    // The types of a "config" reply, in order; elements that are not objects are skipped.
    static QList<TipEntitate> dinConfig(const QJsonObject& raspuns);
    // Sends "config" and returns its types; failures arrive as ApiError.
    static QCoro::Task<QList<TipEntitate>> config();
};

// The formatting of an access code in its input field: upper case, only A-Z and 0-9, at
// most 12 characters in groups of four.
struct FormatCod {
    struct Rezultat {
        QString text;
        int cursor = 0; // collapsed at the end of `text`
    };
    // What the field shows after an edit left `nou` in it.
    static Rezultat formatEditUpdate(const QString& nou);
    // The first 12 characters with "-" before the 5th and the 9th.
    static QString formateaza(const QString& text);
};
