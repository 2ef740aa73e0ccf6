/*
 * Hands addresses to the desktop through one shared service and, apart from that, keeps an
 * observable page index. deschide and suna both end in deschideAcum, which is given the test to
 * apply: https with a host for links, a bare tel number for the support call. The service must be
 * set before either is used; until then a request ends in an error report.
 */
#include "ui/legaturi.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "servicii.h"

#include <QRegularExpression>

namespace ui {

namespace {
platforma::DeschidereAdrese* g_deschidere = nullptr;
} // namespace

void seteazaDeschidereAdrese(platforma::DeschidereAdrese* serviciu) { g_deschidere = serviciu; }
platforma::DeschidereAdrese* deschidereAdrese() { return g_deschidere; }

bool adresaDeDeschis(const QUrl& adresa)
{
    return adresa.isValid() && adresa.scheme().toLower() == QLatin1String("https") && !adresa.host().isEmpty();
}

namespace {

// The program's own support call: tel with a number, nothing else.
bool telefonDeDeschis(const QUrl& adresa)
{
    return adresa.isValid() && adresa.scheme().toLower() == QLatin1String("tel") && !adresa.path().trimmed().isEmpty()
        && !adresa.hasQuery() && !adresa.hasFragment();
}

} // namespace

QString adresaDeRaportat(const QUrl& adresa)
{
    return adresa.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

namespace {

QString contextLink() { return QStringLiteral("deschiderea unui link"); }

// Each failed step reports and returns, so the service gets an address that parsed in strict mode
// and passed `permisa`, and only while it is available.
void deschideAcum(const QString& link, bool (*permisa)(const QUrl&))
{
    const QUrl u(link.trimmed(), QUrl::StrictMode);
    if (!u.isValid()) {
        // Not an address: reported up to where a query would begin.
        QString t = link.trimmed();
        const qsizetype q = t.indexOf(QRegularExpression(QStringLiteral("[?#]")));
        if (q >= 0)
            t.truncate(q);
        Raport::eroare(QStringLiteral("Adresă nevalidă: ") + t, {}, contextLink());
        return;
    }
    if (!permisa(u)) {
        Raport::eroare(QStringLiteral("Adresă refuzată: ") + adresaDeRaportat(u), {}, contextLink());
        return;
    }
    platforma::DeschidereAdrese* s = g_deschidere;
    if (!s || !s->disponibil()) {
        Raport::eroare(QStringLiteral("Nu există un serviciu pentru adrese: ") + adresaDeRaportat(u), {}, contextLink());
        return;
    }
    if (!s->deschide(u))
        Raport::eroare(QStringLiteral("Deschiderea nu a reușit: ") + adresaDeRaportat(u), {}, contextLink());
}

} // namespace

QCoro::Task<> deschide(QString link)
{
    deschideAcum(link, adresaDeDeschis);
    co_return;
}

void suna()
{
    // An empty setting leaves a bare "tel:", which has no number to pass telefonDeDeschis, so it
    // ends in a report instead of a call.
    QString numar = Setari::text(QStringLiteral("suport/telefon"));
    numar.remove(QRegularExpression(QStringLiteral("\\s")));
    deschideAcum(QStringLiteral("tel:") + numar, telefonDeDeschis);
}

// Gives true for "0044 20" (00 without 40 after it), false for "+40 21" and for a national number
// such as "021".
bool numarStrain(const QString& numar)
{
    QString n = numar;
    n.remove(QRegularExpression(QStringLiteral("[\\s().\\-]")));
    if (n.startsWith(u'+'))
        return !n.startsWith(QLatin1String("+40"));
    if (n.startsWith(QLatin1String("00")))
        return !n.startsWith(QLatin1String("0040"));
    return false;
}

void NotificatorTab::seteaza(std::optional<int> v)
{
    // Setting the value already held emits nothing, so asking for the same page twice needs
    // another value in between.
    if (v == v_)
        return;
    v_ = v;
    Q_EMIT schimbat();
}

NotificatorTab& deschideTab()
{
    static NotificatorTab n;
    return n;
}

} // namespace ui

#include "moc_legaturi.cpp"
