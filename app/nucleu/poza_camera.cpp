#include "nucleu/poza_camera.h"

#include "nucleu/pin_ostrel.h"

#include <QCoroTask>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <memory>

namespace live {

namespace {

// QUrlQuery leaves "+" as it is, which form decoders read as a space; encoding each value
// whole first keeps it, and QUrlQuery keeps a valid %XX sequence as given.
QString codat(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

struct StergeMaiTarziu {
    void operator()(QNetworkReply* r) const { r->deleteLater(); }
};

} // namespace

QUrl adresaPoza(const QString& pb, const QString& id, const QString& tok)
{
    QUrl a(pb, QUrl::StrictMode);
    if (!a.isValid())
        return {};
    a.setPath(a.path() + QStringLiteral("/pbapi/snap"));
    a.setFragment({});
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("cam"), codat(id));
    q.addQueryItem(QStringLiteral("t"), codat(tok));
    a.setQuery(q);
    return a;
}

bool pozaAcceptata(int status, const QByteArray& corp, qsizetype minim)
{
    return status == 200 && corp.size() >= minim && corp.size() >= 2 && uchar(corp[0]) == 0xFF
        && uchar(corp[1]) == 0xD8;
}

QCoro::Task<std::optional<QByteArray>> cerePoza(QUrl adresa, qsizetype minim, std::chrono::milliseconds termen,
                                                qsizetype maxim)
{
    const QString schema = adresa.scheme().toLower();
    if (!adresa.isValid() || adresa.host().isEmpty() || (schema != u"http" && schema != u"https") || maxim <= 0)
        co_return std::nullopt;
    QNetworkRequest cerere(adresa);
    cerere.setAttribute(PinOstrel::maximCorp, qint64(maxim));
    auto t = PinOstrel::urmeaza(cerere, QByteArrayLiteral("GET"), {}, 5, termen);
    std::unique_ptr<QNetworkReply, StergeMaiTarziu> r(co_await t);
    if (!r || r->error() != QNetworkReply::NoError)
        co_return std::nullopt;
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray corp = PinOstrel::corp(r.get());
    if (corp.size() > maxim || !pozaAcceptata(status, corp, minim))
        co_return std::nullopt;
    co_return corp;
}

} // namespace live
