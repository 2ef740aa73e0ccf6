// The camera search of the top bar: which cameras a text finds, the hit list and its keys,
// and the pick that opens the camera on the video wall. The session's cameras come from the
// scripted backend.
#include "desktop/cautare_pc.h"
#include "desktop/bara_sus_pc.h"
#include "desktop/cadru_pc.h"
#include "desktop/pagini_pc.h"
#include "desktop/tema_pc.h"
#include "falsuri.h"
#include "sesiune_bara.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

QList<CameraPtr> lista(const QJsonArray& a)
{
    QList<CameraPtr> r;
    for (const QJsonValue& v : a)
        r << Camera::fromJson(v);
    return r;
}

QStringList iduri(const QList<CameraPtr>& camere)
{
    QStringList r;
    for (const CameraPtr& c : camere)
        r << c->id();
    return r;
}

// A small account: names, places, devices and groups that overlap in the ways that matter.
QJsonArray contMic()
{
    return {
        camera("hol", "Hol", "Parter", "NVR 1", "Interior"),
        camera("curte", "Curte", "Sediu", "NVR 1", "Exterior"),
        camera("poarta", "Poartă auto", "Sediu", "", "Exterior", false),
        camera("usa", "Ușă spate", "Depozit", "NVR 2"),
        camera("etaj", "Hol etaj 1", "Sediu", "NVR 2", "Interior"),
    };
}

// Twenty cameras whose names all hold "curte", then one more without.
QJsonArray douazeciDeCurti()
{
    QJsonArray a;
    for (int i = 1; i <= 20; ++i)
        a.append(camera(QStringLiteral("c%1").arg(i), QStringLiteral("Curte %1").arg(i), QStringLiteral("Sediu")));
    a.append(camera("altul", "Hol", "Sediu"));
    return a;
}

QString textCamp(Cautare_* c) { return c->camp()->text(); }

QString numeCamera(const QString& id)
{
    for (const QJsonValue& v : contMic())
        if (v.toObject().value("id").toString() == id)
            return v.toObject().value("nume").toString();
    return {};
}

} // namespace

class TestCautarePC : public QObject {
    Q_OBJECT

    SesiuneBara s_;
    std::unique_ptr<FereastraFalsa> fereastra_;
    std::unique_ptr<CadruPC> cadru_;

    // The main frame with the real bar, on `pagina`, its search focused.
    Cautare_* cadru(int pagina = PaginiPC::acasa)
    {
        NavPC::pagina().seteaza(pagina);
        cadru_ = std::make_unique<CadruPC>(*s_.stare, nullptr, &s_.ceas);
        P::tema().aplica(cadru_.get());
        cadru_->resize(1360, 860);
        cadru_->show();
        if (!QTest::qWaitForWindowExposed(cadru_.get()))
            qFatal("the frame was not shown");
        auto* bara = qobject_cast<BaraSus_*>(cadru_->baraSus());
        if (!bara)
            qFatal("the frame has no top bar");
        bara->cautare()->camp()->setFocus(Qt::OtherFocusReason);
        return bara->cautare();
    }

    // The cameras that "Monitor" was asked to enlarge (it takes them from `NavPC::live`).
    QStringList cerute() const
    {
        auto* live = qobject_cast<LivePCProvizoriu*>(cadru_->pagina());
        return live ? live->camereCerute() : QStringList();
    }

    void tasteaza(Cautare_* c, const QString& text)
    {
        c->camp()->clear();
        QTest::keyClicks(c->camp(), text);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(s_.porneste());
        CadruPC::legaturi() = {};
        CadruPC::legaturi().baraSus = [](AppState& s) -> QWidget* { return new BaraSus_(s); };
    }

    void init()
    {
        NavPC::reseteaza();
        fereastra_ = std::make_unique<FereastraFalsa>();
        folosesteFereastraPC(fereastra_.get());
    }

    void cleanup()
    {
        cadru_.reset();
        folosesteFereastraPC(nullptr);
        fereastra_.reset();
    }

    void rezultate_data()
    {
        QTest::addColumn<QJsonArray>("camere");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("asteptat");
        const QJsonArray mic = contMic();
        QTest::newRow("nothing typed") << mic << "" << QStringList();
        QTest::newRow("only spaces") << mic << "   " << QStringList();
        QTest::newRow("name, any case, trimmed") << mic << "  HOL " << QStringList {"hol", "etaj"};
        QTest::newRow("place") << mic << "depozit" << QStringList {"usa"};
        QTest::newRow("device") << mic << "nvr 2" << QStringList {"usa", "etaj"};
        QTest::newRow("group") << mic << "exterior" << QStringList {"curte", "poarta"};
        QTest::newRow("diacritics in upper case") << mic << "UȘĂ" << QStringList {"usa"};
        QTest::newRow("name then place") << mic << "hol parter" << QStringList {"hol"};
        QTest::newRow("place then name: no") << mic << "parter hol" << QStringList();
        QTest::newRow("place then device") << mic << "parter nvr 1" << QStringList {"hol"};
        QTest::newRow("device then group") << mic << "nvr 1 interior" << QStringList {"hol"};
        // An empty device leaves its space: the place and the group are two spaces apart.
        QTest::newRow("empty device between") << mic << "sediu  exterior" << QStringList {"poarta"};
        QTest::newRow("nothing matches") << mic << "garaj" << QStringList();
        QStringList primele12;
        for (int i = 1; i <= 12; ++i)
            primele12 << QStringLiteral("c%1").arg(i);
        QTest::newRow("20 hits: the first 12 in list order") << douazeciDeCurti() << "curte" << primele12;
        QTest::newRow("21 hits: still 12") << douazeciDeCurti() << "sediu" << primele12;
    }
    void rezultate()
    {
        QFETCH(QJsonArray, camere);
        QFETCH(QString, text);
        QFETCH(QStringList, asteptat);
        QCOMPARE(iduri(Cautare_::rezultate(lista(camere), text)), asteptat);
    }

    // Keys typed into the field, and the hit that ends up picked (-1: none).
    void taste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("taste");
        QTest::addColumn<QString>("ales");
        const int jos = Qt::Key_Down, sus = Qt::Key_Up, enter = Qt::Key_Return;
        // "sediu" finds curte, poarta, etaj.
        QTest::newRow("Enter: the first") << "sediu" << QList<int> {enter} << "curte";
        QTest::newRow("Down, Enter") << "sediu" << QList<int> {jos, enter} << "poarta";
        QTest::newRow("Down, Down, Up, Enter") << "sediu" << QList<int> {jos, jos, sus, enter} << "poarta";
        QTest::newRow("Up wraps to the last") << "sediu" << QList<int> {sus, enter} << "etaj";
        QTest::newRow("Down past the last wraps") << "sediu" << QList<int> {jos, jos, jos, enter} << "curte";
        QTest::newRow("keypad Enter") << "hol" << QList<int> {jos, int(Qt::Key_Enter)} << "etaj";
        QTest::newRow("Enter without hits: nothing") << "garaj" << QList<int> {jos, enter} << "";
    }
    void taste()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, taste);
        QFETCH(QString, ales);
        QVERIFY(s_.intra(contMic()));
        Cautare_* c = cadru();
        tasteaza(c, text);
        QCOMPARE(c->listaDeschisa(), ales != QString());
        for (int t : taste)
            QTest::keyClick(c->camp(), Qt::Key(t), t == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(cerute(), ales.isEmpty() ? QStringList() : QStringList {ales});
        QCOMPARE(cadru_->indexPagina(), ales.isEmpty() ? int(PaginiPC::acasa) : int(PaginiPC::monitor));
        // A pick writes the camera's name and closes the list until the text changes.
        QVERIFY(!c->listaDeschisa());
        if (!ales.isEmpty()) {
            QCOMPARE(textCamp(c), numeCamera(ales));
            QTest::keyClick(c->camp(), Qt::Key_Backspace);
            QVERIFY(c->listaDeschisa());
        }
    }

    void alegereScrieNumele()
    {
        QVERIFY(s_.intra(contMic()));
        Cautare_* c = cadru();
        tasteaza(c, "exterior");
        QTest::keyClick(c->camp(), Qt::Key_Down);
        QTest::keyClick(c->camp(), Qt::Key_Return);
        QCOMPARE(textCamp(c), QStringLiteral("Poartă auto"));
        QVERIFY(!c->listaDeschisa());
        // Focus leaving and coming back does not reopen the list of a pick.
        cadru_->setFocus();
        c->camp()->setFocus();
        QVERIFY(!c->listaDeschisa());
        // Typing again does.
        QTest::keyClick(c->camp(), Qt::Key_Backspace);
        QVERIFY(c->listaDeschisa());
        QCOMPARE(iduri(c->rezultateCurente()), QStringList {"poarta"});
    }

    void listaDeschisaDoarCuFocusSiRezultate()
    {
        QVERIFY(s_.intra(douazeciDeCurti()));
        Cautare_* c = cadru();
        QVERIFY(!c->listaDeschisa()); // focused, nothing typed
        tasteaza(c, "curte");
        QVERIFY(c->listaDeschisa());
        QCOMPARE(c->rezultateCurente().size(), 12);
        QCOMPARE(c->evidentiat(), 0);
        // At most 480 × 360, as wide as the field, under it, on the window.
        QWidget* l = c->lista();
        QCOMPARE(l->parentWidget(), c->window());
        const QRect card = l->geometry().adjusted(12, 12, -12, -12);
        QCOMPARE(card.width(), c->camp()->width());
        QVERIFY(card.width() <= 480);
        QCOMPARE(card.height(), 360);
        QCOMPARE(card.top(), c->camp()->mapTo(c->window(), QPoint(0, c->camp()->height())).y() + 4);
        // The rows lie on the card's colour (nothing under them paints the light default).
        {
            const QImage img = l->grab().toImage();
            const QRect z = c->zonaRand(1);
            const QPoint p = QPointF(QPointF(z.right() - 4, z.center().y()) * img.devicePixelRatio()).toPoint();
            QCOMPARE(img.pixelColor(p).rgb(), P::c(P::suprafata).rgb());
        }
        // The highlight moved past the visible rows is scrolled into view.
        for (int i = 0; i < 11; ++i)
            QTest::keyClick(c->camp(), Qt::Key_Down);
        QCOMPARE(c->evidentiat(), 11);
        QVERIFY(!c->zonaRand(11).isEmpty());
        QVERIFY(l->rect().contains(c->zonaRand(11)));
        // No hit: closed; hits again: open, highlight back on the first.
        QTest::keyClicks(c->camp(), "x");
        QVERIFY(!c->listaDeschisa());
        QTest::keyClick(c->camp(), Qt::Key_Backspace);
        QVERIFY(c->listaDeschisa());
        QCOMPARE(c->evidentiat(), 0);
        // The focus elsewhere closes it.
        cadru_->setFocus();
        QVERIFY(!c->listaDeschisa());
        c->camp()->setFocus();
        QVERIFY(c->listaDeschisa());
    }

    void clicPeRezultat()
    {
        QVERIFY(s_.intra(contMic()));
        Cautare_* c = cadru();
        tasteaza(c, "sediu");
        const QRect z = c->zonaRand(2);
        QVERIFY(!z.isEmpty());
        QWidget* sub = c->lista()->childAt(z.center());
        QVERIFY(sub);
        QTest::mouseClick(sub, Qt::LeftButton, {}, sub->mapFrom(c->lista(), z.center()));
        QCOMPARE(cadru_->indexPagina(), int(PaginiPC::monitor));
        QCOMPARE(cerute(), QStringList {"etaj"});
        QCOMPARE(textCamp(c), QStringLiteral("Hol etaj 1"));
        // The click left the keyboard in the field.
        QVERIFY(c->camp()->hasFocus());
    }

    void alegereCuMonitorDejaAfisat()
    {
        QVERIFY(s_.intra(contMic()));
        Cautare_* c = cadru(PaginiPC::monitor);
        const QPointer<QWidget> pagina = cadru_->pagina();
        QSignalSpy pagini(&NavPC::pagina(), &NotificatorValoare::schimbat);
        tasteaza(c, "spate");
        QTest::keyClick(c->camp(), Qt::Key_Return);
        QCOMPARE(cerute(), QStringList {"usa"});
        QCOMPARE(pagini.count(), 0);
        QVERIFY(pagina);
        QCOMPARE(cadru_->pagina(), pagina.data());
    }

    void escDoarIaFocusul()
    {
        QVERIFY(s_.intra(contMic()));
        fereastra_->full = true;
        Cautare_* c = cadru();
        tasteaza(c, "hol");
        QVERIFY(c->listaDeschisa());
        QTest::keyClick(c->camp(), Qt::Key_Escape);
        QVERIFY(!c->camp()->hasFocus());
        QVERIFY(!c->listaDeschisa());
        QVERIFY(fereastra_->full);
        QCOMPARE(textCamp(c), QStringLiteral("hol"));
        QVERIFY(!NavPC::live().valoare());
        // The keyboard went to the frame: its own Esc works from there.
        QVERIFY(cadru_->hasFocus());
        QTest::keyClick(cadru_.get(), Qt::Key_Escape);
        QVERIFY(!fereastra_->full);
    }

    void sesiuneaSchimbaRezultatele()
    {
        QVERIFY(s_.intra(contMic()));
        Cautare_* c = cadru();
        tasteaza(c, "hol");
        QTest::keyClick(c->camp(), Qt::Key_Down);
        QCOMPARE(c->evidentiat(), 1);
        // A reload with one "hol" camera fewer: the highlight stays within the hits.
        QJsonArray fara = contMic();
        fara.removeAt(4);
        QVERIFY(s_.raspundeCu(fara));
        auto r = urmareste(s_.stare->reincarca());
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        QCOMPARE(iduri(c->rezultateCurente()), QStringList {"hol"});
        QCOMPARE(c->evidentiat(), 0);
        QVERIFY(c->listaDeschisa());
        // Everything gone: the list closes.
        QVERIFY(s_.raspundeCu({}));
        r = urmareste(s_.stare->reincarca());
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        QVERIFY(c->rezultateCurente().isEmpty());
        QVERIFY(!c->listaDeschisa());
        QTest::keyClick(c->camp(), Qt::Key_Return);
        QVERIFY(!NavPC::live().valoare());
        QCOMPARE(cadru_->indexPagina(), int(PaginiPC::acasa));
    }

    void listaPleacaOdataCuBara()
    {
        QVERIFY(s_.intra(contMic()));
        QWidget fereastra;
        fereastra.resize(1200, 600);
        auto* bara = new BaraSus_(*s_.stare, &fereastra);
        bara->setGeometry(0, 0, 1200, BaraSus_::inaltime);
        fereastra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fereastra));
        bara->cautare()->camp()->setFocus();
        tasteaza(bara->cautare(), "hol");
        QPointer<QWidget> l = bara->cautare()->lista();
        QVERIFY(l);
        QCOMPARE(l->parentWidget(), &fereastra);
        // The bar moves to another window: the list follows it there, and the field keeps
        // the keyboard while the old list goes.
        QWidget alta;
        alta.resize(1200, 600);
        alta.show();
        QVERIFY(QTest::qWaitForWindowExposed(&alta));
        bara->setParent(&alta);
        bara->show();
        bara->cautare()->camp()->setFocus();
        QTest::keyClicks(bara->cautare()->camp(), " ");
        QVERIFY(!l);
        QVERIFY(bara->cautare()->camp()->hasFocus());
        QVERIFY(bara->cautare()->listaDeschisa());
        l = bara->cautare()->lista();
        QCOMPARE(l->parentWidget(), &alta);
        // The bar goes (sign-out, lock) while its window stays: its list goes with it.
        delete bara;
        QVERIFY(!l);
    }
};

QTEST_MAIN(TestCautarePC)
#include "test_cautare_pc.moc"
