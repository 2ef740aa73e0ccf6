// The inventory's two-digit text and its date texts: "azi, HH:MM" only for a time on today's local date by the clock
// given, the full date otherwise, whatever the machine's zone.
#include "ceas_test.h"
#include "nucleu/alarme/date_inventar.h"

#include <QTest>

class TestDateInventar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void d2_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("7") << 7 << QStringLiteral("07");
        QTest::newRow("0") << 0 << QStringLiteral("00");
        QTest::newRow("59") << 59 << QStringLiteral("59");
        QTest::newRow("123") << 123 << QStringLiteral("123");
    }
    void d2()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(::_d2(n), text);
    }

    void invData_data()
    {
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<QString>("text");
        QTest::newRow("5 martie") << QDateTime(QDate(2025, 3, 5), QTime(9, 5)) << QStringLiteral("05.03.2025");
        QTest::newRow("31 decembrie") << QDateTime(QDate(1999, 12, 31), QTime(23, 59), Qt::UTC) << QStringLiteral("31.12.1999");
        QTest::newRow("invalid") << QDateTime() << QString();
    }
    void invData()
    {
        QFETCH(QDateTime, t);
        QFETCH(QString, text);
        QCOMPARE(::invData(t), text);
    }

    // The clock stands just before and just after local midnight, and at noon.
    void invDataOra_data()
    {
        QTest::addColumn<QTime>("ceasLocal");
        QTest::addColumn<int>("zile");       // the time shown: today's local date plus this many days
        QTest::addColumn<bool>("utc");       // the time shown held in UTC fields instead of local ones
        QTest::addColumn<QString>("prefix"); // "azi" or the date
        QTest::newRow("azi") << QTime(12, 0) << 0 << false << QStringLiteral("azi");
        QTest::newRow("ieri") << QTime(12, 0) << -1 << false << QStringLiteral("data");
        QTest::newRow("maine") << QTime(12, 0) << 1 << false << QStringLiteral("data");
        QTest::newRow("azi, la miezul noptii") << QTime(0, 0, 30) << 0 << false << QStringLiteral("azi");
        QTest::newRow("ieri, inainte de miezul noptii") << QTime(0, 0, 30) << -1 << false << QStringLiteral("data");
        QTest::newRow("azi, seara tarziu") << QTime(23, 59, 30) << 0 << false << QStringLiteral("azi");
        QTest::newRow("campuri utc de azi") << QTime(12, 0) << 0 << true << QStringLiteral("azi");
    }
    void invDataOra()
    {
        QFETCH(QTime, ceasLocal);
        QFETCH(int, zile);
        QFETCH(bool, utc);
        QFETCH(QString, prefix);
        const QDate azi(2026, 3, 2);
        CeasTest ceas(QDateTime(azi, ceasLocal).toUTC());
        const QDate ziua = azi.addDays(zile);
        // Its fields are read as it holds them: a value in UTC fields shows those fields.
        const QDateTime t = utc ? QDateTime(ziua, QTime(9, 5), Qt::UTC) : QDateTime(ziua, QTime(9, 5));
        const QString asteptat = prefix == u"azi" ? QStringLiteral("azi, 09:05")
                                                  : ziua.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 09:05");
        QCOMPARE(::invDataOra(t, ceas), asteptat);
    }
};

QTEST_GUILESS_MAIN(TestDateInventar)
#include "test_date_inventar.moc"
