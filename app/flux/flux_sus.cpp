#include "flux/flux_sus.h"

#include "nucleu/pin_ostrel.h"
#include "flux/server_local.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

namespace amonte {

bool adresaPermisa(const QUrl& u)
{
    const QString s = u.scheme();
    return u.isValid() && (s == QLatin1String("http") || s == QLatin1String("https")) && !u.host().isEmpty();
}

bool esteRedirectare(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QUrl urmatorulSalt(const QNetworkReply* r)
{
    const QUrl tinta = r->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!tinta.isValid())
        return {};
    const QUrl la = r->url().resolved(tinta);
    if (!adresaPermisa(la) || (r->url().scheme() == QLatin1String("https") && la.scheme() != QLatin1String("https")))
        return {};
    return la;
}

int status(const QNetworkReply* r)
{
    const QVariant v = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return v.isValid() ? v.toInt() : 0;
}

QNetworkReply* trimite(QNetworkRequest cerere, Trezitor* t, qint64 tampon)
{
    cerere.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply* r = PinOstrel::clientNou(t)->get(cerere);
    r->setReadBufferSize(tampon);
    QObject::connect(r, &QNetworkReply::metaDataChanged, t, &Trezitor::trezeste);
    QObject::connect(r, &QIODevice::readyRead, t, &Trezitor::trezeste);
    QObject::connect(r, &QNetworkReply::finished, t, &Trezitor::trezeste);
    return r;
}

void renunta(QNetworkReply*& r, Trezitor* t)
{
    if (!r)
        return;
    QObject::disconnect(r, nullptr, t, nullptr);
    if (r->isRunning())
        r->abort();
    r->deleteLater();
    r = nullptr;
}

QCoro::Task<Sosire> deschide(QPointer<CerereLocala> c, Trezitor& t, QNetworkRequest cerere, qint64 tampon,
                             std::chrono::milliseconds termen, int salturiMax)
{
    Sosire s;
    QTimer ceas;
    ceas.setSingleShot(true);
    QObject::connect(&ceas, &QTimer::timeout, &t, [&s, &t] {
        s.expirat = true;
        t.trezeste();
    });
    ceas.start(termen);

    s.r = trimite(cerere, &t, tampon);
    int salturi = 0;
    for (;;) {
        if (!c || !c->activa()) {
            renunta(s.r, &t);
            s.status = 0;
            co_return s;
        }
        s.status = status(s.r);
        if (s.status != 0 && esteRedirectare(s.status) && salturi < salturiMax) {
            const QUrl la = urmatorulSalt(s.r);
            if (la.isValid()) {
                renunta(s.r, &t);
                cerere.setUrl(la);
                s.r = trimite(cerere, &t, tampon);
                ++salturi;
                continue;
            }
        }
        if (s.status != 0 || s.expirat || s.r->isFinished())
            co_return s;
        co_await t.asteapta();
    }
}

QString base64Url(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<QString> dinBase64Url(QByteArray b)
{
    while (b.size() % 4 != 0)
        b.append('=');
    const auto decodat =
        QByteArray::fromBase64Encoding(b, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decodat)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(*decodat);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace amonte
