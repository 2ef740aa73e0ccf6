#pragma once
// Test helper: the map tile server (dale_test.py) as a child process on 127.0.0.1 and a
// system-chosen port, over HTTPS with the chain of test root A (trust it by pinning
// BackendTest::certificat("ca_a.pem")), answering the three tile path shapes with PNG tiles
// whose fill colour encodes (z, x, y): see culoare().
//
//   DaleTest d;
//   QVERIFY(d.porneste());
//   Setari::seteaza("harta/imagini", d.gazda());  Setari::seteaza("harta/strada", d.gazda());
//   d.regula({{"z", 12}, {"x", 1}, {"y", 2}, {"status", 404}});
//   QJsonArray j = d.jurnal();      // every request: cale, strat, z, x, y, ua, start, sfarsit, status, zbor
//   d.opresteServer(); ... d.pornesteServer();      // down and up again on the same port
//
// Header only: any test or benchmark can include it (tests/comun is on every include path).
#include "backend_test.h"
#include "peer_python.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>

class DaleTest : public PeerPython {
public:
    // `stil`: "test" (colours that encode the tile) or "demo"; `tls` false: plain HTTP.
    bool porneste(const QString& stil = QStringLiteral("test"), bool tls = true)
    {
        QStringList arg{QStringLiteral(OSTREL_TESTE_DIR "/comun/dale_test.py"), QStringLiteral("--gazda"),
                        QStringLiteral("127.0.0.1"), QStringLiteral("--stil"), stil};
        if (tls) {
            if (BackendTest::dosarCertificate().isEmpty())
                return false;
            arg << QStringLiteral("--cert") << BackendTest::certificat(QStringLiteral("server_a.pem"))
                << QStringLiteral("--cheie") << BackendTest::certificat(QStringLiteral("server_a.key"));
        }
        return pornestePeer(arg, 20000);
    }

    // "127.0.0.1:port", the form of the [harta] host settings.
    QString gazda() const { return QStringLiteral("127.0.0.1:") + QString::number(m_port); }

    QJsonObject stare() { return comanda({{QStringLiteral("cmd"), QStringLiteral("jurnal")}}); }
    QJsonArray jurnal() { return stare().value(QStringLiteral("jurnal")).toArray(); }
    // The largest number of requests in flight at once since the start or the last goleste().
    int maximZbor() { return stare().value(QStringLiteral("maxim_zbor")).toInt(); }
    bool goleste() { return ok(comanda({{QStringLiteral("cmd"), QStringLiteral("goleste")}})); }
    bool regula(const QJsonObject& r)
    {
        return ok(comanda({{QStringLiteral("cmd"), QStringLiteral("reguli")}, {QStringLiteral("reguli"), QJsonArray{r}}}));
    }
    bool intarziere(double secunde)
    {
        return ok(comanda({{QStringLiteral("cmd"), QStringLiteral("intarziere")}, {QStringLiteral("s"), secunde}}));
    }
    bool opresteServer() { return ok(comanda({{QStringLiteral("cmd"), QStringLiteral("opreste_server")}})); }
    bool pornesteServer() { return ok(comanda({{QStringLiteral("cmd"), QStringLiteral("porneste_server")}})); }

    // The requests of the log whose path ends with `sfarsit`.
    int cereri(const QString& sfarsit)
    {
        int n = 0;
        for (const QJsonValue& v : jurnal())
            n += v.toObject().value(QStringLiteral("cale")).toString().endsWith(sfarsit);
        return n;
    }

    // The fill colour of a test tile of layer `strat` ("imagini", "strada"), as dale_test.py draws it.
    static QColor culoare(const QString& strat, int z, int x, int y)
    {
        const int albastru = (z * 20 + (strat == QLatin1String("strada") ? 135 : 15)) % 256;
        return QColor((x * 67 + z * 13) % 256, (y * 89 + z * 31) % 256, albastru);
    }

private:
    static bool ok(const QJsonObject& r) { return r.value(QStringLiteral("ok")).toBool(); }
};
