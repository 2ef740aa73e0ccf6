// The real program, twice, on the test run's X display with a private keyring: the window
// moved and resized in the first run opens where it was left in the second.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString gazda = QStringLiteral(OSTREL_BUILD_DIR "/ostrel_camere");

QString ruleaza(const QString& program, const QStringList& argumente)
{
    QProcess p;
    p.start(program, argumente);
    p.waitForFinished(5000);
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

QString idFereastra()
{
    return ruleaza(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--classname"), QStringLiteral("ostrel_camere")})
        .section(u'\n', 0, 0);
}

QRect limite(const QString& id)
{
    const QString info = ruleaza(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    auto v = [&](const char* e) {
        const auto m = QRegularExpression(QString::fromLatin1(e) + QStringLiteral(":\\s+(-?\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    return QRect(v("Absolute upper-left X"), v("Absolute upper-left Y"), v("Width"), v("Height"));
}

QString fisierStore()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Ostrel/Ostrel Zadeda/stocare.bin");
}

bool inchide(QProcess& p)
{
    QProcess x;
    x.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OSTREL_TESTE_DIR "/comun/x11_inchide.py"),
                                                 QStringLiteral("ostrel_camere")});
    return x.waitForFinished(5000) && x.exitCode() == 0 && p.waitForFinished(15000) && p.exitCode() == 0;
}

} // namespace

class TestGazdaPlasare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs the test run's X display");
        QVERIFY2(qEnvironmentVariable("HOME").startsWith(QStringLiteral("/tmp/ostrel-keyring.")),
                 "runs under keyring_privat.sh");
    }

    void douaPorniri()
    {
        QString id;
        {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedChannels); // its complaints in the test's log
            p.start(gazda, {});
            // Judged once per try: a second search could miss a window that is briefly hidden.
            QVERIFY(QTest::qWaitFor([&] { return !(id = idFereastra()).isEmpty(); }, 20000));
            QTRY_COMPARE_WITH_TIMEOUT(limite(id), QRect(10, 10, 1360, 860), 10000);
            const QDateTime mutat = QDateTime::currentDateTime();
            ruleaza(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), id, QStringLiteral("1250"), QStringLiteral("720")});
            ruleaza(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), id, QStringLiteral("300"), QStringLiteral("200")});
            QTRY_COMPARE_WITH_TIMEOUT(limite(id), QRect(300, 200, 1250, 720), 10000);
            // The placement is saved once the window has been still for a moment: wait until
            // the store was written after the move and has stayed unchanged since.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(fisierStore()).lastModified() > mutat
                                         && QFileInfo(fisierStore()).lastModified().msecsTo(QDateTime::currentDateTime()) > 1500,
                                     20000);
            QVERIFY(inchide(p));
        }
        {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedChannels); // its complaints in the test's log
            p.start(gazda, {});
            // Judged once per try: a second search could miss a window that is briefly hidden.
            QVERIFY(QTest::qWaitFor([&] { return !(id = idFereastra()).isEmpty(); }, 20000));
            QTRY_COMPARE_WITH_TIMEOUT(limite(id), QRect(300, 200, 1250, 720), 10000);
            QVERIFY(inchide(p));
        }
    }
};

QTEST_GUILESS_MAIN(TestGazdaPlasare)
#include "test_gazda_plasare.moc"
