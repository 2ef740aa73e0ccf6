#include "nucleu/live/vorbire.h"

#include "nucleu/incheiere.h"
#include "nucleu/neprinse.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/semnale_video.h"

#include "captare_audio.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace {

platforma::CaptareAudio* captare_ = nullptr;
Vorbire::Termene termene_;

struct StergeMaiTarziu {
    void operator()(QNetworkReply* r) const { r->deleteLater(); }
};
using Raspuns = std::unique_ptr<QNetworkReply, StergeMaiTarziu>;

// QUrlQuery leaves "+" as it is, which form decoders read as a space; encoding each value
// whole first keeps it, and QUrlQuery keeps a valid %XX sequence as given.
QString codat(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

QJsonObject obiectDin(const QByteArray& corp)
{
    const QJsonDocument d = QJsonDocument::fromJson(corp);
    return d.isObject() ? d.object() : QJsonObject();
}

// talk_stop: not waited for by anyone, its answer and failures ignored. Holds nothing of the
// Vorbire, which may be gone.
QCoro::Task<> trimiteStop(QUrl adresa)
{
    if (!adresa.isValid())
        co_return;
    Raspuns r(co_await PinOstrel::urmeaza(QNetworkRequest(adresa), QByteArrayLiteral("GET"), {}, 5, termene_.stop));
}

} // namespace

const QString Vorbire::textFaraMicrofon =
    QStringLiteral("Aplicația nu are acces la microfon. Îl poți permite din setările sistemului.");
const QString Vorbire::textFaraDispozitiv =
    QStringLiteral("Nu găsesc niciun microfon. Conectează unul și încearcă din nou.");
const QString Vorbire::textNepornita = QStringLiteral("Echipamentul nu a pornit vorbirea.");
const QString Vorbire::textNuRaspunde = QStringLiteral("Echipamentul nu răspunde.");
const QString Vorbire::textMicrofonEsuat = QStringLiteral("Nu am putut porni microfonul.");

bool Vorbire::posibila(const Camera& camera)
{
    return camera.can(QStringLiteral("talk")) && !camera.tokTalk().isEmpty() && !camera.pb().isEmpty();
}

void Vorbire::configureaza(platforma::CaptareAudio* captare) { captare_ = captare; }
platforma::CaptareAudio* Vorbire::captare() { return captare_; }
void Vorbire::seteazaTermene(const Termene& t) { termene_ = t; }
Vorbire::Termene Vorbire::termene() { return termene_; }

QUrl Vorbire::adresa(const QString& pb, const QString& nume, const QList<std::pair<QString, QString>>& interogare)
{
    QUrl a(pb, QUrl::StrictMode);
    const QString schema = a.scheme().toLower();
    if (!a.isValid() || a.host().isEmpty() || (schema != u"http" && schema != u"https"))
        return {};
    a.setPath(a.path() + QStringLiteral("/pbapi/") + nume);
    a.setFragment({});
    QUrlQuery q;
    for (const auto& [cheie, valoare] : interogare)
        q.addQueryItem(cheie, codat(valoare));
    a.setQuery(q);
    return a;
}

QByteArray Vorbire::Injumatatire::adauga(QByteArrayView bucata)
{
    const qsizetype n = bucata.size() / 2;
    auto esantion = [&bucata](qsizetype i) {
        return qint16(quint16(quint8(bucata[2 * i])) | quint16(quint16(quint8(bucata[2 * i + 1])) << 8));
    };
    QByteArray iesire;
    iesire.reserve((n + 1) / 2 * 2);
    auto scrie = [&iesire](int a, int b) {
        const auto v = quint16(qint16((a + b) / 2)); // C++ division cuts toward zero
        iesire.append(char(v & 0xFF));
        iesire.append(char(v >> 8));
    };
    qsizetype i = 0;
    if (areRest && n >= 1) {
        scrie(rest, esantion(0));
        areRest = false;
        i = 1;
    }
    for (; i + 1 < n; i += 2)
        scrie(esantion(i), esantion(i + 1));
    if (i < n) {
        rest = esantion(i);
        areRest = true;
    }
    return iesire;
}

Vorbire::Vorbire(CameraPtr camera, QObject* parinte) : QObject(parinte), camera_(std::move(camera))
{
    ceas_.setInterval(termene_.perioada);
    connect(&ceas_, &QTimer::timeout, this, [this] { neasteptat(goleste()); });
    // Hiding to the tray, a lock or a sign-out must not leave the microphone live.
    connect(&semnalOpreste(), &SemnalNumar::schimbat, this, [this] {
        if (idVorbire_ || pornire_)
            neasteptat(opreste(true));
    });
    // The orderly exit ends a running talk and waits for the device to be told.
    incheiere_ = Incheiere::inscrie([p = QPointer<Vorbire>(this)]() -> QCoro::Task<> {
        if (!p)
            return trimiteStop({});
        return p->incheie();
    });
}

Vorbire::~Vorbire()
{
    Incheiere::scoate(incheiere_);
    if (!eliberat_)
        dispose();
}

QCoro::Task<> Vorbire::incheie()
{
    QUrl stop;
    if (idVorbire_)
        stop = adresa(camera_->pb(), QStringLiteral("talk_stop"), {{QStringLiteral("id"), *idVorbire_}, {QStringLiteral("t"), camera_->tokTalk()}});
    // Without telling the device: that is done here, waited for. A start still on its way is
    // stopped when its answer comes.
    if (idVorbire_ || pornire_)
        neasteptat(opreste(false));
    return trimiteStop(stop);
}

void Vorbire::notifica()
{
    if (!eliberat_)
        Q_EMIT schimbat();
}

void Vorbire::primeste(const QByteArray& bucata)
{
    if (idVorbire_)
        tampon_ += injumatatire_.adauga(bucata);
}

QCoro::Task<QString> Vorbire::porneste()
{
    if (idVorbire_ || pornire_ || eliberat_)
        co_return QString();
    pornire_ = true;
    notifica();
    const quint64 generatie = generatie_;

    if (!microfon_ && captare_)
        microfon_ = captare_->microfon();
    if (!microfon_ || !microfon_->permisiune()) {
        pornire_ = false;
        notifica();
        co_return microfon_ && microfon_->faraDispozitiv() ? textFaraDispozitiv : textFaraMicrofon;
    }

    // What the stop of a talk that comes back too late needs, if this object is gone by then.
    const QString pb = camera_->pb();
    const QString tok = camera_->tokTalk();
    const QUrl adresaStart = adresa(pb, QStringLiteral("talk_start"),
                                    {{QStringLiteral("cam"), camera_->talkId()}, {QStringLiteral("t"), tok}});
    QPointer<Vorbire> eu(this);
    Raspuns r;
    if (adresaStart.isValid())
        r.reset(co_await PinOstrel::urmeaza(QNetworkRequest(adresaStart), QByteArrayLiteral("GET"), {}, 5, termene_.start));

    const int status = r ? r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    const QJsonObject o = r ? obiectDin(PinOstrel::corp(r.get())) : QJsonObject();
    const bool ok = status == 200 && o.value(QLatin1String("ok")).toBool();
    const QString id = json::text(o.value(QLatin1String("id")));

    // Disposed, deleted or stopped while the device was asked: whatever talk it started is
    // ended, and nothing is opened.
    if (!eu || eu->generatie_ != generatie) {
        if (ok && !id.isEmpty())
            neasteptat(trimiteStop(adresa(pb, QStringLiteral("talk_stop"), {{QStringLiteral("id"), id}, {QStringLiteral("t"), tok}})));
        co_return QString();
    }

    if (r && r->error() == QNetworkReply::OperationCanceledError) {
        pornire_ = false;
        notifica();
        co_return textNuRaspunde;
    }
    if (!r || status == 0) {
        // No answer of the device at all (an invalid address, the network).
        co_await opreste(true);
        pornire_ = false;
        notifica();
        co_return textMicrofonEsuat;
    }
    if (!ok || id.isEmpty()) {
        pornire_ = false;
        notifica();
        const QString eroare = json::text(o.value(QLatin1String("eroare")));
        co_return eroare.isEmpty() ? textNepornita : eroare;
    }

    idVorbire_ = id;
    tampon_.clear();
    injumatatire_.reseteaza();
    const QString e = microfon_->porneste([this](const QByteArray& b) { primeste(b); });
    if (!e.isEmpty()) {
        co_await opreste(true);
        pornire_ = false;
        notifica();
        co_return textMicrofonEsuat;
    }
    ceas_.start(termene_.perioada);
    pornire_ = false;
    notifica();
    co_return QString();
}

QCoro::Task<> Vorbire::goleste()
{
    if (!idVorbire_ || inTrimitere_ || tampon_.isEmpty())
        co_return;
    const QString id = *idVorbire_;
    QByteArray corp = std::exchange(tampon_, QByteArray());
    inTrimitere_ = true;
    QNetworkRequest cerere(adresa(camera_->pb(), QStringLiteral("talk_data"),
                                  {{QStringLiteral("id"), id}, {QStringLiteral("t"), camera_->tokTalk()}}));
    cerere.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    QPointer<Vorbire> eu(this);
    Raspuns r(co_await PinOstrel::urmeaza(cerere, QByteArrayLiteral("POST"), std::move(corp), 5, termene_.date));
    if (!eu)
        co_return;
    inTrimitere_ = false;
    const int status = r ? r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    // The device closed or refused this talk: it is not told again. A later talk is not
    // ended by the answer to an earlier one.
    if ((status == 403 || status == 410) && idVorbire_ == id)
        co_await opreste(false);
    // Any other failure loses only that piece of sound.
}

QCoro::Task<> Vorbire::opreste(bool trimiteStopul)
{
    const std::optional<QString> id = std::exchange(idVorbire_, std::nullopt);
    ++generatie_;
    pornire_ = false;
    ceas_.stop();
    if (microfon_)
        microfon_->opreste();
    tampon_.clear();
    injumatatire_.reseteaza();
    if (id && trimiteStopul)
        neasteptat(trimiteStop(adresa(camera_->pb(), QStringLiteral("talk_stop"),
                                      {{QStringLiteral("id"), *id}, {QStringLiteral("t"), camera_->tokTalk()}})));
    notifica();
    co_return;
}

void Vorbire::dispose()
{
    if (eliberat_)
        return;
    eliberat_ = true;
    neasteptat(opreste(true));
    microfon_.reset();
    disconnect(&semnalOpreste(), nullptr, this, nullptr);
}

#include "moc_vorbire.cpp"
