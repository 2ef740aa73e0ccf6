#pragma once
// Test helper: a window in the desktop theme holding a navigator whose first route is a page
// in the desktop's page colour; what a model asks over the page (dialogs, messages) shows on
// that window, as on the program's main frame.
#include "desktop/tema_pc.h"
#include "ui/navigator.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

struct PaginaTest {
    QWidget fereastra;
    ui::Navigator* nav = new ui::Navigator;
    QWidget* pagina = new QWidget;

    explicit PaginaTest(QSize marime = QSize(1000, 700))
    {
        fereastra.resize(marime);
        P::tema().aplica(&fereastra);
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(nav);
        pagina->setAutoFillBackground(true);
        QPalette p = pagina->palette();
        p.setColor(QPalette::Window, P::c(P::fundal));
        pagina->setPalette(p);
        auto t = nav->push(ui::rutaPagina(pagina), false);
        Q_UNUSED(t);
    }

    // Shows the window and makes it the active one; false when the platform never did.
    bool arata()
    {
        fereastra.show();
        if (!QTest::qWaitForWindowExposed(&fereastra))
            return false;
        fereastra.activateWindow();
        return QTest::qWaitForWindowActive(&fereastra);
    }
    // The dialog's text field once the dialog stands in place; null after 5 s without one.
    QLineEdit* campDialog() const
    {
        if (!QTest::qWaitFor([this] { return nav->numarRute() == 2 && !nav->inTranzitie(); }, 5000))
            return nullptr;
        return nav->rutaSus()->pagina()->findChild<QLineEdit*>(QStringLiteral("campText"));
    }
    // Whether every dialog has gone (within 5 s).
    bool faraDialog() const
    {
        return QTest::qWaitFor([this] { return nav->numarRute() == 1 && !nav->inTranzitie(); }, 5000);
    }
};
