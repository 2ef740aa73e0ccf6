#include "nucleu/json_ordine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace {

constexpr int adancimeMaxima = 64;

// One step from the reply to a value: a key of an object or an index of a list.
using Pas = std::variant<QString, qsizetype>;

struct Schema {
    QList<Pas> cale; // to the object that holds `campuri`
    QStringList chei;
};

class Scanare {
public:
    explicit Scanare(const QByteArray& t) : t_(t) {}

    QList<Schema> gasite;

    bool valoare(QList<Pas>& cale, bool esteSchema)
    {
        spatii();
        if (i_ >= t_.size())
            return false;
        const char c = t_[i_];
        if (c == '{')
            return obiect(cale, esteSchema);
        if (c == '[')
            return lista(cale);
        if (c == '"')
            return sir(nullptr);
        // A number, true, false or null: up to the next delimiter.
        while (i_ < t_.size() && !QByteArrayView(",]} \t\r\n").contains(t_[i_]))
            ++i_;
        return true;
    }

private:
    void spatii()
    {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\r' || t_[i_] == '\n'))
            ++i_;
    }

    // A string; its decoded text into `text` when asked.
    bool sir(QString* text)
    {
        const qsizetype inceput = i_;
        ++i_;
        bool escape = false;
        while (i_ < t_.size() && t_[i_] != '"') {
            if (t_[i_] == '\\') {
                escape = true;
                ++i_;
            }
            ++i_;
        }
        if (i_ >= t_.size())
            return false;
        ++i_;
        if (text) {
            const QByteArray brut = t_.mid(inceput, i_ - inceput);
            if (!escape) {
                *text = QString::fromUtf8(brut.mid(1, brut.size() - 2));
            } else {
                // The JSON reader decodes the escapes, as the parsed reply did.
                const QJsonDocument d = QJsonDocument::fromJson('[' + brut + ']');
                *text = d.array().at(0).toString();
            }
        }
        return true;
    }

    bool obiect(QList<Pas>& cale, bool esteSchema)
    {
        ++i_;
        QStringList chei;
        for (;;) {
            spatii();
            if (i_ >= t_.size())
                return false;
            if (t_[i_] == '}') {
                ++i_;
                break;
            }
            if (t_[i_] == ',') {
                ++i_;
                continue;
            }
            if (t_[i_] != '"')
                return false;
            QString cheie;
            if (!sir(&cheie))
                return false;
            spatii();
            if (i_ >= t_.size() || t_[i_] != ':')
                return false;
            ++i_;
            if (esteSchema && !chei.contains(cheie))
                chei.append(cheie);
            const bool inAdancime = cale.size() < adancimeMaxima;
            if (inAdancime)
                cale.append(cheie);
            const bool ok = valoare(cale, inAdancime && cheie == json_ordine::cheieCampuri);
            if (inAdancime)
                cale.removeLast();
            if (!ok)
                return false;
        }
        if (esteSchema)
            gasite.append({cale.mid(0, cale.size() - 1), chei});
        return true;
    }

    bool lista(QList<Pas>& cale)
    {
        ++i_;
        qsizetype index = 0;
        for (;;) {
            spatii();
            if (i_ >= t_.size())
                return false;
            if (t_[i_] == ']') {
                ++i_;
                return true;
            }
            if (t_[i_] == ',') {
                ++i_;
                continue;
            }
            const bool inAdancime = cale.size() < adancimeMaxima;
            if (inAdancime)
                cale.append(index);
            const bool ok = valoare(cale, false);
            if (inAdancime)
                cale.removeLast();
            if (!ok)
                return false;
            ++index;
        }
    }

    const QByteArray& t_;
    qsizetype i_ = 0;
};

// `radacina` with `ordine` put under the object that `cale` leads to (from `pas` on), when the
// path still leads to an object holding an object `campuri`.
QJsonValue puneOrdinea(const QJsonValue& radacina, const QList<Pas>& cale, qsizetype pas, const QStringList& ordine)
{
    if (pas == cale.size()) {
        if (!radacina.isObject() || !radacina.toObject().value(json_ordine::cheieCampuri).isObject())
            return radacina;
        QJsonObject o = radacina.toObject();
        o.insert(json_ordine::cheieOrdine, QJsonArray::fromStringList(ordine));
        return o;
    }
    if (const QString* cheie = std::get_if<QString>(&cale[pas])) {
        if (!radacina.isObject() || !radacina.toObject().contains(*cheie))
            return radacina;
        QJsonObject o = radacina.toObject();
        o.insert(*cheie, puneOrdinea(o.value(*cheie), cale, pas + 1, ordine));
        return o;
    }
    const qsizetype index = std::get<qsizetype>(cale[pas]);
    if (!radacina.isArray() || index >= radacina.toArray().size())
        return radacina;
    QJsonArray a = radacina.toArray();
    a.replace(index, puneOrdinea(a.at(index), cale, pas + 1, ordine));
    return a;
}

} // namespace

namespace json_ordine {

QJsonObject cuOrdinea(const QByteArray& text, QJsonObject obiect)
{
    // Most replies hold no schema: one search and nothing else.
    if (!text.contains("\"campuri\""))
        return obiect;
    Scanare s(text);
    QList<Pas> cale;
    s.valoare(cale, false);
    QJsonValue r(std::move(obiect));
    for (const Schema& g : std::as_const(s.gasite))
        r = puneOrdinea(r, g.cale, 0, g.chei);
    return r.toObject();
}

} // namespace json_ordine
