// Exceptions that escape an event handler or a slot in the host's event loop are reported as
// uncaught errors, and the loop goes on.
#include "aplicatie_gazda.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"

#include <QTest>
#include <QTimer>

namespace {

// Throws from inside event(), so the exception leaves through event delivery itself and not
// through a slot; other event types get QObject's usual handling.
class Aruncator final : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("eveniment căzut");
        return QObject::event(e);
    }
};

// Matches the whole message, so callers must include the "neprinsă: " prefix that stands before
// the exception's own text.
bool raportat(const QString& text)
{
    for (const QVariantMap& m : Raport::coada())
        if (m.value(QStringLiteral("mesaj")).toString() == text)
            return true;
    return false;
}

} // namespace

class TestNeprinse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { instaleazaErorileCadrului(); }

    void inHandler()
    {
        Raport::reseteaza();
        Aruncator a;
        // Set before the throw: QTest fails the case if this critical message, here without the
        // prefix, never arrives.
        QTest::ignoreMessage(QtCriticalMsg, "eveniment căzut");
        // The event queue owns and deletes the event, so it must be on the heap.
        QCoreApplication::postEvent(&a, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QVERIFY(raportat(QStringLiteral("neprinsă: eveniment căzut")));
    }

    void inSlot()
    {
        Raport::reseteaza();
        bool dupa = false;
        QTest::ignoreMessage(QtCriticalMsg, "slot căzut");
        QTimer::singleShot(0, this, [] { throw std::runtime_error("slot căzut"); });
        // Due after the throwing timer, so dupa turns true only if the loop outlives the
        // exception.
        QTimer::singleShot(1, this, [&] { dupa = true; });
        QTRY_VERIFY(dupa); // the loop went on
        QVERIFY(raportat(QStringLiteral("neprinsă: slot căzut")));
    }
};

int main(int argc, char** argv)
{
    AplicatieGazda app(argc, argv);
    TestNeprinse t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_neprinse.moc"
