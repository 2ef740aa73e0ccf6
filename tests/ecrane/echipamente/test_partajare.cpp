// Access sharing against the scripted backend, on a navigator in an offscreen window:
// - the options a give sends, as a table over the sharer's rights and what the user does
//   (channels, loading a share, the end date): bodies compared as parsed objects, rights never
//   beyond the sharer's own, "all channels" only for exactly the device's channels;
// - the validation of both send paths, the give's outcome (the list read again, only the
//   contact cleared) and a refusal;
// - loading a share (stale channels dropped, rights without "drepturi" back to the defaults),
//   the end date's pickers (a past moment refused, a cancel changing nothing), withdrawing;
// - the share rows' subtitles as a table, and the company's rows without actions;
// - the single-use code: the dialog's QR code read back by zbarimg, the secret copy that clears
//   itself after a minute on the test clock, cancelling (and its refusal), the page's flow, and
//   no code in the reports or the debug log.
#include "backend_folosit.h"
#include "ceas_test.h"
#include "fereastra_telefon.h"

#include "ui/selector_ore.h"
#include "ecrane/echipamente/cod_partajare_dialog.h"
#include "ecrane/echipamente/partajare_screen.h"
#include "nucleu/partajare/partajare.h"
#include "nucleu/raport.h"
#include "ui/comutator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// JSON written with ' for " (moc reads this file).
QJsonObject j(const char* text)
{
    // Each apostrophe becomes a double quote, so a value written this way cannot hold one itself.
    // A typo does not stop the test here: fromJson then gives a null document and the caller gets
    // an empty object.
    QByteArray b(text);
    b.replace('\'', '"');
    return QJsonDocument::fromJson(b).object();
}

// A sharer with every right the tables use. Rows about missing rights build their own smaller
// object, because a key that is absent and a key that is false give different results in the sent
// body.
const QJsonObject kToateDrepturile = j("{'proprietar':true,'control':true,'redenumire':true,'formatare':true,'partajare':true,"
                                       "'inregistrari':true,'audio':true,'vorbire':true,'descarcare':true,'usa':true,'ptz':true,"
                                       "'armare':true,'evenimente':true,'operator':true}");

// Builds the device under test. Without `canale` it gets channels 1, 2 and 3, the third with an
// ampersand in its name for the check in oferite(). An empty list counts as not given, so a device
// without channels cannot be made here; validare() removes the key from the map instead.
EchipamentPtr dispozitiv(const QJsonObject& perm, QJsonArray canale = {})
{
    if (canale.isEmpty())
        for (int i = 1; i <= 3; ++i)
            canale.append(QJsonObject {{"id", i}, {"nume", i == 3 ? u"Hol & scări"_s : QStringLiteral("Camera %1").arg(i)}});
    return Echipament::din(QJsonObject {{"id", "nvr-7"}, {"nume", "NVR Test"}, {"perm", perm}, {"lista_canale", canale}});
}

// The prefix has 13 characters and each round adds 9: after 31 rounds there are 292, after 32
// there are 301, and left() cuts that to exactly 300.
const QString kText300 = [] {
    QString t = u"ostrel-acces:"_s;
    while (t.size() < 300)
        t += u"Ab3-_x9Kq"_s;
    return t.left(300);
}();

// What zbarimg reads from the image, or an empty text.
QString citesteQr(const QImage& img)
{
    // The directory is deleted when this function returns, so the reader has to finish before
    // that; waitForFinished below sees to it.
    QTemporaryDir d;
    const QString cale = d.filePath(u"qr.png"_s);
    if (!img.save(cale))
        return {};
    QProcess p;
    // "--raw" leaves out the symbol type in front of the text, which would otherwise break the
    // exact comparison with what was encoded.
    p.start(u"zbarimg"_s, {u"--raw"_s, u"-q"_s, u"-Sbinary"_s, cale});
    // This is also false when the program could not be started, so a machine without zbarimg shows
    // up as an empty text in the comparison and not as an error of its own.
    if (!p.waitForFinished(30000))
        return {};
    QByteArray iesire = p.readAllStandardOutput();
    // At most one line end is dropped, so the rest of the text is compared as it was read.
    if (iesire.endsWith('\n'))
        iesire.chop(1);
    return QString::fromUtf8(iesire);
}

// Global because Qt's message handler is a plain function and can carry no object. anulare()
// empties it before installing prindeJurnal, which keeps messages of every level and passes none
// on.
QStringList jurnalDepanare;
void prindeJurnal(QtMsgType, const QMessageLogContext&, const QString& m) { jurnalDepanare.append(m); }

} // namespace

// One backend and one window serve all the tests, while the clock and the scripted replies are
// renewed before each row. The helpers wait on signals or on the navigator's state and report
// failure through their return value, because QVERIFY inside a helper would only leave the helper;
// the calling test does the checking.
class TestPartajare : public QObject {
    Q_OBJECT
    BackendTest m_b;
    std::unique_ptr<FereastraTelefon> m_t;
    // Pages and dialogs take this as a raw pointer, so a new clock has to be set before the page
    // is opened, as termen() does.
    std::unique_ptr<CeasTest> m_ceas;

    // Opens the sharing page of `e` and waits for its first read.
    PartajareScreen* deschide(const EchipamentPtr& e, const QJsonArray& partajari = {})
    {
        // The reply has to be in place before the page exists, since the page reads its list
        // without being asked. That read is the first "partajari" body of a test, so a count of 2
        // later means exactly one further read.
        if (!m_b.raspunde(u"partajari"_s, 200, QJsonObject {{"ok", true}, {"partajari", partajari}}))
            return nullptr;
        auto* s = new PartajareScreen(e, m_ceas.get());
        // Connected before the push, so that the first read cannot finish unnoticed.
        QSignalSpy citit(s, &PartajareScreen::citit);
        auto r = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(r);
        // Two things must hold before a test may click: the first read is done, and the navigator
        // has finished its transition with the page visible.
        if (!citit.wait(20000) || !QTest::qWaitFor([&] { return !m_t->nav->inTranzitie() && s->isVisible(); }, 5000))
            return nullptr;
        return s;
    }
    bool inapoiLaPrima()
    {
        // Serves both as the clean-up after each row and, in fluxCod(), as the user leaving the
        // page in the middle of a request.
        m_t->nav->inchideTotPestePrima();
        return QTest::qWaitFor([&] { return m_t->nav->numarRute() == 1 && !m_t->nav->inTranzitie(); }, 5000);
    }
    // `rute` is the full number of routes expected, the window's first page included: 2 for the
    // sharing page, 3 for a dialog over it, but 2 for a dialog opened straight over the first
    // page. Tests also call it with the lower number to wait until a dialog has closed.
    QWidget* dialogSus(int rute)
    {
        if (!QTest::qWaitFor([&] { return m_t->nav->numarRute() == rute && !m_t->nav->inTranzitie(); }, 20000))
            return nullptr;
        return m_t->nav->rutaSus()->pagina();
    }
    bool mesajAfisat(const QString& text)
    {
        // A message can be held back while an earlier one is still on screen, so the text is
        // accepted in either place.
        return QTest::qWaitFor([&] { return m_t->mesaje->textAfisat() == text || m_t->mesaje->textInAsteptare() == text; }, 20000);
    }
    // Sets the end date through the two pickers: day, then time. False when a picker did not come.
    bool alegeTermen(PartajareScreen* s, QAbstractButton* buton, QDate zi, QTime ora)
    {
        // Counted before the click, so the helper works from whatever depth the page is at.
        const int rute = m_t->nav->numarRute();
        QTest::mouseClick(buton, Qt::LeftButton);
        QWidget* d = dialogSus(rute + 1);
        if (!d || !d->findChild<QCalendarWidget*>())
            return false;
        // The signal is emitted directly, which avoids looking for the day's cell on screen. It
        // also passes by the calendar's own limits, so the minimum and maximum dates are checked
        // separately in termen().
        Q_EMIT d->findChild<QCalendarWidget*>()->clicked(zi);
        QWidget* o = nullptr;
        // The time picker takes the day picker's place at the same depth, so the number of routes
        // cannot tell them apart. The "ore" spin box can, as only the second one has it.
        if (!QTest::qWaitFor([&] {
                o = m_t->nav->numarRute() == rute + 1 && !m_t->nav->inTranzitie() ? m_t->nav->rutaSus()->pagina() : nullptr;
                return o && o->findChild<QSpinBox*>(u"ore"_s);
            }, 5000))
            return false;
        o->findChild<QSpinBox*>(u"ore"_s)->setValue(ora.hour());
        o->findChild<QSpinBox*>(u"minute"_s)->setValue(ora.minute());
        QTest::mouseClick(o->findChild<QPushButton*>(u"ok"_s), Qt::LeftButton);
        Q_UNUSED(s);
        // True means only that both pickers have closed, not that the date was accepted: termen()
        // gets true for a refused moment as well. Callers that expect a date wait for `expira` on
        // the form.
        return QTest::qWaitFor([&] { return m_t->nav->numarRute() == rute && !m_t->nav->inTranzitie(); }, 5000);
    }
    // Presses "Dă acces" and answers the body it sent.
    QJsonObject da(PartajareScreen* s)
    {
        // Earlier sends in the same test are counted first, so modifica() can call this twice and
        // get the right body each time.
        const int inainte = m_b.corpuri(u"partajeaza"_s).size();
        QSignalSpy gata(s, &PartajareScreen::terminat);
        QTest::mouseClick(s->daAcces(), Qt::LeftButton);
        if (!gata.wait(20000))
            return {};
        const QJsonArray c = m_b.corpuri(u"partajeaza"_s);
        // Exactly one new body is required. A press that sent nothing, or sent twice, gives an
        // empty object, which the callers' checks then reject.
        return c.size() == inainte + 1 ? c.last().toObject() : QJsonObject();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_b));
        m_t = std::make_unique<FereastraTelefon>(QSize(440, 900));
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase() { m_t.reset(); }
    void init()
    {
        // Several tests compare the total number of bodies received, so nothing may remain from
        // the row before.
        QVERIFY(m_b.goleste());
        // The fixed "now" is 1 March 2026, 12:00. The tables lean on it: 5 March 23:59 is in the
        // future, and the unreadable date in subtitlu_data() is expected to show this very moment.
        m_ceas = std::make_unique<CeasTest>(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
        // The name in this reply is the one the success message must show, whichever contact was
        // typed or loaded.
        QVERIFY(m_b.raspunde(u"partajeaza"_s, 200, j("{'ok':true,'cont':{'id':5,'nume':'Ana Pop'}}")));
    }
    void cleanup() { QVERIFY(inapoiLaPrima()); }

    // The options a give sends, for each sharer and what the user did. `pasi`: "-N" / "+N"
    // untick / tick channel N, "incarca" the share `partajare` (its row tapped), "termen" the
    // end date 5 March 2026 23:59. `asteptat` lists the keys compared; `absente` keys not sent.
    void optiuni_data()
    {
        QTest::addColumn<QJsonObject>("perm");
        QTest::addColumn<QStringList>("pasi");
        QTest::addColumn<QJsonObject>("partajare");
        QTest::addColumn<QJsonObject>("asteptat");
        QTest::addColumn<QStringList>("absente");
        // The extended rights. In the rows below such a key is sent only when the sharer's own
        // rights contain it, whether true or false; these rows expect none of them in the body.
        const QStringList extinse {"audio", "vorbire", "usa", "ptz", "armare", "evenimente", "descarcare", "operator"};
        // The form's starting values, compared in full. All channels ticked go out as null and not
        // as [1,2,3], no end date goes out as an empty text, and rights that are offered but off
        // are sent as false.
        QTest::newRow("toate camerele") << kToateDrepturile << QStringList {} << QJsonObject {}
                                       << j("{'contact':'ana@exemplu.ro','echipament':'nvr-7','canale':null,'inregistrari':true,"
                                            "'redenumire':false,'formatare':false,'partajare':false,'control':false,'audio':true,"
                                            "'vorbire':false,'usa':false,'ptz':false,'armare':false,'evenimente':true,"
                                            "'descarcare':false,'operator':false,'ore':null,'expira':''}")
                                       << QStringList {};
        QTest::newRow("una debifata") << kToateDrepturile << QStringList {"-2"} << QJsonObject {} << j("{'canale':[1,3]}")
                                      << QStringList {};
        // Shows that the order of ticking is kept: [1,2,3] becomes [1,3], then [3], and ticking 1
        // again puts it at the end, giving [3,1].
        QTest::newRow("debifata si bifata la loc") << kToateDrepturile << QStringList {"-2", "-1", "+1"} << QJsonObject {}
                                                   << j("{'canale':[3,1]}") << QStringList {};
        // The selection goes down to nothing and comes back as 2, 3, 1. That is the same set in
        // another order, so it has to count as all channels and be sent as null.
        QTest::newRow("toate debifate si bifate") << kToateDrepturile << QStringList {"-3", "-1", "-2", "+2", "+3", "+1"}
                                                  << QJsonObject {} << j("{'canale':null}") << QStringList {};
        QTest::newRow("termen") << kToateDrepturile << QStringList {"termen"} << QJsonObject {}
                                << j("{'expira':'2026-03-05 23:59'}") << QStringList {};
        QTest::newRow("fara audio in perm") << j("{'proprietar':true}") << QStringList {} << QJsonObject {}
                                            << j("{'control':false,'inregistrari':true}") << extinse;
        // Two different reasons for false: sound is on by default but the sharer lacks it, while
        // talking is allowed to the sharer but off by default.
        QTest::newRow("audio fals, vorbire adevarat")
            << j("{'proprietar':true,'audio':false,'vorbire':true}") << QStringList {} << QJsonObject {}
            << j("{'audio':false,'vorbire':false}") << QStringList {"usa", "ptz", "armare", "evenimente", "descarcare", "operator"};
        // The loaded share holds all five basic rights and the sharer only one, so the other four
        // must go out as false. The contact typed first is replaced by the one from the share.
        QTest::newRow("doar inregistrari dupa o partajare cu toate")
            << j("{'inregistrari':true}") << QStringList {"incarca"}
            << j("{'cont_id':3,'nume':'Ion','contact':'ion@exemplu.ro','inregistrari':true,'redenumire':true,'formatare':true,"
                 "'partajare':true,'control':true}")
            << j("{'contact':'ion@exemplu.ro','inregistrari':true,'redenumire':false,'formatare':false,'partajare':false,"
                 "'control':false}")
            << extinse;
        QTest::newRow("doar redenumire, fara comanda")
            << j("{'redenumire':true}") << QStringList {"incarca"}
            << j("{'cont_id':3,'nume':'Ion','contact':'ion@exemplu.ro','inregistrari':true,'control':true,'redenumire':true}")
            << j("{'inregistrari':false,'redenumire':true,'control':false}") << extinse;
        // A loaded right survives only if the sharer has it too: sound is true for the sharer but
        // false in the share, ptz the other way round, and both end false; the door is true in
        // both and stays true.
        QTest::newRow("extinse peste perm dupa incarcare")
            << j("{'proprietar':true,'audio':true,'ptz':false,'usa':true}") << QStringList {"incarca"}
            << j("{'cont_id':3,'nume':'Ion','contact':'ion@exemplu.ro','drepturi':{'audio':false,'ptz':true,'usa':true}}")
            << j("{'audio':false,'ptz':false,'usa':true}") << QStringList {"vorbire", "armare", "evenimente", "descarcare", "operator"};
    }
    void optiuni()
    {
        QFETCH(QJsonObject, perm);
        QFETCH(QStringList, pasi);
        QFETCH(QJsonObject, partajare);
        QFETCH(QJsonObject, asteptat);
        QFETCH(QStringList, absente);
        PartajareScreen* s = deschide(dispozitiv(perm));
        QVERIFY(s);
        QTest::keyClicks(s->contact(), u"ana@exemplu.ro"_s);
        for (const QString& p : pasi) {
            // Called directly because the page was opened with an empty list and has no row to
            // tap. The tap itself is exercised in subtitlu().
            if (p == u"incarca")
                s->_modifica(partajare);
            else if (p == u"termen") {
                QVERIFY(alegeTermen(s, s->termen()->comutator(), QDate(2026, 3, 5), QTime(23, 59)));
                // The date reaches the form only some time after the second picker has closed,
                // hence the wait.
                QTRY_VERIFY_WITH_TIMEOUT(s->formular().expira.has_value(), 5000);
                QCOMPARE(s->termen()->subtitlu(), u"Până la 05.03.2026 23:59 (apasă pentru altă dată)"_s);
            }
            else {
                QCheckBox* c = s->canal(p.mid(1).toInt());
                QVERIFY(c);
                // The box must be in the opposite state before the click, so a wrong sequence in
                // the table fails here and not later as a puzzling list of channels.
                QCOMPARE(c->isChecked(), p.startsWith(u'+') ? false : true);
                // A check box reacts only over its mark and text. The default click goes to the
                // widget's centre, which in a wide row can lie beyond the text, so the click is
                // aimed near the left edge.
                QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
            }
        }
        const QJsonObject corp = da(s);
        QVERIFY(!corp.isEmpty());
        // Only the keys named in the row are compared. A key missing from the body reads as
        // undefined, which is not equal to null, so "canale" expected as null must really have
        // been sent.
        for (auto it = asteptat.begin(); it != asteptat.end(); ++it)
            QVERIFY2(corp.value(it.key()) == it.value(), qPrintable(it.key() + u" = "_s + QString::fromUtf8(QJsonDocument(corp).toJson())));
        for (const QString& k : absente)
            QVERIFY2(!corp.contains(k), qPrintable(k));
        QCOMPARE(s->contact()->text(), QString());
        QVERIFY(mesajAfisat(u"Gata: Ana Pop are acum acces."_s));
        // The list is read again after the give.
        QTRY_COMPARE_WITH_TIMEOUT(m_b.corpuri(u"partajari"_s).size(), 2, 20000);
    }

    // What the form shows for a sharer: the switches and chips offered, the control's label.
    void oferite_data()
    {
        QTest::addColumn<QJsonObject>("perm");
        QTest::addColumn<QStringList>("comutatoare");
        QTest::addColumn<QStringList>("cipuri");
        QTest::addColumn<QString>("control");
        // The label of the control switch depends on the extended rights: with them it speaks of
        // recording and private mode, and in the rows without them it speaks of PTZ.
        QTest::newRow("proprietar extins") << kToateDrepturile
                                           << QStringList {"inregistrari", "redenumire", "formatare", "partajare", "control"}
                                           << QStringList {"audio", "vorbire", "descarcare", "usa", "ptz", "armare", "evenimente", "operator"}
                                           << u"Poate schimba înregistrarea și modul privat"_s;
        QTest::newRow("proprietar fara audio") << j("{'proprietar':true}")
                                               << QStringList {"inregistrari", "redenumire", "formatare", "partajare", "control"}
                                               << QStringList {} << u"Poate comanda camerele (PTZ)"_s;
        // A chip appears only for a right that is true, so sound, present but false, has none. The
        // empty last column means there is no control switch whose title could be checked.
        QTest::newRow("audio fals, vorbire") << j("{'partajare':true,'audio':false,'vorbire':true}") << QStringList {"partajare"}
                                             << QStringList {"vorbire"} << QString();
        QTest::newRow("doar inregistrari") << j("{'inregistrari':true}") << QStringList {"inregistrari"} << QStringList {} << QString();
        QTest::newRow("redenumire fara control") << j("{'redenumire':true}") << QStringList {"redenumire"} << QStringList {} << QString();
        QTest::newRow("control") << j("{'control':true}") << QStringList {"control"} << QStringList {}
                                 << u"Poate comanda camerele (PTZ)"_s;
    }
    void oferite()
    {
        QFETCH(QJsonObject, perm);
        QFETCH(QStringList, comutatoare);
        QFETCH(QStringList, cipuri);
        QFETCH(QString, control);
        PartajareScreen* s = deschide(dispozitiv(perm));
        QVERIFY(s);
        QStringList c, ch;
        // Walking the page's own lists fixes the order of what is collected, so the comparison
        // covers which switches and chips exist and not where they stand on screen.
        for (const QString& d : partajare::drepturiBaza())
            if (s->comutator(d))
                c << d;
        for (const auto& [d, eticheta] : partajare::cipuriExtinse())
            if (s->chip(d)) {
                ch << d;
                QCOMPARE(s->chip(d)->text(), eticheta);
            }
        QCOMPARE(c, comutatoare);
        QCOMPARE(ch, cipuri);
        if (!control.isEmpty())
            QCOMPARE(s->comutator(u"control"_s)->titlu(), control);
        QCOMPARE(s->findChild<QLabel*>(u"nota"_s)->text(), u"Persoana trebuie să aibă cont în aplicația Ostrel."_s);
        QCOMPARE(s->titlu()->text(), u"Partajează NVR Test"_s);
        QCOMPARE(s->canal(2)->text(), u"2. Camera 2"_s);
        // A name from the backend shows as written, never as a shortcut mark.
        QCOMPARE(s->canal(3)->text(), u"3. Hol && scări"_s);
        // The doubled ampersand is needed only for drawing the text; a screen reader must get the
        // name with a single one.
        QCOMPARE(s->canal(3)->accessibleName(), u"3. Hol & scări"_s);
    }

    // Neither send path sends anything without a contact or a channel.
    void validare_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<bool>("faraCanale");
        QTest::addColumn<bool>("debifeaza");
        QTest::addColumn<QString>("mesaj");
        // Three spaces, not an empty text: the contact has to be trimmed before it is judged
        // missing.
        QTest::newRow("contact gol") << u"   "_s << false << false << u"Scrie emailul sau telefonul persoanei."_s;
        QTest::newRow("nicio camera aleasa") << u"ana@exemplu.ro"_s << false << true << u"Alege cel puțin o cameră."_s;
        QTest::newRow("echipament fara canale") << u"ana@exemplu.ro"_s << true << false << u"Alege cel puțin o cameră."_s;
    }
    void validare()
    {
        QFETCH(QString, contact);
        QFETCH(bool, faraCanale);
        QFETCH(bool, debifeaza);
        QFETCH(QString, mesaj);
        // Starts from a complete device and takes the channel list out of its map, since
        // dispozitiv() would replace an empty list with the default channels.
        QJsonObject e = dispozitiv(kToateDrepturile)->harta();
        if (faraCanale)
            e.remove(u"lista_canale"_s);
        PartajareScreen* s = deschide(Echipament::din(e));
        QVERIFY(s);
        QTest::keyClicks(s->contact(), contact);
        if (debifeaza)
            for (int i = 1; i <= 3; ++i)
                QTest::mouseClick(s->canal(i), Qt::LeftButton, {}, QPoint(6, s->canal(i)->height() / 2));
        QTest::mouseClick(s->daAcces(), Qt::LeftButton);
        QVERIFY(mesajAfisat(mesaj));
        QVERIFY(!s->ocupat());
        // A code needs no contact, as codQrCitit() shows, so with the blank one this button would
        // pass the check. Only the rows that fail on channels can be tried on both paths.
        if (!contact.trimmed().isEmpty()) {
            QTest::mouseClick(s->butonQr(), Qt::LeftButton);
            QVERIFY(m_t->mesaje->textAfisat() == mesaj || m_t->mesaje->textInAsteptare() == mesaj);
        }
        QCOMPARE(m_b.corpuri(u"partajeaza"_s).size(), 0);
        QCOMPARE(m_b.corpuri(u"partajare_qr"_s).size(), 0);
    }

    // A refusal shows its text; the form keeps every value and the page is no longer busy.
    void refuz()
    {
        // init() has already scripted a success for this request, so it is cleared before the
        // refusal is set.
        QVERIFY(m_b.goleste());
        QVERIFY(m_b.raspunde(u"partajeaza"_s, 404, j("{'ok':false,'eroare':'Nu există un cont cu acest e-mail sau telefon.'}")));
        PartajareScreen* s = deschide(dispozitiv(kToateDrepturile));
        QVERIFY(s);
        QTest::keyClicks(s->contact(), u"x@y.ro"_s);
        // The body comes back for a refused give too, because the page emits terminat in both
        // outcomes.
        QVERIFY(!da(s).isEmpty());
        QVERIFY(mesajAfisat(u"Nu există un cont cu acest e-mail sau telefon."_s));
        QCOMPARE(s->contact()->text(), u"x@y.ro"_s);
        QVERIFY(!s->ocupat() && s->daAcces()->isEnabled() && s->butonQr()->isEnabled());
        // Only the read made on opening: a refusal changed nothing on the server, so the list is
        // not asked for again.
        QCOMPARE(m_b.corpuri(u"partajari"_s).size(), 1);
    }

    // Loading a share: its contact, its channels the device still has, its rights, hours and
    // end date; a share without "drepturi" after one with them brings back the defaults.
    void modifica()
    {
        PartajareScreen* s = deschide(dispozitiv(kToateDrepturile));
        QVERIFY(s);
        const int gen = s->generatieOre();
        // The device has channels 1 to 3, so of [9,2,7] only 2 may remain. The list left is
        // shorter than the device's and must be sent as [2], not as null.
        s->_modifica(j("{'cont_id':4,'nume':'Ion','contact':'ion@exemplu.ro','canale':[9,2,7],'inregistrari':true,"
                       "'drepturi':{'audio':false,'ptz':true,'operator':true},'ore':{'zile':[2,6],'de':'07:00','pana':'19:00'},"
                       "'expira':'2026-04-01 10:30'}"));
        QVERIFY(mesajAfisat(u"Modifică opțiunile și apasă „Dă acces”."_s));
        QCOMPARE(s->contact()->text(), u"ion@exemplu.ro"_s);
        QCOMPARE(s->formular().alese, (QList<int> {2}));
        QVERIFY(!s->canal(1)->isChecked() && s->canal(2)->isChecked());
        QVERIFY(s->chip(u"ptz"_s)->isChecked() && !s->chip(u"audio"_s)->isChecked());
        // Each load raises the generation by one, and the hours selector carries that number as
        // its key, which ties the selector on the page to the share just loaded.
        QCOMPARE(s->generatieOre(), gen + 1);
        QVERIFY(s->selectorOre()->limita().has_value());
        QCOMPARE(s->selectorOre()->cheie(), gen + 1);
        QVERIFY(s->termen()->pornit());
        QCOMPARE(s->termen()->subtitlu(), u"Până la 01.04.2026 10:30 (apasă pentru altă dată)"_s);
        QVERIFY(s->schimbaTermen()->isVisible());
        QJsonObject c = da(s);
        QCOMPARE(c.value(u"canale"_s), QJsonValue(QJsonArray {2}));
        QCOMPARE(c.value(u"ptz"_s), QJsonValue(true));
        // The hours go back in the same shape in which they were received.
        QCOMPARE(c.value(u"ore"_s), QJsonValue(j("{'zile':[2,6],'de':'07:00','pana':'19:00'}")));
        QCOMPARE(c.value(u"expira"_s), QJsonValue(u"2026-04-01 10:30"_s));

        // Nothing of the first share may linger: no "canale" means all channels, no "drepturi"
        // means the default chips, and the hours and end date are gone.
        s->_modifica(j("{'cont_id':5,'nume':'Ana','contact':'ana@exemplu.ro'}"));
        QVERIFY(s->chip(u"audio"_s)->isChecked() && s->chip(u"evenimente"_s)->isChecked());
        QVERIFY(!s->chip(u"ptz"_s)->isChecked() && !s->chip(u"operator"_s)->isChecked());
        QVERIFY(!s->termen()->pornit());
        QCOMPARE(s->termen()->subtitlu(), u"Fără termen: până îl retragi"_s);
        QVERIFY(!s->selectorOre()->limita().has_value());
        c = da(s);
        QCOMPARE(c.value(u"canale"_s), QJsonValue(QJsonValue::Null));
        QCOMPARE(c.value(u"audio"_s), QJsonValue(true));
        QCOMPARE(c.value(u"ptz"_s), QJsonValue(false));
        QCOMPARE(c.value(u"operator"_s), QJsonValue(false));
        // False although a fresh form starts with true: a loaded share without this key is taken
        // as one that does not give recordings.
        QCOMPARE(c.value(u"inregistrari"_s), QJsonValue(false));
        QCOMPARE(c.value(u"expira"_s), QJsonValue(u""_s));
    }

    // The end date: the pickers' limits and initial values, a past moment refused, a cancel
    // that changes nothing, turning it off.
    void termen()
    {
        // Set to noon before the page opens, so that the same day offers both a past moment
        // (08:00) and a future one (23:59).
        m_ceas = std::make_unique<CeasTest>(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        PartajareScreen* s = deschide(dispozitiv(kToateDrepturile));
        QVERIFY(s);
        QVERIFY(!s->termen()->pornit());
        QVERIFY(!s->schimbaTermen()->isVisible());
        // Cancelled at the day: nothing changes.
        QTest::mouseClick(s->termen()->comutator(), Qt::LeftButton);
        QWidget* d = dialogSus(3);
        QVERIFY(d);
        auto* cal = d->findChild<QCalendarWidget*>();
        // All three dates are counted from the clock's day, 5 March 2026: the first allowed is
        // that day, the last is 366 days later, and the proposed one is 3 days later.
        QCOMPARE(cal->minimumDate(), QDate(2026, 3, 5));
        QCOMPARE(cal->maximumDate(), QDate(2027, 3, 6));
        QCOMPARE(cal->selectedDate(), QDate(2026, 3, 8));
        QTest::mouseClick(d->findChild<QPushButton*>(u"renunta"_s), Qt::LeftButton);
        QVERIFY(dialogSus(2));
        QVERIFY(!s->termen()->pornit());
        QVERIFY(!s->formular().expira);
        // Earlier today: refused.
        QVERIFY(alegeTermen(s, s->termen()->comutator(), QDate(2026, 3, 5), QTime(8, 0)));
        QVERIFY(mesajAfisat(u"Alege o dată din viitor."_s));
        QVERIFY(!s->formular().expira && !s->termen()->pornit());
        // Later today: taken.
        QVERIFY(alegeTermen(s, s->termen()->comutator(), QDate(2026, 3, 5), QTime(23, 59)));
        QTRY_COMPARE_WITH_TIMEOUT(s->formular().expira, QDateTime(QDate(2026, 3, 5), QTime(23, 59)), 5000);
        QCOMPARE(s->termen()->subtitlu(), u"Până la 05.03.2026 23:59 (apasă pentru altă dată)"_s);
        QVERIFY(s->schimbaTermen()->isVisible());
        // "Schimbă termenul" starts from the expiry's day and time.
        QTest::mouseClick(s->schimbaTermen(), Qt::LeftButton);
        d = dialogSus(3);
        QVERIFY(d);
        QCOMPARE(d->findChild<QCalendarWidget*>()->selectedDate(), QDate(2026, 3, 5));
        // A new day is picked and then the time picker is cancelled. The old expiry has to stay
        // whole, without taking over the 9th.
        Q_EMIT d->findChild<QCalendarWidget*>()->clicked(QDate(2026, 3, 9));
        QWidget* o = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            o = !m_t->nav->inTranzitie() && m_t->nav->numarRute() == 3 ? m_t->nav->rutaSus()->pagina() : nullptr;
            return o && o->findChild<QSpinBox*>(u"ore"_s);
        }, 5000));
        QCOMPARE(o->findChild<QSpinBox*>(u"ore"_s)->value(), 23);
        QCOMPARE(o->findChild<QSpinBox*>(u"minute"_s)->value(), 59);
        QTest::mouseClick(o->findChild<QPushButton*>(u"renunta"_s), Qt::LeftButton);
        QVERIFY(dialogSus(2));
        QCOMPARE(s->formular().expira, QDateTime(QDate(2026, 3, 5), QTime(23, 59)));
        // Off removes it.
        QTest::mouseClick(s->termen()->comutator(), Qt::LeftButton);
        QVERIFY(!s->formular().expira);
        QVERIFY(!s->schimbaTermen()->isVisible());
        QCOMPARE(s->termen()->subtitlu(), u"Fără termen: până îl retragi"_s);
    }

    void subtitlu_data()
    {
        QTest::addColumn<QJsonObject>("partajare");
        QTest::addColumn<QString>("subtitlu");
        // Only rights that are true are named, so the door is left out, and the expired flag puts
        // the word EXPIRAT where the date would be.
        QTest::newRow("toate, sunet si ptz, expirat")
            << j("{'contact':'a@b.ro','drepturi':{'audio':true,'ptz':true,'usa':false},'expira':'2026-01-01 10:00','expirat':true}")
            << u"a@b.ro · toate camerele · sunet, ptz · EXPIRAT"_s;
        // Without "drepturi" the text falls back on "control": true gives "poate comanda", while
        // false or missing gives "doar vizionare", as in other rows.
        QTest::newRow("din crm") << j("{'contact':'d@o.ro','control':true,'din_crm':true}")
                                 << u"d@o.ro · toate camerele · poate comanda · dat de Ostrel"_s;
        QTest::newRow("doar vizionare") << j("{'contact':'0722','canale':[1,2],'control':false}")
                                        << u"0722 · 2 camere · doar vizionare"_s;
        // With "drepturi" present but none of them true, the text is "doar imagine" and not "doar
        // vizionare". Days 1 to 5 are joined into one range, Monday to Friday.
        QTest::newRow("doar imagine, ore, pana la")
            << j("{'contact':'c','canale':[3],'drepturi':{'audio':false},'ore':{'zile':[1,2,3,4,5],'de':'08:00','pana':'18:00'},"
                 "'expira':'2026-03-05 23:59','expirat':false}")
            << u"c · 1 camere · doar imagine · luni–vineri · 08:00–18:00 · până la 05.03.2026 23:59"_s;
        // A date that cannot be parsed shows the page clock's current moment, here the 1 March
        // 12:00 set in init().
        QTest::newRow("data ilizibila") << j("{'contact':'c','expira':'curand'}")
                                        << u"c · toate camerele · doar vizionare · până la 01.03.2026 12:00"_s;
        QTest::newRow("deschide usa si operator")
            << j("{'contact':'c','drepturi':{'usa':true,'operator':true,'evenimente':true}}")
            << u"c · toate camerele · deschide ușa, notificări, operator desemnat"_s;
    }
    void subtitlu()
    {
        QFETCH(QJsonObject, partajare);
        PartajareScreen* s = deschide(dispozitiv(kToateDrepturile), QJsonArray {partajare});
        QVERIFY(s);
        QCOMPARE(s->randuri().size(), 1);
        QWidget* r = s->randuri().first();
        QTEST(r->findChild<QLabel*>(u"subtitlu"_s)->text(), "subtitlu");
        // The withdraw button is missing exactly on the company's rows.
        QCOMPARE(r->findChild<QToolButton*>(u"scoate"_s) == nullptr, partajare::dinCrm(partajare));
        // A company row does nothing when tapped.
        QTest::mouseClick(r, Qt::LeftButton);
        // An ordinary row loads its share when tapped, which is seen by its contact appearing in
        // the form.
        QCOMPARE(s->contact()->text(), partajare::dinCrm(partajare) ? QString() : partajare.value(u"contact"_s).toString());
    }

    // Withdrawing: "Nu" sends nothing; "Retrage" sends the share's account as received, then
    // the list is read again.
    void retrage()
    {
        // The account id is a text here and a number in other tests; it has to go back with the
        // type it came with.
        const QJsonObject p = j("{'cont_id':'c-77','nume':'Ion Pop','contact':'ion@exemplu.ro'}");
        PartajareScreen* s = deschide(dispozitiv(kToateDrepturile), QJsonArray {p});
        QVERIFY(s);
        QVERIFY(m_b.raspunde(u"retrage_acces"_s, 200, j("{'ok':true}")));
        // "Nu" comes first, so the single request and the single further read counted after the
        // loop can belong only to the second pass.
        for (const bool confirma : {false, true}) {
            QSignalSpy gata(s, &PartajareScreen::terminat);
            QTest::mouseClick(s->randuri().first()->findChild<QToolButton*>(u"scoate"_s), Qt::LeftButton);
            QWidget* d = dialogSus(3);
            QVERIFY(d);
            const QList<QLabel*> etichete = d->findChildren<QLabel*>();
            QVERIFY(std::any_of(etichete.begin(), etichete.end(), [](QLabel* l) { return l->text() == u"Retragi accesul?"; }));
            QCOMPARE(d->findChild<ui::TextSpatiat*>()->text(), u"Ion Pop nu va mai vedea camerele acestui echipament."_s);
            QCOMPARE(d->findChild<QPushButton*>(u"nu"_s)->text(), u"Nu"_s);
            QCOMPARE(d->findChild<QPushButton*>(u"da"_s)->text(), u"Retrage"_s);
            QTest::mouseClick(d->findChild<QPushButton*>(confirma ? u"da"_s : u"nu"_s), Qt::LeftButton);
            if (confirma)
                QVERIFY(gata.wait(20000));
            else
                QVERIFY(dialogSus(2));
        }
        QCOMPARE(m_b.corpuri(u"retrage_acces"_s), (QJsonArray {j("{'echipament':'nvr-7','cont_id':'c-77'}")}));
        QCOMPARE(m_b.corpuri(u"partajari"_s).size(), 2);
    }

    // ---- the single-use code ----

    // zbarimg reads the reply's text back from the rendered dialog.
    void codQrCitit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("scurt") << u"ostrel-acces:K7Q4M2PX"_s;
        QTest::newRow("300 de caractere") << kText300;
    }
    void codQrCitit()
    {
        QFETCH(QString, text);
        PartajareScreen* s = deschide(dispozitiv(kToateDrepturile));
        QVERIFY(s);
        // This id is a number, while the cancelling tests use a text; the dialog has to take
        // either.
        QVERIFY(m_b.raspunde(u"partajare_qr"_s, 200,
                             QJsonObject {{"ok", true}, {"text", text}, {"cod", "K7Q4-M2PX"}, {"expira", "azi, 18:30"}, {"id", 41}}));
        QTest::mouseClick(s->butonQr(), Qt::LeftButton);
        auto* d = qobject_cast<CodPartajareDialog*>(dialogSus(3));
        QVERIFY(d);
        // The page stays busy for as long as the dialog is open, so neither a second code nor a
        // give can be started beneath it.
        QVERIFY(s->ocupat() && !s->daAcces()->isEnabled() && !s->butonQr()->isEnabled());
        QCOMPARE(d->width(), 300);
        QCOMPARE(d->titlu()->text(), u"Cod QR pentru acces"_s);
        QVERIFY(d->qr()->isVisible() && !d->semn()->isVisible());
        QCOMPARE(d->qr()->size(), QSize(220, 220));
        QCOMPARE(d->linieCod()->text(), u"Pe Windows se scrie codul: K7Q4-M2PX"_s);
        QVERIFY(d->explicatie()->text().contains(u"Merge o singură dată, până azi, 18:30. Primește"_s));
        // Read from a picture of the whole dialog, so the drawn size, margins and colours are
        // tested along with the encoding.
        QCOMPARE(citesteQr(d->grab().toImage()), text);
        // The page's options went with it, without a contact.
        const QJsonObject c = m_b.corpuri(u"partajare_qr"_s).first().toObject();
        QVERIFY(!c.contains(u"contact"_s));
        QCOMPARE(c.value(u"canale"_s), QJsonValue(QJsonValue::Null));
        QCOMPARE(c.value(u"audio"_s), QJsonValue(true));
        // "Gata" closes without cancelling; the list is read again, the page no longer busy.
        QSignalSpy gata(s, &PartajareScreen::terminat);
        QTest::mouseClick(d->gata(), Qt::LeftButton);
        QVERIFY(gata.wait(20000));
        QVERIFY(!s->ocupat() && s->butonQr()->isEnabled());
        QCOMPARE(m_b.corpuri(u"partajari"_s).size(), 2);
        QCOMPARE(m_b.corpuri(u"partajare_qr_anuleaza"_s).size(), 0);
    }

    // A text the encoder cannot hold: the blocked sign, the code line stays.
    void codPreaLung()
    {
        // Even the largest QR code holds at most 2953 bytes, so 3000 characters of this kind
        // cannot be encoded. The dialog is shown on its own, without the navigator.
        CodPartajareDialog d({QString(3000, u'x'), u"AB-CD"_s, u"azi"_s, 1});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(!d.qr()->isVisible() && d.semn()->isVisible());
        QVERIFY(d.findChild<QLabel*>(u"stare"_s)->isVisible());
        QCOMPARE(d.findChild<QLabel*>(u"stare"_s)->text(), u"Codul nu poate fi afișat."_s);
        QVERIFY(d.linieCod()->isVisible());
    }

    // A click on the code line copies the QR text (not the short code) as a secret, cleared
    // after a minute unless someone else copied something meanwhile.
    void copiere_data()
    {
        QTest::addColumn<bool>("altcineva");
        QTest::newRow("golit dupa un minut") << false;
        QTest::newRow("copiat de altcineva intre timp") << true;
    }
    void copiere()
    {
        QFETCH(bool, altcineva);
        QClipboard* c = QGuiApplication::clipboard();
        // Emptied first, so that text left by an earlier row cannot satisfy the check after the
        // copy.
        c->clear();
        const QString text = u"ostrel-acces:Zx9kQ2Lm"_s;
        auto r = CodPartajareDialog::arata(m_t->pagina, {text, u"K7Q4-M2PX"_s, u"azi, 18:30"_s, u"q1"_s}, m_ceas.get());
        auto* d = qobject_cast<CodPartajareDialog*>(dialogSus(2));
        QVERIFY(d);
        QTest::mouseClick(d->linieCod(), Qt::LeftButton);
        QCOMPARE(c->text(), text);
        // Clipboard managers that know this KDE hint keep such an entry out of their history.
        QCOMPARE(c->mimeData()->data(u"x-kde-passwordManagerHint"_s), QByteArray("secret"));
        QVERIFY(mesajAfisat(u"Codul a fost copiat (pentru aplicația de Windows)."_s));
        QTRY_COMPARE_WITH_TIMEOUT(m_t->mesaje->durataAfisata(), 4000, 5000);
        if (altcineva)
            c->setText(u"altceva"_s);
        // One second short of the limit nothing may have changed; the next second completes the
        // minute. Text copied by someone else in between must outlast both steps.
        m_ceas->avanseaza(59s);
        QCOMPARE(c->text(), altcineva ? u"altceva"_s : text);
        m_ceas->avanseaza(1s);
        QCOMPARE(c->text(), altcineva ? u"altceva"_s : QString());
        QTest::mouseClick(d->gata(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(r.isReady(), 5000);
    }

    // Cancelling: success turns the dialog to "Cod anulat" for good; a refusal is a plain
    // message, the dialog stays active and a second press sends again. Neither the report queue
    // nor the debug log ever holds the code.
    void anulare_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("reusita") << 200;
        QTest::newRow("eroare 500") << 500;
    }
    void anulare()
    {
        QFETCH(int, status);
        const QString text = u"ostrel-acces:Q7wErTy9uI0p"_s;
        Raport::reseteaza();
        jurnalDepanare.clear();
        const QtMessageHandler vechi = qInstallMessageHandler(prindeJurnal);
        // The failing reply repeats the code inside its error text, so a dialog that passed the
        // server's text on to the log or the reports would be caught.
        QVERIFY(m_b.raspunde(u"partajare_qr_anuleaza"_s, status,
                             status == 200 ? j("{'ok':true}")
                                           : QJsonObject {{u"ok"_s, false}, {u"eroare"_s, QString(u"Nu s-a putut anula "_s + text)}}));
        auto r = CodPartajareDialog::arata(m_t->pagina, {text, u"K7Q4-M2PX"_s, u"azi, 18:30"_s, u"q-9"_s}, m_ceas.get());
        auto* d = qobject_cast<CodPartajareDialog*>(dialogSus(2));
        QVERIFY(d);
        // Both spies are set before the press. The first also serves the second attempt, since
        // wait() looks for a new signal and not for those already recorded.
        QSignalSpy gata(d, &CodPartajareDialog::anulareTerminata);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QTest::mouseClick(d->anuleaza(), Qt::LeftButton);
        QVERIFY(gata.wait(20000));
        if (status == 200) {
            QCOMPARE(d->titlu()->text(), u"Cod anulat"_s);
            QVERIFY(!d->qr()->isVisible() && d->semn()->isVisible());
            QCOMPARE(d->findChild<QLabel*>(u"stare"_s)->text(), u"Codul nu mai poate fi folosit."_s);
            QVERIFY(!d->linieCod()->isVisible() && !d->explicatie()->isVisible() && !d->anuleaza()->isVisible());
            QVERIFY(d->gata()->isVisible());
        } else {
            QVERIFY(QTest::qWaitFor([&] { return !afisate.isEmpty(); }, 5000));
            QCOMPARE(afisate.last().at(1).toBool(), false);
            QCOMPARE(m_t->mesaje->fondAfisat(), ui::kCard2());
            QCOMPARE(d->titlu()->text(), u"Cod QR pentru acces"_s);
            QVERIFY(d->qr()->isVisible() && d->anuleaza()->isVisible());
            QTest::mouseClick(d->anuleaza(), Qt::LeftButton);
            QVERIFY(gata.wait(20000));
        }
        // The failed cancel must leave the button working, so two presses give two requests; after
        // a success the button is hidden and there is only one.
        QCOMPARE(m_b.corpuri(u"partajare_qr_anuleaza"_s).size(), status == 200 ? 1 : 2);
        QCOMPARE(m_b.corpuri(u"partajare_qr_anuleaza"_s).first().toObject(), j("{'id':'q-9'}"));
        QTest::mouseClick(d->gata(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(r.isReady(), 5000);
        // The old handler comes back before the searches, so their own failure messages are
        // printed normally and are not added to the list being searched.
        qInstallMessageHandler(vechi);
        // Only the part after the prefix is searched for, which also finds the code where it was
        // written without "ostrel-acces:".
        const QString token = u"Q7wErTy9uI0p"_s;
        for (const QVariantMap& m : Raport::coada())
            QVERIFY(!QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(m)).toJson()).contains(token));
        for (const QString& l : std::as_const(jurnalDepanare))
            QVERIFY2(!l.contains(token), qPrintable(l));
    }

    // The page left while the code is made: no dialog, the list still read again. A click
    // outside the dialog closes it without cancelling.
    void fluxCod()
    {
        // Two replies for the same request: the delayed one leaves time to close the page before
        // the code arrives, the other serves the page opened afterwards.
        QVERIFY(m_b.raspunde(u"partajare_qr"_s, 200, j("{'ok':true,'text':'ostrel-acces:A1','cod':'A1','expira':'azi','id':3}"),
                             QJsonObject {{"intarziere", 1}, {"ori", 1}}));
        QVERIFY(m_b.raspunde(u"partajare_qr"_s, 200, j("{'ok':true,'text':'ostrel-acces:A2','cod':'A2','expira':'azi','id':4}")));
        PartajareScreen* s = deschide(dispozitiv(kToateDrepturile));
        QVERIFY(s);
        QTest::mouseClick(s->butonQr(), Qt::LeftButton);
        QVERIFY(s->ocupat());
        QVERIFY(inapoiLaPrima());
        // The read follows even though the page has been left, because the server made the code
        // all the same. The old page pointer is not used from here on.
        QTRY_COMPARE_WITH_TIMEOUT(m_b.corpuri(u"partajari"_s).size(), 2, 20000);
        QCOMPARE(m_t->nav->numarRute(), 1);

        s = deschide(dispozitiv(kToateDrepturile));
        QVERIFY(s);
        QSignalSpy gata(s, &PartajareScreen::terminat);
        QTest::mouseClick(s->butonQr(), Qt::LeftButton);
        QVERIFY(qobject_cast<CodPartajareDialog*>(dialogSus(3)));
        // The dialog is 300 wide in a window of 440, so the point (3, 3) lies outside it. The
        // click goes to whichever widget covers that corner, with the point mapped into its own
        // coordinates.
        QWidget* b = m_t->nav->childAt(3, 3);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->mapFrom(m_t->nav, QPoint(3, 3)));
        QVERIFY(gata.wait(20000));
        QCOMPARE(m_b.corpuri(u"partajare_qr_anuleaza"_s).size(), 0);
        // Two reads for each of the two pages: one on opening and one after its code was finished
        // with.
        QCOMPARE(m_b.corpuri(u"partajari"_s).size(), 4);
    }
};

// The moc file is included after the class because a class with Q_OBJECT defined in a .cpp needs
// its generated code in the same unit.
QTEST_MAIN(TestPartajare)
#include "test_partajare.moc"
