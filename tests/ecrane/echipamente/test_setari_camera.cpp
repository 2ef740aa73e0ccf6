// The camera settings page against the scripted backend, on a navigator in an offscreen window,
// on a hand-moved clock: its sections by the camera and what it sent (no device, no commands,
// no day/night, a value past the slider, a text value); failed and unreadable reads; the
// image saved once per burst 3 s after the last change, at once when the page closes, one
// write at a time; private mode (asked, written into the shared camera, recording stopped,
// the recording re-read 4 s after it goes off, cancelled) and the flag every way back
// answers; recording asked when stopped and refused; the rename followed by the title;
// "Cere o reglare"; the device's action menu, headed by the device's name, once at a time;
// the row "Program de înregistrare" only for a camera that records on command.
// The camera's visibility card against the scripted backend: its switches from the camera
// (no "isup": public off, site on), the change sent, both flags written into the shared camera
// from the reply (a flag the reply lacks keeps its value), a refusal that changes nothing,
// both switches disabled while a change runs, a second card on the same camera.
// The cameras on the customer's web site: each publication's card from the state (status,
// switches, the sound switch without the right), the empty state and the button as "permis"
// says, the one key each switch sends, a delete only after its confirmation, the publishing
// dialog (entries, the name replaced on a camera change, what it sends), the copies read back
// from the clipboard, the preview handed on only as https on the vendor's host, the first
// load's error card, the code block as plain text.
#include "backend_folosit.h"
#include "deschidere_captata.h"
#include "ecrane/echipamente/camere_site_screen.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"
#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/echipamente/setari_camera_screen.h"
#include "ecrane/echipamente/vizibilitate_card.h"
#include "ceas_test.h"
#include "nucleu/raport.h"
#include "nucleu/state.h"
#include "ui/incarcare.h"
#include "ui/comutator.h"
#include "fereastra_telefon.h"
#include "nucleu/modele.h"
#include "ui/blocuri.h"
#include "ui/navigator.h"
#include "urmarire.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSlider>
#include <QLineEdit>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

// Plays the user on real pages and reads the result back from widgets, from the shared Camera and
// from the backend's log. A case first scripts its answers in m_b, then opens a page through
// deschide() or deschideSite(), presses its controls and compares the bodies that arrived. The
// window, the backend and the address opener live for the whole run, so init() empties the rules,
// the log and the opened addresses, while a case closes its own pages and lets messages run out.
// Delays of the page are moved by hand on a CeasTest; replies come in real time and are awaited
// with QTRY checks.
class TestSetariCamera : public QObject {
    Q_OBJECT

    std::unique_ptr<FereastraTelefon> m_t;
    // Holds both the scripted rules and the log of what arrived. A rule is tried in the order it
    // was added, so a case that needs a different answer for the same act calls goleste() first,
    // which drops the log as well.
    BackendTest m_b;
    DeschidereCaptata m_d;

    // One publication as the state lists it: running, visible, without sound but with the right to
    // it. The keys of `chei` go in last and replace the defaults, so link({{"oprit", true}}) is a
    // stopped publication that still has "merge" true.
    static QJsonObject link(QJsonObject chei)
    {
        QJsonObject l {{"id", 7}, {"nume", "Poarta"}, {"oprit", false}, {"merge", true}, {"pub_ostrel", false}, {"sunet", false},
                       {"sunet_permis", true}, {"url", "https://127.0.0.1/site-live/7?t=x"}, {"iframe", "<iframe src=\"x\"></iframe>"}};
        // QJsonObject::insert() overwrites a key that is already there, which is what lets a row
        // change one value and keep the rest.
        for (auto it = chei.begin(); it != chei.end(); ++it)
            l.insert(it.key(), it.value());
        return l;
    }
    // The whole reply for the site page; changes answer with the same shape. The second camera has
    // an empty "echip" so that the publishing dialog has one entry with a device and one without.
    // `extra` replaces top-level keys, for example "camere" with an empty list.
    static QJsonObject stare(QJsonArray linkuri, QJsonObject extra = {})
    {
        QJsonObject s {{"ok", true}, {"script", "<script src=\"https://127.0.0.1/t.js\"></script>"}, {"linkuri", linkuri},
                       {"camere", QJsonArray {QJsonObject {{"camera", "cam-1"}, {"nume", "Intrare"}, {"echip", "NVR Sediu"}},
                                              QJsonObject {{"camera", "cam-2"}, {"nume", "Curte"}, {"echip", ""}}}}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            s.insert(it.key(), it.value());
        return s;
    }
    // The site page on the navigator, loaded from `s`.
    QPointer<CamereSiteScreen> deschideSite(const QJsonObject& s)
    {
        // The first rule that fits answers: a page of its own starts from none.
        [&] { QVERIFY(m_b.goleste() && m_b.raspunde(QStringLiteral("site_live"), 200, s)); }();
        // The rule is in place before the page exists, so its first read cannot miss it. The
        // QPointer turns null when the page is deleted, which inchideSite() waits for.
        QPointer<CamereSiteScreen> p = new CamereSiteScreen;
        m_t->nav->push(ui::rutaPagina(p), false);
        // QVERIFY and QTRY_VERIFY leave with a plain return, which does not compile in a function
        // that returns a value, hence the lambda. A failure ends the lambda only: the test is
        // marked failed but the page is still returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(p->date() && !p->ocupat(), 10000); }();
        return p;
    }
    // Waits for the page to be deleted and then for the message host to fall idle, so a message of
    // this case cannot satisfy a textAfisat() check in the next one. A page that is already gone
    // is accepted.
    void inchideSite(QPointer<CamereSiteScreen> p)
    {
        if (p)
            ui::Navigator::inchide(p);
        QTRY_VERIFY_WITH_TIMEOUT(!p, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
    }

    // A card on `cam` on the window's first page.
    VizibilitateCard* card(const std::shared_ptr<Camera>& cam)
    {
        // The window's page is the parent, yet callers keep the card in a unique_ptr. Deleting a
        // child first is fine in Qt, as it takes itself off its parent's list.
        auto* c = new VizibilitateCard(cam, m_t->pagina);
        // No layout is involved here, so the size is set by hand; vizibilitate() clicks a switch
        // with the mouse and needs it laid out and shown.
        c->resize(400, 140);
        c->show();
        return c;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_b));
        Setari::seteaza(QStringLiteral("vanzator/site"), QStringLiteral("https://127.0.0.1/"));
        // Addresses are collected in m_d from here on, so sitePrevizualizare() can compare what
        // would have been opened.
        ui::seteazaDeschidereAdrese(&m_d);
        m_t = std::make_unique<FereastraTelefon>();
        QVERIFY(m_t->arata());
    }
    void init()
    {
        // Qt Test calls init() before every data row as well as every plain case, so counts such
        // as "one rec_stare" start from zero in each row.
        QVERIFY(m_b.goleste());
        // The refused rows of sitePrevizualizare() require this list to be empty, which an address
        // left from an accepted row would break.
        m_d.adrese.clear();
    }

    // Members are destroyed in reverse order, so m_d and m_b would go before m_t. Resetting the
    // window here takes its pages down while the backend and the opener still exist.
    void cleanupTestCase() { m_t.reset(); }

    // ---- the camera settings page ----

    // A camera on "nvr-sediu" channel 2 with `caps` and the keys of `extra`.
    static std::shared_ptr<Camera> camera(const QStringList& caps, QJsonObject extra = {})
    {
        // The device and the channel of the requests come from "isup", which is why the expected
        // bodies in this class carry "nvr-sediu" and 2. `extra` can replace a key as well as add
        // one, as {{"echip", ""}} does in setariEchipament().
        QJsonObject o {{"id", "cam-2"}, {"nume", "Curte"}, {"echip", "NVR Sediu"}, {"caps", QJsonArray::fromStringList(caps)},
                       {"isup", QJsonObject {{"device_id", "nvr-sediu"}, {"canal", 2}}}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            o.insert(it.key(), it.value());
        // The page gets the same shared object as the test, so what the page writes can be read
        // here even after the page is gone.
        return Camera::fromJson(o);
    }
    // "claritate" has no control on the page under test and is left out of the body that salvare()
    // expects; it shows that a save sends its own four keys and not whatever was read.
    static QJsonObject imagine() { return {{"luminozitate", 40}, {"contrast", 55}, {"saturatie", 60}, {"zi_noapte", "day"}, {"claritate", 7}}; }
    // The sub-command `actiune` of "comanda" answers `corp` (ok added) with `extra` rule keys.
    bool comanda(const QString& actiune, QJsonObject corp, QJsonObject extra = {}, int status = 200)
    {
        // "ok" follows the status and overwrites one given in `corp`: 200 gives true, a 409 gives
        // false. A row therefore states the status and the text alone.
        corp.insert(u"ok"_s, status == 200);
        // Image reads, saves, recording and renames all arrive as the act "comanda"; matching on
        // "actiune" lets each have its own answer. It replaces any "chei" passed in `extra`.
        extra.insert(u"chei"_s, QJsonObject {{u"actiune"_s, actiune}});
        return m_b.raspunde(u"comanda"_s, status, corp, extra);
    }
    // Both answers travel as text in "mesaj": the image settings as JSON packed in a string, the
    // recording state as the word "true" or "false". The second rule is added only if the first
    // was accepted.
    bool citiri(const QJsonObject& img, const QString& rec = u"true"_s)
    {
        return comanda(u"img_citeste"_s, {{"mesaj", QString::fromUtf8(QJsonDocument(img).toJson(QJsonDocument::Compact))}})
            && comanda(u"rec_stare"_s, {{"mesaj", rec}});
    }
    // Filters the log by sub-command and keeps the order of arrival, so first(), last() and at(1)
    // mean the first, latest and second request of that kind.
    QJsonArray comenzi(const QString& actiune)
    {
        QJsonArray r;
        for (const QJsonValue& v : m_b.corpuri(u"comanda"_s))
            if (v.toObject().value(u"actiune"_s) == actiune)
                r << v;
        return r;
    }
    // The page pushed on the window's navigator, its two reads answered.
    QPointer<SetariCameraScreen> deschide(const std::shared_ptr<Camera>& cam, std::shared_ptr<Rezultat<QVariant>>& r,
                                          Ceas& ceas = Ceas::sistem())
    {
        // On the default system clock the page's delays run in real time; a case that checks the 3
        // s or 4 s wait passes a CeasTest, which must outlive the page.
        QPointer<SetariCameraScreen> p = new SetariCameraScreen(cam, ceas);
        // `r` follows the result of the push: `gata` turns true once the page has answered and
        // `valoare` holds the answer.
        r = urmareste(m_t->nav->push(ui::rutaPagina(p), false));
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(p->imagine() || p->eroareImagine(), 10000);
            // The recording state is asked for even on a camera that has no commands, so this wait
            // holds for every camera passed in. It watches the log, which is written before a
            // delayed reply goes out; inregistrare() therefore also waits for the row's text.
            QTRY_VERIFY_WITH_TIMEOUT(comenzi(u"rec_stare"_s).size() == 1, 10000);
        }();
        return p;
    }
    // Finds a button of the topmost route by object name, such as "da" or "nu" in a confirmation.
    // It gives null when none turns up within 10 s.
    QPushButton* dialogSus(const QString& buton)
    {
        QPushButton* b = nullptr;
        // The top route is looked up again on each poll, because the dialog is pushed after the
        // click that asked for it. Waiting for the transition to end keeps the next click off a
        // page that is still moving.
        QTest::qWaitFor([&] { return !m_t->nav->inTranzitie() && (b = m_t->nav->rutaSus()->pagina()->findChild<QPushButton*>(buton)); },
                        10000);
        return b;
    }

    // Which cards and controls show, by the camera and what it sent; the image read is always
    // sent, with an empty device for a camera on none.
    void sectiuni_data()
    {
        QTest::addColumn<QJsonObject>("cam");  // the camera's record
        QTest::addColumn<QJsonObject>("img");  // the image settings read
        // The text is cut at ";" and "=" in sectiuni(), and only the keys that a row names are
        // checked. "lum" holds the slider's position and the number beside it, as "100/130", or
        // "-" for no slider.
        QTest::addColumn<QString>("asteptat"); // what shows, as "key=value;..."
        const QJsonObject isup {{"device_id", "nvr-sediu"}, {"canal", 2}};
        const QJsonArray toate {"privat_comanda", "rec_comanda", "redenumire"};
        // Without "isup" the cards tied to a device are missing, yet the image sliders are there
        // and enabled: having a command is what enables them, not having a device.
        QTest::newRow("fara echipament") << QJsonObject {{"id", "cam-1"}, {"nume", "Intrare"}, {"caps", QJsonArray {"privat_comanda"}}}
                                         << imagine() << u"detectie=0;echip=0;nume=0;privat=1;rec=0;program=0;activ=1;chipuri=1;stare=1;copiaza=1;lum=40/40"_s;
        QTest::newRow("toate") << QJsonObject {{"id", "cam-2"}, {"nume", "Curte"}, {"caps", toate}, {"isup", isup}}
                               << imagine() << u"detectie=1;echip=1;nume=1;privat=1;rec=1;program=1;activ=1;chipuri=1;stare=1;copiaza=1;lum=40/40"_s;
        // With no commands the values are still shown, but the sliders are disabled and the save
        // status and the copy button are absent.
        QTest::newRow("fara comenzi") << QJsonObject {{"id", "cam-2"}, {"nume", "Curte"}, {"isup", isup}}
                                      << imagine() << u"detectie=1;echip=1;nume=0;privat=0;rec=0;program=0;activ=0;chipuri=1;stare=0;copiaza=0;lum=40/40"_s;
        // Without the key the chips are not built, while the status line and the copy button stay.
        QJsonObject faraZn = imagine();
        faraZn.remove(u"zi_noapte"_s);
        QTest::newRow("fara zi_noapte") << QJsonObject {{"id", "cam-2"}, {"nume", "Curte"}, {"caps", QJsonArray {"rec_comanda"}}, {"isup", isup}}
                                        << faraZn << u"detectie=1;echip=1;nume=0;privat=0;rec=1;program=1;activ=1;chipuri=0;stare=1;copiaza=1;lum=40/40"_s;
        QJsonObject znNul = imagine();
        // A null value counts as a missing key: the camera named the setting but gave nothing to
        // select.
        znNul.insert(u"zi_noapte"_s, QJsonValue::Null);
        QTest::newRow("zi_noapte nul") << QJsonObject {{"id", "cam-2"}, {"nume", "Curte"}, {"caps", QJsonArray {"rec_comanda"}}, {"isup", isup}}
                                       << znNul << u"chipuri=0;stare=1;lum=40/40"_s;
        QJsonObject peste = imagine();
        // The slider stops at its end, 100, while the number beside it keeps what the camera sent,
        // 130, so the user sees the real value.
        peste.insert(u"luminozitate"_s, 130);
        QTest::newRow("luminozitate 130") << QJsonObject {{"id", "cam-2"}, {"nume", "Curte"}, {"caps", toate}, {"isup", isup}}
                                          << peste << u"lum=100/130"_s;
        QJsonObject zecimal = imagine();
        // A fraction is rounded, not cut: 40.6 gives 41 both on the slider and in the number.
        zecimal.insert(u"luminozitate"_s, 40.6);
        QTest::newRow("zecimal") << QJsonObject {{"id", "cam-2"}, {"nume", "Curte"}, {"caps", toate}, {"isup", isup}}
                                 << zecimal << u"lum=41/41"_s;
        QJsonObject text = imagine();
        // The text "50" is not taken as a number, so brightness gets no slider, the same as the
        // removed saturation; contrast, still a number, keeps its own.
        text.insert(u"luminozitate"_s, u"50"_s);
        text.remove(u"saturatie"_s);
        QTest::newRow("text si lipsa") << QJsonObject {{"id", "cam-2"}, {"nume", "Curte"}, {"caps", toate}, {"isup", isup}}
                                       << text << u"lum=-;contrast=1;saturatie=0"_s;
    }
    // Opens the page for the row's camera, checks the image request, then walks through the row's
    // pairs. Presence is judged by whether the child widget exists, not by whether it is visible.
    void sectiuni()
    {
        QFETCH(QJsonObject, cam);
        QFETCH(QJsonObject, img);
        QFETCH(QString, asteptat);
        QVERIFY(citiri(img));
        const auto c = Camera::fromJson(cam);
        std::shared_ptr<Rezultat<QVariant>> r;
        QPointer<SetariCameraScreen> p = deschide(c, r);
        QVERIFY(p && p->imagine());
        // The body is compared with the camera's own echipament() and canal(), so the row on no
        // device checks the values of such a camera too.
        const QJsonObject citire = comenzi(u"img_citeste"_s).first().toObject();
        QCOMPARE(citire.value(u"echipament"_s), QJsonValue(c->echipament()));
        QCOMPARE(citire.value(u"canal"_s), QJsonValue(c->canal()));
        const auto are = [&](const char* nume) { return p->findChild<QWidget*>(QLatin1String(nume)) != nullptr; };
        // An unknown key ends in QFAIL, so a misspelt one cannot pass unnoticed. A row that lists
        // "activ" must leave "contrast" in its image settings, because that slider is used without
        // a null check.
        for (const QString& pereche : asteptat.split(u';')) {
            const QString cheie = pereche.section(u'=', 0, 0);
            // Takes everything after the first "=", so "lum=40/40" leaves "40/40" to be split
            // again at the slash. `da` is true for "1" alone and is not used for "lum".
            const QString v = pereche.section(u'=', 1);
            const bool da = v == u"1";
            if (cheie == u"detectie")
                QCOMPARE(are("detectie"), da);
            else if (cheie == u"echip")
                QCOMPARE(are("setariEchipament"), da);
            else if (cheie == u"nume")
                QCOMPARE(are("numeCamera"), da);
            else if (cheie == u"privat")
                QCOMPARE(bool(p->randPrivat()), da);
            else if (cheie == u"rec")
                QCOMPARE(bool(p->randInregistrare()), da);
            else if (cheie == u"program")
                QCOMPARE(are("programInregistrare"), da);
            else if (cheie == u"activ")
                QCOMPARE(p->cursor(u"contrast"_s)->isEnabled(), da);
            else if (cheie == u"chipuri") {
                QCOMPARE(bool(p->chip(u"day"_s)), da);
                if (da) {
                    // imagine() says "day", so that chip must be the checked one. Whether the
                    // chips can be pressed follows the page's own _poate(), as the rows do not
                    // list it.
                    QVERIFY(p->chip(u"day"_s)->isChecked() && !p->chip(u"auto"_s)->isChecked());
                    QCOMPARE(p->chip(u"night"_s)->isEnabled(), p->_poate());
                }
            } else if (cheie == u"stare") {
                QCOMPARE(bool(p->linieStare()), da);
                if (da)
                    QCOMPARE(p->linieStare()->text(), u"Modificările se salvează singure pe cameră."_s);
            } else if (cheie == u"copiaza")
                QCOMPARE(bool(p->butonCopiaza()), da);
            else if (cheie == u"lum") {
                QCOMPARE(bool(p->cursor(u"luminozitate"_s)), v != u"-");
                if (v != u"-") {
                    // The two halves are compared apart: for "100/130" the slider's value is the
                    // number 100 and the label is the text "130".
                    QCOMPARE(p->cursor(u"luminozitate"_s)->value(), v.section(u'/', 0, 0).toInt());
                    QCOMPARE(p->numarCursor(u"luminozitate"_s)->text(), v.section(u'/', 1));
                }
            } else if (cheie == u"contrast")
                QCOMPARE(bool(p->cursor(u"contrast"_s)), da);
            else if (cheie == u"saturatie")
                QCOMPARE(bool(p->cursor(u"saturatie"_s)), da);
            else
                QFAIL(qPrintable(cheie));
        }
        // citiri() answered "true" for the recording, which the row shows as "Pornită".
        if (c->can(u"rec_comanda"_s))
            QCOMPARE(p->randInregistrare()->subtitlu(), u"Pornită"_s);
        ui::Navigator::inchide(p);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        // Looking at the page changes nothing, so it answers false however many sections it had.
        QCOMPARE(r->valoare, QVariant(false));
    }

    // A failed or unreadable image read shows its text in the image card; a failed recording
    // read goes to the report only, and the switch keeps waiting; the rest works.
    void citiriEsuate_data()
    {
        QTest::addColumn<QJsonObject>("regula");
        QTest::addColumn<QString>("text");
        // The request itself succeeds here, with status 200 and "ok" true; what fails is reading
        // the text inside "mesaj".
        QTest::newRow("nu e json") << QJsonObject {{"status", 200}, {"corp", QJsonObject {{"ok", true}, {"mesaj", "nu e json"}}}}
                                   << u"Camera a trimis setări pe care nu le putem citi."_s;
        // Valid JSON but a list, not an object, and it gets the same text as broken JSON.
        QTest::newRow("o lista") << QJsonObject {{"status", 200}, {"corp", QJsonObject {{"ok", true}, {"mesaj", "[1,2]"}}}}
                                 << u"Camera a trimis setări pe care nu le putem citi."_s;
        // A refusal shows the server's own "eroare" in place of the fixed text.
        QTest::newRow("refuz") << QJsonObject {{"status", 409}, {"corp", QJsonObject {{"ok", false}, {"eroare", "Camera e offline."}}}}
                               << u"Camera e offline."_s;
    }
    void citiriEsuate()
    {
        QFETCH(QJsonObject, regula);
        QFETCH(QString, text);
        // The report queue outlives a case, and the check below looks at its last entry, so it has
        // to start empty.
        Raport::reseteaza();
        // The row holds the status and the body alone; the act and the sub-command are added here
        // so the rule catches the image read and leaves the recording read to the rule below.
        regula.insert(u"act"_s, u"comanda"_s);
        regula.insert(u"chei"_s, QJsonObject {{u"actiune"_s, u"img_citeste"_s}});
        QVERIFY(m_b.regula(regula));
        QVERIFY(comanda(u"rec_stare"_s, {{"eroare", "Înregistratorul nu răspunde."}}, {}, 502));
        std::shared_ptr<Rezultat<QVariant>> r;
        QPointer<SetariCameraScreen> p = deschide(camera({u"privat_comanda"_s, u"rec_comanda"_s}), r);
        QVERIFY(p && !p->imagine());
        QCOMPARE(*p->eroareImagine(), text);
        QCOMPARE(p->findChild<QLabel*>(u"eroareImagine"_s)->text(), text);
        // The failed card must not keep its loading indicator, and with no settings read there is
        // nothing to copy.
        QVERIFY(!p->findChild<ui::Incarcare*>());
        QVERIFY(!p->butonCopiaza());
        // The two reads answer independently, so the recording's failure may reach the report
        // after the image's text is on screen.
        QTRY_VERIFY(!Raport::coada().isEmpty());
        // The wording is accepted either at the start of "eroare" or as the full text in another
        // field of the entry.
        QVERIFY(Raport::coada().last().value(u"eroare"_s).toString().startsWith(u"setări cameră: starea înregistrării"_s)
                || Raport::coada().last().values().contains(u"setări cameră: starea înregistrării: Înregistratorul nu răspunde."_s));
        // inregistreaza() is empty here, which means "not known" and differs from false. A failed
        // read must not be shown as a stopped recording, so the row keeps its waiting text and
        // stays disabled.
        QVERIFY(!p->inregistreaza());
        QCOMPARE(p->randInregistrare()->subtitlu(), u"Se citește starea…"_s);
        QVERIFY(!p->randInregistrare()->isEnabled() && p->randPrivat()->isEnabled());
        ui::Navigator::inchide(p);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
    }

    // Five moves within 3 s: one save, 3 s after the last, with every value present; its
    // statuses. Closing 1 s after a move sends it at once.
    void salvare_data()
    {
        QTest::addColumn<bool>("inchide");
        QTest::newRow("pe pagina") << false;
        QTest::newRow("inchisa dupa 1 s") << true;
    }
    void salvare()
    {
        QFETCH(bool, inchide);
        CeasTest ceas;
        QVERIFY(citiri(imagine()));
        QVERIFY(comanda(u"img_salveaza"_s, {{"gata", true}, {"mesaj", "Salvat."}}));
        std::shared_ptr<Rezultat<QVariant>> r;
        QPointer<SetariCameraScreen> p = deschide(camera({u"rec_comanda"_s}), r, ceas);
        QVERIFY(p);
        QSlider* s = p->cursor(u"luminozitate"_s);
        if (!inchide) {
            // Each change starts the 3 s wait again. Five moves with 2.9 s after each cover 14.5
            // s, and still nothing is sent, because no single gap reaches 3 s.
            for (int v : {41, 45, 50, 60, 70}) {
                s->setValue(v);
                QCOMPARE(p->stareSalvare(), u"nesalvat"_s);
                QCOMPARE(p->linieStare()->text(), u"nesalvat"_s);
                ceas.avanseaza(std::chrono::milliseconds(2900));
            }
            QCOMPARE(p->numarCursor(u"luminozitate"_s)->text(), u"70"_s);
            // A chip belongs to the same burst as the sliders: pressing it restarts the wait, and
            // the one save below carries both the 70 and "night".
            QTest::mouseClick(p->chip(u"night"_s), Qt::LeftButton);
            QVERIFY(p->chip(u"night"_s)->isChecked() && !p->chip(u"day"_s)->isChecked());
            ceas.avanseaza(std::chrono::milliseconds(2900));
            QVERIFY(comenzi(u"img_salveaza"_s).isEmpty());
            // 2900 + 100 ms makes exactly 3 s since the chip. The status is compared right after
            // without waiting, so the save has to start inside the clock's step.
            ceas.avanseaza(std::chrono::milliseconds(100));
            QCOMPARE(p->stareSalvare(), u"se salvează…"_s);
            QTRY_COMPARE_WITH_TIMEOUT(p->stareSalvare(), u"salvat pe cameră"_s, 10000);
            QCOMPARE(p->linieStare()->text(), u"salvat pe cameră"_s);
        } else {
            s->setValue(70);
            QTest::mouseClick(p->chip(u"night"_s), Qt::LeftButton);
            // Only 1 of the 3 s has passed when Escape closes the page, so the request awaited
            // below can come from the closing alone.
            ceas.avanseaza(std::chrono::milliseconds(1000));
            QTest::keyClick(p, Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
            QCOMPARE(r->valoare, QVariant(false));
            // The page may have answered before the request reaches the backend, hence a wait on
            // the log and not a plain comparison.
            QTRY_COMPARE_WITH_TIMEOUT(comenzi(u"img_salveaza"_s).size(), 1, 10000);
        }
        const QJsonArray trimise = comenzi(u"img_salveaza"_s);
        QCOMPARE(trimise.size(), 1);
        // An exact body: the two changed values, 70 and "night", the untouched 55 and 60, and no
        // "claritate". An extra key would fail the comparison.
        QCOMPARE(trimise.first().toObject(),
                 (QJsonObject {{"echipament", "nvr-sediu"}, {"actiune", "img_salveaza"}, {"canal", 2},
                               {"cfg", QJsonObject {{"luminozitate", 70}, {"contrast", 55}, {"saturatie", 60}, {"zi_noapte", "night"}}}}));
        // Ten more seconds would fire a wait that was left running; the count of one shows that
        // neither the save nor the closing left one behind.
        ceas.avanseaza(std::chrono::milliseconds(10000));
        QCOMPARE(comenzi(u"img_salveaza"_s).size(), 1);
        // In the row that closed with Escape the page may already be deleted, which the QPointer
        // shows as null.
        if (p) {
            ui::Navigator::inchide(p);
            QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        }
    }

    // A save unconfirmed or refused: its text in the error style, "nesalvat".
    void salvareEsuata_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("corp");
        QTest::addColumn<QString>("text");
        // Status 200 is not enough: "gata" false means the camera did not confirm. The page falls
        // back on its own text when "mesaj" is missing and uses "mesaj" when it is there.
        QTest::newRow("neconfirmat") << 200 << QJsonObject {{"gata", false}} << u"Camera n-a confirmat."_s;
        QTest::newRow("neconfirmat cu mesaj") << 200 << QJsonObject {{"gata", false}, {"mesaj", "Ocupată."}} << u"Ocupată."_s;
        QTest::newRow("refuz") << 403 << QJsonObject {{"eroare", "Nu se poate."}} << u"Nu se poate."_s;
    }
    void salvareEsuata()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, corp);
        QFETCH(QString, text);
        CeasTest ceas;
        QVERIFY(citiri(imagine()));
        QVERIFY(comanda(u"img_salveaza"_s, corp, {}, status));
        std::shared_ptr<Rezultat<QVariant>> r;
        QPointer<SetariCameraScreen> p = deschide(camera({u"privat_comanda"_s}), r, ceas);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        p->cursor(u"saturatie"_s)->setValue(20);
        ceas.avanseaza(std::chrono::milliseconds(3000));
        // The message host shows one text and can hold another in waiting, so either place counts.
        QTRY_VERIFY_WITH_TIMEOUT(m_t->mesaje->textAfisat() == text || m_t->mesaje->textInAsteptare() == text, 10000);
        QCOMPARE(p->stareSalvare(), u"nesalvat"_s);
        // The user's 20 stays on the slider; it does not jump back to the 60 that was read, and
        // the status tells that the camera does not hold it.
        QCOMPARE(p->cursor(u"saturatie"_s)->value(), 20);
        ui::Navigator::inchide(p);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
    }

    // A change while a save is in flight: the next save starts only once it has answered,
    // and carries the later values; the page ends on "salvat pe cameră".
    void oSalvarePeRand()
    {
        CeasTest ceas;
        QVERIFY(citiri(imagine()));
        // The delay is in real seconds and keeps the first save in flight while the hand-moved
        // clock runs through another 3 s at once.
        QVERIFY(comanda(u"img_salveaza"_s, {{"gata", true}}, {{"intarziere", 1.5}}));
        std::shared_ptr<Rezultat<QVariant>> r;
        QPointer<SetariCameraScreen> p = deschide(camera({u"rec_comanda"_s}), r, ceas);
        p->cursor(u"contrast"_s)->setValue(10);
        ceas.avanseaza(std::chrono::milliseconds(3000));
        // The first save must have arrived before the slider moves again; otherwise there would be
        // no write in flight to test against.
        QTRY_COMPARE_WITH_TIMEOUT(comenzi(u"img_salveaza"_s).size(), 1, 10000);
        p->cursor(u"contrast"_s)->setValue(90);
        ceas.avanseaza(std::chrono::milliseconds(3000));
        // Owed, not sent: the camera does not hold it yet.
        QCOMPARE(p->stareSalvare(), u"nesalvat"_s);
        QCOMPARE(comenzi(u"img_salveaza"_s).size(), 1);
        // The clock is not moved again, so what releases the second save is the first one's
        // answer.
        QTRY_COMPARE_WITH_TIMEOUT(comenzi(u"img_salveaza"_s).size(), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(p->stareSalvare(), u"salvat pe cameră"_s, 10000);
        const QJsonArray trimise = comenzi(u"img_salveaza"_s);
        QCOMPARE(trimise.at(0)[u"cfg"_s][u"contrast"_s].toInt(), 10);
        QCOMPARE(trimise.at(1)[u"cfg"_s][u"contrast"_s].toInt(), 90);
        // The log keeps the order of arrival: the second came after the first had answered.
        QCOMPARE(m_b.actiuni().count(u"comanda"_s), 4);
        ui::Navigator::inchide(p);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
    }

    // Private mode: on asks first and then writes the shared camera, stops recording and
    // answers true (the back button); off asks nothing and reads the recording state again 4 s
    // later (the navigator's pop answers true); cancelled changes nothing and answers false.
    void modPrivat_data()
    {
        QTest::addColumn<bool>("privatInitial");
        QTest::addColumn<QString>("iesire"); // the confirmation's button ("" when none asked)
        QTest::addColumn<QString>("inapoi"); // "buton", "pop", "esc"
        // The three rows also share out the ways back: the page's button, the navigator's pop and
        // Escape, so each of them is checked for the answer it gives.
        QTest::newRow("pornit") << false << u"da"_s << u"buton"_s;
        QTest::newRow("oprit") << true << QString() << u"pop"_s;
        QTest::newRow("anulat") << false << u"nu"_s << u"esc"_s;
    }
    void modPrivat()
    {
        QFETCH(bool, privatInitial);
        QFETCH(QString, iesire);
        QFETCH(QString, inapoi);
        CeasTest ceas;
        // A camera that starts in private mode reads as not recording, in step with the row that
        // is disabled for it.
        QVERIFY(citiri(imagine(), privatInitial ? u"false"_s : u"true"_s));
        // Private mode is an act of its own, not a sub-command of "comanda", so its bodies are
        // read with corpuri() and not with comenzi().
        QVERIFY(m_b.raspunde(u"mod_privat"_s, 200, QJsonObject {{"ok", true}, {"mesaj", "Modul privat e schimbat."}}));
        const auto cam = camera({u"privat_comanda"_s, u"rec_comanda"_s}, {{"privat", privatInitial}});
        std::shared_ptr<Rezultat<QVariant>> r;
        QPointer<SetariCameraScreen> p = deschide(cam, r, ceas);
        QCOMPARE(p->randPrivat()->pornit(), privatInitial);
        QCOMPARE(p->randInregistrare()->isEnabled(), !privatInitial);
        p->randPrivat()->comutator()->click();
        if (!iesire.isEmpty()) {
            QPushButton* b = dialogSus(iesire);
            QVERIFY(b);
            QCOMPARE(dialogSus(u"da"_s)->text(), u"Pornește"_s);
            QTest::mouseClick(b, Qt::LeftButton);
        }
        // An empty `iesire` means that no question was asked, and counts as changed; "nu" is the
        // single case that leaves things as they were.
        const bool schimbat = iesire != u"nu";
        if (schimbat) {
            QTRY_VERIFY_WITH_TIMEOUT(!p->ocupat() && p->privatSchimbat(), 10000);
            // The channel goes in a list, and "on" is the opposite of the state at the start.
            QCOMPARE(m_b.corpuri(u"mod_privat"_s),
                     (QJsonArray {QJsonObject {{"echipament", "nvr-sediu"}, {"canale", QJsonArray {2}}, {"on", !privatInitial}}}));
            QTRY_VERIFY(m_t->mesaje->textAfisat() == u"Modul privat e schimbat."_s);
        } else {
            QTRY_VERIFY(!m_t->nav->inTranzitie() && m_t->nav->paginaSus() == p);
            QVERIFY(m_b.corpuri(u"mod_privat"_s).isEmpty());
        }
        // The two flags give the expected state: turned on is true != false, so private; turned
        // off is true != true, so not; cancelled is false != false, so not.
        QCOMPARE(cam->privat(), schimbat != privatInitial);
        // The click has already flipped the switch, so after a cancel it has to come back to what
        // the camera says.
        QTRY_COMPARE(p->randPrivat()->pornit(), cam->privat());
        QCOMPARE(p->randInregistrare()->isEnabled(), !cam->privat());
        // Turning private mode on sets the recording to false on the page itself; the log still
        // shows a single rec_stare, so it was not read again.
        if (cam->privat())
            QCOMPARE(*p->inregistreaza(), false);
        QCOMPARE(comenzi(u"rec_stare"_s).size(), 1);
        // 3.9 s is just short and must send nothing; the next 0.1 s completes the 4 s. The second
        // read is expected only where private mode was turned off.
        ceas.avanseaza(std::chrono::milliseconds(3900));
        QCOMPARE(comenzi(u"rec_stare"_s).size(), 1);
        ceas.avanseaza(std::chrono::milliseconds(100));
        if (privatInitial)
            QTRY_COMPARE_WITH_TIMEOUT(comenzi(u"rec_stare"_s).size(), 2, 10000);
        if (inapoi == u"buton")
            QTest::mouseClick(p->inapoi(), Qt::LeftButton);
        else if (inapoi == u"pop")
            m_t->nav->pop();
        else {
            p->setFocus();
            QTest::keyClick(p, Qt::Key_Escape);
        }
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QCOMPARE(r->valoare, QVariant(schimbat));
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        // Counted again after the page has gone, so a read that slipped out late in the other two
        // rows would show.
        QCOMPARE(comenzi(u"rec_stare"_s).size(), privatInitial ? 2 : 1);
    }

    // The private-mode answer reaches the shared camera after the page went.
    void privatDupaInchidere()
    {
        QVERIFY(citiri(imagine()));
        // The half second leaves room to close the page between the request and its reply.
        QVERIFY(m_b.raspunde(u"mod_privat"_s, 200, QJsonObject {{"ok", true}}, {{"intarziere", 0.5}}));
        const auto cam = camera({u"privat_comanda"_s}, {{"privat", true}});
        std::shared_ptr<Rezultat<QVariant>> r;
        QPointer<SetariCameraScreen> p = deschide(cam, r);
        p->randPrivat()->comutator()->click();
        // Closing before the request had gone out would test something else, so the log is awaited
        // first.
        QTRY_VERIFY_WITH_TIMEOUT(m_b.corpuri(u"mod_privat"_s).size() == 1, 10000);
        ui::Navigator::inchide(p);
        // Requires the page to be deleted, not merely answered; the change below then has to reach
        // the camera without it.
        QTRY_VERIFY_WITH_TIMEOUT(r->gata && !p, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!cam->privat(), 10000);
    }

    // Recording: off asks first, on does not; a change of recording or of the image answers
    // false; a refusal keeps the state.
    void inregistrare()
    {
        CeasTest ceas;
        QVERIFY(citiri(imagine(), u"false"_s));
        // "ori" 1 uses the rule up after one answer, so the first rec_pornit succeeds and the next
        // falls to the refusal below. Swapping the two lines would refuse both.
        QVERIFY(comanda(u"rec_pornit"_s, {{"mesaj", "Înregistrarea e pornită."}}, {{"ori", 1}}));
        QVERIFY(comanda(u"rec_pornit"_s, {{"eroare", "Nu acum."}}, {}, 409));
        QVERIFY(comanda(u"img_salveaza"_s, {{"gata", true}}));
        std::shared_ptr<Rezultat<QVariant>> r;
        QPointer<SetariCameraScreen> p = deschide(camera({u"rec_comanda"_s}), r, ceas);
        QTRY_COMPARE(p->randInregistrare()->subtitlu(), u"Oprită"_s);
        QVERIFY(!p->randInregistrare()->pornit());
        p->randInregistrare()->comutator()->click();
        // inregistreaza() is an optional and may be dereferenced here because the text "Oprită"
        // above showed that the state was already known.
        QTRY_VERIFY_WITH_TIMEOUT(*p->inregistreaza() && !p->ocupat(), 10000);
        QCOMPARE(p->randInregistrare()->subtitlu(), u"Pornită"_s);
        QCOMPARE(comenzi(u"rec_pornit"_s).last()[u"on"_s], QJsonValue(true));
        p->randInregistrare()->comutator()->click();
        QPushButton* nu = dialogSus(u"nu"_s);
        QVERIFY(nu);
        QCOMPARE(dialogSus(u"da"_s)->text(), u"Oprește"_s);
        QTest::mouseClick(nu, Qt::LeftButton);
        QTRY_VERIFY(!m_t->nav->inTranzitie() && m_t->nav->paginaSus() == p);
        // The click had moved the switch to off; after "nu" it must return to on, with the count
        // still at the one request from turning it on.
        QTRY_VERIFY(p->randInregistrare()->pornit());
        QCOMPARE(comenzi(u"rec_pornit"_s).size(), 1);
        p->randInregistrare()->comutator()->click();
        QTest::mouseClick(dialogSus(u"da"_s), Qt::LeftButton);
        // The second request did go out and was refused, so the state below stays on because of
        // the reply and not because nothing was sent.
        QTRY_VERIFY_WITH_TIMEOUT(comenzi(u"rec_pornit"_s).size() == 2 && !p->ocupat(), 10000);
        QTRY_VERIFY(m_t->mesaje->textAfisat() == u"Nu acum."_s || m_t->mesaje->textInAsteptare() == u"Nu acum."_s);
        QVERIFY(*p->inregistreaza() && p->randInregistrare()->pornit());
        // A saved image change is added on purpose: the page answers true for private mode, and
        // neither recording nor the image may turn that answer.
        p->cursor(u"contrast"_s)->setValue(12);
        ceas.avanseaza(std::chrono::milliseconds(3000));
        QTRY_COMPARE_WITH_TIMEOUT(p->stareSalvare(), u"salvat pe cameră"_s, 10000);
        m_t->nav->pop();
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QCOMPARE(r->valoare, QVariant(false));
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
    }

    // A rename writes the shared camera: the title and the row follow.
    void redenumire()
    {
        QVERIFY(citiri(imagine()));
        QVERIFY(comanda(u"redenumire_canal"_s, {{"mesaj", "Redenumită."}}));
        const auto cam = camera({u"redenumire"_s});
        std::shared_ptr<Rezultat<QVariant>> r;
        QPointer<SetariCameraScreen> p = deschide(cam, r);
        QCOMPARE(p->titlu()->text(), u"Setări · Curte"_s);
        // The pointer is kept through the rename and read again afterwards, so the page has to
        // update this row in place and not build a new one.
        auto* rand = p->findChild<QPushButton*>(u"numeCamera"_s);
        QVERIFY(rand);
        QTest::mouseClick(rand, Qt::LeftButton);
        QLineEdit* camp = nullptr;
        // The field belongs to the dialog on the top route; the search is repeated until the
        // dialog has settled.
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->nav->inTranzitie() && (camp = m_t->nav->rutaSus()->pagina()->findChild<QLineEdit*>()), 10000);
        camp->setText(u"Curte spate"_s);
        QTest::keyClick(camp, Qt::Key_Return);
        // The name changes once the reply is in. The title and the row are compared right after
        // without waiting, so they must follow in the same step as the camera's change.
        QTRY_COMPARE_WITH_TIMEOUT(cam->nume(), u"Curte spate"_s, 10000);
        QCOMPARE(p->titlu()->text(), u"Setări · Curte spate"_s);
        QCOMPARE(rand->findChild<QLabel*>(u"subtitlu"_s)->text(), u"Curte spate"_s);
        QCOMPARE(comenzi(u"redenumire_canal"_s).first()[u"nume"_s], QJsonValue(u"Curte spate"_s));
        QTRY_VERIFY(m_t->nav->paginaSus() == p && !m_t->nav->inTranzitie());
        ui::Navigator::inchide(p);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
    }

    // "Cere o reglare" pushes the service requests with the session, through the start-up's
    // maker; without a session it does nothing.
    void cereReglare()
    {
        QVERIFY(citiri(imagine()));
        int facute = 0;
        // Replaces the static maker with one that counts. It holds a reference to the local
        // `facute`, so it has to be cleared again before the case returns.
        SetariCameraScreen::ecranTichete() = [&facute](AppState*) -> QWidget* {
            ++facute;
            return new ui::Pagina(u"Cererile mele"_s);
        };
        std::shared_ptr<Rezultat<QVariant>> r;
        QPointer<SetariCameraScreen> p = deschide(camera({}), r);
        auto* b = p->findChild<QPushButton*>(u"cereReglare"_s);
        QVERIFY(b && p->findChild<QLabel*>(u"titluDetectie"_s)->text() == u"Detecție"_s);
        QTest::mouseClick(b, Qt::LeftButton);
        // Works with or without a session: with one the maker runs exactly once, without one it is
        // not called.
        QCOMPARE(facute, AppState::curent() ? 1 : 0);
        SetariCameraScreen::ecranTichete() = {};
        QTRY_VERIFY(!m_t->nav->inTranzitie());
        // Removes the settings page and, if it was pushed, the page above it, so the same line
        // serves both outcomes.
        m_t->nav->inchideTotPestePrima(false);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
    }

    // The row opens the device's action menu on the camera's device (one read, its sheet
    // headed by the device's name); a second press while the menu is open opens nothing.
    void setariEchipament()
    {
        const auto cam = Camera::fromJson(QJsonObject {{"id", "cam-2"}, {"nume", "Curte"}, {"echip", "NVR Sediu"},
                                                       {"isup", QJsonObject {{"device_id", "nvr-sediu"}, {"canal", 2}}}});
        QVERIFY(citiri(imagine()));
        std::shared_ptr<Rezultat<QVariant>> r;
        QPointer<SetariCameraScreen> pagina = deschide(cam, r);
        // Drops the page's own reads from the log, so the list checked below can be exactly one
        // "echipamente". The rules go too, which is why citiri() is called again further down.
        QVERIFY(m_b.goleste());
        // Another device comes first in the list, so a sheet headed "NVR Sediu" shows that the
        // device was found by its id and not taken from the top.
        QVERIFY(m_b.raspunde(QStringLiteral("echipamente"), 200, QJsonObject {{"ok", true}, {"echipamente", QJsonArray {
            QJsonObject {{"id", "alt"}, {"nume", "Altul"}}, QJsonObject {{"id", "nvr-sediu"}, {"nume", "NVR Sediu"}, {"tip", "NVR"}}}}}));
        auto* rand = pagina->findChild<QPushButton*>(QStringLiteral("setariEchipament"));
        QVERIFY(rand);
        QCOMPARE(rand->accessibleName(), QStringLiteral("Setările echipamentului"));
        QCOMPARE(rand->findChild<QLabel*>(u"subtitlu"_s)->text(), u"NVR Sediu"_s);
        QTest::mouseClick(rand, Qt::LeftButton);
        // The menu counts as open from the press, before the list of devices has come back; that
        // is what stops the second call on the next line from sending another read.
        QVERIFY(pagina->meniuDeschis());
        pagina->deschideEchipamentul();
        QVERIFY(m_t->asezat(3));
        QWidget* foaie = m_t->nav->rutaSus()->pagina();
        QCOMPARE(foaie->findChild<QLabel*>(QStringLiteral("titluFoaie"))->text(), QStringLiteral("NVR Sediu"));
        QVERIFY(foaie->findChild<QPushButton*>(QStringLiteral("tot")));
        // A second read would make this list two entries long.
        QCOMPARE(m_b.actiuni(), QStringList {QStringLiteral("echipamente")});
        ui::Navigator::inchide(foaie);
        QTRY_VERIFY(!pagina->meniuDeschis());
        ui::Navigator::inchide(pagina);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        // Without a device name the row falls back on the general text "NVR / DVR / cameră".
        const auto faraNume = camera({}, {{"echip", ""}});
        QVERIFY(citiri(imagine()));
        // This page lives on the stack and is never pushed, so there is no result to wait for and
        // it is destroyed at the end of the case.
        SetariCameraScreen s(faraNume);
        QCOMPARE(s.findChild<QPushButton*>(u"setariEchipament"_s)->findChild<QLabel*>(u"subtitlu"_s)->text(), u"NVR / DVR / cameră"_s);
        // Its reads answered before the next case clears the log.
        QTRY_VERIFY_WITH_TIMEOUT(s.imagine() && s.inregistreaza(), 10000);
    }

    void programInregistrare_data()
    {
        QTest::addColumn<QStringList>("caps");
        QTest::addColumn<bool>("rand");
        QTest::newRow("rec_comanda") << QStringList {u"rec_comanda"_s} << true;
        QTest::newRow("doar privat_comanda") << QStringList {u"privat_comanda"_s} << false;
    }
    void programInregistrare()
    {
        QFETCH(QStringList, caps);
        QFETCH(bool, rand);
        std::shared_ptr<Camera> primita;
        // The maker keeps the camera it was given in a local, so it is emptied at the end of the
        // case like the one in cereReglare().
        SetariCameraScreen::ecranProgramInregistrare() = [&primita](std::shared_ptr<Camera> c) -> QWidget* {
            primita = c;
            return new ui::Pagina(u"Program de înregistrare"_s);
        };
        QVERIFY(citiri(imagine()));
        const auto cam = camera(caps);
        std::shared_ptr<Rezultat<QVariant>> r;
        QPointer<SetariCameraScreen> pagina = deschide(cam, r);
        auto* b = pagina->findChild<QPushButton*>(u"programInregistrare"_s);
        QCOMPARE(bool(b), rand);
        if (b) {
            QCOMPARE(b->accessibleName(), u"Program de înregistrare"_s);
            QCOMPARE(b->findChild<QLabel*>(u"subtitlu"_s)->text(), u"Continuu, doar la evenimente sau oprit, pe zile și ore"_s);
            QTest::mouseClick(b, Qt::LeftButton);
            QTRY_VERIFY(m_t->nav->paginaSus() != pagina && !m_t->nav->inTranzitie());
            // Compares the pointers: the schedule page must get the very same camera object, not a
            // copy with equal values.
            QCOMPARE(primita, cam);
            ui::Navigator::inchide(m_t->nav->paginaSus());
            QTRY_VERIFY(m_t->nav->paginaSus() == pagina && !m_t->nav->inTranzitie());
        }
        ui::Navigator::inchide(pagina);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        SetariCameraScreen::ecranProgramInregistrare() = {};
    }

    // No "isup": the public page off, the site on; the titles.
    void vizibilitateInitiala()
    {
        // A record without "isup" gives the two flags opposite defaults, so neither can be taken
        // from the other.
        std::unique_ptr<VizibilitateCard> c(card(Camera::fromJson(QJsonObject {{"id", "cam-1"}, {"nume", "Intrare"}})));
        QVERIFY(!c->publica()->pornit());
        QVERIFY(c->site()->pornit());
        QCOMPARE(c->publica()->titlu(), QStringLiteral("Vizibilă pe 127.0.0.1"));
        QCOMPARE(c->publica()->subtitlu(), QStringLiteral("Apare pe pagina publică „Zadeda live”"));
        QCOMPARE(c->site()->titlu(), QStringLiteral("Vizibilă pe site-ul tău"));
        QCOMPARE(c->site()->subtitlu(), QStringLiteral("Linkurile și codul iframe primite de la noi funcționează"));
    }

    // A change: the body, then both flags as the reply leaves them (a missing one keeps its
    // value), or, refused, both as they were; a second card on the same camera shows them.
    void vizibilitate_data()
    {
        // Each row starts from "pub" false and "share" true; the last two columns are the flags
        // expected afterwards. In "fără share" the reply names "pub" alone, so "share" stays true.
        QTest::addColumn<QString>("k");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<bool>("pub");
        QTest::addColumn<bool>("share");
        QTest::newRow("ambele din răspuns") << "pub" << 200 << QJsonObject {{"ok", true}, {"pub", true}, {"share", false}} << true << false;
        QTest::newRow("fără share") << "pub" << 200 << QJsonObject {{"ok", true}, {"pub", true}} << true << true;
        QTest::newRow("share oprit") << "share" << 200 << QJsonObject {{"ok", true}, {"pub", false}, {"share", false}} << false << false;
        QTest::newRow("refuzat") << "pub" << 403 << QJsonObject {{"ok", false}, {"eroare", "Nu ai dreptul."}} << false << true;
    }
    void vizibilitate()
    {
        QFETCH(QString, k);
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(bool, pub);
        QFETCH(bool, share);
        // The delay gives the test time to see the card busy before the reply arrives.
        QVERIFY(m_b.raspunde(QStringLiteral("vizibilitate"), status, raspuns, {{"intarziere", 0.3}}));
        const auto cam = Camera::fromJson(QJsonObject {{"id", "cam-1"}, {"nume", "Intrare"},
                                                       {"isup", QJsonObject {{"pub", false}, {"share", true}}}});
        std::unique_ptr<VizibilitateCard> c(card(cam));
        QSignalSpy gata(c.get(), &VizibilitateCard::terminat);
        ui::RandComutator* r = k == QLatin1String("pub") ? c->publica() : c->site();
        // Read before the click, since the switch moves with it. For "pub" it goes from false to
        // true, for "share" from true to false.
        const bool nou = !r->pornit();
        QTest::mouseClick(r->comutator(), Qt::LeftButton);
        QTRY_VERIFY(c->ocupat());
        // Both switches are locked, not just the pressed one, because a reply can set both flags.
        QVERIFY(!c->publica()->isEnabled() && !c->site()->isEnabled());
        QVERIFY(gata.wait(20000));
        QVERIFY(c->publica()->isEnabled() && c->site()->isEnabled());
        QCOMPARE(m_b.corpuri(QStringLiteral("vizibilitate")),
                 (QJsonArray {QJsonObject {{"camera", "cam-1"}, {"k", k}, {"v", nou}}}));
        QCOMPARE(cam->pub(), pub);
        QCOMPARE(cam->share(), share);
        QCOMPARE(c->publica()->pornit(), pub);
        QCOMPARE(c->site()->pornit(), share);
        // Built after the change and given nothing but the camera, so what it shows comes from the
        // shared object.
        std::unique_ptr<VizibilitateCard> doi(card(cam));
        QCOMPARE(doi->publica()->pornit(), pub);
        QCOMPARE(doi->site()->pornit(), share);
        if (status != 200)
            QTRY_COMPARE(m_t->mesaje->textAfisat(), QStringLiteral("Nu ai dreptul."));
        // No message left on screen for the next case.
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
    }
    // One publication's card, the empty state and the floating button from the state.
    void siteCard_data()
    {
        QTest::addColumn<QJsonObject>("stare");
        QTest::addColumn<QString>("textStare");
        QTest::addColumn<bool>("verde");
        QTest::addColumn<bool>("pornit");
        QTest::addColumn<bool>("sunetActiv");
        QTest::addColumn<QString>("subtitluSunet");
        QTest::addColumn<bool>("gol");
        QTest::addColumn<bool>("buton");
        // One text stands for several causes; the state carries a single "merge" flag and does not
        // say which one applies.
        const QString nuVede = QStringLiteral("nu se vede (abonament, acces sau mod privat)");
        const QString faraDrept = QStringLiteral("Nu ai dreptul „Sunet” pe această cameră");
        // "oprit" wins over "merge": the publication could be seen, but it is switched off, so the
        // text is "oprit" and the colour is not green.
        QTest::newRow("oprit cu merge") << stare({link({{"oprit", true}})}) << "oprit" << false << false << true << QString() << false << true;
        QTest::newRow("se vede") << stare({link({})}) << "se vede pe site" << true << true << true << QString() << false << true;
        QTest::newRow("nu se vede") << stare({link({{"merge", false}})}) << nuVede << false << true << true << QString() << false << true;
        // Without the right the sound cannot be turned on, so the switch is disabled. In the next
        // row the sound is already on and the switch stays enabled, which leaves a way to turn it
        // off.
        QTest::newRow("fără drept, fără sunet") << stare({link({{"sunet_permis", false}})}) << "se vede pe site" << true << true << false
                                                << faraDrept << false << true;
        QTest::newRow("fără drept, cu sunet") << stare({link({{"sunet_permis", false}, {"sunet", true}})}) << "se vede pe site" << true
                                              << true << true << faraDrept << false << true;
        QTest::newRow("gol") << stare({}) << QString() << false << false << false << QString() << true << true;
        // With "permis" false the page shows neither the button nor the empty state, though there
        // are no publications.
        QTest::newRow("permis false") << stare({}, {{"permis", false}}) << QString() << false << false << false << QString() << false << false;
        // The number 0 is not a boolean and counts as permitted, the same as when the key is
        // missing.
        QTest::newRow("permis nu e bool") << stare({}, {{"permis", 0}}) << QString() << false << false << false << QString() << true << true;
    }
    void siteCard()
    {
        QFETCH(QJsonObject, stare);
        QFETCH(QString, textStare);
        QFETCH(bool, verde);
        QFETCH(bool, pornit);
        QFETCH(bool, sunetActiv);
        QFETCH(QString, subtitluSunet);
        QFETCH(bool, gol);
        QFETCH(bool, buton);
        QPointer<CamereSiteScreen> p = deschideSite(stare);
        QVERIFY(p);
        QCOMPARE(p->titlu()->text(), QStringLiteral("Zadeda pe site-ul tău"));
        QCOMPARE(bool(p->findChild<ui::GolState*>(QStringLiteral("gol"))), gol);
        QCOMPARE(p->butonNou()->isVisible(), buton);
        const QList<QWidget*> carduri = p->carduri();
        QCOMPARE(carduri.size(), textStare.isEmpty() ? 0 : 1);
        if (!textStare.isEmpty()) {
            QWidget* c = carduri.first();
            auto* st = c->findChild<QLabel*>(QStringLiteral("stare"));
            QCOMPARE(st->text(), textStare);
            // The colour is looked for in the style sheet, in either letter case, so a new shade
            // of green has to be changed here as well.
            QCOMPARE(st->styleSheet().contains(QStringLiteral("#22c55e"), Qt::CaseInsensitive), verde);
            QCOMPARE(c->findChild<ui::Comutator*>(QStringLiteral("pornit"))->isChecked(), pornit);
            auto* sunet = c->findChild<ui::RandComutator*>(QStringLiteral("sunet"));
            QCOMPARE(sunet->isEnabled(), sunetActiv);
            QCOMPARE(sunet->subtitlu(), subtitluSunet);
            QCOMPARE(c->findChild<ui::RandComutator*>(QStringLiteral("pubOstrel"))->titlu(), QStringLiteral("Și pe pagina Live 127.0.0.1"));
            // The name comes from the server; plain text keeps any tags in it from being drawn as
            // markup.
            QCOMPARE(c->findChild<QLabel*>(QStringLiteral("nume"))->textFormat(), Qt::PlainText);
        }
        auto* cod = p->findChild<_Cod*>();
        QVERIFY(cod);
        // The code starts with a script tag and has to be shown letter by letter, which rich text
        // would not do.
        QCOMPARE(cod->textFormat(), Qt::PlainText);
        QCOMPARE(cod->text(), stare.value("script").toString());
        QVERIFY(cod->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        inchideSite(p);
    }

    // Each switch sends exactly its key; busy disables the switches and "Șterge", not the copies.
    void siteCereri_data()
    {
        QTest::addColumn<QString>("comutator");
        QTest::addColumn<QJsonObject>("corp");
        // The switch says "on" while the key says "stopped", so the value is inverted: turning off
        // a running publication sends "oprit" true.
        QTest::newRow("pornit") << "pornit" << QJsonObject {{"id", 7}, {"oprit", true}};
        QTest::newRow("pagina live") << "pubOstrel" << QJsonObject {{"id", 7}, {"pub_ostrel", true}};
        QTest::newRow("sunet") << "sunet" << QJsonObject {{"id", 7}, {"sunet", true}};
    }
    void siteCereri()
    {
        QFETCH(QString, comutator);
        QFETCH(QJsonObject, corp);
        QPointer<CamereSiteScreen> p = deschideSite(stare({link({})}));
        // Added after the page is open, because deschideSite() empties the rules. The delay keeps
        // the page busy long enough for the checks below.
        QVERIFY(m_b.raspunde(QStringLiteral("site_live_mod"), 200, stare({link({})}), {{"intarziere", 0.3}}));
        QWidget* c = p->carduri().first();
        // "pornit" is a bare switch while the others sit inside a row, and the cast gives the two
        // branches a common type.
        QAbstractButton* b = comutator == QLatin1String("pornit") ? static_cast<QAbstractButton*>(c->findChild<ui::Comutator*>(comutator))
                                                                  : c->findChild<ui::RandComutator*>(comutator)->comutator();
        QTest::mouseClick(b, Qt::LeftButton);
        QTRY_VERIFY(p->ocupat());
        // The card is fetched again because the list may have been rebuilt when the page became
        // busy, which would leave the old pointer dangling.
        c = p->carduri().first();
        QVERIFY(!c->findChild<ui::RandComutator*>(QStringLiteral("sunet"))->isEnabled());
        QVERIFY(!c->findChild<QPushButton*>(QStringLiteral("sterge"))->isEnabled());
        QVERIFY(c->findChild<QPushButton*>(QStringLiteral("copiazaLink"))->isEnabled());
        QVERIFY(!p->butonNou()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!p->ocupat(), 10000);
        // One request with the id and a single key; the other settings are not sent along.
        QCOMPARE(m_b.corpuri(QStringLiteral("site_live_mod")), QJsonArray {corp});
        QVERIFY(p->butonNou()->isEnabled());
        inchideSite(p);
    }

    // A delete goes only after "Șterge" in its confirmation; a refused change keeps the state.
    void siteSterge()
    {
        QPointer<CamereSiteScreen> p = deschideSite(stare({link({})}));
        QVERIFY(m_b.raspunde(QStringLiteral("site_live_sterge"), 200, stare({})));
        QSignalSpy gata(p.data(), &CamereSiteScreen::terminat);
        QTest::mouseClick(p->carduri().first()->findChild<QPushButton*>(QStringLiteral("sterge")), Qt::LeftButton);
        QPushButton* nu = nullptr;
        QTRY_VERIFY((nu = m_t->fereastra->findChild<QPushButton*>(QStringLiteral("nu"))) && nu->isVisible());
        auto* dialog = m_t->fereastra->findChild<QWidget*>(QStringLiteral("dialogUi"));
        QVERIFY(dialog);
        QStringList texte;
        for (QLabel* l : dialog->findChildren<QLabel*>())
            texte << l->text();
        QVERIFY(texte.contains(QStringLiteral("Ștergi linkul?")));
        QTest::mouseClick(nu, Qt::LeftButton);
        // A cancelled delete also ends with terminat(), which gives a firm moment to check that
        // nothing was sent.
        QTRY_COMPARE(gata.size(), 1);
        QVERIFY(m_b.corpuri(QStringLiteral("site_live_sterge")).isEmpty());
        // The first dialog has to be gone, or the search for "da" below would find its button and
        // click on a dialog that is closing.
        QTRY_VERIFY(!m_t->fereastra->findChild<QPushButton*>(QStringLiteral("da")));
        QTest::mouseClick(p->carduri().first()->findChild<QPushButton*>(QStringLiteral("sterge")), Qt::LeftButton);
        QPushButton* da = nullptr;
        QTRY_VERIFY((da = m_t->fereastra->findChild<QPushButton*>(QStringLiteral("da"))) && da->isVisible());
        QTest::mouseClick(da, Qt::LeftButton);
        // The spy counts from the start of the case: one for the cancel, one for the delete.
        QTRY_COMPARE(gata.size(), 2);
        QCOMPARE(m_b.corpuri(QStringLiteral("site_live_sterge")), (QJsonArray {QJsonObject {{"id", 7}}}));
        // The empty list comes from the reply to the delete, which carries the new state.
        QVERIFY(p->carduri().isEmpty());
        QVERIFY(p->findChild<ui::GolState*>(QStringLiteral("gol")));
        // A refused change: its message, the state as it was.
        QVERIFY(m_b.goleste());
        QVERIFY(m_b.raspunde(QStringLiteral("site_live"), 400, QJsonObject {{"ok", false}, {"eroare", "Nu ai voie."}}));
        QSignalSpy citit(p.data(), &CamereSiteScreen::gata);
        p->tragere()->reimprospateaza();
        QTRY_COMPARE_WITH_TIMEOUT(citit.size(), 1, 15000);
        QTRY_COMPARE(m_t->mesaje->textAfisat(), QStringLiteral("Nu ai voie."));
        // With a state already on screen a failed read gives a message and keeps it; the error
        // card is for a first load, as in siteEroare().
        QVERIFY(p->date() && !p->cardEroare());
        inchideSite(p);
    }

    // The dialog: its entries, a camera change replaces the typed name, what it sends; without
    // cameras only the message.
    void sitePublica()
    {
        QPointer<CamereSiteScreen> p = deschideSite(stare({}));
        QVERIFY(m_b.raspunde(QStringLiteral("site_live_nou"), 200, stare({link({})})));
        QSignalSpy gata(p.data(), &CamereSiteScreen::terminat);
        QTest::mouseClick(p->butonNou(), Qt::LeftButton);
        QComboBox* camera = nullptr;
        QTRY_VERIFY((camera = m_t->fereastra->findChild<QComboBox*>(QStringLiteral("camera"))) && camera->isVisible());
        QCOMPARE(camera->count(), 2);
        // An entry is the name, then " · " and the device; "Curte" has an empty device and so
        // stands without the separator.
        QCOMPARE(camera->itemText(0), QStringLiteral("Intrare · NVR Sediu"));
        QCOMPARE(camera->itemText(1), QStringLiteral("Curte"));
        auto* nume = m_t->fereastra->findChild<QLineEdit*>(QStringLiteral("nume"));
        QCOMPARE(nume->text(), QStringLiteral("Intrare"));
        QCOMPARE(nume->maxLength(), 80);
        // Even a name typed by hand is replaced when another camera is chosen, so it cannot end up
        // on the wrong one.
        nume->setText(QStringLiteral("Altceva"));
        camera->setCurrentIndex(1);
        QCOMPARE(nume->text(), QStringLiteral("Curte"));
        // The spaces at both ends are there to be trimmed; the body below has "Curtea din spate".
        nume->setText(QStringLiteral("  Curtea din spate "));
        QTest::mouseClick(m_t->fereastra->findChild<QPushButton*>(QStringLiteral("publica")), Qt::LeftButton);
        QTRY_COMPARE(gata.size(), 1);
        QCOMPARE(m_b.corpuri(QStringLiteral("site_live_nou")),
                 (QJsonArray {QJsonObject {{"camera", "cam-2"}, {"nume", "Curtea din spate"}, {"pub_ostrel", false}, {"sunet", false}}}));
        QCOMPARE(p->carduri().size(), 1);
        inchideSite(p);

        // deschideSite() clears the log and the rules of the first half; the empty "camere"
        // replaces the two cameras of stare().
        p = deschideSite(stare({}, {{"camere", QJsonArray {}}}));
        QSignalSpy gata2(p.data(), &CamereSiteScreen::terminat);
        QTRY_VERIFY(!m_t->nav->inTranzitie() && p->butonNou()->isVisible());
        p->butonNou()->click();
        // terminat() comes here too, although no dialog opened and nothing was sent.
        QTRY_COMPARE(gata2.size(), 1);
        QTRY_COMPARE(m_t->mesaje->textAfisat(),
                     QStringLiteral("Nu ai camere pe care să le poți publica (doar proprietarul echipamentului poate)."));
        QVERIFY(!m_t->fereastra->findChild<QComboBox*>(QStringLiteral("camera")));
        inchideSite(p);
    }

    // The copies read back from the clipboard, with their messages.
    void siteCopiaza_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("link") << "copiazaLink" << "https://127.0.0.1/site-live/7?t=x" << "Linkul copiat.";
        QTest::newRow("cod") << "copiazaCod" << "<iframe src=\"x\"></iframe>" << "Codul copiat.";
        QTest::newRow("script") << "copiazaScript" << "<script src=\"https://127.0.0.1/t.js\"></script>" << "Scriptul a fost copiat.";
    }
    void siteCopiaza()
    {
        QFETCH(QString, buton);
        QFETCH(QString, text);
        QFETCH(QString, mesaj);
        QPointer<CamereSiteScreen> p = deschideSite(stare({link({})}));
        // An earlier row or program may have left the expected text on the clipboard, so it is
        // emptied before the click.
        QGuiApplication::clipboard()->clear();
        // Searched from the page and not from a card, because the script's button belongs to the
        // page as a whole.
        QTest::mouseClick(p->findChild<QPushButton*>(buton), Qt::LeftButton);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), text);
        QTRY_COMPARE(m_t->mesaje->textAfisat(), mesaj);
        inchideSite(p);
    }

    // The preview: only https on the vendor's host reaches the opener.
    void sitePrevizualizare_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("deschis");
        QTest::newRow("https pe gazdă") << "https://127.0.0.1/site-live/7?t=x" << true;
        // The host is compared without its port, so 8443 is accepted.
        QTest::newRow("https cu port") << "https://127.0.0.1:8443/site-live/7" << true;
        QTest::newRow("http") << "http://127.0.0.1/site-live/7" << false;
        QTest::newRow("file") << "file:/etc/passwd" << false;
        QTest::newRow("altă gazdă") << "https://rau.example/site-live/7" << false;
        // The host is the right one, but a user name in front of it is enough to be refused.
        QTest::newRow("utilizator") << "https://x@127.0.0.1/site-live/7" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("gol") << "" << false;
    }
    void sitePrevizualizare()
    {
        QFETCH(QString, url);
        QFETCH(bool, deschis);
        QPointer<CamereSiteScreen> p = deschideSite(stare({link({{"url", url}})}));
        QTest::mouseClick(p->carduri().first()->findChild<QPushButton*>(QStringLiteral("previzualizare")), Qt::LeftButton);
        if (deschis) {
            // The whole address must arrive unchanged, query included, and exactly once.
            QTRY_COMPARE(m_d.adrese, (QList<QUrl> {QUrl(url)}));
        } else {
            // The list is checked after the message has come, when the page has already decided
            // about the address.
            QTRY_COMPARE(m_t->mesaje->textAfisat(), QStringLiteral("Adresa de previzualizare nu este validă."));
            QVERIFY(m_d.adrese.isEmpty());
        }
        inchideSite(p);
    }

    // A failed first load: the error card, no list, no button.
    void siteEroare()
    {
        QVERIFY(m_b.raspunde(QStringLiteral("site_live"), 500, QJsonObject {{"ok", false}, {"eroare", "Serverul nu răspunde."}}));
        // Opened by hand because deschideSite() scripts a good answer and waits for date(), which
        // stays empty here.
        QPointer<CamereSiteScreen> p = new CamereSiteScreen;
        m_t->nav->push(ui::rutaPagina(p), false);
        QTRY_VERIFY_WITH_TIMEOUT(p->cardEroare(), 10000);
        QVERIFY(!p->date());
        QCOMPARE(p->eroare(), std::optional<QString>(QStringLiteral("Serverul nu răspunde.")));
        QVERIFY(!p->butonNou()->isVisible());
        inchideSite(p);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included after it;
// without that line its meta-object would be missing at link time.
QTEST_MAIN(TestSetariCamera)
#include "test_setari_camera.moc"
