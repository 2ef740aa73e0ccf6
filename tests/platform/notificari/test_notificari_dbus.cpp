// Desktop notifications over the session bus, against python3-dbusmock's notification daemon on
// the test's own bus (keyring_privat.sh): what Notify, CloseNotification and the two signals
// carry, and which clicks and closings count.
#include "notificari_dbus.h"
#include "notificari_mock.h"

#include <QFuture>
#include <QTest>

namespace {

using platforma::Notificari;
using platforma::NotificariDBus;

QString asteapta(QFuture<QString> f)
{
    if (!QTest::qWaitFor([&] { return f.isFinished(); }, 10000))
        return QStringLiteral("fără răspuns");
    return f.result();
}

Notificari::Notificare notificare(qint64 id, const QString& titlu = QStringLiteral("Titlu"), const QString& payload = {})
{
    Notificari::Notificare n;
    n.id = id;
    n.titlu = titlu;
    n.text = QStringLiteral("Text");
    n.canal = QStringLiteral("general");
    n.payload = payload;
    return n;
}

} // namespace

class TestNotificariDBus : public QObject {
    Q_OBJECT

    DaemonNotificari daemon_;
    std::unique_ptr<NotificariDBus> n_;
    QStringList clicuri_;
    QList<qint64> inchise_;

    void porneste()
    {
        n_ = std::make_unique<NotificariDBus>();
        clicuri_.clear();
        inchise_.clear();
        Notificari::Initializare i;
        i.aplicatie = QStringLiteral("Ostrel Zadeda");
        i.intrareDesktop = QStringLiteral("ostrel-zadeda");
        i.laClic = [this](const QString& p) { clicuri_ << p; };
        i.laInchidere = [this](qint64 id) { inchise_ << id; };
        QCOMPARE(asteapta(n_->init(i)), QString());
        QVERIFY(n_->disponibil());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs the private session bus of keyring_privat.sh");
    }

    void cleanup()
    {
        n_.reset();
        daemon_.opreste();
    }

    // Markup is escaped exactly where the server renders it.
    void arata_data()
    {
        QTest::addColumn<QString>("capabilitati");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("text");
        QTest::newRow("cu marcaj") << QString() << QStringLiteral("&lt;b&gt;Ușa &amp; poarta&lt;/b&gt;")
                                   << QStringLiteral("&lt;a href=&quot;x&quot;&gt;aici&lt;/a&gt;");
        QTest::newRow("fără marcaj") << QStringLiteral("body actions") << QStringLiteral("<b>Ușa & poarta</b>")
                                     << QStringLiteral("<a href=\"x\">aici</a>");
    }
    void arata()
    {
        QFETCH(QString, capabilitati);
        QFETCH(QString, titlu);
        QFETCH(QString, text);
        QVERIFY(daemon_.porneste(capabilitati));
        porneste();

        Notificari::Notificare n = notificare(7, QStringLiteral("<b>Ușa & poarta</b>"));
        n.text = QStringLiteral("<a href=\"x\">aici</a>");
        QCOMPARE(asteapta(n_->arata(n)), QString());
        Notificari::Notificare apel = notificare(8);
        apel.urgenta = true;
        QCOMPARE(asteapta(n_->arata(apel)), QString());

        const QList<ApelNotify> a = daemon_.notify();
        QCOMPARE(a.size(), 2);
        QCOMPARE(a[0].aplicatie, QStringLiteral("Ostrel Zadeda"));
        QCOMPARE(a[0].inlocuieste, 0u);
        QCOMPARE(a[0].icon, QString());
        QCOMPARE(a[0].titlu, titlu);
        QCOMPARE(a[0].text, text);
        QCOMPARE(a[0].actiuni, (QStringList {QStringLiteral("default"), QStringLiteral("Deschide")}));
        QCOMPARE(a[0].indicii.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("ostrel-zadeda"));
        QCOMPARE(a[0].indicii.value(QStringLiteral("urgency")).toInt(), 1);
        QCOMPARE(a[0].expira, -1);
        QCOMPARE(a[1].indicii.value(QStringLiteral("urgency")).toInt(), 2);
        QCOMPARE(*n_->idServer(7), 1u);
        QCOMPARE(*n_->idServer(8), 2u);
    }

    // Showing again under an id replaces; withdrawing closes the server's id; an id never shown
    // is withdrawn without a call.
    void inlocuiesteSiRetrage()
    {
        QVERIFY(daemon_.porneste());
        porneste();
        QCOMPARE(asteapta(n_->arata(notificare(40))), QString());
        QCOMPARE(asteapta(n_->arata(notificare(41))), QString());
        QCOMPARE(asteapta(n_->arata(notificare(40, QStringLiteral("Actualizat")))), QString());
        QList<ApelNotify> a = daemon_.notify();
        QCOMPARE(a.size(), 3);
        QCOMPARE(a[2].inlocuieste, 1u);
        QCOMPARE(a[2].titlu, QStringLiteral("Actualizat"));

        QCOMPARE(asteapta(n_->retrage(41)), QString());
        QCOMPARE(asteapta(n_->retrage(999)), QString());
        QCOMPARE(daemon_.inchideri(), QList<uint> {2u});
        QVERIFY(!n_->idServer(41));
        // Shown again after it went: a new notification, not a replacement.
        QCOMPARE(asteapta(n_->arata(notificare(41))), QString());
        QCOMPARE(daemon_.notify().last().inlocuieste, 0u);
    }

    // A click counts only from the service's owner, for a notification of this process, on the
    // default action; closings likewise.
    void clicuriSiInchideri()
    {
        QVERIFY(daemon_.porneste());
        porneste();
        QCOMPARE(asteapta(n_->arata(notificare(5, QStringLiteral("A"), QStringLiteral("{\"tip\":\"factura\"}")))), QString());
        QCOMPARE(asteapta(n_->arata(notificare(6, QStringLiteral("B"), QStringLiteral("{\"tip\":\"tichet\"}")))), QString());

        // Another connection, an id this process did not make, another action: nothing.
        QVERIFY(emiteDinAltaConexiune(QStringLiteral("ActionInvoked"), {uint(1), QStringLiteral("default")}));
        QVERIFY(daemon_.emite(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {uint(77), QStringLiteral("default")}));
        QVERIFY(daemon_.emite(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {uint(1), QStringLiteral("altceva")}));
        QVERIFY(emiteDinAltaConexiune(QStringLiteral("NotificationClosed"), {uint(2), uint(2)}));
        // The owner's click on the first one: its payload.
        QVERIFY(daemon_.emite(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {uint(1), QStringLiteral("default")}));
        QTRY_COMPARE(clicuri_, QStringList {QStringLiteral("{\"tip\":\"factura\"}")});
        QVERIFY(inchise_.isEmpty());

        QVERIFY(daemon_.emite(QStringLiteral("NotificationClosed"), QStringLiteral("uu"), {uint(2), uint(2)}));
        QTRY_COMPARE(inchise_, QList<qint64> {6});
        // Gone: a late click on it is not one of ours any more.
        QVERIFY(daemon_.emite(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {uint(2), QStringLiteral("default")}));
        QVERIFY(daemon_.emite(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {uint(1), QStringLiteral("default")}));
        QTRY_COMPARE(clicuri_.size(), 2);
        QCOMPARE(clicuri_.last(), QStringLiteral("{\"tip\":\"factura\"}"));
    }

    // Without a service nothing is shown and the failure says so; a service that appears later
    // is used; a new one knows nothing of the old one's ids.
    void faraServiciu()
    {
        porneste_faraDaemon();
        QVERIFY(!n_->disponibil());
        QVERIFY(!asteapta(n_->arata(notificare(1))).isEmpty());

        QVERIFY(daemon_.porneste());
        QTRY_VERIFY(n_->disponibil());
        QCOMPARE(asteapta(n_->arata(notificare(1, QStringLiteral("A"), QStringLiteral("{}")))), QString());
        QVERIFY(n_->idServer(1));

        daemon_.opreste();
        QTRY_VERIFY(!n_->disponibil());
        QVERIFY(!n_->idServer(1));
        QVERIFY(daemon_.porneste());
        QTRY_VERIFY(n_->disponibil());
        QCOMPARE(asteapta(n_->arata(notificare(1))), QString());
        QCOMPARE(daemon_.notify().last().inlocuieste, 0u);
    }

private:
    void porneste_faraDaemon()
    {
        n_ = std::make_unique<NotificariDBus>();
        QVERIFY(!asteapta(n_->init({})).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNotificariDBus)
#include "test_notificari_dbus.moc"
