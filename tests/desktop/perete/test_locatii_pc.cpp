// The wall's camera sidebar offscreen, over the real layout model and a store in memory: the
// groups and the filter as tables of (cameras, typed text) → (groups shown), collapsed groups
// kept across filters, "Toate camerele" applying and storing the implicit layout, deleting the
// active named layout, a camera row's double click and tooltip, and backend names that look
// like markup shown as plain text. With them, the page's two keyboard lists: the sidebar's
// camera rows and the wall's cells (arrows, one Tab stop, Enter).
#include "depozit_memorie.h"
#include "pagina_test.h"
#include "texte_ostile.h"
#include "desktop/perete/locatii_pc.h"
#include "desktop/perete/perete_pc.h"
#include "desktop/perete/stare_grila_pc.h"
#include "desktop/tema_pc.h"

#include <QHelpEvent>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

// "id:nume:grup_nume:echip:loc", empty fields allowed; a trailing "!" marks the camera offline.
CameraPtr cam(QString d)
{
    const bool off = d.endsWith(u'!');
    if (off)
        d.chop(1);
    const QStringList p = d.split(u':');
    return Camera::fromJson(QJsonObject {{"id", p.value(0)}, {"nume", p.value(1)}, {"grup_nume", p.value(2)},
                                         {"echip", p.value(3)}, {"loc", p.value(4)}, {"on", !off}});
}

QList<CameraPtr> camere(const QStringList& d)
{
    QList<CameraPtr> r;
    for (const QString& x : d)
        r << cam(x);
    return r;
}

// The groups as "Grup: id id | Grup: id".
QString text(const QList<std::pair<QString, QList<CameraPtr>>>& g)
{
    QStringList r;
    for (const auto& [nume, lista] : g) {
        QStringList ids;
        for (const CameraPtr& c : lista)
            ids << c->id();
        r << nume + u": "_s + ids.join(u' ');
    }
    return r.join(u" | "_s);
}

// What the cameras part shows: "Grup(n) id id | Grup(n)>" (">" collapsed), or "Nicio cameră.".
QString aratat(Locatii_& l)
{
    QTest::qWait(0); // the replaced part goes
    QWidget* parte = l.findChild<QWidget*>(u"camere"_s);
    if (!parte)
        return u"?"_s;
    QStringList r;
    for (QWidget* w : parte->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->objectName().startsWith(u"grup_"_s)) {
            r << w->findChild<QLabel*>(u"nume"_s)->text() + u'(' + w->findChild<QLabel*>(u"numar"_s)->text() + u')'
                     + (w->property("deschis").toBool() ? QString() : u">"_s);
        } else if (auto* c = qobject_cast<RandCamera_*>(w)) {
            r.last() += u' ' + c->camera()->id();
        } else if (w->objectName() == u"nicio"_s) {
            r << static_cast<QLabel*>(w)->text();
        }
    }
    return r.join(u" | "_s);
}

// The layouts part: "*Toate camerele 5 | Intrări" ("*" active).
QString grile(Locatii_& l)
{
    QTest::qWait(0);
    QWidget* parte = l.findChild<QWidget*>(u"grile"_s);
    if (!parte)
        return u"?"_s;
    QStringList r;
    for (auto* e : parte->findChildren<ElementLista_*>()) {
        QString s = (e->activ() ? u"*"_s : QString()) + e->text();
        if (auto* n = e->findChild<QLabel*>(u"numarToate"_s))
            s += u' ' + n->text();
        r << s;
    }
    return r.join(u" | "_s);
}

void clic(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

const QStringList cinci {u"c1:Poartă:Exterior::Sediu"_s, u"c2:Hol:Interior::Sediu"_s, u"c3:Depozit:"
                         u":NVR Depozit:Depozit!"_s, u"c4:Curte:Exterior::Sediu"_s, u"c5:Casa:::Magazin"_s};

} // namespace

class TestLocatiiPC : public QObject {
    Q_OBJECT

    // A sidebar on a page with the model over `camere_`, its store in memory.
    struct Montaj {
        DepozitMemorie d;
        PaginaTest pagina {QSize(240, 700)};
        QList<CameraPtr> camere;
        StareGrilaPC* grila;
        Locatii_* l;
        QStringList mari;
        explicit Montaj(const QStringList& c) : camere(::camere(c))
        {
            grila = new StareGrilaPC([this] { return camere; }, pagina.pagina);
            l = new Locatii_([this] { return camere; }, *grila, [this](const CameraPtr& x) { mari << x->id(); },
                             pagina.pagina);
            l->resize(240, 700);
            pagina.fereastra.show();
            l->show();
        }
    };

private Q_SLOTS:
    void grupare_data()
    {
        QTest::addColumn<QStringList>("camere");
        QTest::addColumn<QString>("filtru");
        QTest::addColumn<QString>("grupuri");
        QTest::newRow("nume grup, apoi echipament, apoi loc, apoi Zadeda")
            << QStringList {u"a:A:G::L"_s, u"b:B::NVR 1:L"_s, u"c:C:::Loc"_s, u"d:D:::"_s}
            << QString() << u"G: a | NVR 1: b | Loc: c | Zadeda: d"_s;
        QTest::newRow("ordinea primei camere, camerele în ordinea contului")
            << QStringList {u"a:A:Y::"_s, u"b:B:X::"_s, u"c:C:Y::"_s, u"d:D:X::"_s, u"e:E:Y::"_s}
            << QString() << u"Y: a c e | X: b d"_s;
        QTest::newRow("majuscule potrivesc un grup cu inițială mare") << cinci << u"  EXTER "_s
                                                                       << u"Exterior: c1 c4"_s;
        QTest::newRow("fără diacritic nu potrivește un nume cu diacritic") << cinci << u"poarta"_s << QString();
        QTest::newRow("cu diacritic potrivește") << cinci << u"POARTĂ"_s << u"Exterior: c1"_s;
        QTest::newRow("după echipament și loc") << cinci << u"depozit"_s << u"NVR Depozit: c3"_s;
        QTest::newRow("un spațiu între câmpuri") << cinci << u"exterior sediu"_s << u"Exterior: c1 c4"_s;
        QTest::newRow("câmpurile nu se lipesc") << cinci << u"exteriorsediu"_s << QString();
    }
    void grupare()
    {
        QFETCH(QStringList, camere);
        QFETCH(QString, filtru);
        QFETCH(QString, grupuri);
        QCOMPARE(text(locatii::grupeaza(::camere(camere), locatii::filtru(filtru))), grupuri);
    }

    // Typing in the field: the groups shown, the layouts part and its count unchanged.
    void filtrul()
    {
        Montaj m(cinci);
        QCOMPARE(aratat(*m.l), u"Exterior(2) c1 c4 | Interior(1) c2 | NVR Depozit(1) c3 | Magazin(1) c5"_s);
        const QString inainte = grile(*m.l);
        QCOMPARE(inainte, u"*Toate camerele 5"_s);
        QTest::keyClicks(m.l->campFiltru(), u" Exter"_s);
        QCOMPARE(m.l->filtruCurent(), u"exter"_s);
        QCOMPARE(aratat(*m.l), u"Exterior(2) c1 c4"_s);
        m.l->campFiltru()->setText(u"zzz"_s);
        QCOMPARE(aratat(*m.l), Locatii_::nicio);
        QCOMPARE(grile(*m.l), inainte);
        m.l->campFiltru()->clear();
        QCOMPARE(m.l->filtruCurent(), QString());
        QCOMPARE(aratat(*m.l), u"Exterior(2) c1 c4 | Interior(1) c2 | NVR Depozit(1) c3 | Magazin(1) c5"_s);
    }

    // A group collapsed under one filter stays collapsed under the next and with none; the
    // header's count is that of its passing cameras.
    void restranse()
    {
        Montaj m(cinci);
        m.l->campFiltru()->setText(u"curte"_s);
        QCOMPARE(aratat(*m.l), u"Exterior(1) c4"_s);
        clic(m.l->findChild<QWidget*>(u"grup_Exterior"_s));
        QCOMPARE(aratat(*m.l), u"Exterior(1)>"_s);
        QCOMPARE(m.l->restranse(), QSet<QString> {u"Exterior"_s});
        m.l->campFiltru()->setText(u"sediu"_s);
        QCOMPARE(aratat(*m.l), u"Exterior(2)> | Interior(1) c2"_s);
        m.l->campFiltru()->clear();
        QCOMPARE(aratat(*m.l), u"Exterior(2)> | Interior(1) c2 | NVR Depozit(1) c3 | Magazin(1) c5"_s);
        clic(m.l->findChild<QWidget*>(u"grup_Exterior"_s));
        QCOMPARE(aratat(*m.l), u"Exterior(2) c1 c4 | Interior(1) c2 | NVR Depozit(1) c3 | Magazin(1) c5"_s);
        QVERIFY(m.l->restranse().isEmpty());
    }

    // "Toate camerele" builds the implicit layout, applies it and stores it; a named layout
    // applies and stores; deleting the active one keeps the wall and marks no entry active.
    void grileleSalvate()
    {
        Montaj m(cinci);
        m.d.valori.insert(u"pc_grile"_s, u"[{\"nume\":\"Intrări\",\"cols\":1,\"camere\":[\"c4\"]},"
                                         u"{\"nume\":\"Curte\",\"cols\":2,\"camere\":[\"c2\",\"c1\"]}]"_s);
        auto t = m.grila->_incarca();
        QTRY_COMPARE(m.grila->grile().size(), 2);
        QCOMPARE(grile(*m.l), u"*Toate camerele 5 | Intrări | Curte"_s);

        auto element = [&](const QString& text) -> ElementLista_* {
            QTest::qWait(0);
            for (auto* e : m.l->findChild<QWidget*>(u"grile"_s)->findChildren<ElementLista_*>())
                if (e->text() == text)
                    return e;
            return nullptr;
        };
        clic(element(u"Intrări"_s));
        QCOMPARE(m.grila->numeGrila(), u"Intrări"_s);
        QCOMPARE(m.grila->celule(), QStringList {u"c4"_s});
        QCOMPARE(grile(*m.l), u"Toate camerele 5 | *Intrări | Curte"_s);
        QCOMPARE(m.d.scrieri.last(), u"pc_grila_curenta={\"nume\":\"Intrări\",\"cols\":1,\"camere\":[\"c4\"]}"_s);

        // Deleting the active layout: no confirmation, the wall and its name stay.
        m.d.scrieri.clear();
        auto* sterge = element(u"Intrări"_s)->findChild<IconPC*>(u"sterge"_s);
        QVERIFY(sterge);
        QCOMPARE(sterge->toolTip(), u"Șterge grila"_s);
        QCOMPARE(sterge->sizeHint(), QSize(22, 22));
        clic(sterge);
        QCOMPARE(grile(*m.l), u"Toate camerele 5 | Curte"_s);
        QCOMPARE(m.grila->numeGrila(), u"Intrări"_s);
        QCOMPARE(m.grila->celule(), QStringList {u"c4"_s});
        QCOMPARE(m.d.scrieri, QStringList {u"pc_grile=[{\"nume\":\"Curte\",\"cols\":2,\"camere\":[\"c2\",\"c1\"]}]"_s});

        // All cameras: 5 need 3 columns, applied and stored under "Toate camerele".
        m.d.scrieri.clear();
        clic(element(u"Toate camerele"_s));
        QCOMPARE(m.grila->numeGrila(), u"Toate camerele"_s);
        QCOMPARE(m.grila->cols(), 3);
        QCOMPARE(m.grila->celule().mid(0, 5), (QStringList {u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s, u"c5"_s}));
        QCOMPARE(m.d.scrieri, QStringList {u"pc_grila_curenta={\"nume\":\"Toate camerele\",\"cols\":3,"
                                           u"\"camere\":[\"c1\",\"c2\",\"c3\",\"c4\",\"c5\"]}"_s});
        QCOMPARE(grile(*m.l), u"*Toate camerele 5 | Curte"_s);
    }

    // A camera row: a single click does nothing, a double click enlarges; the dot's colour
    // follows `on`; the style's tooltip is held back for the row's own 900 ms timer.
    void randCamera()
    {
        Montaj m(cinci);
        QTest::qWait(0);
        auto* r = m.l->findChild<RandCamera_*>(u"camera_c3"_s);
        QVERIFY(r);
        clic(r);
        QVERIFY(m.mari.isEmpty());
        QTest::mouseDClick(r, Qt::LeftButton, {}, QPoint(40, 10));
        QCOMPARE(m.mari, QStringList {u"c3"_s});
        const QImage img = r->grab().toImage();
        QCOMPARE(img.pixelColor(29, r->height() / 2), QColor::fromRgba(RandCamera_::punctOff));
        auto* on = m.l->findChild<RandCamera_*>(u"camera_c1"_s);
        QCOMPARE(on->grab().toImage().pixelColor(29, on->height() / 2), QColor::fromRgba(RandCamera_::punctOn));
        QHelpEvent ajutor(QEvent::ToolTip, QPoint(10, 10), r->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QApplication::sendEvent(r, &ajutor));
        QVERIFY(!r->imagineTragere().isNull());
    }

    // The camera rows by keyboard: one Tab stop (the first row, then the row focused last, the
    // first again when a filter hides it); ↓/↑ move across groups and stop at the ends; Enter
    // hands the row's camera to the page.
    void tastaturaRanduri()
    {
        Montaj m(cinci);
        QList<QString> puse;
        m.l->laPunere = [&](const CameraPtr& c) { puse << c->id(); };
        QVERIFY(m.pagina.arata());
        auto inLant = [&] {
            QStringList r;
            for (RandCamera_* x : m.l->randuri())
                if (x->focusPolicy() & Qt::TabFocus)
                    r << x->camera()->id();
            return r.join(u' ');
        };
        auto focalizat = [&] {
            auto* r = qobject_cast<RandCamera_*>(QApplication::focusWidget());
            return r ? r->camera()->id() : QString();
        };
        const auto r = m.l->randuri();
        QCOMPARE(r.size(), 5);
        QCOMPARE(inLant(), r[0]->camera()->id());
        r[0]->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(focalizat(), r[0]->camera()->id());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(focalizat(), r[0]->camera()->id());
        for (int i = 1; i < r.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(focalizat(), r[i]->camera()->id());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(focalizat(), r.last()->camera()->id());
        QCOMPARE(inLant(), r.last()->camera()->id());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(puse, QList<QString> {r.last()->camera()->id()});

        // The row kept in the Tab chain outlives a rebuild; a filter that hides it gives the
        // stop to the first row shown.
        const QString ultimul = r.last()->camera()->id();
        m.l->seteazaFiltru(u"a"_s);
        m.l->seteazaFiltru(QString());
        QCOMPARE(inLant(), ultimul);
        m.l->seteazaFiltru(u"exterior"_s);
        QCOMPARE(inLant(), u"c1"_s);
    }

    // The wall's cells by keyboard on a 3 × 3 wall with an empty middle: the arrows follow the
    // grid (the empty cell is a stop too) and stay at its edges; only the current cell is a Tab
    // stop.
    void tastaturaPerete_data()
    {
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("tasta");
        QTest::addColumn<int>("la");
        QTest::newRow("dreapta") << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("dreapta la margine") << 2 << int(Qt::Key_Right) << 2;
        QTest::newRow("stânga la margine") << 3 << int(Qt::Key_Left) << 3;
        QTest::newRow("jos") << 1 << int(Qt::Key_Down) << 4;
        QTest::newRow("din celula goală în jos") << 4 << int(Qt::Key_Down) << 7;
        QTest::newRow("sus") << 8 << int(Qt::Key_Up) << 5;
        QTest::newRow("sus la margine") << 1 << int(Qt::Key_Up) << 1;
        QTest::newRow("jos la margine") << 6 << int(Qt::Key_Down) << 6;
    }
    void tastaturaPerete()
    {
        QFETCH(int, de);
        QFETCH(int, tasta);
        QFETCH(int, la);
        PaginaTest pagina(QSize(600, 600));
        auto* perete = new PeretePC(pagina.pagina);
        perete->resize(600, 600);
        QList<PeretePC::Celula> celule;
        for (int i = 0; i < 9; ++i) {
            if (i == 4) {
                celule.append(PeretePC::Celula {});
                continue;
            }
            auto* d = new QWidget;
            d->setObjectName(u"dala"_s + QString::number(i));
            celule.append({d, u"c"_s + QString::number(i), u"Camera"_s});
        }
        perete->seteaza(3, celule);
        QVERIFY(pagina.arata());
        perete->focalizeaza(de);
        QTRY_COMPARE(QApplication::focusWidget(), perete->widgetCelula(de));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tasta));
        QCOMPARE(QApplication::focusWidget(), perete->widgetCelula(la));
        QCOMPARE(perete->celulaCurenta(), la);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(bool(perete->widgetCelula(i)->focusPolicy() & Qt::TabFocus), i == la);
        // A rebuild keeps the current cell, also across the empty wall of the enlarged view.
        perete->seteaza(3, celule);
        QCOMPARE(perete->celulaCurenta(), la);
        perete->seteaza(3, {});
        perete->seteaza(3, celule);
        QCOMPARE(perete->celulaCurenta(), la);
        QVERIFY(perete->widgetCelula(la)->focusPolicy() & Qt::TabFocus);
    }

    // Backend texts are drawn as plain text: a camera, group, device or place named like a
    // picture in markup makes no picture, no tall label and no markup tooltip.
    void texteOstile_data()
    {
        QTest::addColumn<QStringList>("camere");
        const QString o = texteOstile::imagine;
        QTest::newRow("numele camerei") << QStringList {u"c1:"_s + o + u":G::L"_s, u"c2:Hol:G::L"_s};
        QTest::newRow("numele grupului") << QStringList {u"c1:Poartă:"_s + o + u"::L"_s};
        QTest::newRow("echipamentul") << QStringList {u"c1:Poartă::"_s + o + u":L"_s};
        QTest::newRow("locul") << QStringList {u"c1:Poartă:::"_s + o};
    }
    void texteOstile()
    {
        QFETCH(QStringList, camere);
        Montaj m(camere);
        QTest::qWait(0);
        QVERIFY(QTest::qWaitForWindowExposed(&m.pagina.fereastra));
        QCOMPARE(texteOstile::marcaje(m.l), QStringList {});
        // The hostile text is there, as written.
        bool gasit = false;
        for (QLabel* l : m.l->findChildren<QLabel*>())
            gasit = gasit || l->text().contains(texteOstile::imagine);
        for (auto* e : m.l->findChildren<ElementLista_*>())
            gasit = gasit || e->text().contains(texteOstile::imagine);
        for (auto* r : m.l->findChildren<RandCamera_*>())
            gasit = gasit || r->camera()->nume().contains(texteOstile::imagine);
        QVERIFY(gasit);
    }
};

QTEST_MAIN(TestLocatiiPC)
#include "test_locatii_pc.moc"
