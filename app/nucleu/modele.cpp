/*
 * Turns JSON replies into cameras, profiles and entity types, and groups a typed code into blocks
 * of four. The helpers in `json` set how strict the reading is: text and yes/no fields take
 * whatever comes and fall back to empty or false, while `intreg` and `intreg64` throw EroareFormat
 * on a present value of the wrong kind. A camera or profile that is not an object throws too, but
 * inside lists of types and fields a bad entry is skipped and the rest is kept. After loading, a
 * camera changes through its setters, which emit `schimbat` when the value really differs.
 */
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

EroareFormat::EroareFormat(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}

// The message is stored as UTF-8 and read back as UTF-8, so Romanian letters survive the trip
// through what().
QString EroareFormat::mesaj() const { return QString::fromStdString(what()); }

namespace json {

namespace {
// A JSON number that holds a whole value. Qt keeps integers that fit in 64 bits as such;
// a whole double (3.0) counts too.
std::optional<qint64> numarIntreg(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const QVariant var = v.toVariant();
    if (var.typeId() == QMetaType::LongLong)
        return var.toLongLong();
    const double d = v.toDouble();
    // Just under 2^53, about 9.007e15: past that point a double cannot hold every integer, so a
    // whole-looking value may already be rounded. NaN and infinity must go before the cast to
    // qint64, which is undefined for them.
    if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9.0e15)
        return std::nullopt;
    return qint64(d);
}
} // namespace

// Never fails: 3.0 gives "3", 2.5 gives "2.5", an array or object gives its compact JSON, null or
// a missing key gives an empty string. Callers can therefore test for a missing value with
// isEmpty().
QString text(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        if (const auto n = numarIntreg(v))
            return QString::number(*n);
        // Fractions, and whole values too large for `numarIntreg`, get the fewest digits that read
        // back as the same double; 1e20 becomes "1e+20".
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

// Strict on purpose of the type: 1 and "true" both count as false.
bool adevarat(const QJsonValue& v) { return v.isBool() && v.toBool(); }

std::optional<int> intregOpt(const QJsonValue& v)
{
    const auto n = numarIntreg(v);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}

// The default stands in for an absent or null value alone. The string "7", 2.5 and 3000000000
// (beyond int) all throw, with `cheie` naming the field in the message.
int intreg(const QJsonValue& v, int implicit, const QString& cheie)
{
    if (v.isNull() || v.isUndefined())
        return implicit;
    if (const auto n = intregOpt(v))
        return *n;
    throw EroareFormat(QStringLiteral("„%1” nu este un număr întreg").arg(cheie));
}

qint64 intreg64(const QJsonValue& v, qint64 implicit, const QString& cheie)
{
    if (v.isNull() || v.isUndefined())
        return implicit;
    if (const auto n = numarIntreg(v))
        return *n;
    throw EroareFormat(QStringLiteral("„%1” nu este un număr întreg").arg(cheie));
}

// Takes a number or its written form: " 12 " and 12 both give 12. A fraction such as 2.5 becomes
// the text "2.5", which toInt refuses, so the result is empty.
std::optional<int> intregDinText(const QJsonValue& v)
{
    if (!v.isString() && !v.isDouble())
        return std::nullopt;
    bool ok = false;
    const int n = text(v).trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(n) : std::nullopt;
}

int trunchiat(const QJsonValue& v, int implicit)
{
    if (!v.isDouble())
        return implicit;
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return implicit;
    // Clamped before the cast, since converting a double outside int's range is undefined. -2.9
    // gives -2 and 1e12 gives 2147483647.
    return int(std::clamp(std::trunc(d), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

QJsonArray lista(const QJsonValue& v) { return v.isArray() ? v.toArray() : QJsonArray(); }

QJsonObject obiect(const QJsonValue& v) { return v.isObject() ? v.toObject() : QJsonObject(); }

} // namespace json

// The order list decides the sequence but cannot hide or invent a field. With fields a, b, c and
// the order ["b", "x", "b"], the result is b, a, c: the unknown x and the repeated b are dropped,
// and unlisted fields follow in the object's own key order.
Campuri campuriDin(const QJsonValue& valoare, const QJsonValue& ordine)
{
    Campuri campuri;
    if (!valoare.isObject())
        return campuri;
    const QJsonObject o = valoare.toObject();
    QStringList chei;
    for (const QJsonValue& c : ordine.toArray()) {
        if (c.isString() && o.contains(c.toString()) && !chei.contains(c.toString()))
            chei.append(c.toString());
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!chei.contains(it.key()))
            chei.append(it.key());
    }
    for (const QString& cheie : std::as_const(chei)) {
        const QJsonValue v = o.value(cheie);
        if (!v.isObject())
            continue;
        const QJsonObject c = v.toObject();
        campuri.append({cheie, Camp {json::text(c.value(QLatin1String("eticheta"))),
                                     json::adevarat(c.value(QLatin1String("obligatoriu")))}});
    }
    return campuri;
}

// ---- Camera ------------------------------------------------------------------------------

CameraPtr Camera::fromJson(const QJsonValue& element)
{
    if (!element.isObject())
        throw EroareFormat(QStringLiteral("camera nu este un obiect"));
    const QJsonObject o = element.toObject();
    auto t = [&o](const char* cheie) { return json::text(o.value(QLatin1String(cheie))); };

    CameraPtr c(new Camera);
    c->tok_ = t("tok");
    c->tokTalk_ = t("tok_talk");
    c->privat_ = json::adevarat(o.value(QLatin1String("privat")));
    c->pb_ = t("pb");
    c->grup_ = json::intreg(o.value(QLatin1String("grup")), 0, QStringLiteral("grup"));
    c->grupNume_ = t("grup_nume");
    const QJsonValue on = o.value(QLatin1String("on"));
    // Offline needs an explicit false; a missing or non-boolean value counts as online. `share`
    // below follows the same rule.
    c->online_ = !(on.isBool() && !on.toBool());
    c->numeEchipament_ = t("echip");

    const QJsonValue isup = o.value(QLatin1String("isup"));
    if (isup.isObject()) {
        const QJsonObject i = isup.toObject();
        c->pub_ = json::adevarat(i.value(QLatin1String("pub")));
        const QJsonValue share = i.value(QLatin1String("share"));
        c->share_ = !(share.isBool() && !share.toBool());
        c->echipament_ = json::text(i.value(QLatin1String("device_id")));
        c->canal_ = json::intreg(i.value(QLatin1String("canal")), 0, QStringLiteral("isup.canal"));
    }

    const QJsonValue interfon = o.value(QLatin1String("interfon"));
    // Kept whole and read on demand by `talkId`, `usaCanal` and `usaDev`, each falling back to the
    // camera's own value.
    if (interfon.isObject())
        c->interfon_ = interfon.toObject();

    c->id_ = t("id");
    c->nume_ = t("nume");
    c->loc_ = t("loc");
    c->hls_ = t("hls");
    c->hlsHd_ = t("hls_hd");
    c->mp4_ = t("mp4");
    c->mp4Hd_ = t("mp4_hd");
    c->mp4Max_ = t("mp4_max");

    const QJsonValue caps = o.value(QLatin1String("caps"));
    // A missing list means plain live viewing, but an empty array is respected and leaves the
    // camera with no capabilities.
    if (caps.isNull() || caps.isUndefined()) {
        c->caps_ = {QStringLiteral("live")};
    } else if (caps.isArray()) {
        for (const QJsonValue& x : caps.toArray())
            c->caps_.insert(json::text(x));
    } else {
        throw EroareFormat(QStringLiteral("„caps” nu este o listă"));
    }
    return c;
}

QString Camera::talkId() const
{
    const QString id = json::text(interfon_.value(QLatin1String("id")));
    return id.isEmpty() ? id_ : id;
}

int Camera::usaCanal() const
{
    // Uses the reader that does not throw, so an unusable channel, even the string "2", falls back
    // to the camera's channel. A channel of 0 is a real value and is kept.
    if (const auto n = json::intregOpt(interfon_.value(QLatin1String("canal"))))
        return *n;
    return canal_;
}

QString Camera::usaDev() const
{
    const QString dev = json::text(interfon_.value(QLatin1String("device_id")));
    return dev.isEmpty() ? echipament_ : dev;
}

void Camera::setNume(const QString& v)
{
    if (nume_ == v)
        return;
    // Stored before the signal, so a directly connected slot that reads the name sees the new one.
    // The other setters keep this order.
    nume_ = v;
    Q_EMIT schimbat();
}

void Camera::setPrivat(bool v)
{
    if (privat_ == v)
        return;
    privat_ = v;
    Q_EMIT schimbat();
}

void Camera::setPub(bool v)
{
    if (pub_ == v)
        return;
    pub_ = v;
    Q_EMIT schimbat();
}

void Camera::setShare(bool v)
{
    if (share_ == v)
        return;
    share_ = v;
    Q_EMIT schimbat();
}

// ---- Profil ------------------------------------------------------------------------------

Profil Profil::fromJson(const QJsonValue& obiect)
{
    // A profile without an `id` passes the check below, because absence yields the default; an
    // `id` such as "5" or 1.5 rejects the whole profile.
    if (!obiect.isObject())
        throw EroareFormat(QStringLiteral("profilul nu este un obiect"));
    const QJsonObject o = obiect.toObject();
    auto t = [&o](const char* cheie) { return json::text(o.value(QLatin1String(cheie))); };

    // The identifier is not kept, but a wrong one means the reply is not what we expect.
    json::intreg64(o.value(QLatin1String("id")), 0, QStringLiteral("profil.id"));

    Profil p;
    p.cod = json::adevarat(o.value(QLatin1String("cod")));
    p.tip = t("tip");
    p.tipNume = t("tip_nume");
    p.nume = t("nume");
    p.email = t("email");
    p.emailOk = json::adevarat(o.value(QLatin1String("email_ok")));
    p.telefon = t("telefon");
    p.telefonOk = json::adevarat(o.value(QLatin1String("telefon_ok")));
    const QJsonValue date = o.value(QLatin1String("date"));
    if (date.isObject()) {
        const QJsonObject d = date.toObject();
        for (auto it = d.begin(); it != d.end(); ++it)
            p.date.insert(it.key(), json::text(it.value()));
    }
    p.campuri = campuriDin(o.value(QLatin1String("campuri")), o.value(QLatin1String("campuri_ordine")));
    return p;
}

// ---- TipEntitate -------------------------------------------------------------------------

QList<TipEntitate> TipEntitate::dinConfig(const QJsonObject& raspuns)
{
    QList<TipEntitate> tipuri;
    for (const QJsonValue& e : raspuns.value(QLatin1String("tipuri")).toArray()) {
        if (!e.isObject())
            continue;
        const QJsonObject o = e.toObject();
        tipuri.append({json::text(o.value(QLatin1String("id"))), json::text(o.value(QLatin1String("nume"))),
                       campuriDin(o.value(QLatin1String("campuri")), o.value(QLatin1String("campuri_ordine")))});
    }
    return tipuri;
}

// ---- FormatCod ---------------------------------------------------------------------------

QString FormatCod::formateaza(const QString& text)
{
    // Twelve characters plus two dashes make the 14 reserved below. Nothing is filtered here, so a
    // dash already in `text` would count as a character.
    const QString t = text.left(12);
    QString r;
    r.reserve(14);
    for (qsizetype i = 0; i < t.size(); ++i) {
        // The dash is added before the fifth and ninth characters, not after the fourth and
        // eighth, so "ABCD" has no trailing dash and "ABCDE" becomes "ABCD-E".
        if (i == 4 || i == 8)
            r += u'-';
        r += t.at(i);
    }
    return r;
}

// Strips the previous dashes before grouping again; otherwise "ABCD-E" would turn into "ABCD--E".
// Typing "ab-12 x" is reduced to "AB12X" and shown as "AB12-X", with the cursor at 6, the end of
// the text.
FormatCod::Rezultat FormatCod::formatEditUpdate(const QString& nou)
{
    QString curat;
    for (const QChar ch : nou.toUpper()) {
        const char16_t u = ch.unicode();
        // Plain ASCII ranges rather than QChar's letter test, which would let in letters such as
        // Ă.
        if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
            curat += ch;
    }
    Rezultat r;
    r.text = formateaza(curat);
    r.cursor = int(r.text.size());
    return r;
}

#include "moc_modele.cpp"
