// Added to the precompiled headers of the widget tests: QtTest's key and mouse events, which
// every widget test reaches through <QTest>. A build-speed aid only (see qt.h).
#pragma once
#include "test.h"
#include <QtTest/qtestevent.h>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
