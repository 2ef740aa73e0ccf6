// Messages, prompts, links, picking a picture and the error card, on a real navigator in an
// offscreen window.
#include "urmarire.h"
#include "alegere_poza_test.h"
#include "ui/alege_poza.h"
#include "nucleu/api.h"
#include "nucleu/raport.h"
#include "servicii.h"
#include "nucleu/setari.h"
#include "ui/theme.h"
#include "ui/blocuri.h"
#include "ui/dialoguri.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/text.h"
#include "ui/navigator.h"

#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include "deschidere_captata.h"

#include <QTest>
#include <QVBoxLayout>

using namespace ui;
using namespace std::chrono_literals;

namespace {

QString rapoarte()
{
    QStringList r;
    for (const QVariantMap& m : Raport::coada())
        r << m.value(QStringLiteral("mesaj")).toString();
    return r.join(u'\n');
}

QCoro::Task<> nimic() { co_return; }

} // namespace

class TestUiMesaje : public QObject {
    Q_OBJECT

    QWidget* m_fereastra = nullptr;
    Navigator* m_nav = nullptr;
    QWidget* m_pagina = nullptr;
    DeschidereCaptata m_deschidere;

    QFrame* dialogDeschis()
    {
        if (!QTest::qWaitFor([&] { return m_nav->numarRute() == 2 && !m_nav->inTranzitie(); }, 5000))
            return nullptr;
        return qobject_cast<QFrame*>(m_nav->rutaSus()->pagina());
    }
    void asteaptaInchis() { QTRY_VERIFY_WITH_TIMEOUT(m_nav->numarRute() == 1 && !m_nav->inTranzitie(), 5000); }
    void apasaBariera()
    {
        QWidget* b = m_nav->childAt(3, 3);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->mapFrom(m_nav, QPoint(3, 3)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        Raport::seteazaIntarziere(1h);
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("0"));
        m_fereastra = new QWidget;
        m_fereastra->resize(420, 760);
        buildTheme().aplica(m_fereastra);
        auto* l = new QVBoxLayout(m_fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        m_nav = new Navigator;
        l->addWidget(m_nav);
        m_pagina = new QWidget;
        auto p = m_nav->push(rutaPagina(m_pagina), false);
        Q_UNUSED(p);
        m_nav->seteazaPrincipal();
        GazdaMesaje::instaleaza(m_fereastra);
        m_fereastra->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fereastra));
        m_fereastra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fereastra));
        seteazaDeschidereAdrese(&m_deschidere);
    }
    void cleanupTestCase()
    {
        seteazaDeschidereAdrese(nullptr);
        delete m_fereastra;
    }
    void init()
    {
        // A dialog left open by a failed row does not spill into the next one.
        m_nav->inchideTotPestePrima(false);
        Raport::reseteaza();
        Raport::seteazaIntarziere(1h);
        m_deschidere.adrese.clear();
        m_deschidere.reuseste = true;
    }

    void numere_data()
    {
        QTest::addColumn<QString>("numar");
        QTest::addColumn<bool>("strain");
        QTest::newRow("national") << QStringLiteral("0722 123 456") << false;
        QTest::newRow("national cu semne") << QStringLiteral("(0722) 123.456-7") << false;
        QTest::newRow("+40") << QStringLiteral("+40 722 123 456") << false;
        QTest::newRow("0040") << QStringLiteral("0040722123456") << false;
        QTest::newRow("+40 cu paranteze") << QStringLiteral("(+40) 722-123-456") << false;
        QTest::newRow("0040 cu spatii") << QStringLiteral("00 40 722 123") << false;
        QTest::newRow("+39") << QStringLiteral("+39 06 1234 5678") << true;
        QTest::newRow("+4 singur") << QStringLiteral("+4") << true;
        QTest::newRow("0049") << QStringLiteral("0049 30 1234") << true;
        QTest::newRow("+373") << QStringLiteral("+373.22.123456") << true;
        QTest::newRow("gol") << QString() << false;
        QTest::newRow("tab si linie noua") << QStringLiteral("\t+44\n20 7946") << true;
    }
    void numere()
    {
        QFETCH(QString, numar);
        QFETCH(bool, strain);
        QCOMPARE(numarStrain(numar), strain);
    }

    void deschideAdrese_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("predat");
        QTest::addColumn<bool>("reuseste");
        QTest::addColumn<QString>("inRaport"); // empty: no report
        QTest::newRow("https cu interogare") << QStringLiteral("https://plata.ostrel.example/p?token=SECRET1") << true << true << QString();
        QTest::newRow("https majuscule") << QStringLiteral("HTTPS://Ostrel.example/doc.pdf") << true << true << QString();
        // Links from the backend: neither mail (attachments, recipients) nor calls.
        QTest::newRow("mailto") << QStringLiteral("mailto:suport@ostrel.example?subject=SECRET8") << false << true
                                << QStringLiteral("Adresă refuzată: mailto:suport@ostrel.example");
        QTest::newRow("mailto cu atașament") << QStringLiteral("mailto:a@ostrel.example?attach=/etc/passwd&x=SECRET9")
                                             << false << true << QStringLiteral("Adresă refuzată: mailto:a@ostrel.example");
        QTest::newRow("MAILTO majuscule") << QStringLiteral("MAILTO:a@ostrel.example?attach=SECRET10") << false << true
                                          << QStringLiteral("Adresă refuzată");
        QTest::newRow("tel") << QStringLiteral("tel:+40212345678") << false << true
                             << QStringLiteral("Adresă refuzată: tel:+40212345678");
        QTest::newRow("sms") << QStringLiteral("sms:+40900123456?body=SECRET11") << false << true
                             << QStringLiteral("Adresă refuzată: sms:+40900123456");
        QTest::newRow("smb") << QStringLiteral("smb://10.0.0.1/share") << false << true << QStringLiteral("Adresă refuzată");
        QTest::newRow("data") << QStringLiteral("data:text/html;base64,PHNjcmlwdD4=") << false << true
                              << QStringLiteral("Adresă refuzată: data:");
        QTest::newRow("http") << QStringLiteral("http://ostrel.example/x?token=SECRET2") << false << true
                              << QStringLiteral("Adresă refuzată: http://ostrel.example/x");
        QTest::newRow("fisier") << QStringLiteral("file:///etc/passwd") << false << true << QStringLiteral("Adresă refuzată: file:///etc/passwd");
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false << true << QStringLiteral("Adresă refuzată: javascript:alert(1)");
        QTest::newRow("https fara gazda") << QStringLiteral("https:///x") << false << true << QStringLiteral("Adresă refuzată");
        QTest::newRow("tel gol") << QStringLiteral("tel:") << false << true << QStringLiteral("Adresă refuzată: tel:");
        QTest::newRow("https cu spații în jur") << QStringLiteral("  https://ostrel.example/a  ") << true << true << QString();
        QTest::newRow("fara schema") << QStringLiteral("ostrel.example/plata?cod=SECRET3") << false << true
                                     << QStringLiteral("Adresă refuzată: ostrel.example/plata");
        QTest::newRow("nevalida") << QStringLiteral("https://exa mple.com/a?x=SECRET4") << false << true
                                  << QStringLiteral("Adresă nevalidă: https://exa mple.com/a");
        QTest::newRow("lansare esuata") << QStringLiteral("https://user:SECRET5@ostrel.example/a?k=SECRET6#SECRET7") << true << false
                                        << QStringLiteral("Deschiderea nu a reușit: https://ostrel.example/a");
    }
    void deschideAdrese()
    {
        QFETCH(QString, link);
        QFETCH(bool, predat);
        QFETCH(bool, reuseste);
        QFETCH(QString, inRaport);
        m_deschidere.reuseste = reuseste;
        auto t = deschide(link);
        QCoro::waitFor(t);
        QCOMPARE(m_deschidere.adrese.size(), predat ? 1 : 0);
        if (predat)
            QCOMPARE(m_deschidere.adrese.first(), QUrl(link.trimmed(), QUrl::StrictMode));
        const QString r = rapoarte();
        if (inRaport.isEmpty()) {
            QVERIFY2(r.isEmpty(), qPrintable(r));
        } else {
            QVERIFY2(r.contains(inRaport), qPrintable(r));
            QVERIFY2(r.contains(QStringLiteral("deschiderea unui link")), qPrintable(r));
            QVERIFY2(!r.contains(QStringLiteral("SECRET")), qPrintable(r));
        }
    }
    void deschideFaraServiciu()
    {
        seteazaDeschidereAdrese(nullptr);
        auto t = deschide(QStringLiteral("https://ostrel.example/a?x=SECRET"));
        QCoro::waitFor(t);
        seteazaDeschidereAdrese(&m_deschidere);
        QVERIFY(rapoarte().contains(QStringLiteral("https://ostrel.example/a")));
        QVERIFY(!rapoarte().contains(QStringLiteral("SECRET")));
    }
    void sunaSuportul()
    {
        Setari::seteaza(QStringLiteral("suport/telefon"), QStringLiteral("+40 21 123 4567"));
        suna();
        QCOMPARE(m_deschidere.adrese, QList<QUrl>{QUrl(QStringLiteral("tel:+40211234567"))});
    }

    void confirmare_data()
    {
        QTest::addColumn<QString>("cum");
        QTest::addColumn<bool>("rezultat");
        QTest::newRow("confirmat") << QStringLiteral("da") << true;
        QTest::newRow("nu") << QStringLiteral("nu") << false;
        QTest::newRow("bariera") << QStringLiteral("bariera") << false;
        QTest::newRow("escape") << QStringLiteral("escape") << false;
    }
    void confirmare()
    {
        QFETCH(QString, cum);
        QFETCH(bool, rezultat);
        auto r = urmareste(confirma(m_pagina, QStringLiteral("Ștergi camera?"), QStringLiteral("Nu se poate anula."),
                                    QStringLiteral("Șterge")));
        QFrame* d = dialogDeschis();
        QVERIFY(d);
        auto* da = d->findChild<QPushButton*>(QStringLiteral("da"));
        QVERIFY(da);
        QCOMPARE(da->text(), QStringLiteral("Șterge"));
        QVERIFY(da->minimumWidth() >= 100 && da->minimumHeight() >= 44);
        QCOMPARE(d->findChild<QPushButton*>(QStringLiteral("nu"))->text(), QStringLiteral("Nu"));
        if (cum == QLatin1String("da"))
            QTest::mouseClick(da, Qt::LeftButton);
        else if (cum == QLatin1String("nu"))
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("nu")), Qt::LeftButton);
        else if (cum == QLatin1String("bariera"))
            apasaBariera();
        else
            QTest::keyClick(da, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QCOMPARE(r->valoare, rezultat);
        asteaptaInchis();
    }

    void cerere_data()
    {
        QTest::addColumn<QString>("tastat");
        QTest::addColumn<QString>("cum");
        QTest::addColumn<int>("maxLen");
        QTest::addColumn<bool>("parola");
        QTest::addColumn<std::optional<QString>>("rezultat");
        QTest::newRow("text") << QStringLiteral("Ion Popescu") << QStringLiteral("buton") << 100 << false
                              << std::optional<QString>(QStringLiteral("Ion Popescu"));
        QTest::newRow("taiat de spatii") << QStringLiteral("  Ion  ") << QStringLiteral("buton") << 100 << false
                                         << std::optional<QString>(QStringLiteral("Ion"));
        QTest::newRow("doar spatii") << QStringLiteral("   ") << QStringLiteral("buton") << 100 << false
                                     << std::optional<QString>(QString(u""_qs));
        QTest::newRow("enter") << QStringLiteral(" abc ") << QStringLiteral("enter") << 100 << false
                               << std::optional<QString>(QStringLiteral("abc"));
        QTest::newRow("maxLen 8") << QStringLiteral("123456789") << QStringLiteral("buton") << 8 << false
                                  << std::optional<QString>(QStringLiteral("12345678"));
        QTest::newRow("parola") << QStringLiteral("s3cret") << QStringLiteral("buton") << 100 << true
                                << std::optional<QString>(QStringLiteral("s3cret"));
        QTest::newRow("renunta") << QStringLiteral("abc") << QStringLiteral("renunta") << 100 << false << std::optional<QString>();
        QTest::newRow("bariera") << QStringLiteral("abc") << QStringLiteral("bariera") << 100 << false << std::optional<QString>();
        QTest::newRow("escape") << QStringLiteral("abc") << QStringLiteral("escape") << 100 << false << std::optional<QString>();
    }
    void cerere()
    {
        QFETCH(QString, tastat);
        QFETCH(QString, cum);
        QFETCH(int, maxLen);
        QFETCH(bool, parola);
        QFETCH(std::optional<QString>, rezultat);
        OptiuniText o;
        o.maxLen = maxLen;
        o.parola = parola;
        o.explicatie = QStringLiteral("Numele apare în listă.");
        auto r = urmareste(cereText(m_pagina, QStringLiteral("Nume"), QStringLiteral("Redenumește"), o));
        QFrame* d = dialogDeschis();
        QVERIFY(d);
        auto* l = d->findChild<QLineEdit*>(QStringLiteral("campText"));
        QVERIFY(l);
        QCOMPARE(l->echoMode(), parola ? QLineEdit::Password : QLineEdit::Normal);
        QCOMPARE(d->findChild<QPushButton*>(QStringLiteral("confirma"))->text(), QStringLiteral("Continuă"));
        // The field has the keyboard as soon as the dialog is in place.
        QTRY_COMPARE(m_fereastra->focusWidget(), l);
        m_fereastra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fereastra));
        QTest::keyClicks(l, tastat);
        if (cum == QLatin1String("buton"))
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("confirma")), Qt::LeftButton);
        else if (cum == QLatin1String("enter"))
            QTest::keyClick(l, Qt::Key_Return);
        else if (cum == QLatin1String("renunta"))
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("renunta")), Qt::LeftButton);
        else if (cum == QLatin1String("bariera"))
            apasaBariera();
        else
            QTest::keyClick(l, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QCOMPARE(r->valoare, rezultat);
        asteaptaInchis();
    }

    // Messages never pile up: a new one sends the one on screen away and follows it; of several
    // waiting, only the newest is shown.
    void mesajeUnulDupaAltul()
    {
        GazdaMesaje* g = GazdaMesaje::aLui(m_pagina);
        QVERIFY(g);
        QSignalSpy afisate(g, &GazdaMesaje::afisat);
        QSignalSpy ascunse(g, &GazdaMesaje::ascuns);
        mesaj(m_pagina, QStringLiteral("Unu"));
        QCOMPARE(g->textAfisat(), QStringLiteral("Unu"));
        mesaj(m_pagina, QStringLiteral("Doi"));
        mesaj(m_pagina, QStringLiteral("Trei"), {.eroare = true});
        QCOMPARE(g->textInAsteptare(), QStringLiteral("Trei"));
        QTRY_COMPARE_WITH_TIMEOUT(afisate.size(), 2, 3000);
        QCOMPARE(afisate.at(0).at(0).toString(), QStringLiteral("Unu"));
        QCOMPARE(afisate.at(1).at(0).toString(), QStringLiteral("Trei"));
        QCOMPARE(afisate.at(1).at(1).toBool(), true);
        QCOMPARE(ascunse.size(), 1);
        QCOMPARE(ascunse.at(0).at(0).toString(), QStringLiteral("Unu"));
        // Only one message on screen; once it has come in (it rises from a little lower, still
        // transparent, and then drops its fade), inside the window.
        QCOMPARE(m_fereastra->findChildren<QFrame*>(QStringLiteral("mesajTranzitoriu")).size(), 1);
        QTRY_VERIFY(g->bula() && !g->bula()->graphicsEffect());
        QVERIFY(m_fereastra->rect().contains(g->bula()->geometry()));
        // It leaves by itself.
        QTRY_COMPARE_WITH_TIMEOUT(ascunse.size(), 2, 8000);
        QVERIFY(!g->ocupat());
        QCOMPARE(afisate.size(), 2);
    }
    // A duration and a ground of the message's own, else its kind's.
    void mesajOptiuni_data()
    {
        QTest::addColumn<bool>("eroare");
        QTest::addColumn<int>("durata");
        QTest::addColumn<QRgb>("fond");
        QTest::addColumn<int>("durataAfisata");
        QTest::addColumn<QColor>("fondAfisat");
        const QColor verde = QColor::fromRgba(0xFF14532D), rosu = QColor::fromRgba(0xFF7F1D1D);
        QTest::newRow("implicit") << false << 0 << QRgb(0) << int(GazdaMesaje::durataNormala) << verde;
        QTest::newRow("eroare") << true << 0 << QRgb(0) << int(GazdaMesaje::durataEroare) << rosu;
        QTest::newRow("6 s") << false << 6000 << QRgb(0) << 6000 << verde;
        QTest::newRow("5 s pe rosu inchis") << false << 5000 << rosu.rgba() << 5000 << rosu;
        QTest::newRow("eroare 4 s pe alt fond") << true << 4000 << QColor(Qt::blue).rgba() << 4000 << QColor(Qt::blue);
    }
    void mesajOptiuni()
    {
        QFETCH(bool, eroare);
        QFETCH(int, durata);
        QFETCH(QRgb, fond);
        GazdaMesaje* g = GazdaMesaje::aLui(m_pagina);
        QTRY_VERIFY_WITH_TIMEOUT(!g->ocupat(), 8000);
        mesaj(m_pagina, QStringLiteral("Gata."), {.eroare = eroare, .durata = durata, .fond = fond});
        QCOMPARE(g->textAfisat(), QStringLiteral("Gata."));
        QTEST(g->durataAfisata(), "durataAfisata");
        QTEST(g->fondAfisat(), "fondAfisat");
        QFETCH(QColor, fondAfisat);
        QVERIFY(g->bula()->styleSheet().contains(fondAfisat.name()));
        g->arata(QString(), false, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!g->ocupat(), 8000);
    }
    void mesajFaraGazda()
    {
        QWidget singur;
        mesaj(&singur, QStringLiteral("x")); // falls back to the main navigator's window
        GazdaMesaje* g = GazdaMesaje::aLui(m_pagina);
        QCOMPARE(g->textAfisat(), QStringLiteral("x"));
    }

    void cardEroare_data()
    {
        QTest::addColumn<QString>("brut");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<bool>("randBrut");
        QTest::newRow("fara internet") << QStringLiteral("Nu ai conexiune la internet.") << QStringLiteral("Fără legătură") << true;
        QTest::newRow("server cazut") << Api::textServer << QStringLiteral("Fără legătură") << true;
        QTest::newRow("sesiune") << QStringLiteral("Neautorizat.") << QStringLiteral("Ceva n-a mers") << true;
        QTest::newRow("raspuns ilizibil") << QStringLiteral("illegal value") << QStringLiteral("Ceva n-a mers") << true;
        QTest::newRow("mesaj al backendului") << QStringLiteral("Parola este greșită.") << QStringLiteral("Ceva n-a mers") << false;
        QTest::newRow("marcaj ramane text") << QStringLiteral("<b>Eroare</b> <a href='x'>aici</a>") << QStringLiteral("Ceva n-a mers") << false;
        QTest::newRow("gol") << QString() << QStringLiteral("Ceva n-a mers") << false;
    }
    void cardEroare()
    {
        QFETCH(QString, brut);
        QFETCH(QString, titlu);
        QFETCH(bool, randBrut);
        MesajEroare c(brut);
        QCOMPARE(c.titlu(), titlu);
        QCOMPARE(c.randBrut() != nullptr, randBrut);
        auto* text = c.findChild<TextSpatiat*>(QStringLiteral("textPrietenos"));
        QCOMPARE(text->text(), c.prietenos());
        QCOMPARE(c.reincearca(), nullptr);
    }
    // A long raw text stays within two lines and ends with an ellipsis.
    void cardEroareRandBrutTaiat()
    {
        MesajEroare c(Api::textServer);
        c.resize(300, 400);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QLabel* b = c.randBrut();
        QVERIFY(b);
        QTRY_VERIFY(!b->text().isEmpty());
        QVERIFY(b->text().count(u'\n') <= 1);
        QVERIFY2(b->text().endsWith(QChar(0x2026)), qPrintable(b->text()));
        QVERIFY(b->height() <= 2 * b->fontMetrics().lineSpacing() + 2);
    }
    void cardEroareReincearca()
    {
        int rulari = 0;
        auto* continut = new QWidget;
        auto* l = new QVBoxLayout(continut);
        auto* card = new MesajEroare(QStringLiteral("Nu ai conexiune la internet."));
        l->addWidget(card);
        TragereReimprospatare t(continut, [&rulari]() -> QCoro::Task<> {
            ++rulari;
            return nimic();
        });
        t.resize(400, 300);
        t.show();
        QVERIFY(card->reincearca());
        QCOMPARE(card->reincearca()->text(), QStringLiteral("Reîncearcă"));
        QTest::mouseClick(card->reincearca(), Qt::LeftButton);
        QTRY_VERIFY(!t.activ());
        QCOMPARE(rulari, 1);
    }

    // Picking a picture: the request goes to the platform's picker as asked, its answer comes
    // back whole; without a picker, a failure and no source.
    void alegePoza()
    {
        seteazaAlegerePoza(nullptr);
        QVERIFY(!cameraDisponibila());
        QVERIFY(!galerieDisponibila());
        QCOMPARE(QCoro::waitFor(ui::alegePoza(nullptr, SursaPoza::Galerie, 72, 1600)).stare, PozaAleasa::Stare::Esuat);

        AlegerePozaTest p;
        seteazaAlegerePoza(&p);
        QVERIFY(!cameraDisponibila());
        QVERIFY(galerieDisponibila());
        p.camera = true;
        QVERIFY(cameraDisponibila());
        p.raspunsuri << AlegerePozaTest::poza(5000) << AlegerePozaTest::esec();
        const PozaAleasa a = QCoro::waitFor(ui::alegePoza(nullptr, SursaPoza::Camera, 88, 800, true));
        QCOMPARE(a.stare, PozaAleasa::Stare::Aleasa);
        QCOMPARE(a.jpeg.size(), 5000);
        QCOMPARE(QCoro::waitFor(ui::alegePoza(nullptr, SursaPoza::Galerie, 90, 1000)).stare, PozaAleasa::Stare::Esuat);
        QCOMPARE(QCoro::waitFor(ui::alegePoza(nullptr, SursaPoza::Galerie, 72, 1600)).stare, PozaAleasa::Stare::Renuntat);
        QCOMPARE(p.cereri.size(), 3);
        QCOMPARE(p.cereri[0].sursa, SursaPoza::Camera);
        QCOMPARE(p.cereri[0].calitate, 88);
        QCOMPARE(p.cereri[0].latimeMaxima, 800);
        QVERIFY(p.cereri[0].cameraFata);
        QCOMPARE(p.cereri[1].sursa, SursaPoza::Galerie);
        QCOMPARE(p.cereri[1].calitate, 90);
        QCOMPARE(p.cereri[1].latimeMaxima, 1000);
        QVERIFY(!p.cereri[1].cameraFata);
        seteazaAlegerePoza(nullptr);
    }
};

QTEST_MAIN(TestUiMesaje)
#include "test_ui_mesaje.moc"
