#include "nucleu/inregistrari/adrese_media.h"

#include <QUrlQuery>

namespace inregistrari {

namespace {

// One value encoded whole: QUrlQuery would leave "+" as it is (which form decoders read as a
// space), and QUrl keeps a valid %XX sequence as given.
QString codat(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

bool http(const QUrl& a)
{
    const QString schema = a.scheme().toLower();
    return a.isValid() && !a.host().isEmpty() && (schema == u"http" || schema == u"https");
}

// `pb` without query and fragment, and its path (encoded) without a trailing "/"; invalid
// when `pb` is not an http(s) address with a host.
QUrl baza(const QString& pb, QString& cale)
{
    QUrl a(pb, QUrl::StrictMode);
    if (!http(a))
        return {};
    a.setQuery(QString());
    a.setFragment(QString());
    cale = a.path(QUrl::FullyEncoded);
    while (cale.endsWith(u'/'))
        cale.chop(1);
    return a;
}

// A path segment from data: encoded on its own; nothing for "", "." and "..", which would be
// read as no segment or a step up.
std::optional<QString> segment(const QString& v)
{
    if (v.isEmpty() || v == u"." || v == u"..")
        return std::nullopt;
    return codat(v);
}

// `pb`'s address with the encoded `cale` under its path; invalid when a part is missing.
QUrl subBaza(const QString& pb, const QList<std::optional<QString>>& segmente)
{
    QString cale;
    QUrl a = baza(pb, cale);
    if (a.isEmpty())
        return {};
    for (const auto& s : segmente) {
        if (!s)
            return {};
        cale += u'/' + *s;
    }
    a.setPath(cale, QUrl::StrictMode);
    return a.isValid() ? a : QUrl();
}

std::optional<QString> fix(const char* text) { return QString::fromLatin1(text); }

} // namespace

bool numeSigur(QStringView nume)
{
    if (nume.isEmpty() || nume.size() > 128 || nume.contains(u".."))
        return false;
    for (QChar c : nume) {
        const char16_t u = c.unicode();
        const bool bun = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'.'
            || u == u'_' || u == u'-';
        if (!bun)
            return false;
    }
    return true;
}

QUrl adresaApel(const QString& pb, QStringView apel, const QList<std::pair<QString, QString>>& interogare)
{
    QUrl a = subBaza(pb, {fix("pbapi"), segment(apel.toString())});
    if (a.isEmpty())
        return {};
    QUrlQuery q;
    for (const auto& [cheie, valoare] : interogare)
        q.addQueryItem(codat(cheie), codat(valoare));
    a.setQuery(q);
    return a;
}

QUrl adresaDrop(const QString& pb, const QString& nume, const QString& tok)
{
    if (!numeSigur(nume))
        return {};
    return adresaApel(pb, u"drop", {{QStringLiteral("name"), nume}, {QStringLiteral("t"), tok}});
}

QUrl adresaFisierCloud(const QString& pb, const QString& camera, const QString& tok, const QString& fisier)
{
    if (!numeSigur(fisier))
        return {};
    return subBaza(pb, {fix("pbapi"), fix("cloudf"), segment(camera), segment(tok), segment(fisier + u".mp4")});
}

QUrl adresaFisierPastrat(const QString& pb, qint64 idInterval, const QString& camera, const QString& tok)
{
    if (idInterval < 0)
        return {};
    return subBaza(pb, {fix("pbapi"), fix("fragf"), QString::number(idInterval), segment(camera), segment(tok),
                        fix("descarca.mp4")});
}

QUrl adresaFlux(const QString& pb, const QString& cale)
{
    const QString mic = cale.left(8).toLower();
    if (mic.startsWith(u"http://") || mic.startsWith(u"https://")) {
        const QUrl a(cale, QUrl::StrictMode);
        return http(a) ? a : QUrl();
    }
    if (cale.isEmpty() || cale.startsWith(u"//"))
        return {};
    const QUrl rel(cale, QUrl::StrictMode);
    if (!rel.isValid() || !rel.scheme().isEmpty() || !rel.authority().isEmpty())
        return {};
    const QStringList segmente = rel.path(QUrl::FullyDecoded).split(u'/');
    for (const QString& s : segmente)
        if (s == u"." || s == u"..")
            return {};
    // Joined, not resolved as a reference: resolving would put an absolute path in place of
    // the base's own path, and a relative one in place of its last segment.
    QString caleBaza;
    QUrl a = baza(pb, caleBaza);
    if (a.isEmpty())
        return {};
    QString caleFlux = rel.path(QUrl::FullyEncoded);
    if (caleFlux.startsWith(u'/'))
        caleFlux.remove(0, 1);
    a.setPath(caleBaza + u'/' + caleFlux, QUrl::StrictMode);
    if (rel.hasQuery())
        a.setQuery(rel.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return http(a) ? a : QUrl();
}

QUrl adresaControl(const QUrl& flux, const QString& pid, OpControl op)
{
    if (!http(flux) || !numeSigur(pid))
        return {};
    const QString cale = flux.path(QUrl::FullyEncoded);
    const qsizetype sfarsit = cale.indexOf(u"/stream.mp4");
    if (!cale.contains(u"/v2/playback/") || sfarsit < 0)
        return {};
    QUrl a(flux);
    a.setPath(cale.left(sfarsit) + u"/ctl", QUrl::StrictMode);
    a.setFragment(QString());
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("pid"), codat(pid));
    q.addQueryItem(QStringLiteral("op"), op == OpControl::Pauza ? QStringLiteral("pauza") : QStringLiteral("reluare"));
    a.setQuery(q);
    return a.isValid() ? a : QUrl();
}

} // namespace inregistrari
