// A page caught in the middle of its circular reveal on a real X display, saved as a picture
// in the build folder (ui_dezvaluire.png) for a person to look at.
#include "nucleu/setari.h"
#include "ui/theme.h"
#include "ui/navigator.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace ui;

namespace {
bool aproapeDe(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}
QColor amestec(const QColor& jos, const QColor& sus, qreal alfa)
{
    return QColor::fromRgbF(jos.redF() * (1 - alfa) + sus.redF() * alfa, jos.greenF() * (1 - alfa) + sus.greenF() * alfa,
                            jos.blueF() * (1 - alfa) + sus.blueF() * alfa);
}

QWidget* paginaLista()
{
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(20, 24, 20, 20);
    l->setSpacing(12);
    auto* titlu = new QLabel(QStringLiteral("Camere"));
    tTitlu().aplica(titlu);
    l->addWidget(titlu);
    for (const char* nume : {"Intrare principală", "Curte spate", "Depozit"}) {
        auto* card = new QFrame;
        card->setProperty("rol", "card");
        auto* lc = new QVBoxLayout(card);
        lc->addWidget(new QLabel(QString::fromUtf8(nume)));
        auto* sub = new QLabel(QStringLiteral("Online · HD"));
        sub->setProperty("rol", "subtitlu");
        lc->addWidget(sub);
        l->addWidget(card);
    }
    l->addStretch();
    return p;
}

QWidget* paginaCamera()
{
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 20);
    auto* antet = new QWidget;
    antet->setAttribute(Qt::WA_StyledBackground);
    antet->setObjectName(QStringLiteral("antet"));
    // With a selector: a bare declaration would also paint every child.
    antet->setStyleSheet(QStringLiteral("#antet { background: %1; }").arg(kHeaderGradientFoaie()));
    antet->setMinimumHeight(140);
    auto* la = new QVBoxLayout(antet);
    la->setContentsMargins(20, 24, 20, 8);
    auto* titlu = new QLabel(QStringLiteral("Intrare principală"));
    tSectiune().aplica(titlu);
    la->addWidget(titlu);
    auto* chipuri = new QHBoxLayout;
    for (const char* t : {"Persoane", "Vehicule", "Mișcare"}) {
        auto* c = new QPushButton(QString::fromUtf8(t));
        c->setProperty("rol", "chip");
        c->setCheckable(true);
        c->setChecked(t[0] == 'P');
        chipuri->addWidget(c);
    }
    chipuri->addStretch();
    la->addLayout(chipuri);
    l->addWidget(antet);
    auto* video = new QFrame;
    video->setStyleSheet(QStringLiteral("background: #000000;"));
    video->setMinimumHeight(200);
    l->addWidget(video);
    auto* corp = new QVBoxLayout;
    corp->setContentsMargins(20, 12, 20, 0);
    auto* contur = new QPushButton(QStringLiteral("Înregistrări"));
    contur->setProperty("rol", "contur");
    corp->addWidget(contur);
    auto* plin = new QPushButton(QStringLiteral("Vezi live"));
    plin->setProperty("rol", "plin");
    corp->addWidget(plin);
    l->addLayout(corp);
    l->addStretch();
    return p;
}
} // namespace

class TestUiEcran : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dezvaluireLaJumatate()
    {
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("0"));
        UltimaAtingere::porneste();
        QWidget fereastra;
        fereastra.resize(420, 720);
        buildTheme().aplica(&fereastra);
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        auto* nav = new Navigator;
        l->addWidget(nav);
        QWidget* lista = paginaLista();
        nav->push(rutaPagina(lista), false);
        fereastra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fereastra));

        const QPoint apasare(300, 200); // on the second card
        QWidget* tinta = lista->childAt(apasare);
        if (!tinta)
            tinta = lista;
        QTest::mouseClick(tinta, Qt::LeftButton, {}, tinta->mapFrom(lista, apasare));
        QCOMPARE(UltimaAtingere::pozitie(), std::optional<QPointF>(apasare));
        nav->push(rutaExtindere(paginaCamera()));
        QVariantAnimation* a = nav->animatieCurenta();
        QVERIFY(a);
        a->pause();
        a->setCurrentTime(70); // v ≈ 0.42 of the way: fully opaque, circle well inside
        QCoreApplication::processEvents();
        const QImage img = fereastra.grab().toImage();
        const QString cale = QStringLiteral(OSTREL_BUILD_DIR "/ui_dezvaluire.png");
        QVERIFY(img.save(cale));
        qInfo("imagine: %s", qPrintable(cale));

        const CercClipper c = cercExtindere(apasare, QSizeF(420, 720), curbe::easeOutCubic(70.0 / 420));
        // Inside the circle, under the header: the black video area of the new page; outside
        // it, the list's background.
        QVERIFY(QLineF(c.centru, QPointF(apasare.x(), 300)).length() < c.raza - 4);
        QCOMPARE(img.pixelColor(apasare.x(), 300), QColor(Qt::black));
        QVERIFY(QLineF(c.centru, QPointF(10, 80)).length() > c.raza + 4);
        QCOMPARE(img.pixelColor(10, 80), kBg()); // the list, left of the first card
        QVERIFY(QLineF(c.centru, QPointF(410, 710)).length() > c.raza);
        a->resume();
        QTRY_VERIFY(!nav->inTranzitie());
    }

    // The side slide and the dialog's entrance, caught halfway, saved beside the reveal.
    void glisareSiDialog()
    {
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("0"));
        QWidget fereastra;
        fereastra.resize(420, 720);
        buildTheme().aplica(&fereastra);
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        auto* nav = new Navigator;
        l->addWidget(nav);
        nav->push(rutaPagina(paginaLista()), false);
        fereastra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fereastra));

        nav->pushInlocuire(rutaGlisare(paginaCamera(), 1));
        nav->animatieCurenta()->pause();
        nav->animatieCurenta()->setCurrentTime(60);
        QCoreApplication::processEvents();
        QImage img = fereastra.grab().toImage();
        QVERIFY(img.save(QStringLiteral(OSTREL_BUILD_DIR "/ui_glisare.png")));
        // The old page darkens on the left; the new one comes from the right.
        const qreal v = curbe::easeOutCubic(60.0 / 340);
        QVERIFY(aproapeDe(img.pixelColor(5, 700), amestec(kBg(), Qt::black, 0.55 * v)));
        nav->animatieCurenta()->setCurrentTime(340);
        QTRY_VERIFY(!nav->inTranzitie());
        QCOMPARE(nav->numarRute(), 1);

        (void)arataDialog(
            [] {
                auto* f = new QFrame;
                f->setProperty("rol", "dialog");
                auto* lf = new QVBoxLayout(f);
                lf->setContentsMargins(24, 24, 24, 16);
                auto* titlu = new QLabel(QStringLiteral("Oprești înregistrarea?"));
                titlu->setProperty("rol", "titluDialog");
                lf->addWidget(titlu);
                auto* text = new QLabel(QStringLiteral("Înregistratorul nu mai salvează nimic de pe această cameră."));
                text->setWordWrap(true);
                lf->addWidget(text);
                auto* da = new QPushButton(QStringLiteral("Oprește"));
                da->setProperty("rol", "plin");
                lf->addWidget(da);
                auto* nu = new QPushButton(QStringLiteral("Renunță"));
                nu->setProperty("rol", "text");
                lf->addWidget(nu);
                f->setFixedWidth(320);
                return f;
            },
            nav->paginaSus());
        nav->animatieCurenta()->pause();
        nav->animatieCurenta()->setCurrentTime(100);
        QCoreApplication::processEvents();
        img = fereastra.grab().toImage();
        QVERIFY(img.save(QStringLiteral(OSTREL_BUILD_DIR "/ui_dialog.png")));
        nav->animatieCurenta()->setCurrentTime(280);
        QTRY_VERIFY(!nav->inTranzitie());
        QVERIFY(fereastra.grab().toImage().save(QStringLiteral(OSTREL_BUILD_DIR "/ui_dialog_final.png")));
    }
};

QTEST_MAIN(TestUiEcran)
#include "test_ui_ecran.moc"
