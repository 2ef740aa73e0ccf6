#include "avertismente_qt.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// The handler that was in place before ours (Qt's default), and the test library's once ours
// sits above it.
QtMessageHandler g_implicit = nullptr;
std::atomic<QtMessageHandler> g_testului {nullptr};
std::atomic<int> g_numar {0};
std::atomic<int> g_inAfaraTestelor {0};
thread_local int t_adancime = 0;

void gestionar(QtMsgType tip, const QMessageLogContext& context, const QString& mesaj)
{
    // The test library hands messages back to the handler it replaced once it has stopped
    // logging; that is this one again.
    if (t_adancime > 0) {
        g_implicit(tip, context, mesaj);
        return;
    }
    // Into the test log while a test function runs, to the standard error otherwise.
    QtMessageHandler urmator = g_testului.load();
    const bool inTest = QTest::currentTestFunction() != nullptr;
    ++t_adancime;
    (urmator && inTest ? urmator : g_implicit)(tip, context, mesaj);
    --t_adancime;

    if (!avertismenteQt::legaturaRatata(tip, context.category, mesaj))
        return;
    ++g_numar;
    const QCoreApplication* app = QCoreApplication::instance();
    if (urmator && inTest && app && QThread::currentThread() == app->thread()) {
        const QByteArray text = "Qt a avertizat despre o legătură: " + mesaj.toUtf8();
        QTest::qFail(text.constData(), context.file ? context.file : "", context.line);
    } else {
        ++g_inAfaraTestelor;
    }
}

// After main: a warning of the kind outside the test functions fails the run.
void laIesire()
{
    const int n = g_inAfaraTestelor.load();
    if (n == 0)
        return;
    std::fprintf(stderr, "FAIL!  : %d avertisment(e) Qt despre legături, în afara funcțiilor de test\n", n);
    std::fflush(stderr);
    std::fflush(stdout);
    _exit(1);
}

// Goes above the test library's handler, which the test library installs when it starts:
// at the first event (sent, or taken from the queue, where one waits from the start) once a
// test function runs.
class Urcare : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!g_testului.load() && QTest::currentTestFunction() != nullptr
            && QThread::currentThread() == thread()) {
            QtMessageHandler dedesubt = qInstallMessageHandler(gestionar);
            if (dedesubt != gestionar)
                g_testului.store(dedesubt);
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(o, e);
    }
};

void cuAplicatia()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || g_testului.load())
        return;
    auto* u = new Urcare(app);
    app->installEventFilter(u);
    QCoreApplication::postEvent(u, new QEvent(QEvent::User));
}
Q_COREAPP_STARTUP_FUNCTION(cuAplicatia)

struct Instalare {
    Instalare()
    {
        g_implicit = qInstallMessageHandler(gestionar);
        std::atexit(laIesire);
    }
} g_instalare;

} // namespace

namespace avertismenteQt {

bool legaturaRatata(QtMsgType tip, const char* categorie, const QString& mesaj)
{
    if (tip != QtWarningMsg && tip != QtCriticalMsg)
        return false;
    if (categorie && qstrcmp(categorie, "qt.core.qobject.connect") == 0)
        return true;
    return mesaj.startsWith(QLatin1String("QObject::connect")) || mesaj.startsWith(QLatin1String("QObject::disconnect"));
}

int numar() { return g_numar.load(); }

bool inIesire(const QString& iesire)
{
    for (const QString& linie : iesire.split(u'\n')) {
        const QString t = linie.trimmed();
        const qsizetype sep = t.indexOf(QLatin1String(": "));
        // A category is one word without colons ("qt.core.qobject.connect", "default").
        const QString stanga = sep > 0 ? t.left(sep) : QString();
        const QByteArray categorie = !stanga.isEmpty() && !stanga.contains(u' ') && !stanga.contains(u':')
                                         ? stanga.toUtf8()
                                         : QByteArray();
        const QString mesaj = categorie.isEmpty() ? t : t.mid(sep + 2);
        if (legaturaRatata(QtWarningMsg, categorie.isEmpty() ? nullptr : categorie.constData(), mesaj))
            return true;
    }
    return false;
}

} // namespace avertismenteQt
