#include "pornire.h"
#include "es_mkv_proxy.h"
#include "gazda.h"
#include "harta_cache.h"
#include "nucleu/evenimente/paleta_nucleu.h"
#include "pin_ostrel.h"
#include "raport.h"
#include "theme.h"
#include "ui_navigator.h"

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
    std::free(nume);
    return linii.join(u'\n');
}

namespace {

// Raport lives on the UI thread; errors of other threads are handed over to it.
void raporteaza(const QString& text, const QString& stiva, const QString& context)
{
    QCoreApplication* app = QCoreApplication::instance();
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
    std::abort();
}

} // namespace

void raporteazaNeprinsa(const QString& text, const QString& stiva)
{
    raporteaza(text, stiva, QStringLiteral("neprinsă"));
}

QString contextCadru(const char* categorie)
{
    return QStringLiteral("Qt · ") + QString::fromUtf8(categorie && *categorie ? categorie : "default");
}

void instaleazaErorileCadrului()
{
    if (mesajeInstalate)
        return;
    mesajeInstalate = true;
    mesajeAnterioare = qInstallMessageHandler(laMesaj);
}

void instaleazaErorileNeprinse()
{
    if (terminareInstalata)
        return;
    terminareInstalata = true;
    terminareAnterioara = std::set_terminate(laTerminare);
}

PasiPornire PasiPornire::program(platforma::Gazda* g, PasiPC pc)
{
    PasiPornire p;
    // The host created the application object before it loaded this library. From here on the
    // core's colour texts (event classes, AI risk) read the phone palette.
    p.legare = [] {
        Q_ASSERT(QCoreApplication::instance());
        paleta_nucleu::instaleaza({&ui::kMut, &ui::kEroare, &ui::kAmbra});
    };
    p.ultimaAtingere = [] { ui::UltimaAtingere::porneste(); };
    // Every HTTP client of the program comes from this factory and carries its trust policy;
    // the main thread's client is made now.
    p.pinOstrel = [] { PinOstrel::client(); };
    p.hartaCache = [] { HartaCache::memorie(); };
    p.eroriCadru = instaleazaErorileCadrului;
    p.eroriNeprinse = instaleazaErorileNeprinse;
    p.video = [g] {
        if (platforma::Video* v = g && g->servicii ? g->servicii->ia<platforma::Video>() : nullptr)
            v->initVideo();
    };
    // Binding the loopback server does not wait for anything; when it fails the cameras play
    // their MP4 addresses.
    p.serverMkv = [] { EsMkvProxy::porneste(); };
    p.pornestePC = [g, pc = std::move(pc)] {
        neasteptat(::pornestePC(g ? g->servicii : nullptr, g ? g->fereastra : nullptr, pc));
    };
    return p;
}

void ruleazaPornirea(const PasiPornire& p)
{
    for (const auto* pas : {&p.legare, &p.ultimaAtingere, &p.pinOstrel, &p.hartaCache, &p.eroriCadru,
                            &p.eroriNeprinse, &p.video, &p.serverMkv, &p.pornestePC})
        if (*pas)
            (*pas)();
}
