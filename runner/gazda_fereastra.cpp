#include "gazda_fereastra.h"

#include <QCoreApplication>
#include <QTimer>

FereastraGazda::FereastraGazda()
{
    setWindowTitle(QStringLiteral("Ostrel Zadeda"));
    // Closing the window destroys it; the
    // application intercepts the close when it keeps running in the tray.
    setAttribute(Qt::WA_DeleteOnClose);
    move(x0, y0);
    resize(latime, inaltime);
    connect(this, &QObject::destroyed, qApp, [] { QCoreApplication::exit(0); });
}

void FereastraGazda::arataLaPrimulCadru()
{
    QTimer::singleShot(0, this, [this] {
        // An application that restores the window's placement shows the window itself.
        if (!isVisible() && !property("ostrelAfisareaAplicatiei").toBool())
            showNormal();
    });
}

#include "moc_gazda_fereastra.cpp"
