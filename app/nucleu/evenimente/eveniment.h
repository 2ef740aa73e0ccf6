#pragma once
// One event that the backend delivered: a detection, an alarm input, an access attempt, an
// intercom call or a camera going on or off line, with its AI annotation, number-plate
// reading and access details.
//
// The record keeps a copy of the event's JSON object as it arrived and answers through
// read-only accessors that read the object again on every call and never fail: an absent
// key, JSON null or a value of another kind reads as the default of its accessor ("" for a
// text, an empty object or list, nothing for an optional). Text accessors take the value's
// text form (json::text: numbers in decimal, true/false as words).
//
// Records are shared, never copied: the list that loaded an event and every screen opened
// from it hold the same EvenimentPtr. Events are told apart by `id` in every merge, selection
// and "new" mark; the record has no equality. Two writers change the shared object after
// their request succeeded: the AI verdict answer (`puneMarcaj`) and the vehicle brand
// (`puneMarca`). Each raises `revizie` and emits `schimbat`, so every holder can redraw.
//
// Time: `ora` is the camera's wall-clock time (data_ora.h). `oraCitita` is empty when the
// value is unreadable; whatever decides by time (what is recent, where a clip starts, where a
// seek goes) takes that one. `ora` is for display: an unreadable value shows the present.
//
// Cost: a QObject and the shared JSON object per event; accessors copy what they return.
#include "nucleu/evenimente/ceas_camera.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Eveniment;
using EvenimentPtr = std::shared_ptr<Eveniment>;

class Eveniment : public QObject {
    Q_OBJECT
public:
    // A record over a copy of `obiect`.
    static EvenimentPtr din(const QJsonObject& obiect);

    // The records of a reply's list, in order. Throws EroareFormat (modele.h) when `valoare`
    // is not a list or holds an element that is not an object: the caller treats that reply
    // as a failed read. An event whose `id` is not an integer is left out, since merges key
    // on it.
    static QList<EvenimentPtr> dinLista(const QJsonValue& valoare);

    // The event object as it stands now (with what the writers put in); for the keys that
    // views read directly (`tinte`, `asemanare`).
    QJsonObject obiect() const { return obiect_; }

    // `id` as an integer; 0 when absent, null or not a whole number. Larger is newer.
    qint64 id() const;
    // `ora` as camera wall-clock time; nothing when absent or unreadable. `tz` is the site's
    // offset, used only by a text with a zone.
    std::optional<QDateTime> oraCitita(int tz) const;
    // `ora` for display: the camera wall-clock time, or the present camera-local time of
    // `ceas` when unreadable.
    QDateTime ora(const CeasCamera& ceas) const;

    QString camera() const;
    QString clasa() const;
    QString categorie() const;
    QString tinta() const;
    // `descriere` without its leading label: the non-empty run before the first ":", that
    // colon and the white space after it, once. A text without such a label is unchanged.
    QString descriere() const;
    QString foto() const;
    // `foto_mic`, or `foto` when that is empty.
    QString fotoMic() const;
    QString clip() const;
    QString clipStare() const;
    QString placuta() const;
    QString echipNume() const;
    QString canalNume() const;

    QJsonObject ai() const;
    QString aiDescriere() const;    // trimmed
    QString aiClasa() const;        // "reala", "falsa", "neclar" or "" (not trimmed)
    // `ai.taguri`: every element in its text form, a null element as "null"; empty when not a
    // list.
    QStringList aiTaguri() const;
    // `ai.incredere` rounded to the nearest integer, halves away from zero; nothing when it is
    // not a number or beyond an int.
    std::optional<int> aiIncredere() const;
    QString aiReverificare() const; // "asteapta", "facuta" or ""
    bool aiVerificat() const;       // true only for the JSON true

    QJsonObject anpr() const;
    // Who the access event names: `acces.nume` trimmed; else "Nr. " and `acces.angajat`; else
    // "Card " and `acces.card`; "" when none of them or `acces` is not an object.
    QString persoana() const;
    // `acces.fata` (the face box, fractions of the photo) when it is an object.
    std::optional<QJsonObject> fata() const;
    // The objects of `vehicule_cadru`.
    QList<QJsonObject> vehiculeCadru() const;
    // The user's answer whether the AI was right; nothing unless `marcaj` is a JSON boolean.
    std::optional<bool> marcaj() const;

    // ---- the two writers; each emits `schimbat` ----
    // The AI verdict answer; nothing writes JSON null (a withdrawn answer).
    void puneMarcaj(std::optional<bool> corect);
    // Sets `anpr.marca` when `anpr` is an object; false (and no change) otherwise.
    bool puneMarca(const QString& marca);
    // How many times the writers changed the object.
    quint64 revizie() const { return revizie_; }

Q_SIGNALS:
    void schimbat();

private:
    explicit Eveniment(const QJsonObject& obiect) : obiect_(obiect) {}
    QString text_(const char* cheie) const;

    QJsonObject obiect_;
    quint64 revizie_ = 0;
};
