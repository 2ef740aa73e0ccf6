#pragma once
// Test helper, built into every test executable (ostrel_test links it): a Qt message handler
// that fails the test during which Qt warns of a signal connection that could not be made or
// undone (a connection to or from an object that no longer exists, a signal or slot that is
// not there). Every other message (the offscreen platform's notes and the like) passes as
// before.
//
// During a test function the warning fails that function, like a failed QVERIFY (the
// function runs on). A warning of that kind outside every test function (before the first,
// from a worker thread, or while the test object and the application go after the last)
// ends the process with exit code 1 once everything else is done.
//
// Nothing to call: the handler installs itself when the program starts, and goes above the
// test library's own once the first test function runs.
#include <QString>
#include <QtGlobal>

namespace avertismenteQt {

// Whether a message is of the kind that fails a test: a warning of Qt's connection category
// "qt.core.qobject.connect", or one whose text begins "QObject::connect" or
// "QObject::disconnect".
bool legaturaRatata(QtMsgType tip, const char* categorie, const QString& mesaj);

// How many such warnings this process has seen.
int numar();

// Whether the output of another program (a Qt program run by a test, which prints its warnings
// as "category: text" or "text", one per line) holds a warning of that kind.
bool inIesire(const QString& iesire);

} // namespace avertismenteQt
