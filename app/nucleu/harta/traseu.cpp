/*
 * Turns the JSON reply about a vehicle's route into data ready to show. Small readers check each
 * value's type, so a missing or mistyped field becomes an empty text, nothing or a default instead
 * of an error. The constructor of Traseu does the derived work once: it collects the points,
 * groups the caught ones by camera, prepares the texts of each point, then builds the line and its
 * arrows. The accessors of single fields read the kept JSON at each call.
 */
#include "nucleu/harta/traseu.h"

#include "nucleu/harta/geodezie.h"
#include "nucleu/harta/texte_traseu.h"

#include <QJsonArray>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace traseu {

namespace {

QString text(const QJsonObject& o, QLatin1String cheie)
{
    const QJsonValue v = o.value(cheie);
    return v.isString() ? v.toString() : QString();
}

// A number sent as text, such as "12", counts as absent.
std::optional<double> numar(const QJsonValue& v)
{
    return v.isDouble() && std::isfinite(v.toDouble()) ? std::optional<double>(v.toDouble()) : std::nullopt;
}

// A number or a text, as text: 12 → "12", 12.5 → "12.5", "A7" → "A7"; "" for anything else.
QString identificator(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (!v.isDouble())
        return {};
    const double d = v.toDouble();
    // Below 9e15 a double holds whole numbers exactly and the cast to qint64 cannot overflow.
    if (d == std::floor(d) && std::abs(d) < 9e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// A whole number: 41 → 41; 41.5, "41" and anything else → nothing.
std::optional<qint64> intregLung(const QJsonValue& v)
{
    bool ok = false;
    // Going through the text rejects fractions: 41.5 becomes "41.5", which does not parse as a
    // whole number.
    const qint64 n = v.isDouble() ? identificator(v).toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Both coordinates must be usable, limits included; half a position is never returned.
std::optional<PunctHarta> pozitie(const QJsonValue& lat, const QJsonValue& lng)
{
    const auto a = numar(lat), b = numar(lng);
    if (!a || !b || std::abs(*a) > 90 || std::abs(*b) > 180)
        return std::nullopt;
    return PunctHarta {*a, *b};
}

constexpr double rad = std::numbers::pi / 180.0;
constexpr int sagetiMaxim = 40;

} // namespace

QString PunctTraseu::camera() const { return identificator(o_.value(QLatin1String("camera"))); }
QString PunctTraseu::nume() const { return text(o_, QLatin1String("nume")); }
QString PunctTraseu::ora() const { return text(o_, QLatin1String("ora")); }
QString PunctTraseu::nivel() const { return text(o_, QLatin1String("nivel")); }
QString PunctTraseu::placuta() const { return text(o_, QLatin1String("placuta")); }
QString PunctTraseu::potrivire() const { return text(o_, QLatin1String("potrivire")); }

std::optional<PunctHarta> PunctTraseu::pozitie() const
{
    // Qualified because the member's own name hides the namespace function.
    return traseu::pozitie(o_.value(QLatin1String("lat")), o_.value(QLatin1String("lng")));
}

double PunctTraseu::dt() const { return numar(o_.value(QLatin1String("dt"))).value_or(0); }
bool PunctTraseu::start() const { return o_.value(QLatin1String("start")) == QJsonValue(true); }
std::optional<double> PunctTraseu::viteza() const { return numar(o_.value(QLatin1String("viteza"))); }
// Tells a key that is present but null from one that is absent; vitezaPunct depends on the
// difference.
bool PunctTraseu::areVitezaDrum() const { return o_.contains(QLatin1String("viteza_drum")); }
std::optional<double> PunctTraseu::vitezaDrum() const { return numar(o_.value(QLatin1String("viteza_drum"))); }

// The starting point counts as caught whatever its level.
bool PunctTraseu::prins() const
{
    const QString n = nivel();
    return start() || n == u"sigur"_s || n == u"probabil"_s;
}

std::optional<qint64> TrecereTraseu::evId() const { return intregLung(o_.value(QLatin1String("ev_id"))); }

QString TrecereTraseu::ora() const { return text(o_, QLatin1String("ora")); }
QString TrecereTraseu::camera() const { return identificator(o_.value(QLatin1String("camera"))); }
std::optional<double> TrecereTraseu::viteza() const { return numar(o_.value(QLatin1String("viteza"))); }

QList<PunctHarta> linieDin(const QJsonObject& raspuns, const QList<PunctTraseu>& puncte)
{
    QList<PunctHarta> r;
    const QJsonValue linie = raspuns.value(QLatin1String("linie"));
    // The size is tested before the entries are checked. Once the reply's line has two entries it
    // is used, even if bad pairs are then dropped and fewer positions remain.
    if (linie.isArray() && linie.toArray().size() >= 2) {
        for (const QJsonValue& e : linie.toArray()) {
            const QJsonArray p = e.toArray();
            if (p.size() < 2)
                continue;
            if (const auto x = pozitie(p[0], p[1]))
                r.append(*x);
        }
        return r;
    }
    // Without a line in the reply, the caught points that have a position are joined in the order
    // of the list.
    for (const PunctTraseu& p : puncte)
        if (p.prins())
            if (const auto x = p.pozitie())
                r.append(*x);
    return r;
}

// One arrow at the middle of each segment, its angle in radians clockwise from north: 0 is north,
// π/2 east. Around latitude 45°, equal steps of 0.01° north and east give about 0.615 rad, or 35°,
// not 45°.
QList<Sageata> sagetiLinie(const QList<PunctHarta>& linie)
{
    QList<Sageata> r;
    for (qsizetype i = 1; i < linie.size(); ++i) {
        const PunctHarta a = linie[i - 1], b = linie[i];
        // The length is rounded first, so 24.5 m still gets an arrow and 24.4 m does not. This
        // also leaves out repeated positions, which have no direction.
        if (std::round(geodezie::distantaElipsoid(a, b)) < 25)
            continue;
        const PunctHarta mijloc {(a.lat + b.lat) / 2, (a.lng + b.lng) / 2};
        // A degree of longitude is cos φ of a degree of latitude on the map's ground.
        r.append({mijloc, std::atan2((b.lng - a.lng) * std::cos(mijloc.lat * rad), b.lat - a.lat)});
    }
    return r;
}

QList<Sageata> rareste(const QList<Sageata>& toate)
{
    if (toate.size() <= sagetiMaxim)
        return toate;
    // Rounded up so that the limit holds: 41 arrows give a step of 2 and leave 21, 100 give a step
    // of 3 and leave 34.
    const qsizetype pas = (toate.size() + sagetiMaxim - 1) / sagetiMaxim;
    QList<Sageata> r;
    for (qsizetype i = 0; i < toate.size(); i += pas)
        r.append(toate[i]);
    return r;
}

// Takes the first source that applies: the point's own speed, then its road speed marked "≈", then
// an estimate from the previous point. An empty text means no speed is shown. The index must be
// valid for the list.
QString vitezaPunct(const QList<PunctTraseu>& puncte, qsizetype i)
{
    const PunctTraseu& p = puncte[i];
    if (const auto v = p.viteza(); v && *v > 0)
        return intreg(*v) + u" km/h"_s;
    if (const auto v = p.vitezaDrum(); v && *v > 0)
        return u"≈ "_s + intreg(*v) + u" km/h"_s;
    const QLatin1String fara("fara_detectie");
    // The test for i == 0 stands first because the next ones read the previous point. A
    // `viteza_drum` key that is present but null or not positive also rules out the estimate.
    if (i == 0 || p.nivel() == fara || puncte[i - 1].nivel() == fara || p.areVitezaDrum())
        return {};
    const auto a = puncte[i - 1].pozitie(), b = p.pozitie();
    if (!a || !b)
        return {};
    // The absolute value allows points listed out of time order; under 2 s the quotient would be
    // too sensitive to rounding, and zero would divide.
    const double durata = std::abs(p.dt() - puncte[i - 1].dt());
    if (durata < 2)
        return {};
    const double d = geodezie::distantaSfera(*a, *b);
    if (d < 20)
        return {};
    // Metres per second to km/h: 300 m in 20 s is 15 m/s, shown as "≈ 54 km/h". Estimates above
    // 200 are dropped.
    const double v = d / durata * 3.6;
    if (v > 200)
        return {};
    return u"≈ "_s + intreg(v) + u" km/h"_s;
}

// The loops read the member, since the parameter has been moved from. The points must all be
// collected before the second loop, because the number and speed of a point depend on its place in
// the list.
Traseu::Traseu(QJsonObject raspuns, int tzSecunde) : raspuns_(std::move(raspuns))
{
    // Elements that are not objects are left out of both lists.
    for (const QJsonValue& e : raspuns_.value(QLatin1String("puncte")).toArray())
        if (e.isObject())
            puncte_.append(PunctTraseu(e.toObject()));
    for (const QJsonValue& e : raspuns_.value(QLatin1String("treceri")).toArray())
        if (e.isObject())
            treceri_.append(TrecereTraseu(e.toObject()));

    double minim = 0, maxim = 0;
    for (qsizetype i = 0; i < puncte_.size(); ++i) {
        const PunctTraseu& p = puncte_[i];
        const QString camera = p.camera();
        // Numbers start at 1 and count the points not caught too: a camera caught at the first and
        // third points keeps 1 and 3.
        if (p.prins() && !camera.isEmpty())
            prinse_[camera].append(int(i + 1));
        if (!camStart_ && p.start())
            camStart_ = camera;
        const double dt = p.dt();
        // The first point seeds both ends, so a route lying wholly after the reading is not
        // stretched back to 0. Offsets from −30 to 75 span 105 s; a missing `dt` counts as 0.
        minim = i == 0 ? dt : std::min(minim, dt);
        maxim = i == 0 ? dt : std::max(maxim, dt);
        texte_.append({ceas(p.ora(), tzSecunde), decalaj(dt), vitezaPunct(puncte_, i)});
    }
    durata_ = std::round(maxim - minim);
    linie_ = linieDin(raspuns_, puncte_);
    if (areLinie())
        sageti_ = rareste(sagetiLinie(linie_));
}

std::optional<qint64> Traseu::evId() const { return intregLung(raspuns_.value(QLatin1String("ev_id"))); }
QString Traseu::placuta() const { return text(raspuns_, QLatin1String("placuta")); }
QString Traseu::vehicul() const { return text(raspuns_, QLatin1String("vehicul")); }
QString Traseu::nota() const { return text(raspuns_, QLatin1String("nota")); }
std::optional<double> Traseu::vitezaMedie() const { return numar(raspuns_.value(QLatin1String("viteza_medie"))); }

// Lists a camera's point numbers in route order, as "1,3"; a camera that caught nothing gives an
// empty text.
QString Traseu::numere(const QString& camera) const
{
    QStringList r;
    for (int n : prinse_.value(camera))
        r.append(QString::number(n));
    return r.join(u',');
}

QString Traseu::antet(int camereHarta) const
{
    // The size of the map counts distinct cameras, so one that caught the vehicle twice counts
    // once.
    return traseu::antet(int(prinse_.size()), camereHarta, durata_, vitezaMedie());
}

} // namespace traseu
