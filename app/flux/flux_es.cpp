/*
 * Swaps a camera's MP4 address for the loopback address of its raw stream until that stream fails.
 * pentru() makes the swap; esec() takes a failure and puts the camera's key in one static set,
 * which pentru() consults on later calls. Both must build the key from the MP4 form, or a stored
 * failure would not be found.
 */
#include "flux/flux_es.h"

#include "flux/es_mkv_proxy.h"
#include "nucleu/raport.h"

namespace {

QSet<QString>& esuateInterne()
{
    static QSet<QString> s;
    return s;
}

const QString mp4 = QStringLiteral("/stream.mp4");
const QString es = QStringLiteral("/stream.es");

// The first occurrence of `din` replaced by `cu`.
QString inlocuiestePrimul(QString text, const QString& din, const QString& cu)
{
    const qsizetype i = text.indexOf(din);
    if (i >= 0)
        text.replace(i, din.size(), cu);
    return text;
}

} // namespace

const QRegularExpression& FluxEs::re()
{
    static const QRegularExpression r(
        QStringLiteral("/v2/(live|playback)/([A-Za-z0-9_\\-]+)\\.\\d+\\.[A-Za-z0-9_\\-]+/stream\\.mp4"));
    return r;
}

QString FluxEs::cheie(const QString& adresa)
{
    // Anchored at the end, so "/v2/live/front-c12-m.3.ab/stream.mp4" gives "front", while a name
    // such as "a-c1-c2" loses only its last part and gives "a-c1".
    static const QRegularExpression sufix(QStringLiteral("-c\\d+(-m)?$"));
    const QRegularExpressionMatch m = re().match(adresa);
    if (!m.hasMatch())
        return adresa;
    QString nume = m.captured(2);
    nume.remove(sufix);
    return nume;
}

bool FluxEs::este(const QString& adresa)
{
    return adresa.contains(es) || EsMkvProxy::original(adresa).has_value();
}

QString FluxEs::pentru(const QString& adresa)
{
    if (!EsMkvProxy::port())
        return adresa;
    if (!re().match(adresa).hasMatch())
        return adresa;
    if (esuateInterne().contains(cheie(adresa)))
        return adresa;
    // re() is not anchored, so a query may follow "/stream.mp4"; replacing just the first
    // occurrence leaves that query as it was.
    return EsMkvProxy::adresa(inlocuiestePrimul(adresa, mp4, es));
}

void FluxEs::esec(const QString& adresa, const QString& eroare)
{
    // The player may report the loopback address that pentru() gave it, so the upstream address is
    // unwrapped before the test and the key.
    const QString sus = EsMkvProxy::original(adresa).value_or(adresa);
    if (!este(sus))
        return;
    // The key is computed on the MP4 twin: only that form matches re(), so the camera's MP4
    // address finds its failure and really falls back.
    const QString k = cheie(inlocuiestePrimul(sus, es, mp4));
    if (esuateInterne().contains(k))
        return;
    esuateInterne().insert(k);
    Raport::eroare(QStringLiteral("playerul propriu: ") + (eroare.isEmpty() ? QStringLiteral("eroare") : eroare), {},
                   QStringLiteral("es: ") + k);
}

QSet<QString> FluxEs::esuate() { return esuateInterne(); }

void FluxEs::reseteaza() { esuateInterne().clear(); }
