// Added to the precompiled headers of the tests: QtTest's test case, signal spy and the
// helpers the tests use most. Never <QTest> itself: it reads the test's own folder and the
// modules it links from macros that differ between tests. A build-speed aid only (see qt.h).
#pragma once
#include <QtTest/qtestcase.h>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
