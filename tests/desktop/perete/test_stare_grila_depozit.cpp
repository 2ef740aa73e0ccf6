// The wall's layout through the real encrypted store, on the private gnome-keyring that
// keyring_privat.sh starts: a wall arranged and saved under a name comes back, from the file on
// the disk, in a new page's model; the store holds exactly the stored form of each key.
#include "pagina_test.h"
#include "urmarire.h"
#include "desktop/depozit_pc.h"
#include "desktop/perete/stare_grila_pc.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "nucleu/store.h"
#include "stocare_secret.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

namespace {

QString citeste(const QString& cheie) { return QCoro::waitFor(Store::_get(cheie)); }

QStringList nume(const QList<GrilaPtr>& grile)
{
    QStringList r;
    for (const GrilaPtr& g : grile)
        r << g->toJson();
    return r;
}

} // namespace

class TestStareGrilaDepozit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pereteleRevine()
    {
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
        Raport::seteazaIntarziere(std::chrono::hours(10));
        QTemporaryDir dosar;
        QVERIFY(dosar.isValid());
        const QString fisier = dosar.filePath(QStringLiteral("stocare.bin"));
        auto serviciu = std::make_unique<platforma::StocareSecretLinux>();
        Store::configureaza(serviciu.get(), fisier);

        PaginaTest pt(QSize(900, 600));
        QWidget* pagina = pt.pagina;
        pt.fereastra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pt.fereastra));

        QList<CameraPtr> camere;
        for (int i = 1; i <= 6; ++i)
            camere << Camera::fromJson(QJsonObject {{"id", QStringLiteral("c%1").arg(i)}});
        auto faStare = [&](QWidget* unde, QStringList* jurnal) {
            auto* s = new StareGrilaPC([&camere] { return camere; }, unde);
            StareGrilaPC::Carlige c;
            c.restaureazaMare = [jurnal]() -> QCoro::Task<> {
                *jurnal << QStringLiteral("restaurare");
                co_return;
            };
            s->seteazaCarlige(c);
            return s;
        };

        // First visit: nothing stored, the implicit wall; arranged, then saved under a name.
        QStringList jurnal;
        QPointer<StareGrilaPC> a = faStare(pagina, &jurnal);
        auto r = urmareste(a->_incarca());
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        QCOMPARE(a->cols(), 3);
        QVERIFY(!QFile::exists(fisier)); // the implicit wall is not stored
        a->_setCols(2);
        a->_puneLa(1, QStringLiteral("c6"));
        auto salvare = urmareste(a->_salveazaGrila());
        QLineEdit* camp = pt.campDialog();
        QVERIFY(camp);
        camp->insert(QStringLiteral("Intrări și porți"));
        QTest::keyClick(camp, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(salvare->gata, 10000);

        const QStringList celule {"c1", "c6", "c3", "c4", "c5", "c2"};
        const QString perete = QStringLiteral(
            "{\"nume\":\"Intrări și porți\",\"cols\":2,\"camere\":[\"c1\",\"c6\",\"c3\",\"c4\",\"c5\",\"c2\"]}");
        const QString grile = QStringLiteral(
            "[{\"nume\":\"Intrări și porți\",\"cols\":2,\"camere\":[\"c1\",\"c6\",\"c3\",\"c4\"]}]");
        QCOMPARE(citeste(QStringLiteral("pc_grila_curenta")), perete);
        QCOMPARE(citeste(QStringLiteral("pc_grile")), grile);
        const QStringList grileA = nume(a->grile());
        delete a;

        // The store starts again from its file (as in a new run); a new page's model reads it.
        serviciu = std::make_unique<platforma::StocareSecretLinux>();
        Store::configureaza(serviciu.get(), fisier);
        DepozitPC::uita(); // nor does a new run remember anything
        QVERIFY(QFile::exists(fisier));
        QFile f(fisier);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray continut = f.readAll();
        QVERIFY(continut.startsWith("OSTSTOR"));
        QVERIFY(!continut.contains("c6")); // encrypted on the disk
        jurnal.clear();
        QPointer<StareGrilaPC> b = faStare(pagina, &jurnal);
        auto rb = urmareste(b->_incarca());
        QTRY_VERIFY_WITH_TIMEOUT(rb->gata, 10000);
        QCOMPARE(b->cols(), 2);
        QCOMPARE(b->celule(), celule);
        QCOMPARE(b->numeGrila(), QStringLiteral("Intrări și porți"));
        QCOMPARE(nume(b->grile()), grileA);
        QCOMPARE(jurnal, QStringList {"restaurare"});
        // Loading wrote nothing: the file holds the same two values.
        QCOMPARE(citeste(QStringLiteral("pc_grila_curenta")), perete);
        QCOMPARE(citeste(QStringLiteral("pc_grile")), grile);

        // Deleting the layout leaves an empty list and the wall.
        auto st = urmareste(b->_stergeGrila(b->grile().constFirst()));
        QTRY_VERIFY_WITH_TIMEOUT(st->gata, 10000);
        QCOMPARE(citeste(QStringLiteral("pc_grile")), QStringLiteral("[]"));
        QCOMPARE(citeste(QStringLiteral("pc_grila_curenta")), perete);
        delete b;
    }
};

QTEST_MAIN(TestStareGrilaDepozit)
#include "test_stare_grila_depozit.moc"
