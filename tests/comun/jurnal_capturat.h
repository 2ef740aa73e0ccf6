#pragma once
// Test helper: every message the program logs (from any thread) while an instance lives, each
// also handed on to the handler that was in place before. One instance at a time.
//
//   JurnalCapturat j;
//   ... the code under test ...
//   for (const QString& m : j.mesaje())
//       QVERIFY2(!m.contains(token), qPrintable(m));
//
// Header only: any test can include it (tests/comun is on every test's include path).
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

class JurnalCapturat {
public:
    JurnalCapturat()
    {
        QMutexLocker l(&stare().m);
        stare().mesaje.clear();
        stare().anterior = qInstallMessageHandler(&retine);
    }
    ~JurnalCapturat() { qInstallMessageHandler(stare().anterior); }
    JurnalCapturat(const JurnalCapturat&) = delete;
    JurnalCapturat& operator=(const JurnalCapturat&) = delete;

    QStringList mesaje() const
    {
        QMutexLocker l(&stare().m);
        return stare().mesaje;
    }

private:
    struct Stare {
        QMutex m;
        QStringList mesaje;
        QtMessageHandler anterior = nullptr;
    };
    static Stare& stare()
    {
        static Stare s;
        return s;
    }
    static void retine(QtMsgType tip, const QMessageLogContext& context, const QString& text)
    {
        QtMessageHandler anterior = nullptr;
        {
            QMutexLocker l(&stare().m);
            stare().mesaje << text;
            anterior = stare().anterior;
        }
        if (anterior)
            anterior(tip, context, text);
    }
};
