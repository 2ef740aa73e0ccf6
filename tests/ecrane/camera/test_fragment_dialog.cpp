// The interval dialog and the release dialog against the scripted backend, on a navigator in
// an offscreen window, with the test's clock for the camera-local now: the start texts, the
// duration line and the local check (no request), the rows per right, the requests as sent,
// the limit path (release, close by the barrier, the action again), a plain 409 and a 403, a
// failed release, and the delete confirmation.
#include "backend_folosit.h"
#include "ceas_test.h"
#include "fereastra_telefon.h"
#include "urmarire.h"

#include "ecrane/camera/fragment_dialog.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Built through the JSON reader, so the rights in `caps` take the same path as any camera read
// from JSON.
CameraPtr camera(const QString& id, const QStringList& caps)
{
    return Camera::fromJson(QJsonObject {{"id", id}, {"nume", "Casa de marcat"}, {"caps", QJsonArray::fromStringList(caps)}});
}
const QStringList toate {"frag_blocare", "frag_stergere"};
// Compared word for word with the message of a local refusal; both bounds it names are tried in
// durata().
const QString refuzLocal = u"Intervalul trebuie să aibă între 10 secunde și 6 ore (verifică ora de început și de sfârșit)."_s;
} // namespace

class TestFragmentDialog : public QObject {
    Q_OBJECT

    BackendTest m_backend;
    // One window serves all cases, so init() has to bring it back to a bare navigator each time.
    std::unique_ptr<FereastraTelefon> m_t;
    // 12:00 UTC; the site's clock (tz 7200) reads 14:00.
    CeasTest m_ceas {QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0, 400), Qt::UTC)};

    // The request bodies in the order received since init() last emptied the backend's log.
    QJsonArray cereri() { return m_backend.corpuri(u"fragment_actiune"_s); }
    // The route on top once `n` routes stand and no transition runs.
    QWidget* sus(int n)
    {
        // Both conditions are needed: the route count alone may already be right while the
        // transition still runs. After 5 s the result is null, so callers check it before use.
        if (!QTest::qWaitFor([&] { return m_t->nav->numarRute() == n && !m_t->nav->inTranzitie(); }, 5000))
            return nullptr;
        return m_t->nav->rutaSus()->pagina();
    }
    // Starts the dialog and returns at once with a handle: `gata` turns true when the dialog's
    // call ends, and `valoare` then says whether an action succeeded. Call dialog() next to wait
    // for the widget itself.
    std::shared_ptr<Rezultat<bool>> deschide(const QString& start, const QStringList& caps = toate,
                                             const QString& id = u"isup_mg01_1"_s)
    {
        return urmareste(fragmentDialog(m_t->pagina, camera(id, caps), start, CeasCamera {&m_ceas, 7200}));
    }
    FragmentDialogState_* dialog()
    {
        // Expects exactly the page and the dialog. Null also when the route on top is some other
        // widget.
        return qobject_cast<FragmentDialogState_*>(sus(2));
    }
    // Looks for a label first, then a button, since the dialog's texts sit on both. A missing
    // widget gives a marker text, so the comparison fails readably instead of crashing.
    static QString text(QWidget* w, const QString& nume)
    {
        if (auto* l = w->findChild<QLabel*>(nume))
            return l->text();
        if (auto* b = w->findChild<QPushButton*>(nume))
            return b->text();
        return u"<lipsă>"_s;
    }
    static void apasa(QWidget* w, const QString& nume)
    {
        // The checks guard the click, because a hidden or disabled button would not react as a
        // user's press does. A failure returns from this helper only; the calling case runs on,
        // already marked as failed.
        QPushButton* b = w->findChild<QPushButton*>(nume);
        QVERIFY2(b && b->isVisible() && b->isEnabled(), qPrintable(nume));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void apasaBariera()
    {
        // The point (3, 3) lies in the window's corner, outside the centred dialog, so the child
        // found there is the barrier. The click position is then translated into that child's own
        // coordinates.
        QWidget* b = m_t->nav->childAt(3, 3);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->mapFrom(m_t->nav, QPoint(3, 3)));
    }
    // The messages that began to show since the case began.
    std::unique_ptr<QSignalSpy> m_afisate;
    QStringList afisate() const
    {
        QStringList r;
        for (const QList<QVariant>& a : *m_afisate)
            r << a.at(0).toString();
        return r;
    }
    // Waits until `text` shows; then it is the message on screen.
    void asteaptaMesaj(const QString& text)
    {
        // The spy also holds messages that have since been replaced, so the comparison after it is
        // what requires the text to be on screen now.
        QTRY_VERIFY_WITH_TIMEOUT(afisate().contains(text), 20000);
        QCOMPARE(m_t->mesaje->textAfisat(), text);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_backend));
        m_t = std::make_unique<FereastraTelefon>(QSize(520, 1000));
        QVERIFY(m_t->arata());
    }
    // Members are destroyed in reverse order of declaration, which would take the clock before the
    // window. Dropping the window here ends its dialogs while the clock they were given still
    // exists.
    void cleanupTestCase() { m_t.reset(); }
    void init()
    {
        // Closes whatever a failed case left open. The log is emptied after that, so that requests
        // from leftover dialogs are less likely to be counted in the next case.
        m_t->nav->inchideTotPestePrima(false);
        QTRY_VERIFY(m_t->nav->numarRute() == 1);
        // A new spy per case, so afisate() starts empty.
        m_afisate = std::make_unique<QSignalSpy>(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QVERIFY(m_backend.goleste());
    }

    // The end is the start plus 300 s: 14:30:00 gives 14:35:00. The trailing Z changes nothing, as
    // the digits are read as the camera's own time; treating them as UTC would show 16:30:00.
    void startTexte_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("pana");
        const QString ziua = u"Alege intervalul (05.03.2024) — atinge ora de început și ora de sfârșit:"_s;
        QTest::newRow("fara Z") << "20240305T143000" << ziua << "De la\n14:30:00" << "Până la\n14:35:00";
        QTest::newRow("cu Z") << "20240305T143000Z" << ziua << "De la\n14:30:00" << "Până la\n14:35:00";
        // The five minutes before the camera-local now (14:00:00.4 on the site's clock).
        QTest::newRow("nu se potriveste") << "acum" << ziua << "De la\n13:55:00" << "Până la\n14:00:00";
    }
    void startTexte()
    {
        QFETCH(QString, start);
        auto r = deschide(start);
        FragmentDialogState_* d = dialog();
        QVERIFY(d);
        QTEST(text(d, u"data"_s), "data");
        QTEST(text(d, u"de"_s), "de");
        QTEST(text(d, u"pana"_s), "pana");
        // Only the beginning is compared here; durata() checks the line in full.
        QVERIFY(text(d, u"durata"_s).startsWith(u"Durata: 5 min 0 s · cel mult 6 ore;"_s));
        QVERIFY(!d->findChild<QLabel*>(u"durata"_s)->property("rosie").toBool());
        apasa(d, u"inchide"_s);
        QTRY_VERIFY(r->gata);
        // Closing without an action gives false, which tells the caller that nothing was changed.
        QCOMPARE(r->valoare, false);
    }

    // The duration line after picking times, and the action "salveaza": sent with its
    // duration, or refused here with no request.
    void durata_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QTime>("deAles");    // invalid: not picked
        QTest::addColumn<QTime>("panaAles");
        QTest::addColumn<QString>("linie");
        QTest::addColumn<bool>("rosie");
        QTest::addColumn<int>("trimisa");     // the duration sent; -1: refused locally
        const QString coada = u" s · cel mult 6 ore; blocate + salvate: cel mult 6 ore pe cameră"_s;
        // From 13:58:55 to 15:01:00 is 1 h 2 min 5 s, that is 3600 + 120 + 5 = 3725 s.
        QTest::newRow("3725 s") << "20240305T135855" << QTime() << QTime(15, 1) << u"Durata: 1 h 2 min 5"_s + coada
                                << false << 3725;
        QTest::newRow("sfarsit inainte") << "20240305T143000" << QTime() << QTime(14, 0)
                                         << u"Sfârșitul trebuie să fie după început."_s << true << -1;
        // From 08:30:00 to 14:30:00 is exactly 21600 s: the upper bound itself is allowed, and one
        // second more, in the next row, is red and refused.
        QTest::newRow("6 ore") << "20240305T083000" << QTime() << QTime(14, 30) << u"Durata: 6 h 0 min 0"_s + coada
                               << false << 21600;
        QTest::newRow("6 ore si o secunda") << "20240305T082959" << QTime() << QTime(14, 30)
                                            << u"Durata: 6 h 0 min 1"_s + coada << true << -1;
        // Under the 10 s minimum the line keeps its normal colour; the refusal comes only when the
        // action is pressed.
        QTest::newRow("5 s") << "20240305T142955" << QTime() << QTime(14, 30) << u"Durata: 0 min 5"_s + coada << false
                             << -1;
        // A start after the end moves the end to start + 300 s.
        QTest::newRow("inceput dupa sfarsit") << "20240305T143000" << QTime(15, 0) << QTime()
                                              << u"Durata: 5 min 0"_s + coada << false << 300;
    }
    void durata()
    {
        QFETCH(QString, start);
        QFETCH(QTime, deAles);
        QFETCH(QTime, panaAles);
        QFETCH(int, trimisa);
        // Scripted for the refused rows too: a request sent by mistake would succeed and show up
        // in the log, rather than fail for lack of a reply.
        QVERIFY(m_backend.raspunde("fragment_actiune", 200, QJsonObject {{"ok", true}, {"mesaj", "Clipul se pregătește."}}));
        auto r = deschide(start);
        // A QPointer, because the dialog may be deleted as soon as its action succeeds, and a
        // plain pointer would then dangle.
        QPointer<FragmentDialogState_> d = dialog();
        QVERIFY(d);
        // An invalid time stands for a side that was not picked, so it must not reach the dialog.
        // Each row picks one side.
        if (deAles.isValid())
            d->alegeDe(deAles);
        if (panaAles.isValid())
            d->alegePana(panaAles);
        QTEST(text(d, u"durata"_s), "linie");
        QTEST(d->findChild<QLabel*>(u"durata"_s)->property("rosie").toBool(), "rosie");
        apasa(d, u"salveaza"_s);
        // A local refusal leaves the dialog open and ready for another try, so it still has to be
        // closed by hand, with the result false.
        if (trimisa < 0) {
            asteaptaMesaj(refuzLocal);
            QCOMPARE(m_t->mesaje->fondAfisat(), QColor::fromRgba(0xFF7F1D1D));
            QVERIFY(d && !d->ocupat());
            QCOMPARE(cereri(), QJsonArray {});
            apasa(d, u"inchide"_s);
            QTRY_VERIFY(r->gata);
            QCOMPARE(r->valoare, false);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        // An accepted action closes the dialog by itself and gives true.
        QCOMPARE(r->valoare, true);
        asteaptaMesaj(u"Clipul se pregătește."_s);
        QCOMPARE(m_t->mesaje->durataAfisata(), 6000);
        const QJsonArray c = cereri();
        QCOMPARE(c.size(), 1);
        QCOMPARE(c[0]["durata"].toInt(), trimisa);
        QCOMPARE(c[0]["actiune"].toString(), u"salveaza"_s);
        QCOMPARE(c[0]["camera"].toString(), u"isup_mg01_1"_s);
    }

    // The time picker on the start button: hour and minute, second 0; cancelled: nothing.
    void alegeOra()
    {
        // The start has 15 seconds on purpose: they show whether the picker touched the time.
        auto r = deschide(u"20240305T143015"_s);
        QPointer<FragmentDialogState_> d = dialog();
        QVERIFY(d);
        apasa(d, u"de"_s);
        QWidget* p = sus(3);
        QVERIFY(p);
        QCOMPARE(p->findChild<QSpinBox*>(u"ore"_s)->value(), 14);
        QCOMPARE(p->findChild<QSpinBox*>(u"minute"_s)->value(), 30);
        apasa(p, u"renunta"_s);
        // Waits until the picker is gone. The 15 seconds are still there, so a cancelled picker
        // did not write back its hour and minute.
        QVERIFY(sus(2) == d);
        QCOMPARE(text(d, u"de"_s), u"De la\n14:30:15"_s);
        apasa(d, u"de"_s);
        p = sus(3);
        QVERIFY(p);
        p->findChild<QSpinBox*>(u"ore"_s)->setValue(9);
        p->findChild<QSpinBox*>(u"minute"_s)->setValue(5);
        apasa(p, u"ok"_s);
        QVERIFY(sus(2) == d);
        // Retried, since the new time may reach the button only after the picker's route has
        // closed.
        QTRY_COMPARE(text(d, u"de"_s), u"De la\n09:05:00"_s);
        // The end stays where it was, because 09:05:00 is still before it; only a start after the
        // end moves it.
        QCOMPARE(text(d, u"pana"_s), u"Până la\n14:35:15"_s);
        apasa(d, u"inchide"_s);
        QTRY_VERIFY(r->gata);
    }

    void drepturi_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("caps");
        QTest::addColumn<QStringList>("vazute");
        // The save and lock rows come together with "frag_blocare", the delete row with
        // "frag_stergere". The notice appears only in the row that has neither.
        const QStringList tot {"rand_salveaza", "rand_blocheaza", "rand_sterge"};
        QTest::newRow("ambele") << "cam-1" << toate << tot;
        QTest::newRow("blocare") << "cam-1" << QStringList {"frag_blocare"} << QStringList {"rand_salveaza", "rand_blocheaza"};
        QTest::newRow("stergere") << "cam-1" << QStringList {"frag_stergere"} << QStringList {"rand_sterge"};
        QTest::newRow("cloud fara drepturi") << "isup_mg01_c1" << QStringList {"live"} << QStringList {"aviz"};
    }
    void drepturi()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, caps);
        QFETCH(QStringList, vazute);
        auto r = deschide(u"20240305T143000"_s, caps, id);
        FragmentDialogState_* d = dialog();
        QVERIFY(d);
        QStringList gasite;
        // The names are tried in a fixed order, which the expected lists must follow. A row that
        // is missing and one that is hidden count the same.
        for (const QString& n : {u"aviz"_s, u"rand_salveaza"_s, u"rand_blocheaza"_s, u"rand_sterge"_s})
            if (QWidget* w = d->findChild<QWidget*>(n); w && w->isVisible())
                gasite << n;
        QCOMPARE(gasite, vazute);
        // The times and "Închide" always.
        QVERIFY(d->findChild<QPushButton*>(u"de"_s)->isVisible());
        QVERIFY(d->findChild<QPushButton*>(u"pana"_s)->isVisible());
        apasa(d, u"inchide"_s);
        QTRY_VERIFY(r->gata);
        QCOMPARE(r->valoare, false);
    }

    // The limit: the release dialog lists the kept intervals; a failed release keeps its entry;
    // a release sends the entry's camera and id as received; closing by the barrier runs the
    // action again, which succeeds.
    void limita()
    {
        // The two entries mix types on purpose: camera as text and as the number 42, id as a
        // number and as text. Both must come back in the release request with their type
        // unchanged.
        const QJsonArray salvate {
            QJsonObject {{"tip", "salvat"}, {"start", "2024-03-04 10:15:00"}, {"secunde", 61}, {"camera", "isup_NVR77_c2"},
                         {"id", 7001}},
            QJsonObject {{"tip", "blocat"}, {"start", "2024-03-03 18:00:00"}, {"secunde", 5400}, {"camera", 42},
                         {"id", "b-9"}}};
        // The first two rules hold for one request each (`ori` 1): the first lock gets the limit
        // and the first release fails. Whatever follows falls to the last rule and succeeds,
        // including the second lock.
        QVERIFY(m_backend.reguli(QJsonArray {
            QJsonObject {{"act", "fragment_actiune"}, {"chei", QJsonObject {{"actiune", "blocheaza"}}}, {"ori", 1},
                         {"status", 409},
                         {"corp", QJsonObject {{"ok", false}, {"eroare", "Ai atins limita de clipuri păstrate."},
                                               {"limita", true}, {"salvate", salvate}}}},
            QJsonObject {{"act", "fragment_actiune"}, {"chei", QJsonObject {{"actiune", "deblocheaza"}}}, {"ori", 1},
                         {"status", 500}, {"corp", QJsonObject {{"ok", false}, {"eroare", "Nu s-a putut debloca."}}}},
            QJsonObject {{"act", "fragment_actiune"}, {"status", 200}, {"corp", QJsonObject {{"ok", true}}}}}));
        auto r = deschide(u"20240305T143000"_s);
        QPointer<FragmentDialogState_> d = dialog();
        QVERIFY(d);
        apasa(d, u"blocheaza"_s);
        QPointer<QWidget> l = sus(3);
        QVERIFY(l);
        QCOMPARE(l->objectName(), u"limitaSalvari"_s);
        // The first action has not ended: it waits for the release dialog, so the dialog below
        // stays busy.
        QVERIFY(d->ocupat());
        QList<QFrame*> randuri = l->findChildren<QFrame*>(u"salvare"_s);
        QCOMPARE(randuri.size(), 2);
        // 61 s reads "2 min", so a started minute counts as a whole one; 5400 s in the second
        // entry reads "1,5 h".
        QCOMPARE(text(randuri[0], u"titlu"_s), u"04.03 10:15 · 2 min"_s);
        // The recorder and channel are taken from the id: isup_NVR77_c2 becomes NVR77 and camera
        // 2.
        QCOMPARE(text(randuri[0], u"subtitlu"_s), u"NVR77 · camera 2"_s);
        QCOMPARE(text(randuri[1], u"titlu"_s), u"03.03 18:00 · 1,5 h"_s);
        QCOMPARE(text(l, u"inchide"_s), u"Închide"_s);
        QVERIFY(!l->findChild<QLabel*>(u"gol"_s)->isVisible());

        // The first release fails: its message, the entry stays.
        apasa(randuri[1], u"sterge"_s);
        asteaptaMesaj(u"Nu s-a putut debloca."_s);
        QCOMPARE(l->findChildren<QFrame*>(u"salvare"_s).size(), 2);
        QCOMPARE(text(l, u"inchide"_s), u"Închide"_s);
        // Again: it leaves the list, the button reads "Încearcă din nou".
        apasa(l->findChildren<QFrame*>(u"salvare"_s)[1], u"sterge"_s);
        // The rows are looked up again after each release instead of reusing `randuri`, whose
        // pointers may no longer be valid once the list changes.
        QTRY_COMPARE_WITH_TIMEOUT(l->findChildren<QFrame*>(u"salvare"_s).size(), 1, 20000);
        // One successful release is enough to change the button, even with an entry still listed;
        // the failed one above left it as it was.
        QCOMPARE(text(l, u"inchide"_s), u"Încearcă din nou"_s);
        apasa(l->findChildren<QFrame*>(u"salvare"_s)[0], u"sterge"_s);
        QTRY_VERIFY_WITH_TIMEOUT(l->findChild<QLabel*>(u"gol"_s)->isVisible(), 20000);
        QCOMPARE(l->findChild<QLabel*>(u"gol"_s)->text(), u"Nu mai e niciun clip de șters."_s);

        // Leaving by the barrier counts the same as pressing the button: what matters is that
        // something was released.
        apasaBariera();
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        QCOMPARE(r->valoare, true);
        const QJsonObject act {{"camera", "isup_mg01_1"}, {"start", "20240305T143000"}, {"durata", 300},
                               {"actiune", "blocheaza"}};
        // Five requests in order: the lock, the failed release, the same release again, the other
        // entry, and the lock repeated with its original start and duration. JSON comparison tells
        // 42 from "42", so a changed type would fail here.
        QCOMPARE(cereri(), (QJsonArray {act, QJsonObject {{"camera", 42}, {"actiune", "deblocheaza"}, {"id", "b-9"}},
                                        QJsonObject {{"camera", 42}, {"actiune", "deblocheaza"}, {"id", "b-9"}},
                                        QJsonObject {{"camera", "isup_NVR77_c2"}, {"actiune", "deblocheaza"}, {"id", 7001}},
                                        act}));
        // The successful reply carries no `mesaj`, so the dialog shows its own text.
        asteaptaMesaj(u"Gata."_s);
    }

    // Refusals that are not the limit, and a limit dialog closed without releasing anything:
    // the dialog stays open, not busy; only the refusals show a message, on dark red.
    void refuzuri_data()
    {
        // An empty `mesaj` marks the row where the release dialog opens instead of a message.
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("corp");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("409 fara limita") << 409 << QJsonObject {{"ok", false}, {"eroare", "Intervalul e deja blocat."}}
                                         << "Intervalul e deja blocat.";
        // Only the JSON value true means the limit; the text "true" is handled as a plain refusal.
        QTest::newRow("409 cu limita ca text") << 409
                                               << QJsonObject {{"ok", false}, {"eroare", "Limită."}, {"limita", "true"}}
                                               << "Limită.";
        QTest::newRow("403") << 403 << QJsonObject {{"ok", false}, {"eroare", "Nu ai dreptul să blochezi clipuri."}}
                             << "Nu ai dreptul să blochezi clipuri.";
        QTest::newRow("limita, nimic eliberat")
            << 409 << QJsonObject {{"ok", false}, {"eroare", "Limită."}, {"limita", true}, {"salvate", QJsonArray {}}}
            << "";
    }
    void refuzuri()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, corp);
        QFETCH(QString, mesaj);
        QVERIFY(m_backend.raspunde("fragment_actiune", status, corp));
        auto r = deschide(u"20240305T143000"_s);
        QPointer<FragmentDialogState_> d = dialog();
        QVERIFY(d);
        apasa(d, u"blocheaza"_s);
        if (mesaj.isEmpty()) {
            QWidget* l = sus(3);
            QVERIFY(l);
            // An empty `salvate` still opens the release dialog, which then shows its empty-list
            // text at once.
            QVERIFY(l->findChild<QLabel*>(u"gol"_s)->isVisible());
            apasa(l, u"inchide"_s);
            QVERIFY(sus(2) == d);
        } else {
            asteaptaMesaj(mesaj);
            QCOMPARE(m_t->mesaje->fondAfisat(), QColor::fromRgba(0xFF7F1D1D));
        }
        // Retried, because the busy state may clear slightly after the message shows or the upper
        // route closes.
        QTRY_VERIFY(d && !d->ocupat());
        QVERIFY(d->findChild<QPushButton*>(u"blocheaza"_s)->isEnabled());
        // Still one request: with nothing released, closing the limit dialog must not run the
        // action again, as it does in limita().
        QCOMPARE(cereri().size(), 1);
        // The call is still pending after a refusal, so the user can try again or close.
        QVERIFY(!r->gata);
        if (mesaj.isEmpty())
            QCOMPARE(afisate(), QStringList {});
        apasa(d, u"inchide"_s);
        QTRY_VERIFY(r->gata);
        QCOMPARE(r->valoare, false);
    }

    // Deleting asks first: cancelled, nothing is sent and the dialog is not busy; confirmed,
    // the action is sent.
    void stergere()
    {
        // Scripted before the cancelled attempts as well, so a request sent too early would be
        // accepted and would close the dialog.
        QVERIFY(m_backend.raspunde("fragment_actiune", 200, QJsonObject {{"ok", true}, {"mesaj", "Interval șters."}}));
        auto r = deschide(u"20240305T143000"_s);
        QPointer<FragmentDialogState_> d = dialog();
        QVERIFY(d);
        apasa(d, u"sterge"_s);
        QWidget* c = sus(3);
        QVERIFY(c);
        QCOMPARE(c->objectName(), u"confirmaStergerea"_s);
        apasa(c, u"nu"_s);
        QVERIFY(sus(2) == d);
        QVERIFY(!d->ocupat());
        QVERIFY(d->findChild<QPushButton*>(u"sterge"_s)->isEnabled());
        apasa(d, u"sterge"_s);
        c = sus(3);
        QVERIFY(c);
        // The second way to cancel: a press on the barrier has to count as "nu".
        apasaBariera();
        QVERIFY(sus(2) == d);
        QVERIFY(!d->ocupat());
        // Checked after both cancelled attempts, so neither the button nor the barrier has sent
        // anything.
        QCOMPARE(cereri(), QJsonArray {});
        apasa(d, u"sterge"_s);
        c = sus(3);
        QVERIFY(c);
        apasa(c, u"da"_s);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        QCOMPARE(r->valoare, true);
        // One request from three presses on the delete button, with the untouched interval: the
        // start as given and the default 300 s.
        QCOMPARE(cereri(), (QJsonArray {QJsonObject {{"camera", "isup_mg01_1"}, {"start", "20240305T143000"},
                                                     {"durata", 300}, {"actiune", "sterge"}}}));
        asteaptaMesaj(u"Interval șters."_s);
    }
};

QTEST_MAIN(TestFragmentDialog)
#include "test_fragment_dialog.moc"
