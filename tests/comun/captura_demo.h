#pragma once
// Test helper: pictures of phone-layout screens over the local demo's account, on the test
// run's X display, saved in the build folder to be looked at.
//
//   CapturaDemo m_c {"rapoarte-captura"};
//   void initTestCase() { QVERIFY(m_c.porneste()); }       // the store, the demo, the sign-in
//   auto f = CapturaDemo::fereastra(ecran, "Rapoarte");    // in the desktop's dialog window
//   CapturaDemo::salveaza(*f, "captura_rapoarte.png");     // after 300 ms; fails on a blank one
#include "demo_peer.h"
#include "demo_sesiune.h"
#include "diferenta_imagini.h"
#include "stocare_secret.h"

#include "desktop/fereastra_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/store.h"
#include "ui/mesaje.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

struct CapturaDemo {
    QTemporaryDir dosar;
    DemoBackend demo;
    std::unique_ptr<platforma::StocareSecretLinux> serviciu;
    std::unique_ptr<AppState> stare;

    // `nume`: the private folder's name under HOME.
    explicit CapturaDemo(const QString& nume) : dosar(QDir::homePath() + u'/' + nume + QStringLiteral("-XXXXXX")) {}

    // The X display, the encrypted store in the private folder, the demo and its account
    // signed in; false (with a warning) on the first that fails.
    bool porneste()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            qWarning("needs the test run's X display");
            return false;
        }
        if (!dosar.isValid())
            return false;
        serviciu = std::make_unique<platforma::StocareSecretLinux>();
        Store::configureaza(serviciu.get(), dosar.filePath(QStringLiteral("stocare.bin")));
        if (!pornesteDemo(demo))
            return false;
        stare = intraInDemo();
        return stare != nullptr;
    }

    // `w`'s picture in the build folder, 300 ms after it was asked for; a blank one fails.
    static void salveaza(QWidget& w, const QString& fisier)
    {
        QTest::qWait(300);
        const QImage img = w.grab().toImage();
        QVERIFY(img.save(QStringLiteral(OSTREL_BUILD_DIR "/") + fisier));
        QVERIFY2(continutImagine(img) > 0.02, qPrintable(fisier));
    }

    // `ecran` in the dialog window on a dark ground, under the desktop's style sheet as the
    // program shows it; shown.
    static std::unique_ptr<QWidget> fereastra(QWidget* ecran, const QString& titlu)
    {
        return fereastra(ecran, titlu, QSize(620, 900), QSize(560, 860));
    }
    // The same in a program window of `program` (e.g. 1024 × 768), the card sized as the
    // desktop sizes it there.
    static std::unique_ptr<QWidget> fereastra(QWidget* ecran, const QString& titlu, QSize program)
    {
        return fereastra(ecran, titlu, program, marimeFereastraPC(program));
    }
    static std::unique_ptr<QWidget> fereastra(QWidget* ecran, const QString& titlu, QSize program, QSize card)
    {
        auto fundal = std::make_unique<QWidget>();
        fundal->resize(program);
        QPalette p = fundal->palette();
        p.setColor(QPalette::Window, QColor(0xFF0B0F17));
        fundal->setPalette(p);
        fundal->setAutoFillBackground(true);
        P::tema().aplica(fundal.get());
        auto* l = new QVBoxLayout(fundal.get());
        l->addWidget(new FereastraPC(ecran, titlu, card), 0, Qt::AlignCenter);
        ui::GazdaMesaje::instaleaza(fundal.get());
        fundal->show();
        return fundal;
    }
};
