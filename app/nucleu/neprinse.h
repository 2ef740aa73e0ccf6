#pragma once
// Where errors that nobody caught end up: every one of them is reported through Raport
// (context "neprinsă", or the framework's label) and none ends the application where that can
// be helped. Also the one way to start a task without waiting for it.
#include <QCoro/QCoroTask>
#include <QString>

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
