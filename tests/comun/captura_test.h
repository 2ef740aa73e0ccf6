#pragma once
// Test helper: what a test of the savers into the gallery (app/nucleu/live/captura.h,
// inregistrare_locala.h) stands on: the fake media service, the real Linux gallery over
// Pictures and Videos folders of the test's own (under /tmp, so that a case can run as an
// ordinary user: utilizator_obisnuit.h), the real encrypted store on the run's private keyring
// (for the downloads history), the program's folders inside the test's own, and a clock moved
// by hand that dates the gallery's file names.
//
//   CapturaTest c;
//   QVERIFY(c.porneste());                          // in initTestCase
//   QString e = QCoro::waitFor(live::salveazaPoza(*c.camera(u"c1"_s)));
//   QCOMPARE(c.poze(), QStringList{u"20260302-080000-c1.jpg"_s});
//   QCOMPARE(c.descarcari(), QStringList{u"foto Poză · c1"_s});
#include "ceas_test.h"
#include "media_test.h"
#include "galerie_linux.h"
#include "stocare_secret.h"

#include "nucleu/descarcari.h"
#include "nucleu/live/captura.h"
#include "nucleu/modele.h"
#include "nucleu/program.h"
#include "nucleu/store.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <QCoroTask>

#include <memory>

class CapturaTest {
public:
    MediaTest media;
    CeasTest ceas {QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::LocalTime)};

    ~CapturaTest()
    {
        live::configureazaGalerie(nullptr);
        live::seteazaCeasCaptura(nullptr);
        if (galerie_) {
            // What a case made read-only goes with the rest.
            QDirIterator it(galerie_dosar_.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext())
                QFile::setPermissions(it.next(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    bool porneste()
    {
        if (!date_.isValid() || !galerie_dosar_.isValid())
            return false;
        qputenv("XDG_DATA_HOME", date_.filePath(QStringLiteral("date")).toUtf8());
        qputenv("XDG_CACHE_HOME", date_.filePath(QStringLiteral("cache")).toUtf8());
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        galerie_ = std::make_unique<platforma::GalerieLinux>(dosarPoze(), dosarVideo());
        live::configureazaGalerie(galerie_.get());
        live::seteazaCeasCaptura(&ceas);
        Store::configureaza(&stocare_, date_.filePath(QStringLiteral("stocare.bin")));
        return Program::dosarTemporar().startsWith(date_.path()) && media.porneste();
    }

    platforma::GalerieLinux& galerie() { return *galerie_; }
    QString dosarGalerie() const { return galerie_dosar_.path(); }
    QString dosarPoze() const { return galerie_dosar_.filePath(QStringLiteral("Poze")); }
    QString dosarVideo() const { return galerie_dosar_.filePath(QStringLiteral("Video")); }
    QString albumPoze() const { return dosarPoze() + u'/' + live::albumGalerie; }
    QString albumVideo() const { return dosarVideo() + u'/' + live::albumGalerie; }

    // The names in a folder, hidden ones included.
    static QStringList continut(const QString& dosar)
    {
        return QDir(dosar).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }
    QStringList poze() const { return continut(albumPoze()); }
    QStringList video() const { return continut(albumVideo()); }

    // Empties both albums and the downloads history.
    void goleste()
    {
        QDir(dosarPoze()).removeRecursively();
        QDir(dosarVideo()).removeRecursively();
        QCoro::waitFor(Descarcari::goleste());
    }

    // The downloads history, newest first, as "tip nume".
    QStringList descarcari() const
    {
        QStringList r;
        for (const QVariantMap& m : QCoro::waitFor(Descarcari::lista()))
            r << m.value(QStringLiteral("tip")).toString() + u' ' + m.value(QStringLiteral("nume")).toString();
        return r;
    }

    std::shared_ptr<Camera> camera(const QString& id, const QString& pb, const QString& tok) const
    {
        return Camera::fromJson(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("nume"), QString(QStringLiteral("Camera ") + id)},
                                            {QStringLiteral("pb"), pb}, {QStringLiteral("tok"), tok}});
    }
    // A camera of the service, with the token it expects.
    std::shared_ptr<Camera> camera(const QString& id) const { return camera(id, media.baza(), MediaTest::token(id)); }

private:
    QTemporaryDir date_;
    QTemporaryDir galerie_dosar_ {QStringLiteral("/tmp/galerie-XXXXXX")};
    platforma::StocareSecretLinux stocare_;
    std::unique_ptr<platforma::GalerieLinux> galerie_;
};
