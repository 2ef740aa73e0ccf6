// The part of the recorded day's interfaces (app/nucleu/inregistrari/) that the camera
// screen's playback engine uses, until the recorded day's own implementation is in place: the
// time texts, the addresses, the media calls `create`, `drop`, the session control, `rec` and
// `cloud`, and of the day model the shown day, the segments, the cloud list and their load.
// Written to the contracts of those headers; whatever it leaves out (the detection intervals,
// the kept intervals, the month cache, the status listener) is not defined here.
#include "nucleu/inregistrari/adrese_media.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/inregistrari/model_zi.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "nucleu/inregistrari/tipuri_zi.h"

#include "nucleu/ceas.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/neprinse.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/raport.h"
#include "nucleu/state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QUrlQuery>

#include <cmath>
#include <memory>

namespace inregistrari {

namespace {

// Hands the reply to the event loop for deletion. A coroutine may be resumed from one of the
// reply's own signals, and deleting it on the spot would destroy an object that is still running.
// unique_ptr does not call this for a null pointer.
struct StergeMaiTarziu {
    void operator()(QNetworkReply* r) const { r->deleteLater(); }
};
using Raspunsul = std::unique_ptr<QNetworkReply, StergeMaiTarziu>;

// Escapes all but letters, digits and "-._~", so a value's own "&", "=" or "/" cannot be taken for
// part of the address.
QString codat(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

bool webCuGazda(const QUrl& a)
{
    const QString s = a.scheme().toLower();
    return a.isValid() && (s == u"http" || s == u"https") && !a.host().isEmpty();
}

// One set of deadlines for the whole process, created at first use. It is returned by reference so
// that seteazaTermene can replace it; cereJson gets its deadline by value, so a running call keeps
// the one it began with.
ClientMedia::Termene& termeneCurente()
{
    static ClientMedia::Termene t;
    return t;
}

// One GET and its answer read as a JSON object, or why not.
struct RaspunsJson {
    QJsonObject corp;
    EsecMedia esec;
    // Set after the last check. A filled `corp` alone proves nothing, since a refused answer fills
    // it too.
    bool ok = false;
};

// The checks run from the outside in: address, transport, HTTP status, JSON, then the answer's own
// `ok`. The first that fails fixes `fel`, so a Refuzat implies status 200 and a JSON object. The
// parameters are taken by value because the coroutine goes on after the caller's temporaries are
// gone.
QCoro::Task<RaspunsJson> cereJson(QUrl adresa, QString apel, std::chrono::milliseconds termen)
{
    RaspunsJson r;
    r.esec.apel = apel;
    if (!webCuGazda(adresa)) {
        r.esec.fel = EsecMedia::Fel::Nefacut;
        co_return r;
    }
    Raspunsul raspuns(co_await PinOstrel::urmeaza(QNetworkRequest(adresa), QByteArrayLiteral("GET"), {}, 5, termen));
    const QVariant st = raspuns ? raspuns->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
    // No status means that no HTTP answer came. A cancelled request counts as a missed deadline; a
    // null reply becomes a network failure with code 0.
    if (!st.isValid()) {
        const int e = raspuns ? int(raspuns->error()) : 0;
        r.esec.fel = e == QNetworkReply::OperationCanceledError ? EsecMedia::Fel::Termen : EsecMedia::Fel::Retea;
        r.esec.eroareRetea = e;
        co_return r;
    }
    r.esec.status = st.toInt();
    // Other success codes, such as 204, are failures here too, and their body is not read.
    if (r.esec.status != 200) {
        r.esec.fel = EsecMedia::Fel::Status;
        co_return r;
    }
    QJsonParseError e {};
    const QJsonDocument d = QJsonDocument::fromJson(raspuns->readAll(), &e);
    // A well-formed JSON array is refused as well, because the callers read fields by name.
    if (e.error != QJsonParseError::NoError || !d.isObject()) {
        r.esec.fel = EsecMedia::Fel::NuJson;
        co_return r;
    }
    r.corp = d.object();
    // The comparison asks for the boolean true: a missing `ok`, a 1 or the text "true" all count
    // as a refusal.
    if (r.corp.value(QStringLiteral("ok")) != QJsonValue(true)) {
        r.esec.fel = EsecMedia::Fel::Refuzat;
        const QJsonValue m = r.corp.value(QStringLiteral("eroare"));
        r.esec.mesaj = m.isString() ? m.toString() : QString();
        co_return r;
    }
    r.ok = true;
    co_return r;
}

template <class T> Rezultat<T> esecDin(const EsecMedia& e)
{
    Rezultat<T> r;
    r.esec = e;
    return r;
}

// The failure for an answer that passed cereJson but lacks the expected fields. The status can be
// written as 200 because no other gets that far.
template <class T> Rezultat<T> forma(const QString& apel)
{
    Rezultat<T> r;
    r.esec.fel = EsecMedia::Fel::Forma;
    r.esec.apel = apel;
    r.esec.status = 200;
    return r;
}

} // namespace

// ---- tipuri_zi.h ----

std::optional<int> caIntreg(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    // The fraction is cut toward zero and the value held within 2^30 either way before the cast,
    // since converting a double beyond the range of int is undefined. 12.9 gives 12 and 1e12 gives
    // 1073741824. The margin also lets later sums such as `de - 2` stay within int.
    const double d = std::trunc(v.toDouble());
    constexpr double limita = double(1 << 30);
    return int(std::clamp(d, -limita, limita));
}

// ---- timp_zi.h ----

int _secZi(const QDateTime& t) { return t.time().hour() * 3600 + t.time().minute() * 60 + t.time().second(); }

// 3725 gives "01:02:05". Hours are not wrapped, so 86400 reads "24:00:00".
QString _hms(int s)
{
    const auto doua = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return doua(s / 3600) + u':' + doua((s % 3600) / 60) + u':' + doua(s % 60);
}

QString textZi(QDate zi) { return zi.toString(QStringLiteral("yyyy-MM-dd")); }
QString textZiCompact(QDate zi) { return zi.toString(QStringLiteral("yyyyMMdd")); }
QString textLuna(QDate zi) { return zi.toString(QStringLiteral("yyyyMM")); }

// Produces the form that ClientMedia::create demands: 2026-03-02 with second 32397 gives
// "20260302T085957Z". The time is not converted, whatever the Z suggests. A negative second would
// put a minus sign in the text, and create would send nothing.
QString textStart(QDate zi, int secunda)
{
    return textZiCompact(zi) + u'T' + _hms(secunda).remove(u':') + u'Z';
}

int limitaZi(QDate zi, const QDateTime& acum)
{
    // At noon today the limit is 43200; any other day, a future one included, runs to 86399.
    return acum.date() == zi ? std::clamp(_secZi(acum), 0, 86399) : 86399;
}

// ---- adrese_media.h ----

bool numeSigur(QStringView nume)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._-]{1,128}$"));
    // Single dots are allowed but two in a row are not, which the character set cannot express:
    // "a.b" passes, "a..b" does not.
    return re.match(nume.toString()).hasMatch() && !nume.contains(QStringLiteral(".."));
}

QUrl adresaApel(const QString& pb, QStringView apel, const QList<std::pair<QString, QString>>& interogare)
{
    QUrl a(pb, QUrl::StrictMode);
    if (!webCuGazda(a))
        return {};
    QString cale = a.path(QUrl::FullyEncoded);
    // `pb` may have a path of its own and end in slashes: the path "/x//" with the call "rec"
    // gives "/x/pbapi/rec".
    while (cale.endsWith(u'/'))
        cale.chop(1);
    a.setPath(cale + QStringLiteral("/pbapi/") + codat(apel.toString()), QUrl::StrictMode);
    a.setFragment(QString());
    QUrlQuery q;
    // QUrlQuery leaves a "+" as it is, and servers commonly read that as a blank, so the values
    // are encoded first: "a+b" travels as "a%2Bb".
    for (const auto& [k, v] : interogare)
        q.addQueryItem(k, codat(v));
    a.setQuery(q);
    return a;
}

QUrl adresaDrop(const QString& pb, const QString& nume, const QString& tok)
{
    // The empty address tells ClientMedia::drop to send nothing.
    if (!numeSigur(nume))
        return {};
    return adresaApel(pb, u"drop", {{QStringLiteral("name"), nume}, {QStringLiteral("t"), tok}});
}

QUrl adresaFlux(const QString& pb, const QString& cale)
{
    const QUrl baza(pb, QUrl::StrictMode);
    if (!webCuGazda(baza))
        return {};
    // A whole address stands as it is, with its own host; anything else has to be a path on the
    // host of `pb`.
    if (cale.startsWith(u"http", Qt::CaseInsensitive)) {
        const QUrl a(cale, QUrl::StrictMode);
        return webCuGazda(a) ? a : QUrl();
    }
    // Two leading slashes would name a host, so resolving "//x/y" would leave the server of `pb`.
    // Without a leading slash the result would depend on the last part of the base path.
    if (!cale.startsWith(u'/') || cale.startsWith(QStringLiteral("//")))
        return {};
    const QUrl c(cale, QUrl::StrictMode);
    if (!c.isValid() || !c.scheme().isEmpty() || !c.host().isEmpty())
        return {};
    // Segments are compared after decoding, so "%2E%2E" is caught like "..". A segment that merely
    // contains dots, such as "..a", passes.
    for (const QString& s : c.path(QUrl::FullyEncoded).split(u'/')) {
        const QString d = QUrl::fromPercentEncoding(s.toUtf8());
        if (d == u"." || d == u"..")
            return {};
    }
    // A path from the root replaces the base's path, so a prefix in `pb` is not carried over,
    // unlike in adresaApel: base path "/x" and "/v" give "/v".
    const QUrl a = baza.resolved(c);
    return webCuGazda(a) ? a : QUrl();
}

QUrl adresaControl(const QUrl& flux, const QString& pid, OpControl op)
{
    const QString cale = flux.path(QUrl::FullyEncoded);
    const qsizetype mp4 = cale.indexOf(QStringLiteral("/stream.mp4"));
    if (!webCuGazda(flux) || !cale.contains(QStringLiteral("/v2/playback/")) || mp4 < 0 || !numeSigur(pid))
        return {};
    QUrl a = flux;
    // The control lies beside the stream: "/v2/playback/s/stream.mp4" becomes
    // "/v2/playback/s/ctl". The stream's query is replaced, not extended, and `pid` is not read
    // from it, so the caller must pass the one it gave to cuPid.
    a.setPath(cale.left(mp4) + QStringLiteral("/ctl"), QUrl::StrictMode);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("pid"), codat(pid));
    q.addQueryItem(QStringLiteral("op"), op == OpControl::Pauza ? QStringLiteral("pauza") : QStringLiteral("reluare"));
    a.setQuery(q);
    a.setFragment(QString());
    return a;
}

// ---- client_media.h ----

bool EsecMedia::deRaportat() const
{
    // Left out are Nefacut, where no request was sent, and Status and Refuzat, where the server
    // did answer and said no.
    return fel == Fel::Retea || fel == Fel::Termen || fel == Fel::NuJson || fel == Fel::Forma;
}

QString EsecMedia::text() const
{
    switch (fel) {
    case Fel::Nefacut:
        return apel + QStringLiteral(": nefăcut");
    case Fel::Retea:
        return apel + QStringLiteral(": eroare de rețea ") + QString::number(eroareRetea);
    case Fel::Termen:
        return apel + QStringLiteral(": termen depășit");
    case Fel::Status:
        return apel + QStringLiteral(": HTTP ") + QString::number(status);
    case Fel::NuJson:
        return apel + QStringLiteral(": răspuns care nu este JSON");
    // The server's own message stays in `mesaj` and does not enter this text.
    case Fel::Refuzat:
        return apel + QStringLiteral(": refuzat");
    case Fel::Forma:
        return apel + QStringLiteral(": răspuns de formă greșită");
    }
    return apel;
}

QCoro::Task<Rezultat<ZiDispozitiv>> ClientMedia::rec(const Camera& camera, QDate zi)
{
    const QString apel = QStringLiteral("/pbapi/rec");
    const QUrl a = adresaApel(camera.pb(), u"rec",
                              {{QStringLiteral("cam"), camera.id()}, {QStringLiteral("t"), camera.tok()},
                               {QStringLiteral("day"), textZiCompact(zi)}});
    const RaspunsJson r = co_await cereJson(a, apel, termeneCurente().apel);
    if (!r.ok)
        co_return esecDin<ZiDispozitiv>(r.esec);
    ZiDispozitiv z;
    // Without `cunoscut` the segments stay unset, which is a different answer from a known day
    // with an empty list.
    if (r.corp.value(QStringLiteral("cunoscut")).toBool(false)) {
        const QJsonValue s = r.corp.value(QStringLiteral("segmente"));
        if (!s.isArray())
            co_return forma<ZiDispozitiv>(apel);
        QList<Interval> l;
        for (const QJsonValue& v : s.toArray()) {
            // A value that is not an array reads as an empty one, and at() past the end gives an
            // undefined value, from which caIntreg returns nothing. Short pairs thus fail the same
            // test, and one bad pair rejects the whole day instead of leaving a hole in it.
            const QJsonArray p = v.toArray();
            const auto de = caIntreg(p.at(0));
            const auto pana = caIntreg(p.at(1));
            if (!v.isArray() || !de || !pana)
                co_return forma<ZiDispozitiv>(apel);
            l.append({*de, *pana});
        }
        z.segmente = l;
    }
    Rezultat<ZiDispozitiv> rez;
    rez.valoare = z;
    co_return rez;
}

QCoro::Task<Rezultat<SesiuneRedare>> ClientMedia::create(const Camera& camera, CerereSesiune c)
{
    const QString apel = QStringLiteral("/pbapi/create");
    static const QRegularExpression start(QStringLiteral("^\\d{8}T\\d{6}Z$"));
    // Checked before anything is sent: a start in the form of textStart, a known or empty `cal`,
    // and an `old` that numeSigur accepts or that is empty.
    if (!start.match(c.start).hasMatch() || !(c.cal.isEmpty() || c.cal == u"max" || c.cal == u"fhd")
        || !(c.old.isEmpty() || numeSigur(c.old))) {
        EsecMedia e;
        e.apel = apel;
        co_return esecDin<SesiuneRedare>(e);
    }
    QList<std::pair<QString, QString>> q {
        {QStringLiteral("cam"), camera.id()}, {QStringLiteral("t"), camera.tok()}, {QStringLiteral("start"), c.start}};
    if (!c.cal.isEmpty())
        q.append({QStringLiteral("cal"), c.cal});
    if (!c.old.isEmpty())
        q.append({QStringLiteral("old"), c.old});
    const RaspunsJson r = co_await cereJson(adresaApel(camera.pb(), u"create", q), apel, termeneCurente().apel);
    if (!r.ok)
        co_return esecDin<SesiuneRedare>(r.esec);
    const QJsonValue nume = r.corp.value(QStringLiteral("nume"));
    const QJsonValue cale = r.corp.value(QStringLiteral("cale"));
    // The name must pass the rule that adresaDrop and `old` apply later; otherwise the caller
    // would keep a session it could neither drop nor replace.
    if (!nume.isString() || !numeSigur(nume.toString()) || !cale.isString() || cale.toString().isEmpty())
        co_return forma<SesiuneRedare>(apel);
    Rezultat<SesiuneRedare> rez;
    rez.valoare = SesiuneRedare {nume.toString(), cale.toString(), r.corp.value(QStringLiteral("copiat")) == QJsonValue(true)};
    co_return rez;
}

void ClientMedia::drop(const Camera& camera, const QString& nume)
{
    const QUrl a = adresaDrop(camera.pb(), nume, camera.tok());
    if (!a.isValid())
        return;
    // The address is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, while captures would die with the temporary lambda at the end of this statement, with
    // the request still running. Nothing of `camera` is used after this point.
    neasteptat([](QUrl a) -> QCoro::Task<> {
        Raspunsul r(co_await PinOstrel::urmeaza(QNetworkRequest(a), QByteArrayLiteral("GET"), {}, 5, termeneCurente().apel));
    }(a));
}

QCoro::Task<bool> ClientMedia::control(QUrl flux, QString pid, OpControl op)
{
    const QUrl a = adresaControl(flux, pid, op);
    if (!a.isValid())
        co_return false;
    Raspunsul r(co_await PinOstrel::urmeaza(QNetworkRequest(a), QByteArrayLiteral("GET"), {}, 5, termeneCurente().control));
    // A reply without a status reads as 0, so a transport failure gives false just like a refusal.
    co_return r && r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

QCoro::Task<Rezultat<QList<SegmentCloud>>> ClientMedia::cloud(const Camera& camera, QDate zi)
{
    const QString apel = QStringLiteral("/pbapi/cloud");
    const QUrl a = adresaApel(camera.pb(), u"cloud",
                              {{QStringLiteral("cam"), camera.id()}, {QStringLiteral("t"), camera.tok()},
                               {QStringLiteral("day"), textZiCompact(zi)}});
    const RaspunsJson r = co_await cereJson(a, apel, termeneCurente().cloud);
    if (!r.ok)
        co_return esecDin<QList<SegmentCloud>>(r.esec);
    QList<SegmentCloud> l;
    // Appends one list's entries under the given kind and stops at the first bad pair. The third
    // element is optional: anything but text becomes an empty string.
    const auto citeste = [&l](const QJsonValue& lista, const QString& fel) {
        for (const QJsonValue& v : lista.toArray()) {
            const QJsonArray p = v.toArray();
            const auto de = caIntreg(p.at(0));
            const auto pana = caIntreg(p.at(1));
            if (!v.isArray() || !de || !pana)
                return false;
            l.append({*de, *pana, fel, p.at(2).isString() ? p.at(2).toString() : QString()});
        }
        return true;
    };
    const QJsonValue sd = r.corp.value(QStringLiteral("segmente"));
    const QJsonValue hd = r.corp.value(QStringLiteral("hd"));
    // `segmente` is required, while `hd` may be missing or null; an `hd` that is present but
    // malformed fails the whole answer. isArray has to be asked before citeste, which would take
    // another type for an empty list.
    if (!sd.isArray() || !citeste(sd, felCloud) || !(hd.isUndefined() || hd.isNull() || (hd.isArray() && citeste(hd, felCloudHd))))
        co_return forma<QList<SegmentCloud>>(apel);
    Rezultat<QList<SegmentCloud>> rez;
    rez.valoare = l;
    co_return rez;
}

void ClientMedia::seteazaTermene(const Termene& termene) { termeneCurente() = termene; }

ClientMedia::Termene ClientMedia::termene() { return termeneCurente(); }

// ---- model_zi.h ----

struct ModelZi::LunaInCurs {};

ModelZi::ModelZi(CameraPtr camera, int tz, const Ceas* ceas, QObject* parinte)
    : QObject(parinte), camera_(std::move(camera)), tz_(tz), ceas_(ceas)
{
}

ModelZi::~ModelZi() = default;

void ModelZi::seteazaCarlige(Carlige carlige) { carlige_ = std::move(carlige); }

// Closes a change of the model. The revision rises before the signal, so a slot that reads it sees
// the new number. The fields must be final by now, because directly connected slots run inside the
// emit.
void ModelZi::gata()
{
    ++revizie_;
    Q_EMIT schimbat();
}

// The filter, the segments and the other marks of the old day go before gata(), so listeners do
// not meet them under the new date. Nothing is loaded here; that takes a call of _incarcaSegmente.
void ModelZi::schimbaZi(QDate zi)
{
    _zi = zi;
    _filtru.reset();
    _segmente.reset();
    _fragmente.clear();
    _offline.clear();
    _aliniat = false;
    gata();
}

void ModelZi::seteazaFiltru(std::optional<QString> filtru)
{
    _filtru = std::move(filtru);
    gata();
}

void ModelZi::seteazaAliniat(bool aliniat)
{
    _aliniat = aliniat;
    gata();
}

QCoro::Task<> ModelZi::_incarcaSegmente()
{
    // Taken before the await, because schimbaZi may change `_zi` while the request runs; totAcolo
    // is then asked about the day that was requested.
    const QDate zi = _zi;
    // Started but not awaited, so the cloud list and the device's segments do not hold each other
    // up and a failure of one leaves the other alone.
    neasteptat(_incarcaCloud());
    if (camera_->pb().isEmpty())
        co_return;
    // The guard turns null if the model is destroyed during the await, so it is tested before any
    // member is touched. The local CameraPtr keeps the camera alive for the request, which holds
    // it by reference.
    QPointer<ModelZi> eu(this);
    const CameraPtr camera = camera_;
    const Rezultat<ZiDispozitiv> r = co_await ClientMedia::rec(*camera, zi);
    if (!eu || !totAcolo(zi) || !r.ok())
        co_return;
    _segmente = r.valoare->segmente;
    gata();
    // Comes after gata(), so its listeners find the segments and the revision in place. A failed
    // or outdated answer does not emit it.
    Q_EMIT segmenteSosite();
}

QCoro::Task<> ModelZi::_incarcaCloud()
{
    const QDate zi = _zi;
    // Other cameras are not asked for a cloud list.
    if (camera_->pb().isEmpty() || !camera_->id().startsWith(QStringLiteral("isup_")))
        co_return;
    QPointer<ModelZi> eu(this);
    const CameraPtr camera = camera_;
    const Rezultat<QList<SegmentCloud>> r = co_await ClientMedia::cloud(*camera, zi);
    // Failures are handled before the test for an outdated answer, so one is reported even if
    // another day is shown by now.
    if (!r.ok()) {
        if (r.esec.deRaportat())
            Raport::eroare(r.esec.text(), {}, contextCloud);
        co_return;
    }
    if (!eu || !totAcolo(zi))
        co_return;
    _cloud = *r.valoare;
    gata();
}

// Read anew at each call, so _azi, _esteAzi and _limita move on with the camera's clock without
// any signal. Around midnight two calls can give different days.
QDateTime ModelZi::_acum() const { return CeasCamera {ceas_, tz_}.acum(); }

QDate ModelZi::_azi() const { return _acum().date(); }

bool ModelZi::_esteAzi() const { return _zi == _azi(); }

int ModelZi::_limita() const { return limitaZi(_zi, _acum()); }

QString ModelZi::_ziStr() const { return textZi(_zi); }

QString ModelZi::_start(int secunda) const { return textStart(_zi, secunda); }

// The camera's "playback" right is asked about only while AppState::cameraUnica() is true;
// otherwise playback is offered without it.
bool ModelZi::_areRedare() const { return !AppState::cameraUnica() || camera_->can(QStringLiteral("playback")); }

} // namespace inregistrari
