#pragma once
// Test helper: the thumbnail cache (app/nucleu/miniaturi.h) of a test, against the fake media
// service: the per-user folder inside a data folder of the test's own (tests run side by side
// under one HOME), the service, and a clock moved by hand for the 50 s spacing.
//
//   MiniaturiTest m;
//   QVERIFY(m.porneste());                 // in initTestCase
//   m.aduce(u"c1"_s);                      // fetches c1's snapshot from the service
//   m.ceas.avanseaza(50s);
#include "ceas_test.h"
#include "media_test.h"
#include "nucleu/miniaturi.h"
#include "nucleu/modele.h"
#include "nucleu/program.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <QCoroTask>

#include <memory>

class MiniaturiTest {
public:
    MediaTest media;
    CeasTest ceas;

    ~MiniaturiTest() { Miniaturi::i().seteazaCeas(nullptr); }

    bool porneste()
    {
        if (!date_.isValid())
            return false;
        qputenv("XDG_DATA_HOME", date_.path().toUtf8());
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        Miniaturi::i().seteazaCeas(&ceas);
        return Miniaturi::director().startsWith(date_.path()) && media.porneste();
    }
    QString dosarDate() const { return date_.path(); }

    std::shared_ptr<Camera> camera(const QString& id, const QString& pb, const QString& tok) const
    {
        return Camera::fromJson(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("pb"), pb},
                                            {QStringLiteral("tok"), tok}});
    }
    // A camera of the service, with the token it expects.
    std::shared_ptr<Camera> camera(const QString& id) const { return camera(id, media.baza(), MediaTest::token(id)); }

    void aduce(const QString& id) const { QCoro::waitFor(Miniaturi::i().actualizeaza(*camera(id))); }

private:
    QTemporaryDir date_;
};
