// The home grid of relay buttons against the scripted backend: nothing for an empty list; a
// press on an offline device sends nothing; a confirmed press sends "buton_apasa" with the
// button's id, the button disabled until the reply.
#include "backend_folosit.h"
#include "fereastra_telefon.h"
#include "media/echipamente/butoane_acasa.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

class TestButoaneAcasa : public QObject {
    Q_OBJECT
    BackendTest b_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(b_)); }

    void grila()
    {
        {
            ButoaneAcasa gol({});
            QVERIFY(gol.findChildren<QPushButton*>().isEmpty());
            QCOMPARE(gol.sizeHint().height() <= 0 || gol.maximumHeight() == 0, true);
        }
        const QList<Buton> lista = Buton::dinLista(QJsonArray {
            QJsonObject {{"id", 31}, {"nume", "Poartă"}, {"online", true}},
            QJsonObject {{"id", 32}, {"nume", "Lumină curte"}, {"online", false}},
        });
        QCOMPARE(lista.size(), 2);
        FereastraTelefon t;
        auto* grila = new ButoaneAcasa(lista);
        (new QVBoxLayout(t.pagina))->addWidget(grila);
        QVERIFY(t.arata());
        QCOMPARE(grila->findChildren<QPushButton*>().size(), 2);

        auto apasari = [this] { return b_.corpuri("buton_apasa"); };
        grila->findChild<QPushButton*>("buton 32")->click();
        QTest::qWait(50);
        QVERIFY(!t.nav->findChild<QPushButton*>("da"));
        QVERIFY(apasari().isEmpty());

        QVERIFY(b_.raspunde("buton_apasa", 200, QJsonObject {{"ok", true}, {"mesaj", "Poarta se deschide."}},
                            {{"intarziere", 0.3}}));
        QPointer<QPushButton> poarta = grila->findChild<QPushButton*>("buton 31");
        poarta->click();
        QTRY_VERIFY(t.nav->findChild<QPushButton*>("da"));
        QVERIFY(!poarta->isEnabled());
        QTest::mouseClick(t.nav->findChild<QPushButton*>("da"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(apasari().size(), 1, 10000);
        QCOMPARE(apasari().at(0).toObject().value("id").toInteger(), 31);
        QTRY_VERIFY_WITH_TIMEOUT(poarta->isEnabled(), 10000);
    }
};

QTEST_MAIN(TestButoaneAcasa)
#include "test_butoane_acasa.moc"
