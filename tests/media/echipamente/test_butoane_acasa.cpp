// The home block of relay buttons: nothing for an empty list; the tiles' widths and rows at the
// width the block gets; what an online, a placed and an offline tile show; and, against the
// scripted backend, one press at a time: the pressed tile alone shows the spinner, every tap
// meanwhile is ignored, and the block is idle again whatever the press ended with.
#include "backend_folosit.h"
#include "fereastra_telefon.h"
#include "media/echipamente/butoane_acasa.h"
#include "ui/eticheta_scurtata.h"
#include "ui/incarcare.h"
#include "ui/pictograme.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

QList<Buton> butoane(int n)
{
    QList<Buton> l;
    for (int i = 0; i < n; ++i)
        l.append(Buton {i + 1, QStringLiteral("Releu %1").arg(i + 1), QStringLiteral("nvr"), QStringLiteral("Sediu"), 0, true});
    return l;
}

QColor culoareText(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

} // namespace

class TestButoaneAcasa : public QObject {
    Q_OBJECT
    BackendTest b_;

    QJsonArray apasari() { return b_.corpuri(QStringLiteral("buton_apasa")); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(b_)); }
    void init() { QVERIFY(b_.goleste()); }

    void gol()
    {
        FereastraTelefon t;
        auto* bloc = new ButoaneAcasa({});
        (new QVBoxLayout(t.pagina))->addWidget(bloc);
        QVERIFY(t.arata());
        QVERIFY(bloc->tile().isEmpty());
        QVERIFY(bloc->findChildren<QPushButton*>().isEmpty());
        QCOMPARE(bloc->size(), QSize(0, 0));
    }

    // Tiles of (W − 8) / 2 two to a row, 8 apart; one button alone takes the whole width.
    void asezare_data()
    {
        QTest::addColumn<int>("numar");
        QTest::addColumn<int>("latime");
        QTest::newRow("unul") << 1 << 360;
        QTest::newRow("doi") << 2 << 360;
        QTest::newRow("trei") << 3 << 360;
        QTest::newRow("cinci, alta latime") << 5 << 300;
    }
    void asezare()
    {
        QFETCH(int, numar);
        QFETCH(int, latime);
        FereastraTelefon t;
        auto* bloc = new ButoaneAcasa(butoane(numar));
        bloc->setFixedWidth(latime);
        (new QVBoxLayout(t.pagina))->addWidget(bloc, 0, Qt::AlignTop | Qt::AlignLeft);
        QVERIFY(t.arata());
        QTRY_COMPARE(bloc->width(), latime);
        const QList<TilaButon*> tile = bloc->tile();
        QCOMPARE(tile.size(), numar);
        const int jumatate = (latime - 8) / 2;
        int yRand = 0;
        for (int i = 0; i < numar; ++i) {
            const QRect g = tile[i]->geometry();
            QCOMPARE(g.width(), numar == 1 ? latime : jumatate);
            QCOMPARE(g.x(), i % 2 ? jumatate + 8 : 0);
            if (i % 2) {
                QCOMPARE(g.y(), tile[i - 1]->geometry().y());
            } else {
                QCOMPARE(g.y(), yRand);
                yRand = g.bottom() + 1 + 8;
            }
        }
        QCOMPARE(bloc->height(), tile.last()->geometry().bottom() + 1);
    }

    // The icon, the name and the second line: the place in the muted colour, nothing without
    // one, "fără internet" in amber for an offline device, whose icon and name turn grey; a name
    // too long for the tile is cut with an ellipsis.
    void aspect_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("loc");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("linie2"); // "" when none
        QTest::addColumn<QRgb>("culoareLinie2");
        QTest::addColumn<bool>("scurtat");
        QTest::newRow("cu loc") << "Poartă" << "Sediu" << true << "Sediu" << ui::kMut().rgba() << false;
        QTest::newRow("fara loc") << "Sirenă" << "" << true << "" << QRgb(0) << false;
        QTest::newRow("fara internet") << "Releu 2" << "Vecin" << false << "fără internet" << ui::kAmbra().rgba() << false;
        QTest::newRow("nume lung") << "Lumina de pe aleea din spatele depozitului mare" << "" << true << "" << QRgb(0)
                                   << true;
    }
    void aspect()
    {
        QFETCH(QString, nume);
        QFETCH(QString, loc);
        QFETCH(bool, online);
        QFETCH(QString, linie2);
        QFETCH(QRgb, culoareLinie2);
        QFETCH(bool, scurtat);
        FereastraTelefon t;
        auto* bloc = new ButoaneAcasa({Buton {4, nume, QStringLiteral("nvr"), loc, 1, online},
                                       Buton {5, QStringLiteral("Bec hol"), QStringLiteral("nvr"), {}, 1, true}});
        (new QVBoxLayout(t.pagina))->addWidget(bloc, 0, Qt::AlignTop);
        QVERIFY(t.arata());
        TilaButon* tila = bloc->tile().first();
        const QColor culoare = online ? ui::kTxt() : ui::kOff();
        QCOMPARE(tila->icon()->culoare(), culoare);
        QVERIFY(tila->icon()->isVisible());
        QVERIFY(!tila->spinner()->isVisible());
        QCOMPARE(tila->icon()->size(), QSize(22, 22));
        QCOMPARE(culoareText(tila->nume()), culoare);
        QCOMPARE(tila->nume()->font().weight(), QFont::Bold);
        auto* numeScurtat = qobject_cast<ui::EtichetaScurtata*>(tila->nume());
        QVERIFY(numeScurtat);
        QCOMPARE(numeScurtat->textIntreg(), nume);
        QVERIFY(tila->nume()->geometry().right() < tila->width() - 12);
        if (scurtat)
            QVERIFY2(tila->nume()->text().endsWith(QChar(0x2026)), qPrintable(tila->nume()->text()));
        else
            QCOMPARE(tila->nume()->text(), nume);
        if (linie2.isEmpty()) {
            QVERIFY(!tila->aDouaLinie());
        } else {
            QVERIFY(tila->aDouaLinie());
            QCOMPARE(qobject_cast<ui::EtichetaScurtata*>(tila->aDouaLinie())->textIntreg(), linie2);
            QCOMPARE(culoareText(tila->aDouaLinie()).rgba(), culoareLinie2);
        }
    }

    // A press through the block, by mouse or keyboard, with the user's answer and the
    // backend's: while it runs only the pressed tile shows the spinner and a tap on any tile
    // (itself included) starts nothing; afterwards the block is idle.
    void apasare_data()
    {
        QTest::addColumn<bool>("tastatura");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("corp");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("eroare");
        QTest::newRow("trimisa") << false << true << 200 << QJsonObject {{"ok", true}, {"mesaj", "Poarta se deschide."}}
                                 << "Poarta se deschide." << false;
        QTest::newRow("de la tastatura") << true << true << 200 << QJsonObject {{"ok", true}} << "Comanda a fost trimisă."
                                         << false;
        QTest::newRow("refuzata") << false << true << 403 << QJsonObject {{"ok", false}, {"eroare", "Nu ai acces la acest buton."}}
                                  << "Nu ai acces la acest buton." << true;
        QTest::newRow("renuntare") << false << false << 200 << QJsonObject {{"ok", true}} << "" << false;
    }
    void apasare()
    {
        QFETCH(bool, tastatura);
        QFETCH(bool, confirma);
        QFETCH(int, status);
        QFETCH(QJsonObject, corp);
        QFETCH(QString, mesaj);
        QFETCH(bool, eroare);
        // Slow enough that the taps below land while the request runs.
        QVERIFY(b_.raspunde(QStringLiteral("buton_apasa"), status, corp, {{"intarziere", 2.0}}));
        FereastraTelefon t;
        auto* bloc = new ButoaneAcasa({Buton {31, QStringLiteral("Poartă"), QStringLiteral("nvr"), QStringLiteral("Sediu"), 1, true},
                                       Buton {32, QStringLiteral("Lumină curte"), QStringLiteral("nvr"), {}, 0, true},
                                       Buton {33, QStringLiteral("Releu 2"), QStringLiteral("vecin"), {}, 0, false}});
        (new QVBoxLayout(t.pagina))->addWidget(bloc, 0, Qt::AlignTop);
        QVERIFY(t.arata());
        QSignalSpy afisate(t.mesaje, &ui::GazdaMesaje::afisat);
        TilaButon* poarta = bloc->tile()[0];
        auto ignoraAltele = [&] {
            for (TilaButon* tila : bloc->tile())
                tila->click();
            QCOMPARE(bloc->apasareInCurs(), std::optional<qint64>(31));
            for (TilaButon* tila : bloc->tile())
                QCOMPARE(tila->apasareInCurs(), tila == poarta);
        };

        if (tastatura) {
            poarta->setFocus(Qt::TabFocusReason);
            QTest::keyClick(poarta, Qt::Key_Space);
        } else {
            QTest::mouseClick(poarta, Qt::LeftButton);
        }
        QVERIFY(t.asezat(2));
        ignoraAltele();
        auto* da = t.nav->findChild<QPushButton*>(QStringLiteral("da"));
        auto* nu = t.nav->findChild<QPushButton*>(QStringLiteral("nu"));
        QVERIFY(da && nu);
        QTest::mouseClick(confirma ? da : nu, Qt::LeftButton);
        if (confirma) {
            QTRY_COMPARE_WITH_TIMEOUT(apasari().size(), 1, 10000);
            ignoraAltele();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!bloc->apasareInCurs(), 10000);
        for (TilaButon* tila : bloc->tile())
            QVERIFY(!tila->apasareInCurs());
        QVERIFY(poarta->icon()->isVisible());
        QVERIFY(t.asezat(1)); // no second dialog opened
        const QJsonArray trimise = apasari();
        QCOMPARE(trimise.size(), confirma ? 1 : 0);
        if (confirma)
            QCOMPARE(trimise[0].toObject().value(QLatin1String("id")).toInteger(), 31);
        if (!mesaj.isEmpty()) {
            QTRY_VERIFY(!afisate.isEmpty());
            QCOMPARE(afisate[0][0].toString(), mesaj);
            QCOMPARE(afisate[0][1].toBool(), eroare);
        }
        QCOMPARE(afisate.size(), mesaj.isEmpty() ? 0 : 1);

        // Idle again: the offline tile answers at once, with its message and no dialog.
        bloc->tile()[2]->click();
        QVERIFY(!bloc->apasareInCurs());
        QTRY_COMPARE(afisate.size(), mesaj.isEmpty() ? 1 : 2);
        QCOMPARE(afisate.last()[0].toString(), "Echipamentul e fără internet acum. „Releu 2” nu poate fi acționat.");
        QCOMPARE(t.nav->numarRute(), 1);
        QCOMPARE(apasari().size(), confirma ? 1 : 0);
    }
};

QTEST_MAIN(TestButoaneAcasa)
#include "test_butoane_acasa.moc"
