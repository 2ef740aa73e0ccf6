// A test program for the warning helper: each test function misbehaves in one way when it is
// named on the command line; OSTREL_PROBA_LA_IESIRE=1 adds a bad connection while the test
// object goes, after the last test function.
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {
void legaturaLaNimic()
{
    QObject sursa;
    QObject* nimic = nullptr;
    QObject::connect(&sursa, &QObject::destroyed, nimic, [] {});
}
} // namespace

class ProbaAvertismente : public QObject {
    Q_OBJECT
public:
    ~ProbaAvertismente() override
    {
        if (qEnvironmentVariable("OSTREL_PROBA_LA_IESIRE") == QLatin1String("1"))
            legaturaLaNimic();
    }

private Q_SLOTS:
    void curat() { QVERIFY(true); }
    void legaturaLaNimicInTest()
    {
        QObject o;
        o.setObjectName(QStringLiteral("un eveniment înainte")); // events reach the helper first
        QCoreApplication::processEvents();
        legaturaLaNimic();
    }
    void semnalInexistent()
    {
        QCoreApplication::processEvents();
        QObject a, b;
        QObject::connect(&a, SIGNAL(nuExista()), &b, SLOT(deleteLater()));
    }
    void deconectareDeLaNimic()
    {
        QCoreApplication::processEvents();
        QObject a;
        QObject::disconnect(&a, nullptr, static_cast<QObject*>(nullptr), nullptr);
        QObject* nimic = nullptr;
        QObject::disconnect(nimic, nullptr, &a, nullptr);
    }
    void altAvertisment()
    {
        QCoreApplication::processEvents();
        qWarning("This plugin does not support propagateSizeHints()");
        qWarning("QObject: un alt fel de avertisment");
    }
    void dintrUnFir()
    {
        QCoreApplication::processEvents();
        QThread* fir = QThread::create(legaturaLaNimic);
        fir->start();
        QVERIFY(fir->wait(5000));
        delete fir;
    }
};

QTEST_GUILESS_MAIN(ProbaAvertismente)
#include "proba_avertismente.moc"
