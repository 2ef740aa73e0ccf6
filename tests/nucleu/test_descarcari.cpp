// The downloads history over the real encrypted store (gnome-keyring on a private bus).
#include "nucleu/descarcari.h"
#include "nucleu/raport.h"
#include "stocare_secret.h"
#include "nucleu/store.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {
// Runs an event loop until the task finishes and hands back its result, so the slots can read as
// straight-line code.
template <class T> T asteapta(QCoro::Task<T>&& t) { return QCoro::waitFor(std::move(t)); }
void asteapta(QCoro::Task<>&& t) { QCoro::waitFor(std::move(t)); }

// Keeps the list's order, so comparisons check order as well as content. An entry without a name
// yields an empty string instead of vanishing, and the comparison still notices it.
QStringList nume(const QList<QVariantMap>& l)
{
    QStringList r;
    for (const QVariantMap& m : l)
        r << m.value(QStringLiteral("nume")).toString();
    return r;
}
} // namespace

class TestDescarcari : public QObject {
    Q_OBJECT

    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/descarcari-XXXXXX")};
    // The store is given only the raw pointer, so this owner must keep the service alive while a
    // test uses the store.
    std::unique_ptr<platforma::StocareSecretLinux> serviciu_;
    int numar_ = 0;

private Q_SLOTS:
    void init()
    {
        serviciu_ = std::make_unique<platforma::StocareSecretLinux>();
        // Qt Test calls init before each test function and each data row, so the counter gives
        // every run its own file: 1/stocare.bin, then 2/stocare.bin. No history leaks from one run
        // into the next.
        Store::configureaza(serviciu_.get(), dosar_.filePath(QStringLiteral("%1/stocare.bin").arg(++numar_)));
        Raport::reseteaza();
    }
    // Runs after every test and data row: a report left in the queue fails it, so the damaged
    // values below must also be read without queuing one.
    void cleanup() { QCOMPARE(Raport::coada().size(), 0); }

    void intrareaNoua()
    {
        QCOMPARE(asteapta(Descarcari::lista()), QList<QVariantMap>());
        // One second of slack on each side keeps the bounds check from depending on how precisely
        // the time was stored.
        const QDateTime inainte = QDateTime::currentDateTime().addSecs(-1);
        asteapta(Descarcari::adauga(QStringLiteral("foto"), QStringLiteral("Poză · Intrare")));
        const QList<QVariantMap> l = asteapta(Descarcari::lista());
        QCOMPARE(l.size(), 1);
        // QVariantMap returns its keys sorted, so the expected list is alphabetical; an extra key
        // would fail too.
        QCOMPARE(l[0].keys(), (QStringList {QStringLiteral("cand"), QStringLiteral("nume"), QStringLiteral("tip")}));
        QCOMPARE(l[0].value(QStringLiteral("tip")).toString(), QStringLiteral("foto"));
        QCOMPARE(l[0].value(QStringLiteral("nume")).toString(), QStringLiteral("Poză · Intrare"));
        const QDateTime cand = QDateTime::fromString(l[0].value(QStringLiteral("cand")).toString(), Qt::ISODateWithMs);
        QVERIFY(cand.isValid());
        QVERIFY(cand >= inainte && cand <= QDateTime::currentDateTime().addSecs(1));
    }

    void ceaMaiNouaIntaiSiPlafonul()
    {
        // 201 additions are one more than the history keeps. Even numbers are photos and odd ones
        // videos, which lets the type be checked against the name afterwards.
        for (int i = 0; i < 201; ++i)
            asteapta(Descarcari::adauga(i % 2 ? QStringLiteral("video") : QStringLiteral("foto"), QString::number(i)));
        const QList<QVariantMap> l = asteapta(Descarcari::lista());
        QCOMPARE(l.size(), Descarcari::maxim);
        QStringList asteptat;
        for (int i = 200; i >= 1; --i)
            asteptat << QString::number(i);
        QCOMPARE(nume(l), asteptat); // the oldest ("0") was dropped
        // The first entry is 200, even, so "foto"; the last is 1, odd, so "video".
        QCOMPARE(l.first().value(QStringLiteral("tip")).toString(), QStringLiteral("foto"));
        QCOMPARE(l.last().value(QStringLiteral("tip")).toString(), QStringLiteral("video"));
    }

    void golire()
    {
        asteapta(Descarcari::adauga(QStringLiteral("video"), QStringLiteral("Filmare din live")));
        asteapta(Descarcari::goleste());
        QCOMPARE(asteapta(Descarcari::lista()), QList<QVariantMap>());
        // Clearing leaves an empty JSON array under the key, not a missing value.
        QCOMPARE(asteapta(Store::_get(QStringLiteral("descarcari"))), QStringLiteral("[]"));
    }

    void valoareStricata_data()
    {
        QTest::addColumn<QString>("stocat");
        QTest::newRow("obiect") << R"({"tip":"foto","nume":"a","cand":"2026-01-01T10:00:00"})";
        QTest::newRow("nu e JSON") << "[{\"tip\":";
        // One bad element empties the whole result: the valid entry "a" before the 3 is not
        // salvaged.
        QTest::newRow("numar in lista") << R"([{"tip":"foto","nume":"a","cand":"x"},3])";
        QTest::newRow("text in lista") << R"(["a"])";
        QTest::newRow("null") << "null";
    }
    void valoareStricata()
    {
        QFETCH(QString, stocat);
        // Writes the raw text straight under the history's key, bypassing the code that would
        // produce a well-formed list.
        asteapta(Store::_set(QStringLiteral("descarcari"), stocat));
        QCOMPARE(asteapta(Descarcari::lista()), QList<QVariantMap>());
        // The next recorded item replaces it with a list holding that item alone.
        asteapta(Descarcari::adauga(QStringLiteral("video"), QStringLiteral("Clip · Hol · 10:00–10:05")));
        QCOMPARE(nume(asteapta(Descarcari::lista())), QStringList {QStringLiteral("Clip · Hol · 10:00–10:05")});
    }

    void salvariSuprapuse()
    {
        asteapta(Descarcari::adauga(QStringLiteral("foto"), QStringLiteral("inainte")));
        // Saves that overlap (none waits for the one before) are all kept, in call order,
        // even with a clear-out in between.
        std::vector<QCoro::Task<>> t;
        // A QCoro task starts running when called, so all six operations are under way before the
        // loop below waits for the first.
        t.push_back(Descarcari::adauga(QStringLiteral("foto"), QStringLiteral("a")));
        t.push_back(Descarcari::goleste());
        for (const char* n : {"b", "c", "d", "e"})
            t.push_back(Descarcari::adauga(QStringLiteral("video"), QString::fromLatin1(n)));
        for (auto& x : t)
            asteapta(std::move(x));
        // The clear-out removes "inainte" and "a", both requested before it; b to e came after it
        // and stay, newest first.
        QCOMPARE(nume(asteapta(Descarcari::lista())),
                 (QStringList {QStringLiteral("e"), QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("b")}));
    }

    void listaEsteCopie()
    {
        asteapta(Descarcari::adauga(QStringLiteral("foto"), QStringLiteral("x")));
        QList<QVariantMap> l = asteapta(Descarcari::lista());
        // Changes only the caller's list; the second read must still give "x".
        l[0][QStringLiteral("nume")] = QStringLiteral("schimbat");
        QCOMPARE(nume(asteapta(Descarcari::lista())), QStringList {QStringLiteral("x")});
    }
};

QTEST_GUILESS_MAIN(TestDescarcari)
#include "test_descarcari.moc"
