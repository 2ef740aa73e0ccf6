#pragma once
// Test helper of the camera screen's tests that also need the scripted backend (the day's
// detection intervals and kept intervals): the bench of banc_redare.h with the backend set as
// the program's, and the day loads of the current screen's camera.
//
//   class TestX : public QObject, protected BancRedareBackend {
//       void initTestCase() { QVERIFY(pornesteBancCuBackend(u"purtator-x"_s)); }
//       void init() { QVERIFY(reseteazaBancCuBackend()); }
//       ...
//   };
#include "backend_test.h"
#include "banc_redare.h"

#include "nucleu/api.h"
#include "nucleu/setari.h"

class BancRedareBackend : protected BancRedare {
protected:
    BackendTest backend_;

    bool pornesteBancCuBackend(const QString& purtator)
    {
        if (BackendTest::dosarCertificate().isEmpty() || !backend_.porneste())
            return false;
        Setari::seteaza(QStringLiteral("backend/gazda"), backend_.gazda());
        Setari::seteaza(QStringLiteral("backend/domeniu"), QStringLiteral("ostrel.example"));
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        Api::token = purtator;
        return pornesteBanc();
    }
    bool reseteazaBancCuBackend() { return reseteazaBanc() && backend_.goleste(); }

    // The loads of day `zi` ("YYYYMMDD") of the current screen's camera (an earlier screen's may
    // arrive late).
    int cereriZi(const QString& zi)
    {
        int n = 0;
        for (const QJsonValue& v : media_.cereri(QStringLiteral("/pbapi/rec")))
            n += param(v, QStringLiteral("day")) == zi && param(v, QStringLiteral("cam")) == stare().camera()->id();
        return n;
    }
};
