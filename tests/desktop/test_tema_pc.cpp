// The desktop theme's colours, the date texts, the compact-rows setting and the behaviour of
// the page blocks.
#include "contrast.h"
#include "depozit_memorie.h"
#include "desktop/tema_pc.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

namespace {

template <class T> T asteapta(QCoro::Task<T>&& t)
{
    return QCoro::waitFor(std::move(t));
}

QDateTime moment(int an, int luna, int zi, int ora = 0, int minut = 0, int secunda = 0)
{
    return QDateTime(QDate(an, luna, zi), QTime(ora, minut, secunda));
}

} // namespace

class TestTemaPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texteData_data()
    {
        QTest::addColumn<QDateTime>("m");
        QTest::addColumn<QString>("zi");
        QTest::addColumn<QString>("ora");
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("lunga");
        QTest::newRow("luni, cifre simple") << moment(2026, 1, 5, 7, 3, 9) << "05.01.2026" << "07:03:09" << "2026-01-05"
                                            << "Luni, 5 ianuarie 2026";
        QTest::newRow("duminică la miezul nopții") << moment(2026, 3, 1) << "01.03.2026" << "00:00:00" << "2026-03-01"
                                                   << "Duminică, 1 martie 2026";
        QTest::newRow("marți") << moment(2026, 12, 1, 23, 59, 59) << "01.12.2026" << "23:59:59" << "2026-12-01"
                               << "Marți, 1 decembrie 2026";
        QTest::newRow("sâmbătă") << moment(2026, 2, 28, 12, 30, 0) << "28.02.2026" << "12:30:00" << "2026-02-28"
                                 << "Sâmbătă, 28 februarie 2026";
        QTest::newRow("miercuri") << moment(2026, 11, 4, 10, 10, 10) << "04.11.2026" << "10:10:10" << "2026-11-04"
                                  << "Miercuri, 4 noiembrie 2026";
        QTest::newRow("joi") << moment(2026, 6, 18, 9, 0, 5) << "18.06.2026" << "09:00:05" << "2026-06-18"
                             << "Joi, 18 iunie 2026";
        QTest::newRow("vineri") << moment(2026, 10, 30, 21, 45, 0) << "30.10.2026" << "21:45:00" << "2026-10-30"
                                << "Vineri, 30 octombrie 2026";
        // The year as its plain number, without padding.
        QTest::newRow("an de trei cifre") << moment(999, 7, 9) << "09.07.999" << "00:00:00" << "999-07-09"
                                          << QString("%1, 9 iulie 999").arg(QStringList {"Luni", "Marți", "Miercuri", "Joi", "Vineri", "Sâmbătă", "Duminică"}.at(QDate(999, 7, 9).dayOfWeek() - 1));
        // The fields as they are: a UTC moment is not turned into local time.
        QTest::newRow("utc") << QDateTime(QDate(2026, 8, 9), QTime(1, 2, 3), Qt::UTC) << "09.08.2026" << "01:02:03"
                             << "2026-08-09" << "Duminică, 9 august 2026";
    }
    void texteData()
    {
        QFETCH(QDateTime, m);
        QTEST(ziText(m), "zi");
        QTEST(oraText(m), "ora");
        QTEST(ziIso(m), "iso");
        QTEST(ziLunga(m), "lunga");
    }

    void clase_data()
    {
        QTest::addColumn<QString>("cheie");
        QTest::addColumn<quint32>("culoare");
        QTest::newRow("persoana") << "persoana" << 0xFFF97316u;
        QTest::newRow("vehicul") << "vehicul" << 0xFFA855F7u;
        QTest::newRow("miscare") << "miscare" << 0xFF22C55Eu;
        QTest::newRow("fata") << "fata" << 0xFFEC4899u;
        QTest::newRow("online ca miscare") << "online" << 0xFF22C55Eu;
        QTest::newRow("offline") << "offline" << 0xFF94A3B8u;
        QTest::newRow("eroare") << "eroare" << 0xFFF87171u;
        QTest::newRow("alarma ca eroare") << "alarma" << 0xFFF87171u;
        QTest::newRow("gol") << "" << 0xFF8B97AAu;
        QTest::newRow("majusculă") << "Persoana" << 0xFF8B97AAu;
        QTest::newRow("necunoscută") << "animal" << 0xFF8B97AAu;
    }
    void clase()
    {
        QFETCH(QString, cheie);
        QFETCH(quint32, culoare);
        QCOMPARE(P::clasa(cheie).rgba(), culoare);
    }

    void tema()
    {
        const TemaPC t = P::tema();
        QCOMPARE(t.fundalPagina.rgba(), 0xFF0A0E15u);
        QCOMPARE(t.schema.primary.rgba(), 0xFFD71920u);
        QCOMPARE(t.schema.onPrimary.rgba(), 0xFF000000u);
        QCOMPARE(t.schema.error.rgba(), 0xFFF87171u);
        QCOMPARE(t.schema.surface.rgba(), 0xFF111722u);
        QCOMPARE(t.schema.onSurface.rgba(), 0xFFE6EAF0u);
        QCOMPARE(t.hover.rgba(), 0x0DFFFFFFu);
        QCOMPARE(t.indiciu.intarziereMs, 400);
        QCOMPARE(t.font.families().value(0), QStringLiteral("Segoe UI"));
        for (const ui::StilText& s : t.text.stiluri)
            QCOMPARE(s.trasaturi.value(QStringLiteral("tnum")), 1);

        // Installed on a root, the theme's tooltip delay reaches the application's style.
        QWidget radacina;
        t.aplica(&radacina);
        QCOMPARE(radacina.palette().color(QPalette::Window).rgba(), 0xFF0A0E15u);
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 400);
    }

    // A phone-layout page shown in the desktop (the legal gate's document) paints the page
    // ground under its title and its scrolling body, so its texts, made for that ground, read.
    void paginaTelefonInFereastra()
    {
        QWidget radacina;
        radacina.resize(800, 600);
        P::tema().aplica(&radacina);
        auto* nav = new ui::Navigator(&radacina);
        nav->setGeometry(radacina.rect());
        auto* pagina = new ui::Pagina(QStringLiteral("Condiții de utilizare"));
        auto* corp = new QLabel(QStringLiteral("Aceste condiții se aplică aplicației."));
        pagina->adauga(corp);
        auto pp = nav->push(ui::rutaPagina(pagina), false);
        Q_UNUSED(pp);
        radacina.show();
        QTRY_VERIFY(pagina->isVisible());
        QString detalii;
        QVERIFY2(contrast::titluPagina(pagina, &detalii) >= 4.5, qPrintable(detalii));
        const QImage poza = radacina.grab().toImage();
        const QPoint subText = corp->mapTo(&radacina, QPoint(corp->width() - 2, corp->height() / 2));
        QCOMPARE(poza.pixelColor(subText).rgba(), P::tema().fundalPagina.rgba());
    }

    void densitate_data()
    {
        QTest::addColumn<QString>("stocat");
        QTest::addColumn<int>("rand");
        QTest::newRow("1") << "1" << 34;
        QTest::newRow("0") << "0" << 44;
        QTest::newRow("true") << "true" << 44;
        QTest::newRow("nimic") << "" << 44;
        QTest::newRow("1 cu spațiu") << "1 " << 44;
    }
    void densitate()
    {
        QFETCH(QString, stocat);
        DepozitMemorie d;
        if (!stocat.isEmpty())
            d.valori.insert(QStringLiteral("pc_compact"), stocat);
        DensitatePC::reseteaza();
        QCOMPARE(DensitatePC::rand(), 44); // comfortable until the stored choice arrives
        asteapta(DensitatePC::citeste());
        QTEST(DensitatePC::rand(), "rand");
    }

    void densitateCititaOdata()
    {
        DepozitMemorie d;
        d.valori.insert(QStringLiteral("pc_compact"), QStringLiteral("1"));
        int citiri = 0;
        // A read that is still pending when the second call comes.
        DepozitPC::inlocuieste(
            [&](QString) -> QCoro::Task<QString> {
                ++citiri;
                co_await QCoro::sleepFor(std::chrono::milliseconds(1));
                co_return QStringLiteral("1");
            },
            {});
        DensitatePC::reseteaza();
        QSignalSpy schimbari(&DensitatePC::i(), &DensitatePC::compactSchimbat);
        auto prima = DensitatePC::citeste();
        asteapta(DensitatePC::citeste());
        QCOMPARE(citiri, 1);
        asteapta(std::move(prima));
        QVERIFY(DensitatePC::compact());
        asteapta(DensitatePC::citeste());
        QCOMPARE(citiri, 1);
        QCOMPARE(schimbari.count(), 1);
    }

    void densitateComutata()
    {
        DepozitMemorie d;
        DensitatePC::reseteaza();
        QSignalSpy schimbari(&DensitatePC::i(), &DensitatePC::compactSchimbat);
        DensitatePC::comuta();
        QVERIFY(DensitatePC::compact());
        QCOMPARE(DensitatePC::rand(), 34);
        DensitatePC::comuta();
        QCoreApplication::processEvents();
        QVERIFY(!DensitatePC::compact());
        QCOMPARE(schimbari.count(), 2);
        // Never deleted: the last value written matches the flag.
        QCOMPARE(d.scrieri, (QStringList {"pc_compact=1", "pc_compact=0"}));
        QCOMPARE(d.valori.value(QStringLiteral("pc_compact")), QStringLiteral("0"));
    }

    void iconFaraActiune_data()
    {
        QTest::addColumn<bool>("activ");
        QTest::addColumn<bool>("cuCuloare");
        QTest::newRow("inactiv") << false << false;
        QTest::newRow("activ") << true << false;
        QTest::newRow("activ colorat") << true << true;
    }
    void iconFaraActiune()
    {
        QFETCH(bool, activ);
        QFETCH(bool, cuCuloare);
        IconPC b(QIcon(), QStringLiteral("Setări"), {}, 34, activ,
                 cuCuloare ? std::optional<QColor>(QColor(Qt::green)) : std::nullopt);
        b.show();
        QCOMPARE(b.culoareIcon().rgba(), 0xFF2A3445u);
        QSignalSpy apasari(&b, &QAbstractButton::clicked);
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(apasari.count(), 0);
        QCOMPARE(b.toolTip(), QStringLiteral("Setări"));
    }

    void iconCuActiune()
    {
        int apasari = 0;
        IconPC inactiv(QIcon(), QString(), [&] { ++apasari; }, 34, false);
        IconPC activ(QIcon(), QString(), [&] { ++apasari; }, 28, true);
        IconPC colorat(QIcon(), QString(), [&] { ++apasari; }, 22, true, QColor(Qt::green));
        QCOMPARE(inactiv.culoareIcon().rgba(), 0xFFC5CDD9u);
        QCOMPARE(activ.culoareIcon(), QColor(Qt::white));
        QCOMPARE(colorat.culoareIcon(), QColor(Qt::green));
        QCOMPARE(activ.fundalTinta().rgba(), 0xFF1B2333u);
        QCOMPARE(inactiv.fundalTinta().alpha(), 0);
        QCOMPARE(colorat.size(), QSize(22, 22));
        inactiv.show();
        QTest::mouseClick(&inactiv, Qt::LeftButton);
        QCOMPARE(apasari, 1);
    }

    void filtru()
    {
        int apasari = 0;
        FiltruPC zero(QStringLiteral("Persoane"), false, [&] { ++apasari; }, P::clasa(QStringLiteral("persoana")), 0);
        FiltruPC faraNumar(QStringLiteral("Persoane"), false, [&] { ++apasari; }, P::clasa(QStringLiteral("persoana")));
        // A count of 0 is shown; only an absent count is not.
        QCOMPARE(zero.textNumar(), QStringLiteral("0"));
        QVERIFY(faraNumar.textNumar().isEmpty());
        QVERIFY(zero.sizeHint().width() > faraNumar.sizeHint().width());
        zero.resize(zero.sizeHint());
        zero.show();
        QTest::mouseClick(&zero, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(apasari, 1);
        QVERIFY(!zero.selectat()); // the chip keeps no state of its own
    }

    void segment_data()
    {
        QTest::addColumn<int>("valoare");
        QTest::addColumn<int>("selectat");
        QTest::newRow("printre valori") << 15 << 1;
        QTest::newRow("în afara valorilor") << 99 << -1;
    }
    void segment()
    {
        QFETCH(int, valoare);
        QList<int> raportate;
        SegmentPC<int> s({5, 15, 60}, valoare, [](const int& v) { return QStringLiteral("%1 min").arg(v); },
                         [&](const int& v) { raportate << v; });
        QTEST(s.selectat(), "selectat");
        QCOMPARE(s.numar(), 3);
        QCOMPARE(s.eticheta(2), QStringLiteral("60 min"));
        s.resize(s.sizeHint());
        s.show();
        QCOMPARE(s.zona(0).height(), 28);
        QVERIFY(s.zona(0).width() >= 38);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(&s, Qt::LeftButton, {}, s.zona(i).center());
        // Every tap reports its value, also the one already selected; the control waits for
        // its caller to pass the new value.
        QCOMPARE(raportate, (QList<int> {5, 15, 60}));
        QTEST(s.selectat(), "selectat");
        s.seteazaValoare(60);
        QCOMPARE(s.selectat(), 2);
    }

    void antetCuMulteActiuni()
    {
        QList<QWidget*> actiuni;
        for (int i = 0; i < 12; ++i)
            actiuni << new IconPC(QIcon(), QString(), [] {}, 34);
        AntetPC a(QStringLiteral("Evenimente cu un titlu foarte lung care nu încape"), nullptr,
                  QStringLiteral("subtitlu"), actiuni);
        a.resize(1100, 10);
        a.show();
        const int lat = a.heightForWidth(1100) > 0 ? a.heightForWidth(1100) : a.sizeHint().height();
        a.resize(600, 200);
        QCoreApplication::processEvents();
        const int ingust = a.heightForWidth(600) > 0 ? a.heightForWidth(600) : a.sizeHint().height();
        // Narrow, the actions wrap into more rows instead of being cut off.
        QVERIFY2(ingust > lat, qPrintable(QStringLiteral("%1 vs %2").arg(ingust).arg(lat)));
        a.resize(600, ingust);
        QCoreApplication::processEvents();
        for (QWidget* w : actiuni) {
            const QRect r(w->mapTo(&a, QPoint(0, 0)), w->size());
            QVERIFY(a.rect().contains(r));
        }
        QCOMPARE(a.eticheta()->text(), QStringLiteral("Evenimente cu un titlu foarte lung care nu încape"));
    }

    void mesaje()
    {
        QWidget fereastra;
        fereastra.resize(1200, 800);
        auto* pagina = new QWidget(&fereastra);
        fereastra.show();
        mesajPC(pagina, QStringLiteral("Nu s-a putut salva."), true);
        mesajPC(pagina, QStringLiteral("Salvat."));
        GazdaMesajePC* g = GazdaMesajePC::pentru(pagina);
        QVERIFY(g->curent());
        QCOMPARE(g->curent()->width(), 460);
        QVERIFY(g->curent()->property("eroare").toBool());
        QCOMPARE(g->curent()->findChild<QLabel*>()->text(), QStringLiteral("Nu s-a putut salva."));
        QCOMPARE(g->inAsteptare(), 1);
        // The first one's time is up: the second one shows.
        g->inchideCurent();
        QCOMPARE(g->curent()->findChild<QLabel*>()->text(), QStringLiteral("Salvat."));
        QVERIFY(!g->curent()->property("eroare").toBool());
        QCOMPARE(g->curent()->findChild<QLabel*>()->textFormat(), Qt::PlainText);
        g->inchideCurent();
        QVERIFY(!g->curent());
    }

    // A lasting message never takes the keyboard: the focused control of a dialog that closes
    // as it appears hands the focus on to the page, and Tab goes round the page alone.
    void mesajulNuIaTastatura()
    {
        QWidget fereastra;
        fereastra.resize(1000, 700);
        auto* pagina = new QWidget(&fereastra);
        pagina->setGeometry(0, 0, 1000, 700);
        auto* camp = new QLineEdit(pagina);
        auto* dialog = new QPushButton(QStringLiteral("Renunță"), pagina);
        dialog->move(0, 40);
        fereastra.show();
        QApplication::setActiveWindow(&fereastra);
        QVERIFY(QTest::qWaitForWindowActive(&fereastra));
        dialog->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), dialog);
        mesajPersistentPC(pagina, QStringLiteral("Clipul a fost salvat în Descărcări."), QStringLiteral("Deschide folderul"),
                          [] {});
        GazdaMesajePC* g = GazdaMesajePC::pentru(pagina);
        QVERIFY(g && g->curent());
        delete dialog;
        QVERIFY(!g->curent()->isAncestorOf(QApplication::focusWidget()));
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &fereastra, Qt::Key_Tab);
            QVERIFY(!g->curent()->isAncestorOf(QApplication::focusWidget()));
        }
        QVERIFY(camp);
        g->inchideCurent();
    }

    void sigla()
    {
        // The row grows with the logo's size; the square is as high as the size given.
        SiglaPC mica(26), mare(56);
        QVERIFY(mare.sizeHint().width() > mica.sizeHint().width());
        QCOMPARE(mare.sizeHint().height(), 56);
    }
};

QTEST_MAIN(TestTemaPC)
#include "test_tema_pc.moc"
