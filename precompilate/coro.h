// Precompiled for the targets that also use QCoro: qt.h and the coroutine task and its
// awaiters of QtCore's signals and timers. A build-speed aid only (see qt.h).
#pragma once
#include "qt.h"
#include <QCoroTask>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QCoroFuture>
