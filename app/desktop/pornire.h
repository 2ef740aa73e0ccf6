#pragma once
// The application's start-up order, and where errors that nobody caught end up: every one
// of them is reported through Raport and none ends the application where that can be
// helped.
#include "app_pc.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace platforma {
struct Gazda;
}

// The current call stack as text, one frame a line.
QString stivaCurenta();

// Reports an error that escaped every handler (context "neprinsă").
void raporteazaNeprinsa(const QString& text, const QString& stiva = stivaCurenta());

// Starts `sarcina` without waiting for it; an exception that escapes it is reported as
// "neprinsă" instead of being lost with the task.
template <typename T> void neasteptat(QCoro::Task<T>&& sarcina)
{
    [](QCoro::Task<T> t) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (const std::exception& e) {
            raporteazaNeprinsa(QString::fromUtf8(e.what()));
        } catch (...) {
            raporteazaNeprinsa(QStringLiteral("excepție necunoscută"));
        }
    }(std::move(sarcina));
}

// The context label of a framework error: the toolkit's short name, " · " and the library
// (the logging category) the message came from.
QString contextCadru(const char* categorie);
// The logging category under which the host reports exceptions that escaped an event handler.
inline constexpr const char* categorieNeprinsa = "ostrel.neprinsa";

// Step 5: framework errors (qCritical, qFatal) are reported first, then handed to the
// handler that was installed before. Step 6: exceptions that escaped an event handler (the
// host catches them and logs them under `categorieNeprinsa`), and those that end the
// process, are reported as "neprinsă". Both are installed once; later calls do nothing.
void instaleazaErorileCadrului();
void instaleazaErorileNeprinse();

// The steps of `main`, in order. Each runs after the previous one; none is waited for.
struct PasiPornire {
    std::function<void()> legare;          // 1. the UI binding exists
    std::function<void()> ultimaAtingere;  // 2. the last pointer-down recorder
    std::function<void()> pinOstrel;       // 3. the pinned trust policy of every HTTP client
    std::function<void()> hartaCache;      // 4. the process-wide map-tile cache
    std::function<void()> eroriCadru;      // 5.
    std::function<void()> eroriNeprinse;   // 6.
    std::function<void()> video;           // 7. the video back end
    std::function<void()> serverMkv;       // 8. the loopback Matroska server, not waited for
    std::function<void()> pornestePC;      // 9. the desktop start-up, not waited for

    // The program's own steps for the host `g`.
    static PasiPornire program(platforma::Gazda* g, PasiPC pc);
};

void ruleazaPornirea(const PasiPornire& pasi);
