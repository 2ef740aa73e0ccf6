#include "nucleu/api.h"
#include "nucleu/json_ordine.h"
#include "nucleu/pe_fir.h"
#include "nucleu/raspuns_api.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCoroNetworkReply>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

const QString Api::textPreaMare =
    QStringLiteral("Serverul a trimis un răspuns prea mare, pe care aplicația nu îl citește. Încearcă din nou mai târziu.");

namespace {

std::chrono::milliseconds g_termen = 25s;
std::chrono::milliseconds g_termenSonda = 3s;
QStringList g_osRelease;

struct StergeMaiTarziu {
    void operator()(QObject* o) const { o->deleteLater(); }
};

// The text form of a reply value: a string as it is, a number or a truth value as written,
// a list or an object as compact JSON; a null string when absent or null.
QString textDin(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double:
    case QJsonValue::Bool:
        return v.toVariant().toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default:
        return {};
    }
}

// A reply is complete when it carries an HTTP status and its body was read to the end. The
// network layer reports HTTP error statuses as errors too; only the failures of the
// connection itself (also after the status line) mean that no complete reply came.
bool raspunsComplet(const QNetworkReply& r)
{
    if (!r.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const int e = r.error();
    const bool transport = (e > 0 && e < 100) || (e > 100 && e < 200 && e != QNetworkReply::ProxyAuthenticationRequiredError)
        || e == QNetworkReply::ProtocolFailure;
    return !transport;
}

QString textRaportPreaMare(const QString& act)
{
    return QStringLiteral("răspuns peste ") + QString::number(Api::maximRaspuns) + QStringLiteral(" octeți la ") + act;
}

// The object of a reply body: valid UTF-8 holding one JSON object; nothing otherwise. Any thread.
std::optional<QJsonObject> obiectDin(const QByteArray& octeti)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(octeti); // only to learn whether the bytes are valid UTF-8
    QJsonParseError eroareJson{};
    const QJsonDocument doc = QJsonDocument::fromJson(octeti, &eroareJson);
    if (utf8.hasError() || eroareJson.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    // The forms' schemas keep the order the backend lists their fields in.
    return json_ordine::cuOrdinea(octeti, doc.object());
}

// "address:port", "[v6]:port" or a bare address (port 53).
std::pair<QString, quint16> adresaSiPort(const QString& text)
{
    QString t = text.trimmed();
    quint16 port = 53;
    QString gazda = t;
    if (t.startsWith(u'[')) {
        const int sf = t.indexOf(u']');
        gazda = t.mid(1, sf - 1);
        if (sf > 0 && t.mid(sf + 1).startsWith(u':'))
            port = quint16(t.mid(sf + 2).toUShort());
    } else if (t.count(u':') == 1) {
        const int i = t.indexOf(u':');
        gazda = t.left(i);
        port = quint16(t.mid(i + 1).toUShort());
    }
    return {gazda, port};
}

// The value of an os-release assignment: quoted in double quotes (with \ escapes), in single
// quotes, or bare.
QString valoareShell(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && v.startsWith(u'\'') && v.endsWith(u'\''))
        return v.mid(1, v.size() - 2);
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    QString r;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == u'\\' && i + 1 < v.size())
            ++i;
        r += v[i];
    }
    return r;
}

} // namespace

void NotificatorMs::seteaza(qint64 ms)
{
    if (m_valoare == ms)
        return;
    m_valoare = ms;
    Q_EMIT schimbat();
}

NotificatorMs& durataApi()
{
    static NotificatorMs n;
    return n;
}

ValoareNotificata<bool>& raspunsApi()
{
    static ValoareNotificata<bool> v(false);
    return v;
}

QUrl Api::adresa()
{
    return QUrl(QStringLiteral("https://") + Setari::text(QStringLiteral("backend/gazda")).trimmed()
                    + QStringLiteral("/app/v1.php"),
                QUrl::StrictMode);
}

QString Api::numeSistem(const QString& caleOsRelease)
{
    QFile f(caleOsRelease);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString nume;
    while (!f.atEnd()) {
        const QString linie = QString::fromUtf8(f.readLine()).trimmed();
        if (linie.startsWith(QLatin1String("PRETTY_NAME=")))
            nume = valoareShell(linie.mid(12)).trimmed();
    }
    return nume.isEmpty() ? QString() : nume;
}

QString Api::eticheta(const QString& numeSistem)
{
    if (numeSistem.trimmed().isEmpty())
        return QStringLiteral("aplicație");
    const QString e = QStringLiteral("Linux · ") + numeSistem;
    // The first 100 characters, never half of one written as a surrogate pair.
    qsizetype n = 0;
    for (qsizetype i = 0; i < e.size(); ++n) {
        if (n == 100)
            return e.left(i);
        i += (e[i].isHighSurrogate() && i + 1 < e.size() && e[i + 1].isLowSurrogate()) ? 2 : 1;
    }
    return e;
}

QString Api::dispozitiv()
{
    // os-release(5): /etc/os-release, and only when it is missing the one under /usr/lib.
    const QStringList cai = g_osRelease.isEmpty()
        ? QStringList{QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")}
        : g_osRelease;
    for (const QString& c : cai) {
        if (QFile::exists(c))
            return eticheta(numeSistem(c));
    }
    return eticheta({});
}

QCoro::Task<bool> Api::areInternet()
{
    for (const QString& cheie : {QStringLiteral("backend/rezolvitor1"), QStringLiteral("backend/rezolvitor2")}) {
        const QString text = Setari::text(cheie);
        if (text.trimmed().isEmpty())
            continue;
        const auto [gazda, port] = adresaSiPort(text);
        if (gazda.isEmpty() || port == 0)
            continue;
        // Waits for the connection or its failure: a refused port answers at once, and only
        // silence waits for the whole connect time.
        QTcpSocket s;
        s.connectToHost(gazda, port);
        QDeadlineTimer termen(g_termenSonda);
        while (s.state() != QAbstractSocket::ConnectedState && s.state() != QAbstractSocket::UnconnectedState) {
            const auto r = co_await qCoro(&s, &QAbstractSocket::stateChanged,
                                          std::chrono::milliseconds(std::max<qint64>(1, termen.remainingTime())));
            if (!r)
                break;
        }
        const bool deschis = s.state() == QAbstractSocket::ConnectedState;
        s.abort();
        if (deschis)
            co_return true;
    }
    co_return false;
}

QCoro::Task<QJsonObject> Api::post(QString act, QJsonObject date, std::optional<Termen> termen)
{
    QJsonObject corp{{QStringLiteral("act"), act}, {QStringLiteral("dispozitiv"), dispozitiv()}};
    for (auto it = date.constBegin(); it != date.constEnd(); ++it)
        corp.insert(it.key(), it.value());
    return trimite(std::move(act), QJsonDocument(corp).toJson(QJsonDocument::Compact), std::move(termen));
}

namespace {
// The mark of an ordered object among the values of postOrdonat: its only key, holding the
// [key, value] pairs in order. No backend key starts with a control character.
const QString cheieOrdonat = QStringLiteral("\u0001ordonat");

// Each key and value is written by the JSON writer itself, as the only element of a list
// whose brackets are then dropped, so escaping is the writer's; an ordered object is written
// key by key.
QByteArray elementJson(const QJsonValue& v)
{
    if (v.isObject() && v.toObject().size() == 1 && v.toObject().contains(cheieOrdonat)) {
        QByteArray r("{");
        for (const QJsonValue& p : v.toObject().value(cheieOrdonat).toArray()) {
            if (r.size() > 1)
                r += ',';
            r += elementJson(p.toArray().at(0)) + ':' + elementJson(p.toArray().at(1));
        }
        return r + '}';
    }
    const QByteArray t = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return t.mid(1, t.size() - 2);
}
} // namespace

QJsonValue Api::ordonat(const CheiOrdonate& chei)
{
    QJsonArray perechi;
    for (const auto& [cheie, valoare] : chei)
        perechi.append(QJsonArray {cheie, valoare});
    return QJsonObject {{cheieOrdonat, perechi}};
}

QByteArray Api::corpOrdonat(const QString& act, const CheiOrdonate& date)
{
    auto element = [](const QJsonValue& v) { return elementJson(v); };
    CheiOrdonate toate{{QStringLiteral("act"), act}, {QStringLiteral("dispozitiv"), dispozitiv()}};
    for (const auto& pereche : date) {
        auto gasit = std::find_if(toate.begin(), toate.end(), [&](const auto& p) { return p.first == pereche.first; });
        if (gasit != toate.end())
            gasit->second = pereche.second;
        else
            toate.append(pereche);
    }
    QByteArray corp("{");
    for (const auto& [cheie, valoare] : toate) {
        if (corp.size() > 1)
            corp += ',';
        corp += element(cheie) + ':' + element(valoare);
    }
    return corp + '}';
}

QCoro::Task<QJsonObject> Api::postOrdonat(QString act, CheiOrdonate date, std::optional<Termen> termen)
{
    return trimite(act, corpOrdonat(act, date), std::move(termen));
}

QCoro::Task<QJsonObject> Api::trimite(QString act, QByteArray corp, std::optional<Termen> termenPropriu)
{
    QElapsedTimer ceas;
    ceas.start();

    QNetworkRequest cerere(adresa());
    cerere.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!token.isEmpty())
        cerere.setRawHeader("Authorization", "Bearer " + token.toUtf8());

    cerere.setAttribute(PinOstrel::maximCorp, maximRaspuns);

    std::unique_ptr<QNetworkReply, StergeMaiTarziu> r(PinOstrel::client()->post(cerere, corp));

    // The deadline aborts the request: a hung reply must not keep one of the few connections
    // to the host busy for the calls that come after it.
    auto expirat = std::make_shared<bool>(false);
    QTimer termen;
    termen.setSingleShot(true);
    QPointer<QNetworkReply> pr(r.get());
    QObject::connect(&termen, &QTimer::timeout, [expirat, pr] {
        *expirat = true;
        if (pr)
            pr->abort();
    });
    termen.start(termenPropriu ? termenPropriu->durata : g_termen);
    auto sosire = PinOstrel::asteaptaCorp(r.get());
    co_await sosire;
    termen.stop();

    if (PinOstrel::corpPreaMare(r.get())) {
        // A reply came, but not one to read: the server's fault, not the connection's.
        raspunsApi().seteaza(true);
        if (act != QLatin1String("raport"))
            Raport::eroare(textRaportPreaMare(act), {}, QStringLiteral("server"));
        throw ApiError(0, textPreaMare);
    }
    if (!raspunsComplet(*r)) {
        raspunsApi().seteaza(false);
        const bool timp = *expirat;
        if (timp && termenPropriu && !termenPropriu->textExpirat.isEmpty())
            throw ApiError(0, termenPropriu->textExpirat);
        const bool internet = co_await areInternet();
        throw ApiError(0, internet ? textServer : (timp ? textSlaba : textFaraInternet));
    }
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    ms().seteaza(ceas.elapsed());
    raspunsApi().seteaza(true);

    QByteArray octeti = PinOstrel::corp(r.get());
    r.reset();
    std::optional<QJsonObject> citit;
    if (octeti.size() <= pragFir) {
        citit = obiectDin(octeti);
    } else {
        // A long reply is read on a worker: the UI thread goes on while it is parsed.
        std::function<std::optional<QJsonObject>()> lucru = [o = std::move(octeti)] { return obiectDin(o); };
        auto citire = peFir<std::optional<QJsonObject>>(*QThreadPool::globalInstance(), std::move(lucru));
        citit = co_await citire;
    }
    if (!citit)
        throw ApiError(status >= 500 ? status : 0, textServer);
    const QJsonObject raspuns = std::move(*citit);

    if (status == 451 && raspuns.value(QStringLiteral("legal")) == QJsonValue(true)
        && raspuns.value(QStringLiteral("documente")).isArray() && laLegal) {
        QList<QJsonObject> documente;
        for (const QJsonValue& d : raspuns.value(QStringLiteral("documente")).toArray()) {
            // A document that is not an object could not be shown; it is left out.
            if (d.isObject())
                documente.append(d.toObject());
        }
        const auto hook = laLegal;
        hook(documente);
    }

    const QString eroare = textDin(raspuns.value(QStringLiteral("eroare")));
    if (status >= 500 && act != QLatin1String("raport")) {
        Raport::eroare(QStringLiteral("HTTP ") + QString::number(status) + QStringLiteral(" la ") + act
                           + QStringLiteral(": ") + eroare,
                       {}, QStringLiteral("server"));
    }

    if (status == 200 && raspuns.value(QStringLiteral("ok")) == QJsonValue(true))
        co_return raspuns;

    throw ApiError(status, eroare.isEmpty() ? QStringLiteral("Eroare.") : eroare, raspuns);
}

void Api::seteazaTermen(std::chrono::milliseconds termen) { g_termen = termen.count() > 0 ? termen : 25s; }

void Api::seteazaTermenSonda(std::chrono::milliseconds termen) { g_termenSonda = termen.count() > 0 ? termen : 3s; }

void Api::seteazaOsRelease(const QStringList& cai) { g_osRelease = cai; }

void Api::legaRapoartele()
{
    Raport::seteazaTrimitator([](QJsonObject lot) -> QCoro::Task<> {
        auto cerere = Api::post(QStringLiteral("raport"), std::move(lot));
        co_await cerere;
    });
}
