// Pictures of the recordings calendar in its sheet on a real X display, saved in the build
// folder to be looked at: calendar_intunecat.png and calendar_luminos.png, a month with
// recorded days (green dots), days without recordings (hatched), the chosen day (filled red),
// today (outlined) and the days after today; calendar_nu_se_stie.png, a month the service
// cannot tell.
#include "fereastra_telefon.h"
#include "media_test.h"
#include "urmarire.h"

#include "ecrane/inregistrari/calendar_inregistrari.h"
#include "ui/theme.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QVariantAnimation>

using namespace inregistrari;
using namespace Qt::Literals::StringLiterals;

namespace {

QString cale(const QString& nume) { return QDir(QStringLiteral(OSTREL_BUILD_DIR)).filePath(nume); }

} // namespace

class TestCalendarCaptura : public QObject {
    Q_OBJECT

    MediaTest media_;

    void captura(bool intunecat, bool cunoscut, const QString& fisier)
    {
        ui::temaIntunecata = intunecat;
        QJsonArray zile;
        for (int zi = 1; zi <= 20; ++zi)
            if (zi != 7 && zi != 8 && zi != 14)
                zile.append(zi);
        QVERIFY(media_.luna(u"c1"_s, u"202603"_s, zile, cunoscut));
        const CameraPtr camera = Camera::fromJson(QJsonObject {{"id", "c1"}, {"tok", MediaTest::token(u"c1"_s)},
                                                               {"pb", media_.baza()}});
        FereastraTelefon t;
        QVERIFY(t.arata());
        const QDate azi(2026, 3, 20);
        auto r = urmareste(alegeZiInregistrari(camera, QDate(2026, 3, 5), azi, azi.addDays(-365), t.pagina));
        CalendarInregistrari* c = nullptr;
        QTRY_VERIFY((c = t.fereastra->findChild<CalendarInregistrari*>()));
        QTRY_VERIFY(c->zileLuni().contains(u"202603"_s));
        if (QVariantAnimation* a = t.nav->animatieCurenta())
            a->setCurrentTime(a->duration());
        QTest::qWait(400);
        const QImage poza = t.fereastra->grab().toImage();
        QVERIFY(poza.save(cale(fisier)));
        ui::Navigator::inchide(c);
        QTRY_VERIFY(r->gata);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(media_.porneste()); }
    void cleanup() { ui::temaIntunecata = true; }

    void intunecat() { captura(true, true, u"calendar_intunecat.png"_s); }
    void luminos() { captura(false, true, u"calendar_luminos.png"_s); }
    void nuSeStie() { captura(true, false, u"calendar_nu_se_stie.png"_s); }
};

QTEST_MAIN(TestCalendarCaptura)
#include "test_calendar_captura.moc"
