#pragma once
// Something a coroutine can wait for: `co_await qCoro(&s, &Semnal::gata)` resumes at the next
// `s.da()`. (A QTimer's own timeout carries a private argument that the coroutine library's
// signal awaiter binds through a null reference, which the sanitizer rejects.)
#include <QObject>

class Semnal : public QObject {
    Q_OBJECT
public:
    void da() { Q_EMIT gata(); }
Q_SIGNALS:
    void gata();
};
