// Pictures of the interval dialog and the release dialog on a real X display, saved in the
// build folder to be looked at: fragment_dialog.png (a camera with both rights: times, duration
// line, the three action rows), fragment_fara_drepturi.png (a cloud camera without rights: the
// amber notice, light theme), fragment_limita.png (the release dialog with three kept
// intervals, saved and locked) and fragment_rosu.png (an end before the start: the red line).
#include "backend_folosit.h"
#include "ceas_test.h"
#include "fereastra_telefon.h"
#include "urmarire.h"

#include "ecrane/camera/fragment_dialog.h"
#include "nucleu/neprinse.h"
#include "ui/theme.h"

#include <QDir>
#include <QJsonArray>
#include <QTest>
#include <QVariantAnimation>

using namespace Qt::Literals::StringLiterals;

namespace {
// QStringLiteral accepts only a literal, so the build has to define OSTREL_BUILD_DIR as a quoted
// string.
QString cale(const QString& nume) { return QDir(QStringLiteral(OSTREL_BUILD_DIR)).filePath(nume); }
} // namespace

class TestFragmentCaptura : public QObject {
    Q_OBJECT

    BackendTest m_backend;
    // Noon UTC is 14:00 on the camera's clock (offset 7200 s), a day after the pictured interval,
    // which therefore lies in the past.
    CeasTest m_ceas {QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC)};

    // Opens the dialog, lets `pregateste` bring it to the wanted state, then grabs the window. A
    // failed check in here returns from this helper only, not from the calling case.
    template <class F> void captura(bool intunecat, const QStringList& caps, const QString& fisier, F pregateste)
    {
        // Set before the window exists, so everything is built with the wanted theme.
        ui::temaIntunecata = intunecat;
        FereastraTelefon t(QSize(480, 980));
        QVERIFY(t.arata());
        const CameraPtr camera = Camera::fromJson(
            QJsonObject {{"id", "isup_NVR7781_c3"}, {"nume", "Casa de marcat"}, {"caps", QJsonArray::fromStringList(caps)}});
        auto r = urmareste(fragmentDialog(t.pagina, camera, u"20261215T140510"_s, CeasCamera {&m_ceas, 7200}));
        QPointer<FragmentDialogState_> d;
        QTRY_VERIFY((d = t.fereastra->findChild<FragmentDialogState_*>()));
        pregateste(t, *d);
        // Jumps a running route transition to its end, so the picture does not catch a half-shown
        // dialog.
        if (QVariantAnimation* a = t.nav->animatieCurenta())
            a->setCurrentTime(a->duration());
        QTest::qWait(400);
        QVERIFY(t.fereastra->grab().toImage().save(cale(fisier)));
        // Closing the routes ends the pending dialog call. Waiting for its result keeps the window
        // and camera alive until then, as both are locals here.
        t.nav->inchideTotPestePrima(false);
        QTRY_VERIFY(r->gata);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_backend)); }
    // The theme is a global, so a light picture must not leak into the next case.
    void cleanup() { ui::temaIntunecata = true; }

    void dialog()
    {
        captura(true, {"frag_blocare", "frag_stergere"}, u"fragment_dialog.png"_s, [](FereastraTelefon&, FragmentDialogState_&) {});
    }
    void faraDrepturi()
    {
        captura(false, {"live"}, u"fragment_fara_drepturi.png"_s, [](FereastraTelefon&, FragmentDialogState_&) {});
    }
    void rosu()
    {
        // The interval starts at 14:05:10, so an end at 13:50 comes before it.
        captura(true, {"frag_stergere"}, u"fragment_rosu.png"_s,
                [](FereastraTelefon&, FragmentDialogState_& d) { d.alegePana(QTime(13, 50)); });
    }
    void limita()
    {
        const QJsonArray salvate {
            QJsonObject {{"tip", "salvat"}, {"start", "2026-12-15 14:05:10"}, {"secunde", 150}, {"camera", "isup_NVR7781_c3"},
                         {"id", 7001}},
            QJsonObject {{"tip", "blocat"}, {"start", "2026-12-15 10:15:00"}, {"secunde", 5400},
                         {"camera", "isup_NVR7781_c3"}, {"id", 7002}},
            QJsonObject {{"tip", "blocat"}, {"start", "2026-12-13 09:12:00"}, {"secunde", 210}, {"camera", "isup_NVR7781_c1"},
                         {"id", 7004}}};
        // The 409 together with `limita` true is what opens the release dialog instead of an error
        // message.
        QVERIFY(m_backend.raspunde("fragment_actiune", 409,
                                   QJsonObject {{"ok", false},
                                                {"eroare", "Ai atins limita de clipuri păstrate pe această cameră. Șterge "
                                                           "unul dintre ele ca să poți păstra altul."},
                                                {"limita", true}, {"salvate", salvate}}));
        captura(true, {"frag_blocare", "frag_stergere"}, u"fragment_limita.png"_s,
                [](FereastraTelefon& t, FragmentDialogState_& d) {
                    // Not awaited: the action stays pending while the release dialog is open,
                    // which is the state to be pictured.
                    neasteptat(d._actiune(u"salveaza"_s));
                    // Three routes: the page, the interval dialog and the release dialog.
                    QTRY_VERIFY(t.nav->numarRute() == 3 && !t.nav->inTranzitie());
                });
    }
};

QTEST_MAIN(TestFragmentCaptura)
#include "test_fragment_captura.moc"
