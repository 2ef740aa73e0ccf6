// A dialog's box follows its content: it takes the content's size when shown and again
// whenever a part of it is shown, hidden or rewrapped, centred on the window; a content
// taller than the window scrolls inside a box that stays within the window; a page inside that
// takes the whole display makes the box fill the window.
#include "nucleu/setari.h"
#include "ui/ecran_intreg.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace ui;

namespace {

// The content: a title, a part that comes and goes, a text that may wrap, a button.
struct Continut {
    QPointer<QFrame> cadru;
    QPointer<QWidget> parte;
    QPointer<QLabel> text;
    QPointer<QPushButton> buton;
    QFrame* fa(int inaltimeParte)
    {
        cadru = new QFrame;
        cadru->setFixedWidth(380);
        auto* c = new QVBoxLayout(cadru);
        c->setContentsMargins(24, 22, 24, 18);
        c->addWidget(new QLabel(QStringLiteral("Titlu")));
        parte = new QWidget;
        parte->setFixedHeight(inaltimeParte);
        parte->hide();
        c->addWidget(parte);
        text = new QLabel(QStringLiteral("scurt"));
        text->setWordWrap(true);
        c->addWidget(text);
        buton = new QPushButton(QStringLiteral("Gata"));
        c->addWidget(buton);
        return cadru;
    }
};

} // namespace

class TestDialogContinut : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> fereastra_;
    Navigator* nav_ = nullptr;

    DialogArc* deschide(Continut& c, int inaltimeParte)
    {
        (void)arataDialog([&] { return c.fa(inaltimeParte); }, nav_);
        if (!QTest::qWaitFor([&] { return nav_->numarRute() == 2 && !nav_->inTranzitie(); }, 5000))
            return nullptr;
        return qobject_cast<DialogArc*>(nav_->rutaSus());
    }
    // The box where the window shows it, and the content inside the window.
    static QRect inFereastra(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint()), w->size()); }

private Q_SLOTS:
    void initTestCase() { Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1")); }

    void init()
    {
        fereastra_ = std::make_unique<QWidget>();
        fereastra_->resize(900, 600);
        auto* l = new QVBoxLayout(fereastra_.get());
        l->setContentsMargins(0, 0, 0, 0);
        nav_ = new Navigator;
        l->addWidget(nav_);
        (void)nav_->push(rutaPagina(new QWidget), false);
        fereastra_->show();
        QVERIFY(QTest::qWaitForWindowExposed(fereastra_.get()));
    }
    void cleanup() { fereastra_.reset(); }

    // Every change of the content gives the box the content's height at once, the content
    // whole inside it, centred in the window.
    void urmeazaContinutul()
    {
        Continut c;
        DialogArc* d = deschide(c, 120);
        QVERIFY(d);
        QWidget* invelis = d->invelis();
        auto verifica = [&](const char* cand) {
            QCoreApplication::processEvents();
            const int dorit = c.cadru->heightForWidth(380);
            QVERIFY2(invelis->height() == dorit, cand);
            QVERIFY2(c.cadru->height() == dorit, cand);
            QVERIFY2(inFereastra(invelis).contains(inFereastra(c.cadru)), cand);
            QVERIFY2(fereastra_->rect().contains(inFereastra(invelis)), cand);
            QVERIFY2(qAbs(inFereastra(invelis).center().y() - fereastra_->rect().center().y()) <= 1, cand);
            // The button keeps its margin to the bottom of the box.
            QVERIFY2(inFereastra(c.cadru).bottom() - inFereastra(c.buton).bottom() == 18, cand);
        };
        verifica("la deschidere");
        const int inainte = invelis->height();
        c.parte->show();
        verifica("cu partea arătată");
        QCOMPARE(invelis->height(), inainte + 120 + c.cadru->layout()->spacing());
        c.text->setText(QStringLiteral("un text mult mai lung, care nu mai încape pe un singur rând "
                                       "în lățimea dialogului și trece pe rândul următor"));
        verifica("cu textul lung");
        c.parte->hide();
        c.text->setText(QStringLiteral("scurt"));
        verifica("înapoi");
        QCOMPARE(invelis->height(), inainte);
    }

    // A page inside the box that takes the whole display (a camera's full screen): the box
    // fills the window and the window goes to full screen; given back (or the page gone), the
    // box takes its size again and the window leaves full screen, unless it was in it before.
    void ecranIntreg_data()
    {
        QTest::addColumn<bool>("eraCompleta");
        QTest::addColumn<bool>("distrusa");
        QTest::newRow("fereastra normala") << false << false;
        QTest::newRow("fereastra deja pe tot ecranul") << true << false;
        QTest::newRow("pagina inchisa pe tot ecranul") << false << true;
    }
    void ecranIntreg()
    {
        QFETCH(bool, eraCompleta);
        QFETCH(bool, distrusa);
        QList<bool> cereri;
        bool completa = eraCompleta;
        seteazaFereastraCompleta({[&](bool da) {
                                      cereri.append(da);
                                      completa = da;
                                  },
                                  [&] { return completa; }});
        Continut c;
        DialogArc* d = deschide(c, 40);
        QVERIFY(d);
        QPointer<QWidget> pagina = c.parte.data();
        QWidget* invelis = d->invelis();
        QCoreApplication::processEvents();
        const QRect inainte = inFereastra(invelis);
        QVERIFY(inainte.width() < nav_->width());

        ocupaEcranul(pagina, true);
        QVERIFY(ocupaEcranul(pagina.data()));
        QCOMPARE(inFereastra(invelis), nav_->rect());
        QCOMPARE(cereri, eraCompleta ? QList<bool> {} : QList<bool> {true});
        if (distrusa)
            delete pagina.data();
        else
            ocupaEcranul(pagina, false);
        QVERIFY(!ocupaEcranul(pagina.data()));
        QCoreApplication::processEvents();
        QCOMPARE(inFereastra(invelis).size(), inainte.size());
        QCOMPARE(cereri, eraCompleta ? QList<bool> {} : (QList<bool> {true, false}));
        QCOMPARE(completa, eraCompleta);
        seteazaFereastraCompleta({});
    }

    // A content taller than the window scrolls inside a box that stays in the window; when the
    // window grows enough, the scroll bar goes.
    void preaInalt()
    {
        Continut c;
        DialogArc* d = deschide(c, 900);
        QVERIFY(d);
        c.parte->show();
        QCoreApplication::processEvents();
        QWidget* invelis = d->invelis();
        auto* derulare = invelis->findChild<QScrollArea*>();
        QVERIFY(derulare);
        QCOMPARE(invelis->height(), 600 - 2 * 24);
        QVERIFY(fereastra_->rect().contains(inFereastra(invelis)));
        QVERIFY(derulare->verticalScrollBar()->isVisible());
        QVERIFY(derulare->verticalScrollBar()->maximum() > 0);
        // The whole width of the content is there beside the scroll bar.
        QVERIFY(derulare->viewport()->width() >= 380);
        // The button at the bottom can be reached.
        derulare->ensureWidgetVisible(c.buton);
        QVERIFY(inFereastra(derulare->viewport()).contains(inFereastra(c.buton)));

        fereastra_->resize(900, 1400);
        QTRY_COMPARE(invelis->height(), c.cadru->heightForWidth(380));
        QVERIFY(!derulare->verticalScrollBar()->isVisible());
        QVERIFY(inFereastra(invelis).contains(inFereastra(c.cadru)));
    }

    // The scroll area is only a frame: the keyboard goes to the content's first field.
    void focusulInContinut()
    {
        Continut c;
        QVERIFY(deschide(c, 10));
        QTRY_COMPARE(QApplication::focusWidget(), c.buton.data());
    }
};

QTEST_MAIN(TestDialogContinut)
#include "test_dialog_continut.moc"
