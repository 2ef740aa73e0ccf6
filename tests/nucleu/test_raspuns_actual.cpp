// The late-reply helper: a table of what happens while the request waits (the asker goes, its
// generation moves on, both, neither) against how the request ends (an answer, an ApiError,
// another exception), for a request with a result and one without.
#include "nucleu/eroare_api.h"
#include "nucleu/raspuns_actual.h"

#include <QCoroSignal>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

class Semnal : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void gata();
};

enum class Sfarsit { raspuns, apiError, alta };

// A request that ends when `s` fires, the way `sfarsit` says.
QCoro::Task<int> cerere(Semnal* s, Sfarsit sfarsit)
{
    co_await qCoro(s, &Semnal::gata);
    if (sfarsit == Sfarsit::apiError)
        throw ApiError(500, QStringLiteral("refuz"));
    if (sfarsit == Sfarsit::alta)
        throw std::runtime_error("format");
    co_return 7;
}

QCoro::Task<> cerereFara(Semnal* s, Sfarsit sfarsit)
{
    auto t = cerere(s, sfarsit);
    co_await t;
}

// What the awaiting code saw.
struct Vazut {
    bool gata = false;
    bool nimic = false;   // the helper dropped the answer
    int valoare = 0;
    QString eroare;       // the text of a failure that reached the awaiting code
};

} // namespace

class TestRaspunsActual : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabel_data()
    {
        QTest::addColumn<bool>("cuGeneratie");
        QTest::addColumn<bool>("pleaca");   // the asker is deleted while the request waits
        QTest::addColumn<bool>("muta");     // its generation moves on meanwhile
        QTest::addColumn<int>("sfarsit");
        QTest::addColumn<bool>("nimic");
        QTest::addColumn<QString>("eroare");

        const int r = int(Sfarsit::raspuns), a = int(Sfarsit::apiError), x = int(Sfarsit::alta);
        QTest::newRow("ramane, raspuns") << false << false << false << r << false << "";
        QTest::newRow("ramane, refuz aruncat") << false << false << false << a << false << "refuz";
        QTest::newRow("ramane, alta eroare aruncata") << false << false << false << x << false << "format";
        QTest::newRow("pleaca, raspuns lasat") << false << true << false << r << true << "";
        QTest::newRow("pleaca, refuz lasat") << false << true << false << a << true << "";
        QTest::newRow("pleaca, alta eroare lasata") << false << true << false << x << true << "";
        QTest::newRow("generatie, aceeasi") << true << false << false << r << false << "";
        QTest::newRow("generatie, aceeasi, refuz") << true << false << false << a << false << "refuz";
        QTest::newRow("generatie mutata, raspuns lasat") << true << false << true << r << true << "";
        QTest::newRow("generatie mutata, refuz lasat") << true << false << true << a << true << "";
        QTest::newRow("generatie, pleaca") << true << true << false << r << true << "";
        QTest::newRow("generatie mutata si pleaca") << true << true << true << a << true << "";
    }
    void tabel()
    {
        QFETCH(bool, cuGeneratie);
        QFETCH(bool, pleaca);
        QFETCH(bool, muta);
        QFETCH(int, sfarsit);
        QFETCH(bool, nimic);
        QFETCH(QString, eroare);

        for (const bool cuRezultat : {true, false}) {
            Semnal s;
            auto* cine = new QObject;
            // The counter lives with the asker, as a member would.
            auto* generatie = new quint64(3);
            QObject::connect(cine, &QObject::destroyed, [generatie] { delete generatie; });
            auto vazut = std::make_shared<Vazut>();
            [](QObject* cine, quint64* g, bool cuGeneratie, bool cuRezultat, Semnal* s, Sfarsit f,
               std::shared_ptr<Vazut> v) -> QCoro::Task<> {
                try {
                    if (cuRezultat) {
                        auto t = cuGeneratie ? raspunsActual(cine, *g, cerere(s, f)) : raspunsActual(cine, cerere(s, f));
                        const std::optional<int> r = co_await t;
                        v->nimic = !r;
                        v->valoare = r.value_or(0);
                    } else {
                        auto t = cuGeneratie ? raspunsActual(cine, *g, cerereFara(s, f)) : raspunsActual(cine, cerereFara(s, f));
                        const bool actual = co_await t;
                        v->nimic = !actual;
                    }
                } catch (const std::exception& e) {
                    v->eroare = QString::fromUtf8(e.what());
                }
                v->gata = true;
            }(cine, generatie, cuGeneratie, cuRezultat, &s, Sfarsit(sfarsit), vazut);

            QVERIFY(!vazut->gata);
            if (muta)
                ++*generatie;
            if (pleaca)
                delete cine;
            Q_EMIT s.gata();
            QTRY_VERIFY(vazut->gata);
            QCOMPARE(vazut->nimic, nimic);
            QCOMPARE(vazut->eroare, eroare);
            QCOMPARE(vazut->valoare, (cuRezultat && !nimic && eroare.isEmpty()) ? 7 : 0);
            if (!pleaca)
                delete cine;
        }
    }
};

QTEST_GUILESS_MAIN(TestRaspunsActual)
#include "test_raspuns_actual.moc"
