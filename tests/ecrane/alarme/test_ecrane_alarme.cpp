// The schedule pieces on a real X display: the week-band view (the bars' pixels, the repaint
// rule, the accessible name), the access-hours selector (its states and what it emits, through
// the kit's time picker on a navigator) and the notification schedule editor over the real
// store on the private keyring of keyring_privat.sh; the cameras' detection schedules against
// the scripted backend (its request log): the list, the editor sheet's seeding, the bodies it
// saves, the choice of cameras and the copy, last over the local demo as the README's run
// command shows it; a device's automatic arming schedules (the cards, the week band, the form's
// bodies, switch and delete) and the way to them from the demo's device list; a camera's
// recording schedule on a hand-moved clock (the read and its error card, the saving with one
// write at a time and the write owed at closing, the day sheet, the bars, the preset, the copy)
// and over the demo from the camera settings; pictures saved in the build folder (alarme_*.png)
// for a person to look at.
#include "backend_folosit.h"
#include "demo_sesiune.h"
#include "fereastra_telefon.h"
#include "stocare_secret.h"

#include "ecrane/alarme/editor_program_camera.h"
#include "ecrane/alarme/form_program_armare.h"
#include "ecrane/alarme/program_armare_screen.h"
#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/evenimente/setari_evenimente_screen.h"
#include "ui/blocuri.h"
#include "ui/incarcare.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ecrane/alarme/program_camere_screen.h"
#include "ecrane/alarme/program_inregistrare_screen.h"
#include "ecrane/alarme/zi_inregistrare.h"
#include "ecrane/echipamente/copiaza_pe_camere.h"
#include "ecrane/echipamente/setari_camera_screen.h"
#include "ceas_test.h"
#include "nucleu/alarme/program_inregistrare.h"
#include "nucleu/autentificare.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "ui/mesaj_eroare.h"

#include "ecrane/alarme/editor_program_notificari.h"
#include "ecrane/alarme/saptamana_benzi.h"
#include "ui/selector_ore.h"
#include "nucleu/notificari/program_notificari.h"
#include "nucleu/store.h"
#include "ui/chipuri_zile.h"
#include "ui/comutator.h"

#include <QCheckBox>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QAccessible>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

QString cale(const QString& nume) { return QDir(QStringLiteral(OSTREL_BUILD_DIR)).filePath(nume); }

// The middle row of a bar, as it is on the display.
QList<QRgb> randMijloc(QWidget* banda)
{
    const QImage img = banda->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> r;
    for (int x = 0; x < img.width(); ++x)
        r.append(img.pixel(x, img.height() / 2));
    return r;
}

// Whether the bar is coloured exactly over [de, pana) of its width (fractions), ±1 px.
bool colorat(QWidget* banda, double de, double pana, QRgb culoare, QRgb fundal, QString* eroare)
{
    const QList<QRgb> r = randMijloc(banda);
    const double w = r.size();
    for (int x = 0; x < r.size(); ++x) {
        const double c = x + 0.5;
        const bool inauntru = c > de * w + 1 && c < pana * w - 1;
        const bool afara = c < de * w - 1 || c > pana * w + 1;
        if ((inauntru && r[x] != culoare) || (afara && r[x] != fundal)) {
            *eroare = u"%1: pixelul %2 din %3 e %4"_s.arg(banda->objectName()).arg(x).arg(r.size()).arg(r[x], 8, 16);
            return false;
        }
    }
    return true;
}

} // namespace

class TestEcraneAlarme : public QObject {
    Q_OBJECT
    std::unique_ptr<FereastraTelefon> m_t;
    QList<std::optional<QVariantMap>> m_emise;
    QTemporaryDir m_dosar {QDir::homePath() + u"/alarme-XXXXXX"_s};
    std::unique_ptr<platforma::StocareSecretLinux> m_secret;
    int m_numar = 0;
    int m_schimbari = 0;
    BackendTest m_b;
    CeasTest m_ceasInreg;

    static QJsonObject randCamera(const QString& dev, int canal, const QString& nume, QJsonObject extra = {})
    {
        QJsonObject r {{"device_id", dev}, {"canal", canal}, {"nume", nume}, {"activ", true}, {"de", "08:00"},
                       {"pana", "18:00"}, {"zile", "1111100"}, {"om", true}, {"vehicul", true}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            r.insert(it.key(), it.value());
        return r;
    }
    static QJsonArray treiCamere()
    {
        return {randCamera("nvr-1", 1, "Intrare", {{"extra", "păstrat"}}), randCamera("nvr-1", 2, "Curte"),
                randCamera("nvr-2", 1, "Parcare")};
    }
    // The next request of `act` succeeds (once).
    bool reuseste(const QString& act) { return m_b.raspunde(act, 200, QJsonObject {{"ok", true}}, {{"ori", 1}}); }
    // A click on a check box's own box.
    static void bifeaza(QWidget* d, const QString& nume)
    {
        auto* b = d->findChild<QCheckBox*>(nume);
        QVERIFY2(b, qPrintable(nume));
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    bool asezat(int rute)
    {
        ui::Navigator* n = m_t->nav;
        return QTest::qWaitFor([n, rute] { return n->numarRute() == rute && !n->inTranzitie(); }, 10000);
    }
    // The list screen on top, its first read done.
    ProgramCamereScreen* lista(const QJsonArray& camere)
    {
        if (!m_b.raspunde("cam_program", 200, QJsonObject {{"ok", true}, {"camere", camere}}, {{"ori", 1}}))
            return nullptr;
        auto* s = new ProgramCamereScreen;
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || !QTest::qWaitFor([s] { return !s->seIncarca(); }, 10000))
            return nullptr;
        return s;
    }
    // The editor sheet of row `i`, open.
    EditorProgramCamera* foaie(ProgramCamereScreen* s, int i)
    {
        neasteptat(s->editeaza(i));
        if (!asezat(3))
            return nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return in<EditorProgramCamera>(m_t->fereastra, u"EditorProgramCamera"_s);
    }

    // A schedule as the backend lists it.
    static QJsonObject program(const QJsonValue& id, const QString& arm, const QString& dez, const QJsonArray& zile,
                               const QJsonValue& activ = true)
    {
        QJsonObject p {{"id", id}, {"ora_armare", arm}, {"ora_dezarmare", dez}, {"zile", zile}};
        if (!activ.isUndefined())
            p.insert("activ", activ);
        return p;
    }
    static QJsonArray toateZilele() { return {1, 2, 3, 4, 5, 6, 7}; }
    // The arming schedules page on top, its first read done.
    ProgramArmareScreen* armare(const QJsonArray& programe)
    {
        if (!m_b.raspunde("armare_program", 200, QJsonObject {{"ok", true}, {"programe", programe}}, {{"ori", 1}}))
            return nullptr;
        auto* s = new ProgramArmareScreen(u"nvr-1"_s, u"NVR Sediu"_s);
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || !QTest::qWaitFor([s] { return !s->seIncarca(); }, 10000))
            return nullptr;
        return s;
    }
    // The form of `program` (nothing: a new one) open in its sheet over the page.
    FormProgram* formular(ProgramArmareScreen* s, std::optional<QJsonObject> program)
    {
        neasteptat(s->_editeaza(std::move(program)));
        if (!asezat(3))
            return nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return in<FormProgram>(m_t->fereastra, u"FormProgram"_s);
    }
    static QString textCard(QWidget* card, const char* nume)
    {
        auto* l = card ? in<QLabel>(card, QString::fromLatin1(nume)) : nullptr;
        return l ? l->text() : QString();
    }
    // How many times the list was read.
    int citiri() { return m_b.corpuri("armare_program").size(); }

    // The editor of the schedule, on the page; its load done.
    EditorProgramNotificari* editor()
    {
        m_schimbari = 0;
        auto* e = new EditorProgramNotificari(u"PC"_s, [this] { ++m_schimbari; }, ui::kTxt(), ui::kMut());
        // In a scrolling column, as on the account page: the editor is taller than the window.
        auto* s = new QScrollArea;
        s->setWidgetResizable(true);
        s->setWidget(e);
        e->setAutoFillBackground(false); // as in a card: the page's colours show through
        m_t->pagina->layout()->addWidget(s);
        QCoro::waitFor(ProgramNotificari::incarca());
        if (!QTest::qWaitFor([e] { return e->isVisible() && rand(e, u"principal"_s); }, 5000))
            return nullptr;
        return e;
    }
    // The editor's control of that name now shown (a change rebuilds its content).
    template<class T = QWidget>
    static T* in(QWidget* e, const QString& nume)
    {
        for (T* w : e->findChildren<T*>(nume))
            if (w->isVisibleTo(e))
                return w;
        return nullptr;
    }
    static ui::RandComutator* rand(QWidget* e, const QString& nume) { return in<ui::RandComutator>(e, nume); }
    static ui::ChipuriZile* chipuri(QWidget* e, bool program)
    {
        QWidget* s = in(e, program ? u"sectiuneProgram"_s : u"sectiuneLiniste"_s);
        return s ? s->findChild<ui::ChipuriZile*>() : nullptr;
    }
    static SaptamanaBenzi* benzi(QWidget* e, bool program)
    {
        QWidget* s = in(e, program ? u"sectiuneProgram"_s : u"sectiuneLiniste"_s);
        return s ? s->findChild<SaptamanaBenzi*>() : nullptr;
    }
    // Toggles a switch row and waits for its save.
    void comuta(QWidget* e, const QString& nume)
    {
        const int inainte = m_schimbari;
        QTest::mouseClick(rand(e, nume)->comutator(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return m_schimbari == inainte + 1; }, 5000));
    }
    void chip(QWidget* e, bool program, int zi)
    {
        const int inainte = m_schimbari;
        QTest::mouseClick(chipuri(e, program)->chip(zi), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return m_schimbari == inainte + 1; }, 5000));
    }
    static QString stocat() { return QCoro::waitFor(Store::_get(ProgramNotificari::cheieStore)); }

    SelectorOre* selector(const std::optional<QVariantMap>& initial)
    {
        m_emise.clear();
        auto* s = new SelectorOre(initial, [this](std::optional<QVariantMap> l) { m_emise.append(l); });
        m_t->pagina->layout()->addWidget(s);
        if (!QTest::qWaitFor([s] { return s->isVisible(); }, 5000))
            return nullptr;
        return s;
    }
    static QList<int> alese(SelectorOre* s)
    {
        QList<int> r;
        for (int z = 1; z <= 7; ++z)
            if (s->chipuri()->chip(z)->isChecked())
                r.append(z);
        return r;
    }
    static QVariantMap limita(const QVariantList& zile, const QString& de, const QString& pana)
    {
        return {{u"zile"_s, zile}, {u"de"_s, de}, {u"pana"_s, pana}};
    }
    // Picks `ora` in the time picker that `buton` opens.
    bool alegeOra(QAbstractButton* buton, QTime ora)
    {
        const int rute = m_t->nav->numarRute();
        QTest::mouseClick(buton, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return m_t->nav->numarRute() == rute + 1 && !m_t->nav->inTranzitie(); }, 5000))
            return false;
        QWidget* p = m_t->nav->rutaSus()->pagina();
        p->findChild<QSpinBox*>(u"ore"_s)->setValue(ora.hour());
        p->findChild<QSpinBox*>(u"minute"_s)->setValue(ora.minute());
        QTest::mouseClick(p->findChild<QPushButton*>(u"ok"_s), Qt::LeftButton);
        return QTest::qWaitFor([&] { return m_t->nav->numarRute() == rute && !m_t->nav->inTranzitie(); }, 5000);
    }
    // The time the picker that `buton` opens starts at; the picker is then cancelled. Invalid
    // when no picker came or it did not go.
    QTime oraInitiala(QAbstractButton* buton)
    {
        QTest::mouseClick(buton, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie(); }, 5000))
            return {};
        QWidget* p = m_t->nav->rutaSus()->pagina();
        const QTime t(p->findChild<QSpinBox*>(u"ore"_s)->value(), p->findChild<QSpinBox*>(u"minute"_s)->value());
        QTest::mouseClick(p->findChild<QPushButton*>(u"renunta"_s), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return m_t->nav->numarRute() == 1 && !m_t->nav->inTranzitie(); }, 5000))
            return {};
        return t;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }

    void init()
    {
        QVERIFY(m_b.goleste());
        // A test over the local demo points the client at the demo: back at the scripted backend.
        folosesteBackendul(m_b);
        m_secret = std::make_unique<platforma::StocareSecretLinux>();
        Store::configureaza(m_secret.get(), m_dosar.filePath(u"s%1/stocare.bin"_s.arg(++m_numar)));
        ProgramNotificari::reseteaza();
        m_t = std::make_unique<FereastraTelefon>(QSize(420, 760));
        auto* l = new QVBoxLayout(m_t->pagina);
        l->setContentsMargins(16, 16, 16, 16);
        l->setAlignment(Qt::AlignTop);
        QVERIFY(m_t->arata());
    }
    void cleanup()
    {
        m_t.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoro::waitFor(Store::asteaptaOperatiile());
        ProgramNotificari::reseteaza();
    }

    // 22:00–07:00 on Sunday: Sunday's bar from 91.67 % of its width, Monday's up to 29.17 %,
    // the rest empty; brand red without a colour.
    void benziPesteMiezulNoptii()
    {
        auto* v = new SaptamanaBenzi(SaptamanaBenzi::dinReguli({{u"22:00"_s, u"07:00"_s, {7}}}), std::nullopt,
                                     u"activ"_s);
        m_t->pagina->layout()->addWidget(v);
        QTRY_VERIFY(v->isVisible() && v->banda(0)->width() > 200);
        QCOMPARE(v->culoare().rgba(), 0xFFD71920u);
        const QRgb fundal = ui::kCard2().rgba();
        QString e;
        QVERIFY2(colorat(v->banda(6), 1320 / 1440.0, 1.0, 0xFFD71920u, fundal, &e), qPrintable(e));
        QVERIFY2(colorat(v->banda(0), 0.0, 420 / 1440.0, 0xFFD71920u, fundal, &e), qPrintable(e));
        for (int i = 1; i < 6; ++i)
            QVERIFY2(colorat(v->banda(i), 2, 2, 0xFFD71920u, fundal, &e), qPrintable(e));
        // The picture: this view and one of several windows crossing midnight, in a colour.
        auto* a = new SaptamanaBenzi(
            SaptamanaBenzi::dinReguli({{u"22:00"_s, u"07:00"_s, {1, 2, 3, 4, 5}}, {u"12:00"_s, u"13:30"_s, {6}}}),
            ui::kMut(), u"fără notificări"_s);
        m_t->pagina->layout()->addWidget(a);
        QTRY_VERIFY(a->isVisible());
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_benzi.png"_s)));
    }

    // A plan of three lists: Monday to Wednesday as given, four empty bars; a colour of its own.
    void treiListe()
    {
        const PlanZile p {{{0, 720}}, {}, {{720, 1440}}};
        auto* v = new SaptamanaBenzi(p, QColor(0xFF2F7CF6), u"activ"_s);
        m_t->pagina->layout()->addWidget(v);
        QTRY_VERIFY(v->banda(0)->width() > 200);
        const QRgb fundal = ui::kCard2().rgba();
        QString e;
        QVERIFY2(colorat(v->banda(0), 0, 0.5, 0xFF2F7CF6u, fundal, &e), qPrintable(e));
        QVERIFY2(colorat(v->banda(2), 0.5, 1, 0xFF2F7CF6u, fundal, &e), qPrintable(e));
        for (int i : {1, 3, 4, 5, 6})
            QVERIFY2(colorat(v->banda(i), 2, 2, 0xFF2F7CF6u, fundal, &e), qPrintable(e));
    }

    void numeAccesibil()
    {
        auto* v = new SaptamanaBenzi({}, std::nullopt, u"activ"_s);
        m_t->pagina->layout()->addWidget(v);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(v);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), u"Săptămâna pe zile și ore; intervalele colorate sunt cele active."_s);
    }

    // A bar repaints for another list object or another colour, never for the same list.
    void redesenare()
    {
        BandaZi b;
        auto l = std::make_shared<const IntervaleZi>(IntervaleZi {{0, 60}});
        QVERIFY(b.seteaza(l, Qt::red, Qt::black));
        QVERIFY(!b.seteaza(l, Qt::red, Qt::black));
        QVERIFY(b.seteaza(std::make_shared<const IntervaleZi>(*l), Qt::red, Qt::black));
        QVERIFY(b.seteaza(l, Qt::blue, Qt::black));
        QVERIFY(b.seteaza(l, Qt::blue, Qt::white));
    }

    // No initial limit: off with "Acces oricând"; on: Monday to Friday, 08:00 to 18:00.
    void selectorFaraLimita()
    {
        SelectorOre* s = selector(std::nullopt);
        QVERIFY(s);
        QVERIFY(!s->comutator()->pornit());
        QCOMPARE(s->comutator()->subtitlu(), u"Acces oricând"_s);
        QVERIFY(!s->chipuri()->isVisible());
        QTest::mouseClick(s->comutator()->comutator(), Qt::LeftButton);
        QVERIFY(s->comutator()->pornit());
        QCOMPARE(s->comutator()->subtitlu(), u"În afara programului nu vede camerele"_s);
        QVERIFY(s->chipuri()->isVisible());
        QCOMPARE(alese(s), (QList<int> {1, 2, 3, 4, 5}));
        QCOMPARE(s->butonDe()->text(), u"De la 08:00"_s);
        QCOMPARE(s->butonPana()->text(), u"Până la 18:00"_s);
        QCOMPARE(m_emise, (QList<std::optional<QVariantMap>> {limita({1, 2, 3, 4, 5}, u"08:00"_s, u"18:00"_s)}));
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_selector.png"_s)));
    }

    // Days 2 and 6 given: on, "Ma" and "S" alone; chips then chosen 6, 1, 3 (and 2 cleared)
    // emit [1, 3, 6]; the last day stays.
    void selectorZile()
    {
        SelectorOre* s = selector(limita({2, 6}, u"09:00"_s, u"17:00"_s));
        QVERIFY(s);
        QVERIFY(s->comutator()->pornit());
        QCOMPARE(alese(s), (QList<int> {2, 6}));
        QCOMPARE(s->chipuri()->chip(2)->text(), u"Ma"_s);
        QCOMPARE(s->chipuri()->chip(6)->text(), u"S"_s);
        for (int z : {1, 3, 2})
            QTest::mouseClick(s->chipuri()->chip(z), Qt::LeftButton);
        QCOMPARE(m_emise.last(), std::optional<QVariantMap>(limita({1, 3, 6}, u"09:00"_s, u"17:00"_s)));
        for (int z : {1, 3})
            QTest::mouseClick(s->chipuri()->chip(z), Qt::LeftButton);
        const int emise = int(m_emise.size());
        QCOMPARE(m_emise.last(), std::optional<QVariantMap>(limita({6}, u"09:00"_s, u"17:00"_s)));
        QTest::mouseClick(s->chipuri()->chip(6), Qt::LeftButton);
        QVERIFY(s->chipuri()->chip(6)->isChecked());
        QCOMPARE(m_emise.size(), emise);
        QCOMPARE(s->limita(), std::optional<QVariantMap>(limita({6}, u"09:00"_s, u"17:00"_s)));
    }

    // 22:00 to 06:00 picked: emitted unchanged; off emits nothing, on again the earlier values.
    void selectorOreSiComutator()
    {
        SelectorOre* s = selector(limita({3}, u"08:00"_s, u"18:00"_s));
        QVERIFY(s);
        QVERIFY(alegeOra(s->butonDe(), QTime(22, 0)));
        QTRY_COMPARE(s->butonDe()->text(), u"De la 22:00"_s);
        QVERIFY(alegeOra(s->butonPana(), QTime(6, 0)));
        QTRY_COMPARE(s->butonPana()->text(), u"Până la 06:00"_s);
        QCOMPARE(m_emise.last(), std::optional<QVariantMap>(limita({3}, u"22:00"_s, u"06:00"_s)));
        QTest::mouseClick(s->comutator()->comutator(), Qt::LeftButton);
        QCOMPARE(m_emise.last(), std::nullopt);
        QTest::mouseClick(s->comutator(), Qt::LeftButton); // the row toggles as well
        QCOMPARE(m_emise.last(), std::optional<QVariantMap>(limita({3}, u"22:00"_s, u"06:00"_s)));
        // A cancelled picker changes nothing and emits nothing.
        const int emise = int(m_emise.size());
        QCOMPARE(oraInitiala(s->butonDe()), QTime(22, 0));
        QCOMPARE(m_emise.size(), emise);
        QCOMPARE(s->butonDe()->text(), u"De la 22:00"_s);
    }

    // An unreadable start opens the picker at 08:00.
    void selectorOraNecitita()
    {
        SelectorOre* s = selector(limita({1}, u"xx"_s, u"18:00"_s));
        QVERIFY(s);
        QCOMPARE(s->butonDe()->text(), u"De la xx"_s);
        QCOMPARE(oraInitiala(s->butonDe()), QTime(8, 0));
    }

    // The kit's switch row: Space on the switch toggles it; a disabled row takes no click.
    void randComutator()
    {
        auto* r = new ui::RandComutator(ui::pictograme::clopot(), u"Titlu"_s, u"Sub"_s, false);
        m_t->pagina->layout()->addWidget(r);
        QSignalSpy spy(r, &ui::RandComutator::comutat);
        r->comutator()->setFocus();
        QTest::keyClick(r->comutator(), Qt::Key_Space);
        QCOMPARE(spy.size(), 1);
        QVERIFY(r->pornit());
        QCOMPARE(r->comutator()->accessibleName(), u"Titlu"_s);
        r->seteazaPornit(false);
        QCOMPARE(spy.size(), 1);
        r->setEnabled(false);
        QTest::mouseClick(r, Qt::LeftButton);
        QVERIFY(!r->pornit());
        QCOMPARE(spy.size(), 1);
    }

    // Nothing stored: all on, both windows off.
    void editorImplicit()
    {
        EditorProgramNotificari* e = editor();
        QVERIFY(e);
        QCOMPARE(rand(e, u"principal"_s)->titlu(), u"Notificări pe acest PC"_s);
        QCOMPARE(rand(e, u"principal"_s)->subtitlu(), u"Pornite"_s);
        QVERIFY(rand(e, u"principal"_s)->pornit());
        QCOMPARE(rand(e, u"program"_s)->subtitlu(), u"Detecțiile vin oricând, cât sistemul e armat"_s);
        QCOMPARE(rand(e, u"liniste"_s)->subtitlu(), u"Primești oricând"_s);
        QVERIFY(!rand(e, u"program"_s)->pornit() && !rand(e, u"liniste"_s)->pornit());
        QVERIFY(!chipuri(e, true) && !chipuri(e, false));
    }

    // The windows on with their defaults, days cleared, the last day kept; mute hides both
    // sections and keeps the windows; each change is in place at once and saved.
    void editorFerestre()
    {
        EditorProgramNotificari* e = editor();
        QVERIFY(e);
        comuta(e, u"program"_s);
        QCOMPARE(rand(e, u"program"_s)->subtitlu(), u"Doar între 08:00 și 20:00, în fiecare zi"_s);
        chip(e, true, 6);
        chip(e, true, 7);
        QCOMPARE(rand(e, u"program"_s)->subtitlu(), u"Doar între 08:00 și 20:00, L Ma Mi J V"_s);
        QCOMPARE(ProgramNotificari::program->value(u"zile"_s).toList(), (QVariantList {1, 2, 3, 4, 5}));
        QVERIFY(!ProgramNotificari::permis(u"detectie"_s, QDateTime(QDate(2026, 3, 7), QTime(10, 0))));

        comuta(e, u"liniste"_s);
        QCOMPARE(rand(e, u"liniste"_s)->subtitlu(), u"Între 22:00 și 07:00, în fiecare zi"_s);
        chip(e, false, 3);
        QCOMPARE(rand(e, u"liniste"_s)->subtitlu(), u"Între 22:00 și 07:00"_s);
        QVERIFY(in(e, u"sectiuneLiniste"_s)->findChild<QLabel*>());
        // The whole editor on the page's background (it is taller than the window).
        QPixmap poza(e->size());
        poza.fill(ui::kBg());
        e->render(&poza, {}, {}, QWidget::DrawChildren);
        QVERIFY(poza.save(cale(u"alarme_editor.png"_s)));

        // Down to one day: the last chip stays selected, nothing is saved.
        for (int z : {1, 2, 4, 5, 6})
            chip(e, false, z);
        const QString inainte = stocat();
        const int schimbari = m_schimbari;
        QTest::mouseClick(chipuri(e, false)->chip(7), Qt::LeftButton);
        QVERIFY(chipuri(e, false)->chip(7)->isChecked());
        QCOMPARE(m_schimbari, schimbari);
        QCOMPARE(stocat(), inainte);
        QCOMPARE(ProgramNotificari::liniste->value(u"zile"_s).toList(), QVariantList {7});

        comuta(e, u"principal"_s);
        QVERIFY(ProgramNotificari::oprit);
        QCOMPARE(rand(e, u"principal"_s)->subtitlu(), u"Oprite (mut): nu primești nimic până le pornești"_s);
        QVERIFY(!rand(e, u"program"_s) && !rand(e, u"liniste"_s));
        QVERIFY(ProgramNotificari::program && ProgramNotificari::liniste);
        QVERIFY(!ProgramNotificari::permis(u"apel"_s, QDateTime(QDate(2026, 3, 7), QTime(10, 0))));
        comuta(e, u"principal"_s);
        QCOMPARE(rand(e, u"program"_s)->subtitlu(), u"Doar între 08:00 și 20:00, L Ma Mi J V"_s);
        QCOMPARE(rand(e, u"liniste"_s)->subtitlu(), u"Între 22:00 și 07:00"_s);

        // What was saved is what a fresh load of the next run reads.
        ProgramNotificari::reseteaza();
        QCoro::waitFor(ProgramNotificari::incarca());
        QVERIFY(!ProgramNotificari::oprit);
        QCOMPARE(*ProgramNotificari::program,
                 (QVariantMap {{u"de"_s, u"08:00"_s}, {u"pana"_s, u"20:00"_s}, {u"zile"_s, QVariantList {1, 2, 3, 4, 5}}}));
        QCOMPARE(*ProgramNotificari::liniste,
                 (QVariantMap {{u"de"_s, u"22:00"_s}, {u"pana"_s, u"07:00"_s}, {u"zile"_s, QVariantList {7}}}));
    }

    // 09:30–09:30: a full band for detections on the chosen days, none for quiet hours; 7:05
    // picked is stored as "07:05".
    void editorOreEgaleSiOra()
    {
        QCoro::waitFor(Store::_set(ProgramNotificari::cheieStore,
                                   uR"({"program": {"de": "09:30", "pana": "09:30", "zile": [1, 2]},
                                        "liniste": {"de": "09:30", "pana": "09:30", "zile": [1, 2]}})"_s));
        EditorProgramNotificari* e = editor();
        QVERIFY(e);
        SaptamanaBenzi* p = benzi(e, true);
        SaptamanaBenzi* l = benzi(e, false);
        QVERIFY(p && l);
        QTRY_VERIFY(p->banda(0)->width() > 100);
        QString eroare;
        const QRgb fundal = ui::kCard2().rgba();
        QVERIFY2(colorat(p->banda(0), 0, 1, p->culoare().rgba(), fundal, &eroare), qPrintable(eroare));
        QVERIFY2(colorat(p->banda(1), 0, 1, p->culoare().rgba(), fundal, &eroare), qPrintable(eroare));
        QVERIFY2(colorat(p->banda(2), 2, 2, p->culoare().rgba(), fundal, &eroare), qPrintable(eroare));
        for (int i = 0; i < 7; ++i)
            QVERIFY2(colorat(l->banda(i), 2, 2, l->culoare().rgba(), fundal, &eroare), qPrintable(eroare));

        QAbstractButton* de = in<QAbstractButton>(in(e, u"sectiuneProgram"_s), u"de"_s);
        const int inainte = m_schimbari;
        QVERIFY(alegeOra(de, QTime(7, 5)));
        QVERIFY(QTest::qWaitFor([&] { return m_schimbari == inainte + 1; }, 5000));
        QCOMPARE(ProgramNotificari::program->value(u"de"_s).toString(), u"07:05"_s);
        QVERIFY(stocat().contains(u"\"de\":\"07:05\""_s));
        QCOMPARE(rand(e, u"program"_s)->subtitlu(), u"Doar între 07:05 și 09:30, L Ma"_s);
    }

    // An unreadable time opens the picker at 22:00; cancelled, nothing changes.
    void editorOraNecitita()
    {
        QCoro::waitFor(Store::_set(ProgramNotificari::cheieStore, uR"({"liniste": {"de": "xx", "pana": "07:00"}})"_s));
        EditorProgramNotificari* e = editor();
        QVERIFY(e);
        QCOMPARE(oraInitiala(in<QAbstractButton>(in(e, u"sectiuneLiniste"_s), u"de"_s)), QTime(22, 0));
        QCOMPARE(m_schimbari, 0);
        QCOMPARE(ProgramNotificari::liniste->value(u"de"_s).toString(), u"xx"_s);
    }

    // The list: each row's summary; a failed read keeps the rows and shows the error card; an
    // empty list says so.
    void programCamereLista()
    {
        QJsonArray camere = treiCamere();
        camere.replace(1, randCamera("nvr-1", 2, "Curte", {{"activ", false}}));
        camere.append(QJsonObject {{"nu", "rand"}});
        camere.append(5);
        ProgramCamereScreen* s = lista(camere);
        QVERIFY(s);
        QCOMPARE(s->randuri().size(), 4);
        QCOMPARE(s->randuri().at(0).value("extra").toString(), u"păstrat"_s);
        QVERIFY(!s->findChild<QWidget*>(u"incarcare"_s) || !s->findChild<QWidget*>(u"incarcare"_s)->isVisibleTo(s));
        QStringList sumare;
        for (QLabel* l : s->findChildren<QLabel*>(u"sumar"_s))
            sumare << l->text();
        QCOMPARE(sumare.mid(0, 3), (QStringList {u"08:00–18:00 · Lu–Vi"_s, u"Oprită"_s, u"08:00–18:00 · Lu–Vi"_s}));
        QTRY_VERIFY(in(s, u"camera2"_s));
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_program_camere.png"_s)));

        QVERIFY(m_b.raspunde("cam_program", 500, QJsonObject {{"ok", false}, {"eroare", "Serviciul nu răspunde."}}, {{"ori", 1}}));
        QCoro::waitFor(s->citeste());
        QCOMPARE(s->eroare(), std::optional<QString>(u"Serviciul nu răspunde."_s));
        QCOMPARE(s->randuri().size(), 4);
        QTRY_VERIFY(in(s, u"eroare"_s));

        QVERIFY(m_b.raspunde("cam_program", 200, QJsonObject {{"ok", true}}, {{"ori", 1}}));
        QCoro::waitFor(s->citeste());
        QVERIFY(!s->eroare());
        QVERIFY(s->randuri().isEmpty());
        QTRY_VERIFY(in<QLabel>(s, u"gol"_s));
        QCOMPARE(in<QLabel>(s, u"gol"_s)->text(), u"Nu ai camere pe care să le poți configura."_s);
    }

    // The editor seeded from a row.
    void programCamereSeeding()
    {
        QJsonArray camere {randCamera("nvr-1", 1, "Fără zile"), randCamera("nvr-1", 2, "Cinci", {{"zile", "11111"}}),
                           randCamera("nvr-1", 3, "Toată ziua", {{"de", "07:00"}, {"pana", "07:00"}}),
                           randCamera("nvr-1", 4, "Niciun fel", {{"om", false}, {"vehicul", false}})};
        camere[0] = [] { QJsonObject o = randCamera("nvr-1", 1, "Fără zile"); o.remove("zile"); return o; }();
        ProgramCamereScreen* s = lista(camere);
        QVERIFY(s);
        QCOMPARE(in<QLabel>(s->findChild<QWidget*>(u"camera1"_s), u"sumar"_s)->text(), u"08:00–18:00 · Lu, Ma, Mi, Jo, Vi"_s);
        QCOMPARE(in<QLabel>(s->findChild<QWidget*>(u"camera3"_s), u"sumar"_s)->text(), u"Oprită"_s);
        for (int i : {0, 1}) {
            EditorProgramCamera* e = foaie(s, i);
            QVERIFY(e);
            QCOMPARE(e->stare().masca(), u"1111111"_s);
            for (int z = 1; z <= 7; ++z)
                QVERIFY(in<ui::ChipuriZile>(e, u"chipuriZile"_s)->chip(z)->isChecked());
            QCOMPARE(in<ui::ChipuriZile>(e, u"chipuriZile"_s)->chip(4)->text(), u"Jo"_s);
            QVERIFY(!in(e, u"miezulNoptii"_s));
            ui::Navigator::inchide(e);
            QVERIFY(asezat(2));
        }
        // The keyboard opens a card too.
        QWidget* card = in(s, u"camera2"_s);
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card, Qt::Key_Return);
        QVERIFY(asezat(3));
        EditorProgramCamera* e = in<EditorProgramCamera>(m_t->fereastra, u"EditorProgramCamera"_s);
        QVERIFY(e);
        QVERIFY(rand(e, u"toata"_s)->pornit());
        QVERIFY(!in(e, u"de"_s));
        ui::Navigator::inchide(e);
        QVERIFY(asezat(2));
        e = foaie(s, 3);
        QVERIFY(e);
        QVERIFY(rand(e, u"activ"_s)->pornit());
        QCOMPARE(in<QLabel>(e, u"avertisment"_s)->text(), u"Fără persoane și vehicule, detecția camerei e oprită."_s);
        ui::Navigator::inchide(e);
        QVERIFY(asezat(2));
    }

    // Save bodies: the whole day as "00:00" twice; neither kind sent as chosen while the row
    // then reads off with both kinds preset; 22:00–06:00 shows the midnight note; a refusal
    // keeps the sheet with its error.
    void programCamereSalvare()
    {
        ProgramCamereScreen* s = lista(treiCamere());
        QVERIFY(s);
        EditorProgramCamera* e = foaie(s, 0);
        QVERIFY(e);
        QTest::mouseClick(rand(e, u"toata"_s)->comutator(), Qt::LeftButton);
        QVERIFY(reuseste("cam_program_salveaza"));
        QTest::mouseClick(in<QPushButton>(e, u"salveaza"_s), Qt::LeftButton);
        QVERIFY(asezat(2));
        QJsonArray corpuri = m_b.corpuri("cam_program_salveaza");
        QCOMPARE(corpuri.size(), 1);
        QCOMPARE(corpuri[0].toObject(), (QJsonObject {{"device_id", "nvr-1"}, {"canal", 1}, {"activ", true}, {"de", "00:00"},
                                                      {"pana", "00:00"}, {"zile", "1111100"}, {"om", true}, {"vehicul", true}}));
        QTRY_COMPARE(in<QLabel>(s->findChild<QWidget*>(u"camera0"_s), u"sumar"_s)->text(), u"Toată ziua · Lu–Vi"_s);
        QCOMPARE(s->randuri().at(0).value("extra").toString(), u"păstrat"_s);

        e = foaie(s, 1);
        QVERIFY(e);
        QTest::mouseClick(in<QPushButton>(e, u"om"_s), Qt::LeftButton);
        QTest::mouseClick(in<QPushButton>(e, u"vehicul"_s), Qt::LeftButton);
        QVERIFY(in(e, u"avertisment"_s));
        QVERIFY(alegeOra(in<QPushButton>(e, u"de"_s), QTime(22, 0)));
        QVERIFY(alegeOra(in<QPushButton>(e, u"pana"_s), QTime(6, 0)));
        QTRY_VERIFY(in(e, u"miezulNoptii"_s));
        // A refusal first: the sheet stays, with its error.
        QVERIFY(m_b.raspunde("cam_program_salveaza", 200, QJsonObject {{"ok", false}, {"eroare", "Camera nu răspunde."}},
                             {{"ori", 1}}));
        QVERIFY(reuseste("cam_program_salveaza"));
        QTest::mouseClick(in<QPushButton>(e, u"salveaza"_s), Qt::LeftButton);
        QTRY_VERIFY(in<ui::MesajEroare>(e, u"eroare"_s));
        QCOMPARE(in<ui::MesajEroare>(e, u"eroare"_s)->brut(), u"Camera nu răspunde."_s);
        QVERIFY(in<QPushButton>(e, u"salveaza"_s)->isEnabled());
        QCOMPARE(m_t->nav->numarRute(), 3);
        QTest::mouseClick(in<QPushButton>(e, u"salveaza"_s), Qt::LeftButton);
        QVERIFY(asezat(2));
        corpuri = m_b.corpuri("cam_program_salveaza");
        QCOMPARE(corpuri.size(), 3);
        QCOMPARE(corpuri[2].toObject(), (QJsonObject {{"device_id", "nvr-1"}, {"canal", 2}, {"activ", true}, {"de", "22:00"},
                                                      {"pana", "06:00"}, {"zile", "1111100"}, {"om", false}, {"vehicul", false}}));
        QTRY_COMPARE(s->randuri().at(1).value("activ"), QJsonValue(false));
        const QJsonObject r = s->randuri().at(1);
        QCOMPARE(r.value("om"), QJsonValue(true));
        QCOMPARE(r.value("vehicul"), QJsonValue(true));
        QTRY_COMPARE(in<QLabel>(s->findChild<QWidget*>(u"camera1"_s), u"sumar"_s)->text(), u"Oprită"_s);

        // With a single camera there is nothing to copy onto.
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));
        s = lista({randCamera("nvr-1", 1, "Singura")});
        QVERIFY(s);
        e = foaie(s, 0);
        QVERIFY(e);
        QVERIFY(!in(e, u"copiaza"_s));
        ui::Navigator::inchide(e);
        QVERIFY(asezat(2));
    }

    // The copy: a cancelled choice sends nothing; "Toate" then one unticked; the save, then the
    // copy with the targets in the order ticked; the list from the reply with the message; a
    // refused copy after a good save keeps the sheet with its error.
    void programCamereCopiere()
    {
        QJsonArray camere = treiCamere();
        camere.append(randCamera("nvr-3", 1, "Depozit"));
        ProgramCamereScreen* s = lista(camere);
        QVERIFY(s);
        EditorProgramCamera* e = foaie(s, 0);
        QVERIFY(e);
        QTest::mouseClick(in<QPushButton>(e, u"copiaza"_s), Qt::LeftButton);
        QVERIFY(asezat(4));
        QWidget* d = m_t->nav->rutaSus()->pagina();
        QCheckBox* toate = d->findChild<QCheckBox*>(u"toate"_s);
        QPushButton* copiaza = d->findChild<QPushButton*>(u"copiaza"_s);
        QCOMPARE(copiaza->text(), u"Copiază (0)"_s);
        QVERIFY(!copiaza->isEnabled());
        QTest::mouseClick(toate, Qt::LeftButton, {}, QPoint(8, toate->height() / 2));
        QCOMPARE(copiaza->text(), u"Copiază (3)"_s);
        bifeaza(d, u"camera1"_s);
        QVERIFY(!toate->isChecked());
        QCOMPARE(copiaza->text(), u"Copiază (2)"_s);
        QTest::mouseClick(toate, Qt::LeftButton, {}, QPoint(8, toate->height() / 2));
        QTest::mouseClick(toate, Qt::LeftButton, {}, QPoint(8, toate->height() / 2));
        QVERIFY(!toate->isChecked());
        QCOMPARE(copiaza->text(), u"Copiază (0)"_s);
        QVERIFY(!copiaza->isEnabled());
        QTest::mouseClick(d->findChild<QPushButton*>(u"renunta"_s), Qt::LeftButton);
        QVERIFY(asezat(3));
        QVERIFY(m_b.corpuri("cam_program_salveaza").isEmpty());
        QVERIFY(m_b.corpuri("cam_program_copiaza").isEmpty());

        // Ticked in the order Depozit, Curte.
        QJsonArray dupa = camere;
        for (int i : {1, 3}) {
            QJsonObject o = dupa.at(i).toObject();
            o.insert("zile", "1111111");
            dupa.replace(i, o);
        }
        QVERIFY(reuseste("cam_program_salveaza"));
        QVERIFY(m_b.raspunde("cam_program_copiaza", 200, QJsonObject {{"ok", true}, {"camere", dupa}, {"copiate", 2}},
                             {{"ori", 1}}));
        QTest::mouseClick(in<QPushButton>(e, u"copiaza"_s), Qt::LeftButton);
        QVERIFY(asezat(4));
        d = m_t->nav->rutaSus()->pagina();
        bifeaza(d, u"camera2"_s);
        bifeaza(d, u"camera0"_s);
        QTest::mouseClick(d->findChild<QPushButton*>(u"copiaza"_s), Qt::LeftButton);
        QVERIFY(asezat(2));
        QStringList ordine;
        for (const QJsonValue& j : m_b.jurnal()) {
            const QString act = j.toObject().value("corp").toObject().value("act").toString();
            if (act.startsWith(u"cam_program_"_s))
                ordine << act;
        }
        QCOMPARE(ordine, (QStringList {u"cam_program_salveaza"_s, u"cam_program_copiaza"_s}));
        QCOMPARE(m_b.corpuri("cam_program_copiaza")[0].toObject(),
                 (QJsonObject {{"device_id", "nvr-1"}, {"canal", 1},
                               {"tinte", QJsonArray {QJsonObject {{"device_id", "nvr-3"}, {"canal", 1}},
                                                     QJsonObject {{"device_id", "nvr-1"}, {"canal", 2}}}}}));
        QTRY_COMPARE(s->randuri().at(3).value("zile").toString(), u"1111111"_s);
        QTRY_COMPARE(m_t->mesaje->textAfisat(), u"Setarea a fost copiată pe 2 camere."_s);

        // A refused copy after a good save: the sheet's error, the list unchanged.
        QVERIFY(reuseste("cam_program_salveaza"));
        QVERIFY(m_b.raspunde("cam_program_copiaza", 200, QJsonObject {{"ok", false}, {"eroare", "Copierea a eșuat."}},
                             {{"ori", 1}}));
        e = foaie(s, 0);
        QVERIFY(e);
        QTest::mouseClick(in<QPushButton>(e, u"copiaza"_s), Qt::LeftButton);
        QVERIFY(asezat(4));
        d = m_t->nav->rutaSus()->pagina();
        bifeaza(d, u"toate"_s);
        QTest::mouseClick(d->findChild<QPushButton*>(u"copiaza"_s), Qt::LeftButton);
        QVERIFY(asezat(3));
        QTRY_VERIFY(in<ui::MesajEroare>(e, u"eroare"_s));
        QCOMPARE(in<ui::MesajEroare>(e, u"eroare"_s)->brut(), u"Copierea a eșuat."_s);
        QCOMPARE(m_b.corpuri("cam_program_salveaza").size(), 2);
        QCOMPARE(s->randuri().at(3).value("zile").toString(), u"1111111"_s);
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_editor_camera.png"_s)));

        // A copy reply without the list: the list is read again, the message still shows.
        QVERIFY(reuseste("cam_program_salveaza"));
        QVERIFY(m_b.raspunde("cam_program_copiaza", 200, QJsonObject {{"ok", true}, {"copiate", 1}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("cam_program", 200, QJsonObject {{"ok", true}, {"camere", treiCamere()}}, {{"ori", 1}}));
        QTest::mouseClick(in<QPushButton>(e, u"copiaza"_s), Qt::LeftButton);
        QVERIFY(asezat(4));
        d = m_t->nav->rutaSus()->pagina();
        bifeaza(d, u"camera1"_s);
        QTest::mouseClick(d->findChild<QPushButton*>(u"copiaza"_s), Qt::LeftButton);
        QVERIFY(asezat(2));
        QTRY_COMPARE(s->randuri().size(), 3);
        QTRY_COMPARE(m_t->mesaje->textAfisat(), u"Setarea a fost copiată pe 1 camere."_s);
    }

    // The form's body: a new schedule, a changed one, arming off, days in the order tapped, an
    // old schedule without an arming time whose switch is turned on (seeded, never saved empty).
    void armareFormCereri_data()
    {
        QTest::addColumn<QJsonObject>("program");
        QTest::addColumn<QStringList>("pasi");
        QTest::addColumn<QJsonObject>("trimis");
        QTest::newRow("nou") << QJsonObject {} << QStringList {}
                             << QJsonObject {{"echipament", "nvr-1"}, {"ora_armare", "22:00"}, {"ora_dezarmare", "07:00"},
                                             {"zile", toateZilele()}, {"activ", true}};
        QTest::newRow("schimbat") << program(7, "21:00", "06:00", {1, 2}, false) << QStringList {}
                                  << QJsonObject {{"echipament", "nvr-1"}, {"id", 7}, {"ora_armare", "21:00"},
                                                  {"ora_dezarmare", "06:00"}, {"zile", QJsonArray {1, 2}}, {"activ", false}};
        QTest::newRow("fara activ") << program("p-3", "21:00", "06:00", {5}, QJsonValue::Undefined) << QStringList {}
                                    << QJsonObject {{"echipament", "nvr-1"}, {"id", "p-3"}, {"ora_armare", "21:00"},
                                                    {"ora_dezarmare", "06:00"}, {"zile", QJsonArray {5}}, {"activ", true}};
        QTest::newRow("armare oprita") << QJsonObject {} << QStringList {u"areArm"_s}
                                       << QJsonObject {{"echipament", "nvr-1"}, {"ora_armare", ""}, {"ora_dezarmare", "07:00"},
                                                       {"zile", toateZilele()}, {"activ", true}};
        QTest::newRow("zile 7 apoi 2") << program(8, "22:00", "07:00", {3}) << QStringList {u"7"_s, u"2"_s, u"3"_s}
                                       << QJsonObject {{"echipament", "nvr-1"}, {"id", 8}, {"ora_armare", "22:00"},
                                                       {"ora_dezarmare", "07:00"}, {"zile", QJsonArray {2, 7}}, {"activ", true}};
        QTest::newRow("vechi fara armare") << program(9, "", "07:00", {6, 7}) << QStringList {u"areArm"_s}
                                           << QJsonObject {{"echipament", "nvr-1"}, {"id", 9}, {"ora_armare", "22:00"},
                                                           {"ora_dezarmare", "07:00"}, {"zile", QJsonArray {6, 7}},
                                                           {"activ", true}};
        QTest::newRow("vechi fara dezarmare") << program(10, "23:00", "", {1}) << QStringList {u"areDez"_s}
                                              << QJsonObject {{"echipament", "nvr-1"}, {"id", 10}, {"ora_armare", "23:00"},
                                                              {"ora_dezarmare", "07:00"}, {"zile", QJsonArray {1}},
                                                              {"activ", true}};
    }
    void armareFormCereri()
    {
        QFETCH(QJsonObject, program);
        QFETCH(QStringList, pasi);
        QFETCH(QJsonObject, trimis);
        ProgramArmareScreen* s = armare(program.isEmpty() ? QJsonArray {} : QJsonArray {program});
        QVERIFY(s);
        FormProgram* f = formular(s, program.isEmpty() ? std::nullopt : std::optional(program));
        QVERIFY(f);
        QCOMPARE(in<QLabel>(f, u"titlu"_s)->text(), program.isEmpty() ? u"Program nou"_s : u"Modifică programul"_s);
        for (const QString& pas : pasi) {
            bool zi = false;
            const int n = pas.toInt(&zi);
            if (zi)
                QTest::mouseClick(in<ui::ChipuriZile>(f, u"zile"_s)->chip(n), Qt::LeftButton);
            else
                QTest::mouseClick(rand(f, pas)->comutator(), Qt::LeftButton);
        }
        QVERIFY(reuseste("armare_program_salveaza"));
        QVERIFY(m_b.raspunde("armare_program", 200, QJsonObject {{"ok", true}, {"programe", QJsonArray {}}}, {{"ori", 1}}));
        QTest::mouseClick(in<QPushButton>(f, u"salveaza"_s), Qt::LeftButton);
        QVERIFY(asezat(2));
        const QJsonArray corpuri = m_b.corpuri("armare_program_salveaza");
        QCOMPARE(corpuri.size(), 1);
        QCOMPARE(corpuri[0].toObject(), trimis);
        // Closed with true: the list is read again.
        QTRY_COMPARE(citiri(), 2);
        QTRY_VERIFY(!s->seIncarca());
    }

    // The new form: both switches on at 22:00 and 07:00, every day; the last day cannot be
    // cleared; both switches off disable "Salvează"; a refusal keeps the form with its error;
    // the picker opens at the shown time.
    void armareFormStari()
    {
        ProgramArmareScreen* s = armare({});
        QVERIFY(s);
        FormProgram* f = formular(s, std::nullopt);
        QVERIFY(f);
        QVERIFY(rand(f, u"areArm"_s)->pornit());
        QVERIFY(rand(f, u"areDez"_s)->pornit());
        QCOMPARE(in<QPushButton>(f, u"oraArmare"_s)->text(), u"Armat la 22:00"_s);
        QCOMPARE(in<QPushButton>(f, u"oraDezarmare"_s)->text(), u"Dezarmat la 07:00"_s);
        for (int z = 1; z <= 7; ++z)
            QVERIFY(in<ui::ChipuriZile>(f, u"zile"_s)->chip(z)->isChecked());
        for (int z = 1; z <= 7; ++z)
            QTest::mouseClick(in<ui::ChipuriZile>(f, u"zile"_s)->chip(z), Qt::LeftButton);
        QCOMPARE(f->stare().zile, (QSet<int> {7}));
        QVERIFY(in<ui::ChipuriZile>(f, u"zile"_s)->chip(7)->isChecked());
        QVERIFY(in<QPushButton>(f, u"salveaza"_s)->isEnabled());

        QVERIFY(alegeOra(in<QPushButton>(f, u"oraArmare"_s), QTime(23, 15)));
        QTRY_COMPARE(in<QPushButton>(f, u"oraArmare"_s)->text(), u"Armat la 23:15"_s);

        QTest::mouseClick(rand(f, u"areArm"_s)->comutator(), Qt::LeftButton);
        QVERIFY(!in(f, u"oraArmare"_s));
        QVERIFY(in<QPushButton>(f, u"salveaza"_s)->isEnabled());
        QTest::mouseClick(rand(f, u"areDez"_s)->comutator(), Qt::LeftButton);
        QVERIFY(!in<QPushButton>(f, u"salveaza"_s)->isEnabled());
        QTest::mouseClick(rand(f, u"areArm"_s)->comutator(), Qt::LeftButton);
        QCOMPARE(in<QPushButton>(f, u"oraArmare"_s)->text(), u"Armat la 23:15"_s);

        QVERIFY(m_b.raspunde("armare_program_salveaza", 403, QJsonObject {{"ok", false}, {"eroare", "Nu ai dreptul."}},
                             {{"ori", 1}}));
        QTest::mouseClick(in<QPushButton>(f, u"salveaza"_s), Qt::LeftButton);
        QTRY_VERIFY(in<ui::MesajEroare>(f, u"eroare"_s));
        QCOMPARE(in<ui::MesajEroare>(f, u"eroare"_s)->brut(), u"Nu ai dreptul."_s);
        QVERIFY(in<QPushButton>(f, u"salveaza"_s)->isEnabled());
        QCOMPARE(m_t->nav->numarRute(), 3);
        QCOMPARE(f->stare().arm, u"23:15"_s);
        QCOMPARE(citiri(), 1);
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_form_armare.png"_s)));
        ui::Navigator::inchide(f);
        QVERIFY(asezat(2));
        QCOMPARE(citiri(), 1);
    }

    // A card's texts, its clock's colour and whether the week band shows.
    void armareCarduri_data()
    {
        QTest::addColumn<QJsonObject>("program");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("zile");
        QTest::addColumn<bool>("rosu");
        QTest::addColumn<bool>("banda");
        QTest::newRow("zilnic") << program(1, "22:00", "07:00", toateZilele()) << u"Armat 22:00 – 07:00"_s << u"zilnic"_s
                                << true << true;
        QTest::newRow("luni-vineri") << program(1, "22:00", "07:00", {1, 2, 3, 4, 5}) << u"Armat 22:00 – 07:00"_s
                                     << u"luni–vineri"_s << true << true;
        QTest::newRow("doua zile") << program(1, "22:00", "07:00", {3, 1}) << u"Armat 22:00 – 07:00"_s
                                   << u"luni, miercuri"_s << true << true;
        QTest::newRow("doar dezarmare") << program(1, "", "08:30", {6, 7}) << u"Dezarmează la 08:30"_s
                                        << u"sâmbătă, duminică"_s << true << false;
        QTest::newRow("doar armare") << program(1, "20:00", "", {1}) << u"Armează la 20:00"_s << u"luni"_s << true << false;
        QTest::newRow("inactiv") << program(1, "22:00", "07:00", toateZilele(), false) << u"Armat 22:00 – 07:00"_s
                                 << u"zilnic"_s << false << false;
        QTest::newRow("activ ca text") << program(1, "22:00", "07:00", toateZilele(), "true") << u"Armat 22:00 – 07:00"_s
                                       << u"zilnic"_s << false << false;
    }
    void armareCarduri()
    {
        QFETCH(QJsonObject, program);
        QFETCH(QString, titlu);
        QFETCH(QString, zile);
        QFETCH(bool, rosu);
        QFETCH(bool, banda);
        ProgramArmareScreen* s = armare({program});
        QVERIFY(s);
        QWidget* card = nullptr;
        QTRY_VERIFY((card = in(s, u"program0"_s)));
        QCOMPARE(textCard(card, "titlu"), titlu);
        QCOMPARE(textCard(card, "zile"), zile);
        auto* ceas = in<ui::Icon>(card, u"ceas"_s);
        QVERIFY(ceas);
        const QImage img = ceas->grab().toImage();
        bool areRosu = false;
        for (int y = 0; y < img.height() && !areRosu; ++y)
            for (int x = 0; x < img.width() && !areRosu; ++x) {
                const QColor c = img.pixelColor(x, y);
                areRosu = c.red() > 180 && c.green() < 80 && c.blue() < 80;
            }
        QCOMPARE(areRosu, rosu);
        QCOMPARE(in<ui::Comutator>(card, u"activ"_s)->isChecked(), rosu);
        QCOMPARE(in<QPushButton>(card, u"sterge"_s)->toolTip(), u"Șterge"_s);
        QVERIFY(in(s, u"reguli"_s));
        QCOMPARE(bool(in<SaptamanaBenzi>(s, u"saptamana"_s)), banda);
        QCOMPARE(bool(in(s, u"antetSaptamana"_s)), banda);
        QVERIFY(in(s, u"cardDezarmat"_s));
        QVERIFY(s->programNou()->isVisible());
    }

    // No schedule: the empty state, the explanations and "Program nou"; no "REGULI", no band. A
    // failed read: the error card, no button, no explanations.
    void armareGolSiEroare()
    {
        ProgramArmareScreen* s = armare({});
        QVERIFY(s);
        QCOMPARE(s->titlu()->text(), u"Program de armare"_s);
        QTRY_VERIFY(in<ui::GolState>(s, u"gol"_s));
        QCOMPARE(in<ui::GolState>(s, u"gol"_s)->titlu()->text(), u"Nu ai niciun program"_s);
        QVERIFY(in<ui::TextSpatiat>(s, u"antet"_s)->text().startsWith(u"NVR Sediu · sistemul se armează"_s));
        QVERIFY(!in(s, u"reguli"_s));
        QVERIFY(!in(s, u"saptamana"_s));
        QVERIFY(in(s, u"cardDezarmat"_s));
        QVERIFY(in(s, u"nota"_s));
        QVERIFY(s->programNou()->isVisible());
        QCOMPARE(m_b.corpuri("armare_program")[0].toObject(), (QJsonObject {{"echipament", "nvr-1"}}));
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));

        QVERIFY(m_b.raspunde("armare_program", 403, QJsonObject {{"ok", false}, {"eroare", "Nu ai acces la acest echipament."}},
                             {{"ori", 1}}));
        auto* e = new ProgramArmareScreen(u"nvr-2"_s, u"DVR"_s);
        QVERIFY(e->findChild<ui::ScheletLista*>(u"schelet"_s));
        auto p = m_t->nav->push(ui::rutaPagina(e), false);
        Q_UNUSED(p);
        QVERIFY(asezat(2));
        QTRY_VERIFY(!e->seIncarca());
        QCOMPARE(e->eroare(), std::optional<QString>(u"Nu ai acces la acest echipament."_s));
        QTRY_VERIFY(in<ui::MesajEroare>(e, u"eroare"_s));
        QVERIFY(in(e, u"antet"_s));
        QVERIFY(!in(e, u"gol"_s));
        QVERIFY(!in(e, u"cardDezarmat"_s));
        QVERIFY(!in(e, u"nota"_s));
        QVERIFY(!e->programNou()->isVisible());
    }

    // A switch changes its row without a read; a refusal (403) keeps it with the message; a
    // deletion sends the identifier, then reads again; a refused deletion changes nothing.
    void armareComutaSterge()
    {
        ProgramArmareScreen* s = armare({program(4, "22:00", "07:00", toateZilele()), program("b", "", "08:00", {6, 7})});
        QVERIFY(s);
        QTRY_VERIFY(in(s, u"saptamana"_s));
        QVERIFY(reuseste("armare_program_salveaza"));
        QTest::mouseClick(in<ui::Comutator>(in(s, u"program0"_s), u"activ"_s), Qt::LeftButton);
        QTRY_COMPARE(s->programe().at(0).value("activ"), QJsonValue(false));
        QCOMPARE(m_b.corpuri("armare_program_salveaza")[0].toObject(),
                 (QJsonObject {{"echipament", "nvr-1"}, {"id", 4}, {"ora_armare", "22:00"}, {"ora_dezarmare", "07:00"},
                               {"zile", toateZilele()}, {"activ", false}}));
        QTRY_VERIFY(!in(s, u"saptamana"_s));
        QVERIFY(!in<ui::Comutator>(in(s, u"program0"_s), u"activ"_s)->isChecked());
        QCOMPARE(citiri(), 1);

        QVERIFY(m_b.raspunde("armare_program_salveaza", 403, QJsonObject {{"ok", false}, {"eroare", "Nu ai dreptul."}},
                             {{"ori", 1}}));
        QTest::mouseClick(in<ui::Comutator>(in(s, u"program1"_s), u"activ"_s), Qt::LeftButton);
        QTRY_COMPARE(m_t->mesaje->textAfisat(), u"Nu ai dreptul."_s);
        QTRY_VERIFY(in<ui::Comutator>(in(s, u"program1"_s), u"activ"_s)->isChecked());
        QCOMPARE(s->programe().at(1).value("activ"), QJsonValue(true));

        QVERIFY(m_b.raspunde("armare_program_sterge", 403, QJsonObject {{"ok", false}, {"eroare", "Nu poți șterge."}},
                             {{"ori", 1}}));
        QTest::mouseClick(in<QPushButton>(in(s, u"program1"_s), u"sterge"_s), Qt::LeftButton);
        QTRY_COMPARE(m_t->mesaje->textAfisat(), u"Nu poți șterge."_s);
        QCOMPARE(s->programe().size(), 2);
        QCOMPARE(citiri(), 1);

        QVERIFY(reuseste("armare_program_sterge"));
        QVERIFY(m_b.raspunde("armare_program", 200, QJsonObject {{"ok", true}, {"programe", QJsonArray {s->programe().at(0)}}},
                             {{"ori", 1}}));
        QTest::mouseClick(in<QPushButton>(in(s, u"program1"_s), u"sterge"_s), Qt::LeftButton);
        QTRY_COMPARE(s->programe().size(), 1);
        QCOMPARE(m_b.corpuri("armare_program_sterge").last().toObject(), (QJsonObject {{"id", "b"}}));
        QCOMPARE(citiri(), 2);
    }

    // Over the local demo: every camera with its schedule; a change and a copy kept for the run.
    void programCamereDemo()
    {
        DemoBackend demo;
        QVERIFY(pornesteDemo(demo));
        std::unique_ptr<AppState> stare = intraInDemo();
        QVERIFY(stare);
        auto* s = new ProgramCamereScreen;
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        QVERIFY(asezat(2));
        QVERIFY(QTest::qWaitFor([s] { return !s->seIncarca(); }, 10000));
        QVERIFY2(!s->eroare(), qPrintable(s->eroare().value_or(QString())));
        QCOMPARE(s->randuri().size(), 10);
        auto sumar = [s](int i) {
            QWidget* card = in(s, u"camera%1"_s.arg(i));
            return card ? in<QLabel>(card, u"sumar"_s)->text() : QString();
        };
        QTRY_COMPARE(sumar(0), u"07:00–20:00 · Lu–Vi · doar persoane"_s);
        QCOMPARE(sumar(1), u"20:00–06:00 · în fiecare zi"_s);
        QCOMPARE(sumar(2), u"Toată ziua · în fiecare zi · doar vehicule"_s);
        QCOMPARE(sumar(3), u"Oprită"_s);
        QCOMPARE(sumar(4), u"08:00–18:00 · Lu, Ma, Mi, Jo, Vi"_s);

        EditorProgramCamera* e = foaie(s, 1);
        QVERIFY(e);
        QTest::mouseClick(rand(e, u"toata"_s)->comutator(), Qt::LeftButton);
        QTest::mouseClick(in<QPushButton>(e, u"salveaza"_s), Qt::LeftButton);
        QVERIFY(asezat(2));
        QTRY_COMPARE(sumar(1), u"Toată ziua · în fiecare zi"_s);

        e = foaie(s, 0);
        QVERIFY(e);
        QTest::mouseClick(in<QPushButton>(e, u"copiaza"_s), Qt::LeftButton);
        QVERIFY(asezat(4));
        QWidget* d = m_t->nav->rutaSus()->pagina();
        bifeaza(d, u"camera2"_s); // "Depozit": the others start at "Curte"
        QTest::mouseClick(d->findChild<QPushButton*>(u"copiaza"_s), Qt::LeftButton);
        QVERIFY(asezat(2));
        QTRY_COMPARE(m_t->mesaje->textAfisat(), u"Setarea a fost copiată pe 1 camere."_s);
        QTRY_COMPARE(sumar(3), u"07:00–20:00 · Lu–Vi · doar persoane"_s);

        // Read again: the run keeps both.
        QCoro::waitFor(s->citeste());
        QTRY_COMPARE(sumar(1), u"Toată ziua · în fiecare zi"_s);
        QCOMPARE(sumar(3), u"07:00–20:00 · Lu–Vi · doar persoane"_s);
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_program_camere_demo.png"_s)));
    }

    // Over the local demo, as the README's run shows it: the device list's "Setări evenimente"
    // opens the arming page, its "Armare programată" the schedules with the band; a schedule
    // added and one deleted are kept for the run; closing the arming page reads the devices
    // again. Pictures at the phone size and at 1024 × 768.
    void armareDemo()
    {
        DemoBackend demo;
        QVERIFY(pornesteDemo(demo));
        std::unique_ptr<AppState> stare = intraInDemo();
        QVERIFY(stare);
        SetariEvenimenteScreen::ecranProgramArmare() = [](const QString& e, const QString& nume) -> QWidget* {
            return new ProgramArmareScreen(e, nume);
        };
        auto* lista = new EchipamenteScreen(QSet<QString> {u"nvr-sediu"_s});
        QSignalSpy citit(lista, &EchipamenteScreen::citit);
        auto p = m_t->nav->push(ui::rutaPagina(lista), false);
        Q_UNUSED(p);
        QVERIFY(asezat(2));
        QPushButton* b = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (b = in<QPushButton>(lista, u"setariEvenimente"_s)) != nullptr; }, 20000));
        QCOMPARE(b->text(), u"Setări evenimente"_s);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(asezat(3));
        auto* setari = qobject_cast<SetariEvenimenteScreen*>(m_t->nav->rutaSus()->pagina());
        QVERIFY(setari);
        QTRY_VERIFY_WITH_TIMEOUT(setari->setari(), 10000);
        QVERIFY(setari->poateSchimba());
        QWidget* card = nullptr;
        QTRY_VERIFY((card = in(setari, u"programArmare"_s)));
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_setari_armare.png"_s)));
        // Reached by the keyboard: Tab stop and Enter.
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card, Qt::Key_Return);
        QVERIFY(asezat(4));
        auto* s = qobject_cast<ProgramArmareScreen*>(m_t->nav->rutaSus()->pagina());
        QVERIFY(s);
        QTRY_VERIFY_WITH_TIMEOUT(!s->seIncarca(), 10000);
        QVERIFY2(!s->eroare(), qPrintable(s->eroare().value_or(QString())));
        QCOMPARE(s->programe().size(), 3);
        QTRY_COMPARE(textCard(in(s, u"program0"_s), "titlu"), u"Armat 22:00 – 07:00"_s);
        QCOMPARE(textCard(in(s, u"program0"_s), "zile"), u"zilnic"_s);
        QCOMPARE(textCard(in(s, u"program1"_s), "titlu"), u"Dezarmează la 09:30"_s);
        QCOMPARE(textCard(in(s, u"program1"_s), "zile"), u"sâmbătă, duminică"_s);
        QVERIFY(!in<ui::Comutator>(in(s, u"program2"_s), u"activ"_s)->isChecked());
        QVERIFY(in(s, u"saptamana"_s));
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_program_armare.png"_s)));

        // A new schedule: weekends only, arming at 23:00.
        QTest::mouseClick(s->programNou(), Qt::LeftButton);
        QVERIFY(asezat(5));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FormProgram* f = in<FormProgram>(m_t->fereastra, u"FormProgram"_s);
        QVERIFY(f);
        for (int z = 1; z <= 5; ++z)
            QTest::mouseClick(in<ui::ChipuriZile>(f, u"zile"_s)->chip(z), Qt::LeftButton);
        QVERIFY(alegeOra(in<QPushButton>(f, u"oraArmare"_s), QTime(23, 0)));
        QTRY_COMPARE(in<QPushButton>(f, u"oraArmare"_s)->text(), u"Armat la 23:00"_s);
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_form_armare_demo.png"_s)));
        QTest::mouseClick(in<QPushButton>(f, u"salveaza"_s), Qt::LeftButton);
        QVERIFY(asezat(4));
        QTRY_COMPARE_WITH_TIMEOUT(s->programe().size(), 4, 10000);
        QTRY_COMPARE(textCard(in(s, u"program3"_s), "titlu"), u"Armat 23:00 – 07:00"_s);
        QCOMPARE(textCard(in(s, u"program3"_s), "zile"), u"sâmbătă, duminică"_s);
        // The inactive one deleted.
        QTest::mouseClick(in<QPushButton>(in(s, u"program2"_s), u"sterge"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(s->programe().size(), 3, 10000);
        QTRY_VERIFY(in(s, u"program2"_s));
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_program_armare_demo.png"_s)));
        m_t->fereastra->resize(1024, 768);
        QTRY_COMPARE(s->width(), 1024);
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_program_armare_1024.png"_s)));

        // Back on the arming page, then on the list: the devices are read again.
        ui::Navigator::inchide(s);
        QVERIFY(asezat(3));
        const int inainte = citit.size();
        ui::Navigator::inchide(setari);
        QVERIFY(asezat(2));
        QTRY_COMPARE_WITH_TIMEOUT(citit.size(), inainte + 1, 10000);
        SetariEvenimenteScreen::ecranProgramArmare() = {};
    }

    // ---- a camera's recording schedule ----

    // The page of camera "Poartă" (device nvr-1, channel 2) on top, on the test clock, after its
    // read of `mesaj` (a text: the JSON of the schedule).
    ProgramInregistrareScreen* inregistrare(const QJsonValue& mesaj, int statut = 200)
    {
        const QJsonObject corp = statut == 200 ? QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", mesaj}}
                                               : QJsonObject {{"ok", false}, {"eroare", mesaj}};
        if (!m_b.raspunde("comanda", statut, corp, {{"chei", QJsonObject {{"actiune", "rec_program"}}}, {"ori", 1}}))
            return nullptr;
        auto* s = new ProgramInregistrareScreen(cameraInregistrare(u"c1"_s, u"nvr-1"_s, 2), m_ceasInreg);
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || !QTest::qWaitFor([s] { return s->blocuri() || s->eroare(); }, 10000))
            return nullptr;
        // Laid out and shown.
        if (!QTest::qWaitFor([s] { return in(s, s->eroare() ? u"eroare"_s : u"continuu"_s); }, 5000))
            return nullptr;
        return s;
    }
    static CameraPtr cameraInregistrare(const QString& id, const QString& echip, int canal)
    {
        return Camera::fromJson(QJsonObject {{"id", id}, {"nume", id == u"c1" ? u"Poartă"_s : u"Camera "_s + id},
                                             {"loc", "Sediu"}, {"echip", "NVR Sediu"},
                                             {"caps", QJsonArray {"live", "rec_comanda"}},
                                             {"isup", QJsonObject {{"device_id", echip}, {"canal", canal}}}});
    }
    static QString textProgram(const QJsonArray& blocuri)
    {
        return QString::fromUtf8(QJsonDocument(QJsonObject {{"blocuri", blocuri}}).toJson(QJsonDocument::Compact));
    }
    // The writes of the schedule answer `corp` after `intarziere` seconds.
    bool scrierileRaspund(const QJsonObject& corp, double intarziere = 0, int ori = 0)
    {
        QJsonObject extra {{"chei", QJsonObject {{"actiune", "rec_program_salveaza"}}}};
        if (intarziere > 0)
            extra.insert("intarziere", intarziere);
        if (ori > 0)
            extra.insert("ori", ori);
        return m_b.raspunde("comanda", 200, corp, extra);
    }
    // The log entries of the writes, in order.
    QList<QJsonObject> scrieri()
    {
        QList<QJsonObject> r;
        for (const QJsonValue& j : m_b.jurnal()) {
            const QJsonObject corp = j.toObject().value("corp").toObject();
            if (corp.value("act").toString() == u"comanda" && corp.value("actiune").toString() == u"rec_program_salveaza")
                r.append(j.toObject());
        }
        return r;
    }
    static QJsonArray blocuriScrise(const QJsonObject& intrare) { return intrare.value("corp").toObject().value("blocuri").toArray(); }
    static QString stareInreg(ProgramInregistrareScreen* s)
    {
        auto* l = in<QLabel>(s, u"stareSalvare"_s);
        return l ? l->text() : QString();
    }
    // Chooses `valoare` in the day sheet of row `zi` (opened by the keyboard), on the test clock.
    bool alegeZi(ProgramInregistrareScreen* s, int zi, const QString& valoare)
    {
        RandZiInregistrare* r = s->randZi(zi);
        if (!r)
            return false;
        r->setFocus(Qt::TabFocusReason);
        QTest::keyClick(r, Qt::Key_Return);
        if (!asezat(3))
            return false;
        QWidget* foaie = m_t->nav->rutaSus()->pagina();
        auto* titlu = foaie->findChild<QLabel*>(u"titluZi"_s);
        if (!titlu || titlu->text() != program_inregistrare::numeZi(zi))
            return false;
        auto* b = foaie->findChild<QPushButton*>(valoare);
        if (!b)
            return false;
        // The sheet hands its choice on from the event loop once it has gone: the change has
        // landed when its save timer starts again (a timer already running is 1 ms short of it).
        m_ceasInreg.avanseaza(1ms);
        QTest::mouseClick(b, Qt::LeftButton);
        return asezat(2) && QTest::qWaitFor([this] { return m_ceasInreg.asteptari() == QList<qint64> {3000}; }, 5000);
    }

    // The read: the command's body; a refusal, a `mesaj` that is not an object with a list of
    // objects under `blocuri`: the error card and "Reîncearcă", which reads again.
    void inregistrareCitire_data()
    {
        QTest::addColumn<int>("statut");
        QTest::addColumn<QJsonValue>("mesaj");
        QTest::addColumn<QString>("eroare");
        const QString ilizibil = program_inregistrare::textIlizibil;
        QTest::newRow("refuz") << 403 << QJsonValue(u"Înregistratorul nu răspunde."_s) << u"Înregistratorul nu răspunde."_s;
        QTest::newRow("nu e JSON") << 200 << QJsonValue(u"{blocuri"_s) << ilizibil;
        QTest::newRow("lista") << 200 << QJsonValue(u"[]"_s) << ilizibil;
        QTest::newRow("fara blocuri") << 200 << QJsonValue(u"{\"alt\":[]}"_s) << ilizibil;
        QTest::newRow("blocuri nu e lista") << 200 << QJsonValue(u"{\"blocuri\":3}"_s) << ilizibil;
        QTest::newRow("bloc nu e obiect") << 200 << QJsonValue(u"{\"blocuri\":[1]}"_s) << ilizibil;
        QTest::newRow("mesaj numar") << 200 << QJsonValue(5) << ilizibil;
        QTest::newRow("fara mesaj") << 200 << QJsonValue() << ilizibil;
    }
    void inregistrareCitire()
    {
        QFETCH(int, statut);
        QFETCH(QJsonValue, mesaj);
        QFETCH(QString, eroare);
        ProgramInregistrareScreen* s = inregistrare(mesaj, statut);
        QVERIFY(s);
        QCOMPARE(s->titlu()->text(), u"Program de înregistrare"_s);
        QTRY_COMPARE(s->eroare(), std::optional<QString>(eroare));
        QVERIFY(!s->blocuri());
        QVERIFY(in<ui::MesajEroare>(s, u"eroare"_s));
        QCOMPARE(m_b.corpuri(u"comanda"_s),
                 (QJsonArray {QJsonObject {{"echipament", "nvr-1"}, {"actiune", "rec_program"}, {"canal", 2}}}));
        // Read again: this time a schedule with a key of the recorder's own.
        const QJsonArray bune {QJsonObject {{"zi", 1}, {"de", "00:00"}, {"la", "24:00"}, {"mod", "CMR"}, {"flux", 1}}};
        QVERIFY(m_b.raspunde("comanda", 200, QJsonObject {{"ok", true}, {"mesaj", textProgram(bune)}},
                             {{"chei", QJsonObject {{"actiune", "rec_program"}}}, {"ori", 1}}));
        QTest::mouseClick(in<QPushButton>(s, u"reincearca"_s), Qt::LeftButton);
        QTRY_VERIFY(s->blocuri());
        QTRY_VERIFY(in(s, u"continuu"_s));
        QVERIFY(!s->eroare());
        QCOMPARE(s->blocuri()->size(), 1);
        QCOMPARE(s->blocuri()->first().value("flux"), QJsonValue(1));
        QTRY_COMPARE(in<QLabel>(s, u"numeCamera"_s)->text(), u"Poartă"_s);
        QCOMPARE(stareInreg(s), u"Modificările se salvează singure."_s);
    }

    // Saving on the test clock: three changes within 3 s, one write 3 s after the last, with
    // `blocuri` at the top level beside `canal`; "nesalvat", "se salvează…", "salvat"; then
    // `gata` false without a text: the default text as an error and "nesalvat".
    void inregistrareSalvare()
    {
        ProgramInregistrareScreen* s = inregistrare(textProgram({}));
        QVERIFY(s);
        QCOMPARE(s->blocuri()->size(), 0);
        QVERIFY(scrierileRaspund({{"ok", true}, {"gata", true}}, 0.3, 1));
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QTest::mouseClick(in<QPushButton>(s, u"continuu"_s), Qt::LeftButton);
        QCOMPARE(stareInreg(s), u"nesalvat"_s);
        m_ceasInreg.avanseaza(1s);
        QTest::mouseClick(in<QPushButton>(s, u"evenimente"_s), Qt::LeftButton);
        m_ceasInreg.avanseaza(1s);
        QVERIFY(alegeZi(s, 3, u"CMR"_s));
        QCOMPARE(stareInreg(s), u"nesalvat"_s);
        m_ceasInreg.avanseaza(2999ms);
        QCOMPARE(stareInreg(s), u"nesalvat"_s);
        QVERIFY(scrieri().isEmpty());
        m_ceasInreg.avanseaza(1ms);
        QCOMPARE(stareInreg(s), u"se salvează…"_s);
        QVERIFY(!s->butonCopiaza()->isEnabled());
        QTRY_COMPARE(stareInreg(s), u"salvat"_s);
        QVERIFY(s->butonCopiaza()->isEnabled());
        QCOMPARE(in<QLabel>(s, u"stareSalvare"_s)->palette().color(QPalette::WindowText), ui::kSucces());
        const QList<QJsonObject> w = scrieri();
        QCOMPARE(w.size(), 1);
        QJsonObject corp = w.first().value("corp").toObject();
        corp.remove("act");
        corp.remove("dispozitiv");
        QJsonArray asteptat;
        for (int zi : {1, 2, 4, 5, 6, 7, 3})
            asteptat.append(QJsonObject {{"zi", zi}, {"de", "00:00"}, {"la", "24:00"}, {"mod", zi == 3 ? "CMR" : "AllEvent"}});
        QCOMPARE(corp, (QJsonObject {{"echipament", "nvr-1"}, {"actiune", "rec_program_salveaza"}, {"canal", 2},
                                     {"blocuri", asteptat}}));
        QCOMPARE(afisate.size(), 0);

        // Not confirmed, without a text.
        QVERIFY(scrierileRaspund({{"ok", true}, {"gata", false}}, 0, 1));
        QVERIFY(alegeZi(s, 7, u"nimic"_s));
        m_ceasInreg.avanseaza(3s);
        QTRY_COMPARE(stareInreg(s), u"nesalvat"_s);
        QTRY_COMPARE(afisate.size(), 1);
        QCOMPARE(afisate.first().at(0).toString(), program_inregistrare::textNeconfirmat);
        QCOMPARE(afisate.first().at(1).toBool(), true);
        QCOMPARE(scrieri().size(), 2);
        QVERIFY(program_inregistrare::aleZilei(*s->blocuri(), 7).isEmpty());
        // Not written again without a change.
        m_ceasInreg.avanseaza(10s);
        QCOMPARE(scrieri().size(), 2);
    }

    // One write at a time: a write answered late and a change 4 s after the first one; the
    // second write leaves only after the first reply, with the newest blocks.
    void inregistrareSuprapunere()
    {
        ProgramInregistrareScreen* s = inregistrare(textProgram({}));
        QVERIFY(s);
        QVERIFY(scrierileRaspund({{"ok", true}}, 1.5, 1));
        QVERIFY(scrierileRaspund({{"ok", true}}));
        QTest::mouseClick(in<QPushButton>(s, u"continuu"_s), Qt::LeftButton);
        m_ceasInreg.avanseaza(3s);
        QTRY_COMPARE(scrieri().size(), 1);
        m_ceasInreg.avanseaza(1s);
        QTest::mouseClick(in<QPushButton>(s, u"evenimente"_s), Qt::LeftButton);
        m_ceasInreg.avanseaza(3s); // its timer has fired while the first write runs
        QCOMPARE(stareInreg(s), u"nesalvat"_s);
        QVERIFY(s->salvare().seSalveaza());
        QCOMPARE(scrieri().size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(scrieri().size(), 2, 10000);
        QTRY_COMPARE(stareInreg(s), u"salvat"_s);
        const QList<QJsonObject> w = scrieri();
        QVERIFY2(w.at(1).value("sosit").toDouble() >= w.at(0).value("raspuns").toDouble(),
                 "the second write left before the first was answered");
        QCOMPARE(blocuriScrise(w.at(0)).first().toObject().value("mod"), QJsonValue(u"CMR"_s));
        QCOMPARE(blocuriScrise(w.at(1)), program_inregistrare::lista(program_inregistrare::toataSaptamana(u"AllEvent"_s)));
    }

    // A write answered after a later change ends on "nesalvat"; the later change is written.
    void inregistrareSchimbareInTimpulScrierii()
    {
        ProgramInregistrareScreen* s = inregistrare(textProgram({}));
        QVERIFY(s);
        QVERIFY(scrierileRaspund({{"ok", true}}, 1.0, 1));
        QVERIFY(scrierileRaspund({{"ok", true}}));
        QTest::mouseClick(in<QPushButton>(s, u"continuu"_s), Qt::LeftButton);
        m_ceasInreg.avanseaza(3s);
        QTRY_COMPARE(scrieri().size(), 1);
        QTest::mouseClick(in<QPushButton>(s, u"evenimente"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!s->salvare().seSalveaza(), 10000);
        QCOMPARE(stareInreg(s), u"nesalvat"_s);
        m_ceasInreg.avanseaza(3s);
        QTRY_COMPARE(stareInreg(s), u"salvat"_s);
        QCOMPARE(scrieri().size(), 2);
    }

    // Leaving the page 1 s after a change writes at once; leaving while a write runs with a
    // change waiting sends that change after the running write.
    void inregistrareInchidere_data()
    {
        QTest::addColumn<bool>("inTimpulScrierii");
        QTest::newRow("la o secunda") << false;
        QTest::newRow("in timpul scrierii") << true;
    }
    void inregistrareInchidere()
    {
        QFETCH(bool, inTimpulScrierii);
        ProgramInregistrareScreen* s = inregistrare(textProgram({}));
        QVERIFY(s);
        QVERIFY(scrierileRaspund({{"ok", true}}, inTimpulScrierii ? 1.0 : 0, 1));
        QVERIFY(scrierileRaspund({{"ok", true}}));
        QTest::mouseClick(in<QPushButton>(s, u"continuu"_s), Qt::LeftButton);
        if (inTimpulScrierii) {
            m_ceasInreg.avanseaza(3s);
            QTRY_COMPARE(scrieri().size(), 1);
            QVERIFY(alegeZi(s, 1, u"nimic"_s));
        }
        m_ceasInreg.avanseaza(1s);
        QPointer<ProgramInregistrareScreen> p(s);
        ui::Navigator::inchide(s);
        QVERIFY(asezat(1));
        QTRY_VERIFY(!p);
        const int asteptate = inTimpulScrierii ? 2 : 1;
        QTRY_COMPARE_WITH_TIMEOUT(scrieri().size(), asteptate, 10000);
        const QList<QJsonObject> w = scrieri();
        QCOMPARE(blocuriScrise(w.last()).size(), inTimpulScrierii ? 6 : 7);
        if (inTimpulScrierii)
            QVERIFY(w.at(1).value("sosit").toDouble() >= w.at(0).value("raspuns").toDouble());
        QCOMPARE(m_ceasInreg.asteptari(), QList<qint64>());
    }

    // The day sheet: "Nu înregistrează" for Wednesday leaves no Wednesday block; a mode for a day
    // of several blocks leaves one whole-day block at the end; a dismissed sheet changes nothing.
    // Blocks with times that do not read ("7:00", "24:0") are not drawn and go back unchanged; a
    // zero-length block is drawn 1 px wide.
    void inregistrareZi()
    {
        const QJsonArray initial {
            QJsonObject {{"zi", 3}, {"de", "00:00"}, {"la", "08:00"}, {"mod", "AllEvent"}},
            QJsonObject {{"zi", 1}, {"de", "12:00"}, {"la", "12:00"}, {"mod", "CMR"}},
            QJsonObject {{"zi", 3}, {"de", "08:00"}, {"la", "24:00"}, {"mod", "CMR"}},
            QJsonObject {{"zi", 2}, {"de", "7:00"}, {"la", "20:00"}, {"mod", "CMR"}},
            QJsonObject {{"zi", 2}, {"de", "20:00"}, {"la", "24:0"}, {"mod", "CMR"}},
            QJsonObject {{"zi", 4}, {"de", "00:00"}, {"la", "12:00"}, {"mod", "AllEvent"}},
            QJsonObject {{"zi", 4}, {"de", "12:00"}, {"la", "24:00"}, {"mod", "Alt"}}};
        ProgramInregistrareScreen* s = inregistrare(textProgram(initial));
        QVERIFY(s);
        QTRY_VERIFY(s->randZi(1) && s->randZi(1)->isVisible());
        const QRgb fundal = ui::kSoft().rgba();
        // Monday: one coloured column at the middle of the bar.
        {
            RandZiInregistrare* r = s->randZi(1);
            QTRY_VERIFY(r->bara().width() > 200);
            const QImage img = r->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            const QRect b = r->bara();
            int colorate = 0;
            for (int x = b.left() + 4; x < b.right() - 4; ++x)
                if (img.pixel(x, b.center().y()) != fundal)
                    ++colorate;
            QVERIFY2(colorate >= 1 && colorate <= 2, qPrintable(QString::number(colorate)));
        }
        // Tuesday: nothing that reads, so nothing drawn.
        {
            RandZiInregistrare* r = s->randZi(2);
            QCOMPARE(r->blocuri().size(), 2);
            const QImage img = r->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            const QRect b = r->bara();
            for (int x = b.left() + 4; x < b.right() - 4; ++x)
                QCOMPARE(img.pixel(x, b.center().y()), fundal);
        }
        // Thursday: amber, then the muted colour of a mode it does not know.
        {
            RandZiInregistrare* r = s->randZi(4);
            const QImage img = r->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            const QRect b = r->bara();
            QCOMPARE(QColor(img.pixel(b.left() + b.width() / 4, b.center().y())).rgba(), zi_inregistrare::kEvenimente);
            QCOMPARE(QColor(img.pixel(b.left() + 3 * b.width() / 4, b.center().y())).rgba(), ui::kMut().rgba());
        }
        QVERIFY(alegeZi(s, 3, u"nimic"_s));
        QVERIFY(program_inregistrare::aleZilei(*s->blocuri(), 3).isEmpty());
        QCOMPARE(s->blocuri()->size(), 5);
        QVERIFY(alegeZi(s, 4, u"CMR"_s));
        QCOMPARE(s->blocuri()->size(), 4);
        QCOMPARE(s->blocuri()->last(), (QJsonObject {{"zi", 4}, {"de", "00:00"}, {"la", "24:00"}, {"mod", "CMR"}}));
        QCOMPARE(s->randZi(4)->accessibleDescription(), u"00:00–24:00 continuu"_s);
        // Dismissed by Escape: nothing changes.
        const auto inainte = *s->blocuri();
        s->randZi(5)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s->randZi(5), Qt::Key_Space);
        QVERIFY(asezat(3));
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_program_inregistrare_zi.png"_s)));
        QTest::keyClick(m_t->nav->rutaSus()->pagina(), Qt::Key_Escape);
        QVERIFY(asezat(2));
        QCOMPARE(*s->blocuri(), inainte);
        // Written back with the blocks that do not read, unchanged.
        QVERIFY(scrierileRaspund({{"ok", true}}));
        m_ceasInreg.avanseaza(3s);
        QTRY_COMPARE(scrieri().size(), 1);
        QCOMPARE(blocuriScrise(scrieri().first()),
                 (QJsonArray {initial.at(1), initial.at(3), initial.at(4),
                              QJsonObject {{"zi", 4}, {"de", "00:00"}, {"la", "24:00"}, {"mod", "CMR"}}}));
    }

    // The preset through the time pickers: 20:00 to 07:00 is refused with its message and keeps
    // the blocks; 07:00 to 20:00 makes 21 blocks. The week's picture after it.
    void inregistrarePresetare()
    {
        const QJsonArray initial {QJsonObject {{"zi", 2}, {"de", "00:00"}, {"la", "24:00"}, {"mod", "CMR"}}};
        ProgramInregistrareScreen* s = inregistrare(textProgram(initial));
        QVERIFY(s);
        QCOMPARE(in<QPushButton>(s, u"ziuaDe"_s)->text(), u"ziua de la 07:00"_s);
        QCOMPARE(in<QPushButton>(s, u"ziuaPana"_s)->text(), u"până la 20:00"_s);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QVERIFY(alegeOra(in<QPushButton>(s, u"ziuaDe"_s), QTime(20, 0)));
        QTRY_COMPARE(in<QPushButton>(s, u"ziuaDe"_s)->text(), u"ziua de la 20:00"_s);
        QVERIFY(alegeOra(in<QPushButton>(s, u"ziuaPana"_s), QTime(7, 0)));
        QTRY_COMPARE(in<QPushButton>(s, u"ziuaPana"_s)->text(), u"până la 07:00"_s);
        QCOMPARE(stareInreg(s), u"Modificările se salvează singure."_s);
        QTest::mouseClick(in<QPushButton>(s, u"aplica"_s), Qt::LeftButton);
        QTRY_COMPARE(afisate.size(), 1);
        QCOMPARE(afisate.first().at(0).toString(), program_inregistrare::textOreGresite);
        QCOMPARE(s->blocuri()->size(), 1);
        QCOMPARE(stareInreg(s), u"Modificările se salvează singure."_s);
        QVERIFY(alegeOra(in<QPushButton>(s, u"ziuaDe"_s), QTime(7, 0)));
        QTRY_COMPARE(in<QPushButton>(s, u"ziuaDe"_s)->text(), u"ziua de la 07:00"_s);
        QVERIFY(alegeOra(in<QPushButton>(s, u"ziuaPana"_s), QTime(20, 0)));
        QTRY_COMPARE(in<QPushButton>(s, u"ziuaPana"_s)->text(), u"până la 20:00"_s);
        QTest::mouseClick(in<QPushButton>(s, u"aplica"_s), Qt::LeftButton);
        QCOMPARE(s->blocuri()->size(), 21);
        QCOMPARE(stareInreg(s), u"nesalvat"_s);
        QCOMPARE(s->randZi(7)->blocuri().size(), 3);
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_program_inregistrare.png"_s)));
        m_t->fereastra->resize(1024, 768);
        QTRY_COMPARE(s->width(), 1024);
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_program_inregistrare_1024.png"_s)));
    }

    // The copy to other cameras: the cameras of the session that record on command; the
    // command carries `cfg` {`blocuri`} as shown.
    void inregistrareCopiere()
    {
        QVERIFY(m_b.raspunde("legal_stare", 200, QJsonObject {{"ok", true}, {"necesar", QJsonArray {}}}));
        const auto camera = [](const char* id, const char* echip, int canal, QJsonArray caps) {
            return QJsonObject {{"id", id}, {"nume", QString(u"Camera "_s + QString::fromLatin1(id))}, {"loc", "Sediu"},
                                {"caps", caps}, {"isup", QJsonObject {{"device_id", echip}, {"canal", canal}}}};
        };
        QVERIFY(m_b.raspunde("camere", 200,
                             QJsonObject {{"ok", true}, {"profil", QJsonObject {{"id", 7}, {"nume", "Ana"}}},
                                          {"camere", QJsonArray {camera("c1", "nvr-1", 2, {"rec_comanda"}),
                                                                 camera("c2", "nvr-1", 3, {"rec_comanda"}),
                                                                 camera("c3", "nvr-2", 1, {"privat_comanda"})}}}));
        auto stare = std::make_unique<AppState>();
        auto gata = urmareste(stare->seteazaSesiune(
            SesiuneNoua::dinRaspuns(QJsonObject {{"ok", true}, {"token", "T-1"}, {"profil", QJsonObject {{"nume", "Ana"}}}})));
        QVERIFY(QTest::qWaitFor([&gata] { return gata->gata; }, 20000));
        QCOMPARE(stare->camere().size(), 3);
        const QJsonArray initial {QJsonObject {{"zi", 2}, {"de", "08:00"}, {"la", "18:00"}, {"mod", "CMR"}, {"flux", 1}}};
        ProgramInregistrareScreen* s = inregistrare(textProgram(initial));
        QVERIFY(s);
        QVERIFY(alegeZi(s, 5, u"AllEvent"_s));
        QVERIFY(m_b.raspunde("comanda", 200, QJsonObject {{"ok", true}, {"mesaj", "Salvat."}},
                             {{"chei", QJsonObject {{"echipament", "nvr-1"}, {"canal", 3}}}}));
        QTest::mouseClick(s->butonCopiaza(), Qt::LeftButton);
        QVERIFY(asezat(3));
        auto* d = qobject_cast<DialogAlegereCamere*>(m_t->nav->rutaSus()->pagina());
        QVERIFY(d);
        QCOMPARE(d->randuri().size(), 1); // "c2": "c3" takes no schedule
        QTest::mouseClick(d->toate(), Qt::LeftButton);
        QTest::mouseClick(d->aplica(), Qt::LeftButton);
        DialogRezumatCopiere* r = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            return (r = qobject_cast<DialogRezumatCopiere*>(m_t->nav->rutaSus()->pagina())) && !m_t->nav->inTranzitie();
        }, 10000));
        QCOMPARE(r->titlu(), u"Copiat pe 1 din 1 camere"_s);
        QTest::mouseClick(r->ok(), Qt::LeftButton);
        QVERIFY(asezat(2));
        QJsonArray copiere;
        for (const QJsonValue& c : m_b.corpuri(u"comanda"_s))
            if (c.toObject().value("canal") == 3)
                copiere.append(c);
        QCOMPARE(copiere,
                 (QJsonArray {QJsonObject {{"echipament", "nvr-1"}, {"actiune", "rec_program_salveaza"}, {"canal", 3},
                                           {"cfg", QJsonObject {{"blocuri", QJsonArray {initial.at(0),
                                                                                        QJsonObject {{"zi", 5}, {"de", "00:00"}, {"la", "24:00"},
                                                                                                     {"mod", "AllEvent"}}}}}}}}));
        ui::Navigator::inchide(s);
        QVERIFY(asezat(1));
        stare.reset();
    }

    // Over the local demo: the camera settings page of the entrance camera shows "Program
    // de înregistrare" (not for a camera that does not record on command); its schedule is
    // continuous by day; "Doar la evenimente" is written 3 s later (the recorder takes 2 s) and
    // the next read shows it. Pictures at the phone size and at 1024 × 768.
    void inregistrareDemo()
    {
        DemoBackend demo;
        QVERIFY(pornesteDemo(demo));
        std::unique_ptr<AppState> stare = intraInDemo();
        QVERIFY(stare);
        SetariCameraScreen::ecranProgramInregistrare() = [](std::shared_ptr<Camera> c) -> QWidget* {
            return new ProgramInregistrareScreen(std::move(c));
        };
        const auto cameraDemo = [&](const QString& id) {
            for (const CameraPtr& c : stare->camere())
                if (c->id() == id)
                    return c;
            return CameraPtr();
        };
        QVERIFY(cameraDemo(u"cam-1"_s) && cameraDemo(u"cam-3"_s));
        {
            SetariCameraScreen farRec(cameraDemo(u"cam-3"_s));
            QVERIFY(!farRec.findChild<QPushButton*>(u"programInregistrare"_s));
        }
        const auto deschide = [&](const QString& id) -> ProgramInregistrareScreen* {
            auto* setari = new SetariCameraScreen(cameraDemo(id));
            auto p = m_t->nav->push(ui::rutaPagina(setari), false);
            Q_UNUSED(p);
            if (!asezat(2))
                return nullptr;
            auto* b = setari->findChild<QPushButton*>(u"programInregistrare"_s);
            if (!b || b->accessibleName() != u"Program de înregistrare")
                return nullptr;
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b, Qt::Key_Space);
            if (!asezat(3))
                return nullptr;
            auto* s = qobject_cast<ProgramInregistrareScreen*>(m_t->nav->rutaSus()->pagina());
            if (!s || !QTest::qWaitFor([s] { return s->blocuri() || s->eroare(); }, 10000))
                return nullptr;
            return s;
        };
        ProgramInregistrareScreen* s = deschide(u"cam-1"_s);
        QVERIFY(s);
        QVERIFY2(!s->eroare(), qPrintable(s->eroare().value_or(QString())));
        QCOMPARE(s->blocuri()->size(), 21);
        QCOMPARE(s->blocuri()->first().value("flux"), QJsonValue(u"principal"_s));
        QTRY_VERIFY(s->randZi(7)->isVisible());
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_program_inregistrare_demo.png"_s)));
        QTest::mouseClick(in<QPushButton>(s, u"evenimente"_s), Qt::LeftButton);
        QCOMPARE(stareInreg(s), u"nesalvat"_s);
        QTRY_COMPARE_WITH_TIMEOUT(stareInreg(s), u"se salvează…"_s, 8000);
        QTRY_COMPARE_WITH_TIMEOUT(stareInreg(s), u"salvat"_s, 8000);
        m_t->fereastra->resize(1024, 768);
        QTRY_COMPARE(s->width(), 1024);
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_program_inregistrare_demo_1024.png"_s)));
        m_t->fereastra->resize(420, 760);
        m_t->nav->inchideTotPestePrima();
        QVERIFY(asezat(1));
        s = deschide(u"cam-1"_s);
        QVERIFY(s);
        QCOMPARE(*s->blocuri(), program_inregistrare::toataSaptamana(u"AllEvent"_s));
        m_t->nav->inchideTotPestePrima();
        QVERIFY(asezat(1));
        SetariCameraScreen::ecranProgramInregistrare() = {};
    }
};

QTEST_MAIN(TestEcraneAlarme)
#include "test_ecrane_alarme.moc"
