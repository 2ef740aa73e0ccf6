// Relay buttons: the press routine against the scripted backend (offline device, the question
// with and without a place, confirmation, the reply's message or the default one, the
// backend's refusal, cancelling, a caller that goes away), the four icons and the demo
// account's gate.
#include "backend_folosit.h"
#include "fereastra_telefon.h"
#include "media/echipamente/apasa_buton.h"
#include "media/echipamente/icon_buton.h"
#include "nucleu/api.h"
#include "nucleu/modele.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "urmarire.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>


namespace {

// Paints an icon at a fixed size, in a fixed colour, on a fresh image. With those inputs held
// constant, two renderings of the same icon compare equal with ==, which is how iconite() tells
// which icon a name received.
QImage deseneaza(const ui::Pictograma& p)
{
    QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory. Clearing it to transparent makes a non-zero alpha
    // the sign of a painted pixel.
    img.fill(Qt::transparent);
    QPainter pt(&img);
    pt.setRenderHint(QPainter::Antialiasing);
    p(pt, QRectF(0, 0, 48, 48), Qt::white);
    return img;
}

// Counts every pixel with some opacity, so the faint edge pixels left by antialiasing are
// included.
int pixeliDesenati(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 0;
    return n;
}

// The demo backend's replies, from its own code: {"camere": ..., "cod": ..., "apasa": ...,
// "usa": ..., "fara_internet": ..., "gresit": ...}.
QJsonObject raspunsuriDemo()
{
    // Runs a short Python script that calls the demo backend's methods directly and prints one
    // JSON object. With -c, sys.argv[0] is "-c" itself, so the directory given after the script
    // arrives as sys.argv[1] and becomes the first place searched for demo_backend.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import json, sys; sys.path.insert(0, sys.argv[1]); import demo_backend as d; "
                            "x = d.Demo('http://127.0.0.1:9'); "
                            "print(json.dumps({'camere': x.act_camere({}, False)['corp'], "
                            "'cod': x.act_camere({}, True)['corp'], "
                            "'apasa': x.act_buton_apasa({'id': 31}, False), "
                            "'usa': x.act_buton_apasa({'id': 37}, False), "
                            "'fara_internet': x.act_buton_apasa({'id': 38}, False), "
                            "'gresit': x.act_buton_apasa({'id': 32}, False)}))"),
             QStringLiteral(OSTREL_TESTE_DIR "/comun")});
    // A missing interpreter, a run over 20 seconds or a Python exception (non-zero exit code) all
    // end in an empty object, which demo() rejects before reading any field.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace

// One backend and one window serve the whole class. The data-driven tests script a reply, start
// apasaButon, act as the user on the dialog, then check three results separately: the returned
// value, the message shown and the requests in the backend's journal.
class TestButoane : public QObject {
    Q_OBJECT

    BackendTest m_backend;
    std::unique_ptr<FereastraTelefon> m_t;

    // Waits until the question is the second route on the navigator and its transition has ended,
    // so that clicks land on widgets that no longer move. Returns null after 5 seconds, or if the
    // top page is not a QFrame.
    QFrame* dialogDeschis()
    {
        if (!QTest::qWaitFor([&] { return m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie(); }, 5000))
            return nullptr;
        return qobject_cast<QFrame*>(m_t->nav->rutaSus()->pagina());
    }
    // Picks the button presses out of the backend's journal by their "act" field, so other
    // requests made by the window do not disturb the counts.
    QJsonArray apasari()
    {
        QJsonArray r;
        for (const QJsonValue& c : m_backend.jurnal())
            if (c[QLatin1String("corp")][QLatin1String("act")] == QLatin1String("buton_apasa"))
                r << c[QLatin1String("corp")];
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_backend));

        m_t = std::make_unique<FereastraTelefon>();
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase() { m_t.reset(); }
    void init()
    {
        // Runs before each data row. dialogDeschis() expects exactly two routes, so a dialog left
        // open by a failed row would otherwise spoil the next one.
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(m_backend.goleste());
    }

    void apasa_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("loc");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("raspuns");    // the user: "actioneaza", "renunta", "bariera", "escape"
        QTest::addColumn<int>("status");         // of the backend's reply
        QTest::addColumn<QJsonObject>("corp");
        QTest::addColumn<QString>("intrebare");  // the dialog's text; "" when no dialog may open
        QTest::addColumn<QString>("mesaj");      // the message shown; "" when none
        QTest::addColumn<bool>("eroare");
        QTest::addColumn<bool>("rezultat");
        const QJsonObject cuMesaj {{"ok", true}, {"mesaj", "Poarta se deschide."}};
        const QJsonObject faraMesaj {{"ok", true}};
        const QJsonObject refuz {{"ok", false}, {"eroare", "Releul nu răspunde."}};
        const QString poarta = QStringLiteral("Acționezi „Poarta”? Comanda pleacă pe loc.");
        const QString poartaDepozit = QStringLiteral("Acționezi „Poarta” de la Depozit? Comanda pleacă pe loc.");
        // The empty question selects the branch without a dialog. The backend is still scripted to
        // succeed, so the expected false can only come from the device being offline.
        QTest::newRow("fara internet") << "Poarta" << "Depozit" << false << "" << 200 << cuMesaj << ""
                                       << "Echipamentul e fără internet acum. „Poarta” nu poate fi acționat."
                                       << true << false;
        QTest::newRow("fara loc, cu mesaj") << "Poarta" << "" << true << "actioneaza" << 200 << cuMesaj << poarta
                                            << "Poarta se deschide." << false << true;
        QTest::newRow("cu loc, fara mesaj") << "Poarta" << "Depozit" << true << "actioneaza" << 200 << faraMesaj
                                            << poartaDepozit << "Comanda a fost trimisă." << false << true;
        // An empty "mesaj" must count as a missing one: the default text is shown, not a blank
        // message.
        QTest::newRow("mesaj gol") << "Poarta" << "Depozit" << true << "actioneaza" << 200
                                   << QJsonObject {{"ok", true}, {"mesaj", ""}} << poartaDepozit
                                   << "Comanda a fost trimisă." << false << true;
        QTest::newRow("refuzat") << "Poarta" << "Depozit" << true << "actioneaza" << 409 << refuz << poartaDepozit
                                 << "Releul nu răspunde." << true << false;
        QTest::newRow("interzis") << "Poarta" << "" << true << "actioneaza" << 403
                                  << QJsonObject {{"ok", false}, {"eroare", "Nu ai acces la acest buton."}} << poarta
                                  << "Nu ai acces la acest buton." << true << false;
        QTest::newRow("renunta") << "Poarta" << "" << true << "renunta" << 200 << cuMesaj << poarta << "" << false
                                 << false;
        QTest::newRow("bariera") << "Poarta" << "Depozit" << true << "bariera" << 200 << cuMesaj << poartaDepozit
                                 << "" << false << false;
        QTest::newRow("escape") << "Poarta" << "" << true << "escape" << 200 << cuMesaj << poarta << "" << false
                                << false;
    }
    void apasa()
    {
        QFETCH(QString, nume);
        QFETCH(QString, loc);
        QFETCH(bool, online);
        QFETCH(QString, raspuns);
        QFETCH(int, status);
        QFETCH(QJsonObject, corp);
        QFETCH(QString, intrebare);
        QFETCH(QString, mesaj);
        QFETCH(bool, eroare);
        QFETCH(bool, rezultat);
        // The reply is scripted before the press starts, because the request may leave as soon as
        // the dialog is confirmed.
        QVERIFY(m_backend.raspunde(QStringLiteral("buton_apasa"), status, corp));
        Buton b;
        b.id = 7;
        b.nume = nume;
        b.loc = loc;
        b.online = online;
        // The spy must exist before apasaButon is called: for an offline device the message may be
        // emitted during the call itself.
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);

        auto r = urmareste(apasaButon(m_t->pagina, b));
        if (intrebare.isEmpty()) {
            // Checked with no event loop run since the call, so the offline case has to finish
            // synchronously.
            QVERIFY(r->gata); // no dialog: it ends at once
        } else {
            QFrame* d = dialogDeschis();
            QVERIFY(d);
            QStringList texte;
            for (QLabel* l : d->findChildren<QLabel*>())
                texte << l->text();
            QVERIFY2(texte.contains(nume), qPrintable(texte.join(u'|'))); // the title
            auto* text = d->findChild<ui::TextSpatiat*>();
            QVERIFY(text);
            QCOMPARE(text->text(), intrebare);
            // The buttons are found by object name; their visible labels are checked separately
            // below.
            auto* da = d->findChild<QPushButton*>(QStringLiteral("da"));
            auto* nu = d->findChild<QPushButton*>(QStringLiteral("nu"));
            QVERIFY(da && nu);
            QCOMPARE(da->text(), QStringLiteral("Acționează"));
            QCOMPARE(nu->text(), QStringLiteral("Renunță"));
            if (raspuns == QLatin1String("actioneaza"))
                QTest::mouseClick(da, Qt::LeftButton);
            else if (raspuns == QLatin1String("renunta"))
                QTest::mouseClick(nu, Qt::LeftButton);
            else if (raspuns == QLatin1String("escape"))
                QTest::keyClick(da, Qt::Key_Escape);
            else {
                // The point (3, 3) lies in the navigator's corner, outside the dialog, so childAt
                // finds the widget covering the page behind it. The click position is then
                // translated into that widget's own coordinates.
                QWidget* bariera = m_t->nav->childAt(3, 3);
                QVERIFY(bariera);
                QTest::mouseClick(bariera, Qt::LeftButton, {}, bariera->mapFrom(m_t->nav, QPoint(3, 3)));
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        QCOMPARE(r->valoare, rezultat);
        if (mesaj.isEmpty()) {
            // An absence cannot be waited for, so the event loop gets 50 ms in which a late
            // message would show up.
            QTest::qWait(50);
            QVERIFY(afisate.isEmpty());
        } else {
            // The message may come after the result is ready, hence the wait here. The signal's
            // first argument is the text, the second the error flag.
            QTRY_COMPARE_WITH_TIMEOUT(afisate.size(), 1, 5000);
            QCOMPARE(afisate[0][0].toString(), mesaj);
            QCOMPARE(afisate[0][1].toBool(), eroare);
        }
        // Only a confirmed press reaches the backend, with the button's id alone.
        const bool trimis = raspuns == QLatin1String("actioneaza");
        const QJsonArray cereri = apasari();
        QCOMPARE(cereri.size(), trimis ? 1 : 0);
        if (trimis) {
            QJsonObject c = cereri[0].toObject();
            // The id must travel as a JSON number; a string such as "7" would fail here.
            QVERIFY(c.value(QLatin1String("id")).isDouble());
            QCOMPARE(c.value(QLatin1String("id")).toInteger(), 7);
            // Removes the expected fields one by one. Whatever remains, such as the button's name
            // or place, fails the test and is printed.
            c.remove(QLatin1String("act"));
            c.remove(QLatin1String("dispozitiv"));
            c.remove(QLatin1String("id"));
            QVERIFY2(c.isEmpty(), QJsonDocument(c).toJson().constData());
        }
    }

    // The caller goes away: during the question nothing is sent; during the request the press
    // still counts, without a message.
    void contextulPleaca_data()
    {
        QTest::addColumn<bool>("inTimpulCererii");
        QTest::newRow("in timpul intrebarii") << false;
        QTest::newRow("in timpul cererii") << true;
    }
    void contextulPleaca()
    {
        QFETCH(bool, inTimpulCererii);
        // The half-second delay holds the reply back long enough for the context to be deleted
        // while the request is still running.
        QVERIFY(m_backend.raspunde(QStringLiteral("buton_apasa"), 200, QJsonObject {{"ok", true}, {"mesaj", "Gata."}},
                                   {{"intarziere", 0.5}}));
        // QPointer becomes null once the widget is deleted. Each row deletes the context itself,
        // at a different moment.
        QPointer<QWidget> context = new QWidget(m_t->pagina);
        Buton b;
        b.id = 9;
        b.nume = QStringLiteral("Bec hol");
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        auto r = urmareste(apasaButon(context, b));
        QFrame* d = dialogDeschis();
        QVERIFY(d);
        auto* da = d->findChild<QPushButton*>(QStringLiteral("da"));
        if (!inTimpulCererii)
            delete context.data();
        QTest::mouseClick(da, Qt::LeftButton);
        if (inTimpulCererii) {
            // A journal entry proves that the request has reached the backend, so the deletion
            // falls between request and reply.
            QTRY_COMPARE_WITH_TIMEOUT(apasari().size(), 1, 5000);
            delete context.data();
        }
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        QCOMPARE(r->valoare, inTimpulCererii);
        QCOMPARE(apasari().size(), inTimpulCererii ? 1 : 0);
        QTest::qWait(50);
        QVERIFY(afisate.isEmpty());
    }

    // Every kind has its own icon, and a name gets the icon of its kind.
    void iconite()
    {
        // Filled in the order siren, light, door, other; the numbers 0 to 3 in the list of names
        // below are indexes into it.
        QList<QImage> imagini;
        for (FelButon f : {FelButon::Sirena, FelButon::Lumina, FelButon::Usa, FelButon::Altul}) {
            const QImage img = deseneaza(iconFelButon(f));
            // More than 40 of the 2304 pixels must be painted, which rules out an empty or nearly
            // empty icon.
            QVERIFY(pixeliDesenati(img) > 40);
            QVERIFY(!imagini.contains(img));
            imagini << img;
        }
        // Covers names with and without diacritics, upper case, and both forms of the Romanian
        // letter: comma below, and the cedilla U+015F found in older text. A gate counts as a
        // door, and "Releu 2" matches no kind, so it gets the general icon.
        const QList<std::pair<QString, int>> nume {
            {QStringLiteral("Sirena curte"), 0}, {QStringLiteral("Sirenă poartă"), 0}, {QStringLiteral("Lumina"), 1},
            {QStringLiteral("Bec hol"), 1},      {QStringLiteral("Poarta mare"), 2},   {QStringLiteral("Ușa"), 2},
            {QStringLiteral("UȘA"), 2},          {QStringLiteral("U\u015Fa"), 2},     {QStringLiteral("Releu 2"), 3}};
        for (const auto& [n, i] : nume)
            QVERIFY2(deseneaza(iconButon(n)) == imagini[i], qPrintable(n));
    }

    // The demo account: a gate button on the device and channel of one of its cameras, and
    // without a channel (so on no camera) a siren, a light, a door named with the cedilla
    // letter and an offline output (none for an access code); the demo backend answers the
    // gate with a message, the door without one, and refuses the offline output.
    void demo()
    {
        const QJsonObject r = raspunsuriDemo();
        QVERIFY(!r.isEmpty());
        const QList<Buton> butoane = Buton::dinLista(r[QLatin1String("camere")][QLatin1String("butoane")]);
        QCOMPARE(butoane.size(), 5);
        // The expected kinds follow the order of the demo list, so reordering the demo's buttons
        // breaks this loop.
        const QList<FelButon> feluri {FelButon::Usa, FelButon::Sirena, FelButon::Lumina, FelButon::Usa, FelButon::Altul};
        for (int i = 0; i < butoane.size(); ++i) {
            QCOMPARE(felButon(butoane[i].nume), feluri[i]);
            QCOMPARE(butoane[i].online, i != 4);
            // Channel 0 means no channel. For i = 0 the comparison must be false, so the gate has
            // a channel; for the other buttons it must be true.
            QCOMPARE(butoane[i].canal == 0, i != 0);
        }
        QCOMPARE(butoane[3].nume, QStringLiteral("U\u015Fa depozit"));
        const Buton& poarta = butoane[0];
        QCOMPARE(poarta.nume, QStringLiteral("Poartă"));
        int pe = 0;
        for (const QJsonValue& c : r[QLatin1String("camere")][QLatin1String("camere")].toArray()) {
            const auto cam = Camera::fromJson(c);
            // Each match adds 1, so the total of 1 checked below means the gate belongs to exactly
            // one camera, by device and channel together.
            pe += poarta.peCanal(cam->echipament(), cam->canal());
        }
        QCOMPARE(pe, 1);
        QVERIFY(Buton::dinLista(r[QLatin1String("cod")][QLatin1String("butoane")]).isEmpty());
        QCOMPARE(r[QLatin1String("apasa")][QLatin1String("status")].toInt(), 200);
        QVERIFY(!r[QLatin1String("apasa")][QLatin1String("corp")][QLatin1String("mesaj")].toString().isEmpty());
        QCOMPARE(r[QLatin1String("usa")][QLatin1String("status")].toInt(), 200);
        // The key must be absent altogether, which exercises the same default text as the "cu loc,
        // fara mesaj" row.
        QVERIFY(!r[QLatin1String("usa")][QLatin1String("corp")].toObject().contains(QLatin1String("mesaj")));
        QCOMPARE(r[QLatin1String("fara_internet")][QLatin1String("status")].toInt(), 409);
        QCOMPARE(r[QLatin1String("gresit")][QLatin1String("status")].toInt(), 404);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TestButoane)
#include "test_butoane.moc"
