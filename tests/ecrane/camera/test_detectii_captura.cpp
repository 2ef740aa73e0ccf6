// Pictures of the camera screen's results sheet and kept-clip menu on a real X display, saved
// in the build folder to be looked at: rezultate_cautare.png (a face search's sheet at 60 % of
// the height with the photos of the fake media service, and a row without a photo),
// rezultate_gol.png (no results, light theme), meniu_salvat.png and meniu_blocat.png (the
// menu of a saved and of a locked clip).
#include "fereastra_telefon.h"
#include "media_test.h"
#include "urmarire.h"

#include "ecrane/camera/meniu_marcaj.h"
#include "ecrane/camera/rezultate_cautare.h"
#include "nucleu/neprinse.h"
#include "ui/theme.h"

#include <QDir>
#include <QJsonArray>
#include <QTest>
#include <QVariantAnimation>

using namespace Qt::Literals::StringLiterals;

namespace {
QString cale(const QString& nume) { return QDir(QStringLiteral(OSTREL_BUILD_DIR)).filePath(nume); }
} // namespace

class TestDetectiiCaptura : public QObject {
    Q_OBJECT

    MediaTest media_;

    // Shows the sheet that `constructor` makes, waits until `gata` holds, saves the window.
    template <class F> void captura(bool intunecat, std::function<QWidget*()> constructor, ui::OptiuniFoaie o,
                                    const QString& fisier, F gata)
    {
        ui::temaIntunecata = intunecat;
        FereastraTelefon t(QSize(420, 820));
        QVERIFY(t.arata());
        auto r = urmareste(ui::arataFoaieJosVariant(std::move(constructor), t.pagina, o));
        QVERIFY(QTest::qWaitFor([&] { return t.nav->numarRute() == 2; }, 5000));
        if (QVariantAnimation* a = t.nav->animatieCurenta())
            a->setCurrentTime(a->duration());
        QTRY_VERIFY_WITH_TIMEOUT(gata(t), 15000);
        QTest::qWait(300);
        QVERIFY(t.fereastra->grab().toImage().save(cale(fisier)));
        t.nav->inchideTotPestePrima(false);
        QTRY_VERIFY(r->gata);
    }
    QJsonObject rezultat(const QString& cam, const QString& ora, const QString& placuta, const QString& descriere)
    {
        return QJsonObject {{"ora", ora}, {"placuta", placuta}, {"descriere", descriere},
                            {"foto", cam.isEmpty() ? QString() : media_.pbapi(u"snap"_s, {{u"cam"_s, cam}, {u"t"_s, MediaTest::token(cam)}})}};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(media_.porneste()); }
    void cleanup() { ui::temaIntunecata = true; }

    void rezultate()
    {
        QList<QJsonObject> l;
        for (int i = 0; i < 9; ++i)
            l << rezultat(i == 3 ? QString() : u"c%1"_s.arg(i % 3 + 1), u"2026-03-02 %1:%2:07"_s.arg(9 + i, 2, 10, QChar(u'0')).arg(i * 6, 2, 10, QChar(u'0')),
                          {}, i % 2 ? u"Față: bărbat, ochelari"_s : u"Față: femeie"_s);
        l[1] = rezultat(u"c2"_s, u"2026-03-02 10:06:07"_s, u"B 123 OST"_s, u"Vehicul: alb"_s);
        captura(true, [l] { return new FoaieRezultate(u"Fețe detectate · Azi, 2 mar 2026"_s, l, u"Nicio față detectată în această zi."_s, 7200); },
                optiuniFoaieRezultate(), u"rezultate_cautare.png"_s, [](FereastraTelefon& t) {
                    const auto randuri = t.fereastra->findChildren<RandRezultat*>();
                    return randuri.size() == 9 && std::count_if(randuri.begin(), randuri.end(), [](RandRezultat* r) { return r->arePoza(); }) == 8;
                });
    }
    void gol()
    {
        captura(false, [] { return new FoaieRezultate(u"Număr „B12X”"_s, {}, u"Niciun vehicul cu numărul „B12X” în ultimele 90 de zile."_s, 7200); },
                optiuniFoaieRezultate(), u"rezultate_gol.png"_s, [](FereastraTelefon&) { return true; });
    }
    void meniu()
    {
        captura(true, [] { return new MeniuMarcaj(false); }, {}, u"meniu_salvat.png"_s, [](FereastraTelefon&) { return true; });
        captura(true, [] { return new MeniuMarcaj(true); }, {}, u"meniu_blocat.png"_s, [](FereastraTelefon&) { return true; });
    }
};

QTEST_MAIN(TestDetectiiCaptura)
#include "test_detectii_captura.moc"
