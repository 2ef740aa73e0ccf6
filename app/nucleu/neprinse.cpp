/*
 * Turns framework messages and process-ending exceptions into calls of Raport::eroare. The two
 * install functions put laMesaj and laTerminare in front of the handlers already in place, and
 * each hands over to its saved predecessor, if there is one, after reporting. Both report through
 * raporteaza, which moves the call to the application's thread when it starts on another.
 */
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <exception>
#include <execinfo.h>

QString stivaCurenta()
{
    void* cadre[48];
    const int n = backtrace(cadre, 48);
    char** nume = backtrace_symbols(cadre, n);
    QStringList linii;
    // The first frame is this function.
    for (int k = 1; k < n; ++k)
        linii << (nume ? QString::fromLocal8Bit(nume[k]) : QStringLiteral("0x%1").arg(quintptr(cadre[k]), 0, 16));
    // The array and its strings are one allocated block, so a single free releases it all; free
    // also accepts the null of a failed call.
    std::free(nume);
    return linii.join(u'\n');
}

namespace {

// Raport lives on the UI thread; errors of other threads are handed over to it.
void raporteaza(const QString& text, const QString& stiva, const QString& context)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no thread to hand over to, so the report is made
    // right here.
    if (!app || QThread::currentThread() == app->thread()) {
        Raport::eroare(text, stiva, context);
        return;
    }
    QMetaObject::invokeMethod(app, [text, stiva, context] { Raport::eroare(text, stiva, context); },
                              Qt::QueuedConnection);
}

QtMessageHandler mesajeAnterioare = nullptr;
bool mesajeInstalate = false;

void laMesaj(QtMsgType tip, const QMessageLogContext& c, const QString& mesaj)
{
    // A report that itself logs an error must not come back here.
    static thread_local bool inRaport = false;
    if ((tip == QtCriticalMsg || tip == QtFatalMsg) && !inRaport) {
        inRaport = true;
        if (c.category && qstrcmp(c.category, categorieNeprinsa) == 0)
            raporteazaNeprinsa(mesaj);
        else
            raporteaza(mesaj, stivaCurenta(), contextCadru(c.category));
        inRaport = false;
    }
    if (mesajeAnterioare)
        mesajeAnterioare(tip, c, mesaj);
}

std::terminate_handler terminareAnterioara = nullptr;
bool terminareInstalata = false;

[[noreturn]] void laTerminare()
{
    // The process ends here whatever happens; the report is what can still be done.
    if (std::exception_ptr e = std::current_exception()) {
        QString text;
        // An exception_ptr gives no direct access to its object; rethrowing it is how what() is
        // reached.
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            text = QString::fromUtf8(x.what());
        } catch (...) {
            text = QStringLiteral("excepție necunoscută");
        }
        std::fprintf(stderr, "ostrel: neprinsă: %s\n", text.toLocal8Bit().constData());
        raporteazaNeprinsa(text);
    }
    if (terminareAnterioara)
        terminareAnterioara();
    // Reached when no predecessor was saved or it returned: a terminate handler must not return.
    std::abort();
}

} // namespace

void raporteazaNeprinsa(const QString& text, const QString& stiva)
{
    raporteaza(text, stiva, QStringLiteral("neprinsă"));
}

QString contextCadru(const char* categorie)
{
    // A null or empty category reads "Qt · default".
    return QStringLiteral("Qt · ") + QString::fromUtf8(categorie && *categorie ? categorie : "default");
}

void instaleazaErorileCadrului()
{
    // A second install would save laMesaj as its own predecessor, and it would then call itself
    // without end.
    if (mesajeInstalate)
        return;
    mesajeInstalate = true;
    mesajeAnterioare = qInstallMessageHandler(laMesaj);
}

void instaleazaErorileNeprinse()
{
    // Without this guard laTerminare could become its own predecessor and never reach abort.
    if (terminareInstalata)
        return;
    terminareInstalata = true;
    terminareAnterioara = std::set_terminate(laTerminare);
}
