// The kit's one focus look on a real X display: reached with Tab, every control shows a ring
// along its own rounded outline (a filled button, a text button, the segmented control, an icon
// button), and a tab bar round its whole current tab; given the focus by a click, none shows. Pictures in the build folder
// (captura_focus_pc_*.png).
#include "depozit_memorie.h"
#include "desktop/tema_pc.h"
#include "ui/focus.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

bool luminos(QRgb c) { return qRed(c) > 190 && qGreen(c) > 190 && qBlue(c) > 190; }

} // namespace

class TestFocusPC : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> fereastra_;
    QPointer<QLineEdit> camp_;
    QList<QPointer<QWidget>> controale_;

    // The control as drawn in the window, in its own coordinates.
    QImage poza(QWidget* w) { return fereastra_->grab(QRect(w->mapTo(fereastra_.get(), QPoint()), w->size())).toImage(); }

private Q_SLOTS:
    void init()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        fereastra_ = std::make_unique<QWidget>();
        fereastra_->resize(500, 420);
        P::tema().aplica(fereastra_.get());
        auto* l = new QVBoxLayout(fereastra_.get());
        camp_ = new QLineEdit;
        l->addWidget(camp_);
        auto* plin = new QPushButton(QStringLiteral("Intră"));
        plin->setProperty("rol", QStringLiteral("plin"));
        plin->setFixedHeight(44);
        auto* text = new QPushButton(QStringLiteral("Ai uitat parola?"));
        text->setProperty("rol", QStringLiteral("text"));
        auto* segment = new SegmentPC<bool>({false, true}, false,
                                            [](const bool& b) { return b ? QStringLiteral("Cod de acces") : QStringLiteral("Cont"); },
                                            [](const bool&) {});
        auto* icon = new IconPC(QIcon(), QStringLiteral("Acțiune"), [] {});
        controale_ = {plin, text, segment, icon};
        for (QWidget* w : std::as_const(controale_))
            l->addWidget(w, 0, Qt::AlignLeft);
        plin->setFixedWidth(300);
        l->addStretch(1);
        fereastra_->show();
        QVERIFY(QTest::qWaitForWindowExposed(fereastra_.get()));
        fereastra_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fereastra_.get()));
    }
    void cleanup() { fereastra_.reset(); }

    void inelCuTab()
    {
        camp_->setFocus();
        const QStringList nume {QStringLiteral("plin"), QStringLiteral("text"), QStringLiteral("segment"),
                                QStringLiteral("icon")};
        for (int i = 0; i < controale_.size(); ++i) {
            QWidget* w = controale_.at(i);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), w);
            QVERIFY(ui::focusVizibil(w));
            const QImage img = poza(w);
            QVERIFY(img.save(QStringLiteral(OSTREL_BUILD_DIR "/captura_focus_pc_%1.png").arg(nume.at(i))));
            const qreal dpr = img.devicePixelRatio();
            auto px = [&](int x, int y) { return img.pixel(int(x * dpr), int(y * dpr)); };
            const int h = w->height(), lat = w->width();
            const int margine = int(ui::insetFocus + ui::grosimeFocus / 2); // the ring's middle
            // The ring runs along all four sides, inside the outline...
            QVERIFY2(luminos(px(margine, h / 2)), qPrintable(nume.at(i)));
            QVERIFY2(luminos(px(lat - 1 - margine, h / 2)), qPrintable(nume.at(i)));
            QVERIFY2(luminos(px(lat / 2, margine)) || luminos(px(lat / 4, margine)), qPrintable(nume.at(i)));
            QVERIFY2(luminos(px(lat / 4, h - 1 - margine)), qPrintable(nume.at(i)));
            // ...and follows its rounded corners: nothing of it in the corner itself.
            QVERIFY2(!luminos(px(1, 1)) && !luminos(px(lat - 2, h - 2)), qPrintable(nume.at(i)));
        }
    }

    // A tab bar's ring goes round the whole current tab, never through its label (the clips
    // page's tabs, with their own style sheet).
    void inelTab()
    {
        auto* taburi = new QTabBar;
        taburi->setExpanding(true);
        taburi->setDrawBase(false);
        taburi->setDocumentMode(true);
        taburi->setStyleSheet(QStringLiteral("QTabBar::tab { color: #94a3b8; background: transparent; border: none;"
                                             " padding: 10px 12px; border-bottom: 2px solid transparent; font-weight: 600; }"
                                             "QTabBar::tab:selected { color: #f1f5f9; border-bottom: 2px solid #d71920; }"));
        for (const char* t : {"În cloud", "Descărcări", "Linkuri trimise"})
            taburi->addTab(QString::fromUtf8(t));
        taburi->setFixedWidth(480);
        static_cast<QVBoxLayout*>(fereastra_->layout())->insertWidget(0, taburi);
        QTRY_VERIFY(taburi->isVisible() && taburi->tabRect(0).width() > 100);
        controale_.constLast()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        for (int i = 0; i < 8 && QApplication::focusWidget() != taburi; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), taburi);
        QVERIFY(ui::focusVizibil(taburi));
        const QImage img = poza(taburi);
        QVERIFY(img.save(QStringLiteral(OSTREL_BUILD_DIR "/captura_focus_pc_taburi.png")));
        const qreal dpr = img.devicePixelRatio();
        auto px = [&](int x, int y) { return img.pixel(int(x * dpr), int(y * dpr)); };
        const QRect t = taburi->tabRect(taburi->currentIndex());
        const int margine = int(ui::insetFocus + ui::grosimeFocus / 2);
        QVERIFY(luminos(px(t.left() + margine, t.center().y())));
        QVERIFY(luminos(px(t.right() - margine, t.center().y())));
    }

    // A click gives the focus without a ring.
    void faraInelLaClic()
    {
        auto* plin = qobject_cast<QPushButton*>(controale_.first().data());
        const QImage inainte = poza(plin);
        QTest::mouseClick(plin, Qt::LeftButton, {}, QPoint(20, plin->height() / 2));
        QCOMPARE(QApplication::focusWidget(), plin);
        QVERIFY(!ui::focusVizibil(plin));
        QCOMPARE(poza(plin), inainte);
    }
};

QTEST_MAIN(TestFocusPC)
#include "test_focus_pc.moc"
