#pragma once
#include <QApplication>

#include <exception>

// The host's application object. An exception that escapes an event handler (or a slot run
// from the event loop) would end the process on its way through the loop; it is caught here
// and logged under the category that the application reports as an uncaught error
// ("ostrel.neprinsa"), and the loop goes on.
class AplicatieGazda final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* o, QEvent* e) override
    {
        try {
            return QApplication::notify(o, e);
        } catch (const std::exception& x) {
            QMessageLogger(nullptr, 0, nullptr, "ostrel.neprinsa").critical("%s", x.what());
        } catch (...) {
            QMessageLogger(nullptr, 0, nullptr, "ostrel.neprinsa").critical("excepție necunoscută");
        }
        return false;
    }
};
