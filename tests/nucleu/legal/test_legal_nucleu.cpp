// Legal documents and what's new, without widgets: the markup, the publication date, the
// data-protection request's body, and the once-per-version rule of the what's-new notice
// against the scripted backend and a real store (on the private keyring keyring_privat.sh
// starts).
#include "backend_test.h"
#include "nucleu/api.h"
#include "nucleu/legal/legal.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/setari.h"
#include "nucleu/store.h"
#include "stocare_secret.h"
#include "urmarire.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using E = legal::Element;
// Lets lists of elements pass through QVariant, which addColumn and QFETCH use to carry the
// expected list of elemente.
Q_DECLARE_METATYPE(QList<legal::Element>)

namespace {

// Runs the event loop until the task is done and hands back its result, so a test can compare it
// in a plain QCOMPARE. The calls that end in an ApiError go through urmareste instead, with the
// exception turned into text inside the coroutine.
template <class T> T asteapta(QCoro::Task<T>&& t) { return QCoro::waitFor(std::move(t)); }
void asteapta(QCoro::Task<>&& t) { QCoro::waitFor(std::move(t)); }

// Marks an answer as successful. insert replaces a key that is already there, so the result has ok
// true whatever the caller passed; the failing answer in ceENou is therefore built by hand with ok
// false.
QJsonObject ok(QJsonObject o = {})
{
    o.insert(QStringLiteral("ok"), true);
    return o;
}

} // namespace

// One backend serves the whole class, while init gives each test function and each data row an
// emptied backend, a new secret service and a store file of its own. Rows can thus run alone or in
// another order without changing results.
class TestLegalNucleu : public QObject {
    Q_OBJECT
    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/legal-XXXXXX")};
    BackendTest backend_;
    // Store receives only the raw pointer, so this object has to live as long as Store is used.
    // Replacing it in init must be followed at once by configureaza, before anything touches
    // Store.
    std::unique_ptr<platforma::StocareSecretLinux> serviciu_;
    // Counts the calls of init, which Qt Test makes once per data row and not once per function;
    // it is raised before use, so the first store lies in s1.
    int numar_ = 0;

    // Lists the act of each logged request in the order of the log. A request without one gives an
    // empty string and is not skipped, so the size of the list is still the number of requests,
    // which ceENou relies on.
    QStringList actiuni()
    {
        QStringList r;
        for (const QJsonValue& j : backend_.jurnal())
            r << j.toObject().value("corp").toObject().value("act").toString();
        return r;
    }

private Q_SLOTS:
    // Runs once, before the first init. The host and root certificate stay in the settings for the
    // whole run, so the backend must be started here and not per row.
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        QVERIFY(backend_.porneste());
        Setari::seteaza(QStringLiteral("backend/gazda"), backend_.gazda());
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        PinOstrel::reseteaza();
    }
    void init()
    {
        // An empty log is a precondition of the tests: a refused row of cerereGdpr expects no
        // entry at all, and ceENou expects none after its first start.
        QVERIFY(backend_.goleste());
        serviciu_ = std::make_unique<platforma::StocareSecretLinux>();
        // A path not used before means that no seen version is stored yet, which is what makes the
        // first call in ceENou a true first start.
        Store::configureaza(serviciu_.get(), dosar_.filePath(QStringLiteral("s%1/stocare.bin").arg(++numar_)));
    }

    // Each row pairs a markup text with the full list expected from it, so a missing, extra or
    // misplaced element fails as well as a wrong text.
    void elemente_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QList<legal::Element>>("asteptat");
        using F = E::Fel;
        QTest::newRow("titlu") << "## Titlu" << QList<E>{{F::titlu, "Titlu"}};
        QTest::newRow("punct") << "- a" << QList<E>{{F::punct, "a"}};
        // The space belongs to the marker: without it the line stays a paragraph and keeps its ##
        // characters.
        QTest::newRow("titlu lipit e paragraf") << "##Titlu" << QList<E>{{F::paragraf, "##Titlu"}};
        QTest::newRow("cratima lipita e paragraf") << "-a" << QList<E>{{F::paragraf, "-a"}};
        // Lines holding just spaces or tabs give no element, not even an empty paragraph.
        QTest::newRow("linii goale si albe") << "\n   \n\t\n" << QList<E>{};
        QTest::newRow("spatii la final") << "Text.   \t\n- b  " << QList<E>{{F::paragraf, "Text."}, {F::punct, "b"}};
        // Leading blanks are kept, and they also stop the line from being taken as a title, since
        // the marker must stand at the very start.
        QTest::newRow("spatii la inceput raman") << "  ## nu" << QList<E>{{F::paragraf, "  ## nu"}};
        QTest::newRow("markup ramane text") << "<b>x</b>" << QList<E>{{F::paragraf, "<b>x</b>"}};
        QTest::newRow("ordine") << "## A\nUnu\n\n- doi\n## B"
                                << QList<E>{{F::titlu, "A"}, {F::paragraf, "Unu"}, {F::punct, "doi"}, {F::titlu, "B"}};
        // The carriage return left after splitting on the newline must go the way of other
        // trailing blanks, or the title would compare as A plus an invisible character.
        QTest::newRow("CRLF") << "## A\r\n- b\r\n" << QList<E>{{F::titlu, "A"}, {F::punct, "b"}};
    }
    void elemente()
    {
        QFETCH(QString, markup);
        QFETCH(QList<legal::Element>, asteptat);
        QCOMPARE(legal::elemente(markup), asteptat);
    }

    void publicat_data()
    {
        QTest::addColumn<QJsonValue>("valoare");
        QTest::addColumn<QDate>("data"); // invalid: none
        // A default QJsonValue is null, so here the key is present with a null value.
        QTest::newRow("lipsa") << QJsonValue() << QDate();
        QTest::newRow("text oarecare") << QJsonValue("din martie") << QDate();
        // The digits read like a date, but a number is not accepted in place of text.
        QTest::newRow("numar") << QJsonValue(20260301) << QDate();
        QTest::newRow("data") << QJsonValue("2026-03-01") << QDate(2026, 3, 1);
        QTest::newRow("data si ora") << QJsonValue("2026-03-01T23:30:00") << QDate(2026, 3, 1);
        // The date is taken as written, with no shift to the reader's zone: 23:30 at +02:00 is
        // already 2 March at +03:00, yet 1 March is expected.
        QTest::newRow("cu zona") << QJsonValue("2026-03-01T23:30:00+02:00") << QDate(2026, 3, 1);
        QTest::newRow("luna 13") << QJsonValue("2026-13-01") << QDate();
    }
    void publicat()
    {
        QFETCH(QJsonValue, valoare);
        QFETCH(QDate, data);
        const auto d = legal::publicat({{"publicat", valoare}});
        // value_or folds a missing result into an invalid QDate, the value the rows use for none.
        QCOMPARE(d.value_or(QDate()), data);
    }

    void cerereGdpr_data()
    {
        QTest::addColumn<QString>("detalii");
        QTest::addColumn<QString>("trimis"); // empty with `refuzat`
        QTest::addColumn<bool>("refuzat");
        QTest::newRow("gol") << "" << "" << false;
        QTest::newRow("spatii") << "   \n " << "" << false;
        QTest::newRow("taiat") << "  Vreau copia.  " << "Vreau copia." << false;
        // The limit of 1500 characters applies after trimming: 1500 letters plus three spaces pass
        // and are sent as 1500, while 1501 letters are refused.
        QTest::newRow("1500") << QString(1500, u'a') << QString(1500, u'a') << false;
        QTest::newRow("1500 si spatii") << QString(1500, u'a') + "   " << QString(1500, u'a') << false;
        QTest::newRow("1501") << QString(1501, u'a') << "" << true;
    }
    void cerereGdpr()
    {
        QFETCH(QString, detalii);
        QFETCH(QString, trimis);
        QFETCH(bool, refuzat);
        QVERIFY(backend_.raspunde(QStringLiteral("gdpr_cerere"), 200, ok({{"mesaj", "Am primit cererea."}})));
        // The text is a by-value parameter and not a capture. The lambda object dies at the end of
        // this statement, while the coroutine goes on; parameters live in its frame, captures
        // would not.
        auto r = urmareste([](QString d) -> QCoro::Task<QString> {
            try {
                co_return co_await legal::trimiteCerere(QStringLiteral("acces"), d);
            } catch (const ApiError& e) {
                co_return QStringLiteral("eroare:") + e.mesaj;
            }
        }(detalii));
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        // A refusal has to come before anything is sent, hence the empty log even though the
        // backend has an answer ready.
        if (refuzat) {
            QVERIFY(r->valoare.startsWith("eroare:"));
            QVERIFY(backend_.jurnal().isEmpty());
            return;
        }
        QCOMPARE(r->valoare, "Am primit cererea.");
        const QJsonObject c = backend_.jurnal().last().toObject().value("corp").toObject();
        QCOMPARE(c.value("tip").toString(), "acces");
        // toString gives an empty string for a missing or null field too, so this check is what
        // proves that blank details are sent as an empty string.
        QVERIFY(c.value("detalii").isString());
        QCOMPARE(c.value("detalii").toString(), trimis);
    }

    // The what's-new rule over successive starts.
    void ceENou()
    {
        // Two versions are listed so that the test can tell a match from merely taking everything:
        // the expected result is A and B, without the note of 2.50.1.
        const QJsonObject noutati = ok({{"versiuni", QJsonArray {
            QJsonObject {{"versiune", "2.50.2"}, {"data", "2026-12-01"}, {"platforma", "linux"}, {"noutati", QJsonArray {"A", "B"}}},
            QJsonObject {{"versiune", "2.50.1"}, {"noutati", QJsonArray {"vechi"}}},
        }}});
        QVERIFY(backend_.raspunde(QStringLiteral("noutati"), 200, noutati));

        // The first start: the version is stored, nothing is asked, nothing is shown.
        QCOMPARE(asteapta(legal::noutatiDeAratat("2.50.2", "linux")), std::nullopt);
        QCOMPARE(asteapta(Store::_get(CheiStore::noutatiVazut)), "2.50.2");
        QVERIFY(actiuni().isEmpty());
        // A later start of the same version: nothing.
        QCOMPARE(asteapta(legal::noutatiDeAratat("2.50.2", "linux")), std::nullopt);
        QVERIFY(actiuni().isEmpty());

        // An update from an older version with notes: shown once, asked with the platform word.
        asteapta(Store::_set(CheiStore::noutatiVazut, "2.49.0"));
        QCOMPARE(asteapta(legal::noutatiDeAratat("2.50.2", "linux")), std::optional(QStringList {"A", "B"}));
        QCOMPARE(actiuni(), QStringList {"noutati"});
        QCOMPARE(backend_.jurnal().last().toObject().value("corp").toObject().value("platforma").toString(), "linux");
        QCOMPARE(asteapta(legal::noutatiDeAratat("2.50.2", "linux")), std::nullopt);
        // Still one request in the log: the repeated call found 2.50.2 already stored and returned
        // without asking again.
        QCOMPARE(actiuni().size(), 1);

        // A version without notes: nothing, though the stored version changed.
        QCOMPARE(asteapta(legal::noutatiDeAratat("2.51.0", "linux")), std::nullopt);
        QCOMPARE(asteapta(Store::_get(CheiStore::noutatiVazut)), "2.51.0");
        // Only the exact version matches.
        asteapta(Store::_set(CheiStore::noutatiVazut, "2.49.0"));
        // 2.50 is a prefix of 2.50.2, so a comparison by prefix would wrongly find notes here.
        QCOMPARE(asteapta(legal::noutatiDeAratat("2.50", "linux")), std::nullopt);

        // A failing request: the version is stored first, so it does not come back.
        QVERIFY(backend_.goleste());
        QVERIFY(backend_.raspunde(QStringLiteral("noutati"), 500, QJsonObject {{"ok", false}, {"eroare", "cădere"}}));
        asteapta(Store::_set(CheiStore::noutatiVazut, "2.49.0"));
        // An empty string is returned when nothing is thrown, so the text compared below shows
        // that the error reaches the caller and is not swallowed.
        auto r = urmareste([]() -> QCoro::Task<QString> {
            try {
                co_await legal::noutatiDeAratat(QStringLiteral("2.50.2"), QStringLiteral("linux"));
            } catch (const ApiError& e) {
                co_return e.mesaj;
            }
            co_return QString();
        }());
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        QCOMPARE(r->valoare, "cădere");
        // The version was written although the request failed, so the next start takes the same
        // silent path as any later start of 2.50.2.
        QCOMPARE(asteapta(Store::_get(CheiStore::noutatiVazut)), "2.50.2");
    }
};

QTEST_GUILESS_MAIN(TestLegalNucleu)
#include "test_legal_nucleu.moc"
