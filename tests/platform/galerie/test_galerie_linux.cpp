// The gallery on Linux: pictures and videos saved into an album of the user's XDG Pictures and
// Videos folders, whole and never replacing a file (a numeric suffix when the name is taken),
// nothing ever written through a link planted at a name or in the album's place, a refusal of
// access (a read-only album) told apart from any other failure (a file where the album should
// be), no temporary file left behind, and the folders that the XDG user-dirs file names.
#include "galerie_linux.h"
#include "utilizator_obisnuit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace Qt::Literals::StringLiterals;
using platforma::Galerie;
using platforma::GalerieLinux;
using Stare = Galerie::Rezultat::Stare;

Q_DECLARE_METATYPE(Stare)

namespace {

const QString album = u"Ostrel Zadeda"_s;

QByteArray citeste(const QString& cale)
{
    QFile f(cale);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<lipsă>");
}

bool scrie(const QString& cale, const QByteArray& date)
{
    QFile f(cale);
    return f.open(QIODevice::WriteOnly) && f.write(date) == date.size();
}

// The names in a folder, hidden ones included.
QStringList continut(const QString& dosar)
{
    return QDir(dosar).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestGalerieLinux : public QObject {
    Q_OBJECT

    // Under /tmp, which an ordinary user may cross (the read-only case runs as one).
    std::unique_ptr<QTemporaryDir> dosar_;
    std::unique_ptr<GalerieLinux> galerie_;

    QString poze() const { return dosar_->filePath(u"Poze"_s); }
    QString video() const { return dosar_->filePath(u"Video"_s); }
    QString albumPoze() const { return poze() + u'/' + album; }

    Galerie::Rezultat poza(const QByteArray& date, const QString& nume, const QString& alb = album)
    {
        return galerie_->salveazaPoza(date, alb, nume).result();
    }

private Q_SLOTS:
    void init()
    {
        dosar_ = std::make_unique<QTemporaryDir>(u"/tmp/galerie-XXXXXX"_s);
        QVERIFY(dosar_->isValid());
        galerie_ = std::make_unique<GalerieLinux>(poze(), video());
    }
    void cleanup()
    {
        galerie_.reset();
        // What a case made read-only goes with the rest.
        QDirIterator it(dosar_->path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            QFile::setPermissions(it.next(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dosar_.reset();
    }

    // Made with its base folder; the bytes whole; the same name twice gives two files.
    void pozaSiSufix()
    {
        QVERIFY(galerie_->disponibil());
        QCOMPARE(galerie_->dosar(Galerie::Fel::Poza, album), albumPoze());
        const Galerie::Rezultat a = poza("\xFF\xD8 prima", u"20260302-080000-c1.jpg"_s);
        const Galerie::Rezultat b = poza("\xFF\xD8 a doua", u"20260302-080000-c1.jpg"_s);
        const Galerie::Rezultat c = poza("\xFF\xD8 a treia", u"fara-extensie"_s);
        const Galerie::Rezultat d = poza("\xFF\xD8 a patra", u"fara-extensie"_s);
        QVERIFY(a.salvat() && b.salvat() && c.salvat() && d.salvat());
        QVERIFY(a.eroare.isEmpty());
        QCOMPARE(a.cale, albumPoze() + u"/20260302-080000-c1.jpg"_s);
        QCOMPARE(b.cale, albumPoze() + u"/20260302-080000-c1-2.jpg"_s);
        QCOMPARE(d.cale, albumPoze() + u"/fara-extensie-2"_s);
        QCOMPARE(citeste(a.cale), QByteArray("\xFF\xD8 prima"));
        QCOMPARE(citeste(b.cale), QByteArray("\xFF\xD8 a doua"));
        // Nothing else in the album: no temporary file left behind.
        QCOMPARE(continut(albumPoze()), (QStringList {u"20260302-080000-c1-2.jpg"_s, u"20260302-080000-c1.jpg"_s,
                                                      u"fara-extensie"_s, u"fara-extensie-2"_s}));
    }

    // A video is copied whole into the Videos album; its source stays.
    void videoCopiat()
    {
        QByteArray mare(3 * 256 * 1024 + 17, '\0');
        for (qsizetype i = 0; i < mare.size(); ++i)
            mare[i] = char(i * 7 % 251);
        const QString sursa = dosar_->filePath(u"rec_1.mp4"_s);
        QVERIFY(scrie(sursa, mare));
        const Galerie::Rezultat r = galerie_->salveazaVideo(sursa, album, u"20260302-080000-c1.mp4"_s).result();
        QVERIFY2(r.salvat(), qPrintable(r.eroare));
        QCOMPARE(r.cale, video() + u'/' + album + u"/20260302-080000-c1.mp4"_s);
        QCOMPARE(citeste(r.cale), mare);
        QCOMPARE(citeste(sursa), mare);
        const Galerie::Rezultat lipsa = galerie_->salveazaVideo(dosar_->filePath(u"nu-e"_s), album, u"x.mp4"_s).result();
        QCOMPARE(lipsa.stare, Stare::Esuat);
        QVERIFY(!lipsa.eroare.isEmpty());
    }

    // A link planted at a name, or in the album's place, is left alone and never written through.
    void legaturiPlantate()
    {
        QVERIFY(poza("\xFF\xD8 prima", u"a.jpg"_s).salvat());
        const QString strain = dosar_->filePath(u"strain.jpg"_s);
        QVERIFY(scrie(strain, "al altcuiva"));
        QVERIFY(QFile::link(strain, albumPoze() + u"/a-2.jpg"_s));
        QVERIFY(QFile::link(dosar_->filePath(u"nicaieri"_s), albumPoze() + u"/a-3.jpg"_s)); // dangling
        const Galerie::Rezultat r = poza("\xFF\xD8 a doua", u"a.jpg"_s);
        QVERIFY(r.salvat());
        QCOMPARE(r.cale, albumPoze() + u"/a-4.jpg"_s);
        QCOMPARE(citeste(strain), QByteArray("al altcuiva"));
        QVERIFY(QFileInfo(albumPoze() + u"/a-2.jpg"_s).isSymLink());
        QVERIFY(!QFileInfo::exists(dosar_->filePath(u"nicaieri"_s)));

        // The album itself a link to another folder: a failure, nothing written there.
        QTemporaryDir altundeva;
        QVERIFY(QDir().mkpath(video()));
        QVERIFY(QFile::link(altundeva.path(), video() + u'/' + album));
        const QString sursa = dosar_->filePath(u"rec.mp4"_s);
        QVERIFY(scrie(sursa, "video"));
        const Galerie::Rezultat v = galerie_->salveazaVideo(sursa, album, u"v.mp4"_s).result();
        QCOMPARE(v.stare, Stare::Esuat);
        QVERIFY(QDir(altundeva.path()).isEmpty());
    }

    // A refusal of access is told apart from any other failure; nothing is left behind.
    void esecuri_data()
    {
        QTest::addColumn<QString>("pregatire");
        QTest::addColumn<QString>("album");
        QTest::addColumn<QString>("nume");
        QTest::addColumn<Stare>("stare");
        QTest::newRow("album doar de citit") << u"album-citire"_s << album << u"a.jpg"_s << Stare::AccesRefuzat;
        QTest::newRow("dosarul de poze doar de citit") << u"baza-citire"_s << album << u"a.jpg"_s << Stare::AccesRefuzat;
        QTest::newRow("un fișier în locul albumului") << u"album-fisier"_s << album << u"a.jpg"_s << Stare::Esuat;
        QTest::newRow("un fișier în locul dosarului de poze") << u"baza-fisier"_s << album << u"a.jpg"_s << Stare::Esuat;
        QTest::newRow("nume cu dosar") << QString() << album << u"../a.jpg"_s << Stare::Esuat;
        QTest::newRow("nume ascuns") << QString() << album << u".a.jpg"_s << Stare::Esuat;
        QTest::newRow("nume gol") << QString() << album << QString() << Stare::Esuat;
        QTest::newRow("album cu dosar") << QString() << u"../Altul"_s << u"a.jpg"_s << Stare::Esuat;
        QTest::newRow("album ..") << QString() << u".."_s << u"a.jpg"_s << Stare::Esuat;
    }
    void esecuri()
    {
        QFETCH(QString, pregatire);
        QFETCH(QString, album);
        QFETCH(QString, nume);
        QFETCH(Stare, stare);
        if (pregatire == u"album-citire") {
            QVERIFY(QDir().mkpath(albumPoze()));
            QVERIFY(QFile::setPermissions(albumPoze(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        } else if (pregatire == u"baza-citire") {
            QVERIFY(QDir().mkpath(poze()));
            QVERIFY(QFile::setPermissions(poze(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        } else if (pregatire == u"album-fisier") {
            QVERIFY(QDir().mkpath(poze()));
            QVERIFY(scrie(albumPoze(), "nu e dosar"));
        } else if (pregatire == u"baza-fisier") {
            QVERIFY(scrie(poze(), "nu e dosar"));
        }
        QVERIFY(UtilizatorObisnuit::daLui(dosar_->path()));
        const QStringList inainte = continut(poze());
        Galerie::Rezultat r;
        {
            UtilizatorObisnuit u;
            r = poza("\xFF\xD8 poza", nume, album);
        }
        QCOMPARE(r.stare, stare);
        QVERIFY(!r.eroare.isEmpty());
        QVERIFY(r.cale.isEmpty());
        QCOMPARE(continut(poze()), inainte);
        if (QFileInfo(albumPoze()).isDir())
            QCOMPARE(continut(albumPoze()), QStringList());
        QCOMPARE(continut(dosar_->path()).filter(u"Altul"_s), QStringList());
    }

    void refuzAcces_data()
    {
        QTest::addColumn<int>("eroare");
        QTest::addColumn<bool>("refuz");
        QTest::newRow("EACCES") << EACCES << true;
        QTest::newRow("EPERM") << EPERM << true;
        QTest::newRow("EROFS") << EROFS << true;
        QTest::newRow("ENOTDIR") << ENOTDIR << false;
        QTest::newRow("ENOSPC") << ENOSPC << false;
        QTest::newRow("ELOOP") << ELOOP << false;
        QTest::newRow("EIO") << EIO << false;
    }
    void refuzAcces()
    {
        QFETCH(int, eroare);
        QFETCH(bool, refuz);
        QCOMPARE(GalerieLinux::refuzAcces(eroare), refuz);
    }

    void numeIncercare_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("rezultat");
        QTest::newRow("primul") << u"a.jpg"_s << 1 << u"a.jpg"_s;
        QTest::newRow("al doilea") << u"a.jpg"_s << 2 << u"a-2.jpg"_s;
        QTest::newRow("ultima extensie") << u"a.b.mp4"_s << 12 << u"a.b-12.mp4"_s;
        QTest::newRow("fara extensie") << u"a"_s << 3 << u"a-3"_s;
    }
    void numeIncercare()
    {
        QFETCH(QString, nume);
        QFETCH(int, n);
        QFETCH(QString, rezultat);
        QCOMPARE(GalerieLinux::numeIncercare(nume, n), rezultat);
    }

    // Without folders of its own: the XDG Pictures and Videos folders, as the user-dirs file
    // names them, read at each save.
    void dosareleXdg()
    {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QVERIFY(config.startsWith(QDir::homePath())); // the run's own HOME, never the user's
        GalerieLinux g;
        QCOMPARE(g.dosar(Galerie::Fel::Poza, album), QDir::homePath() + u"/Pictures/"_s + album);
        QCOMPARE(g.dosar(Galerie::Fel::Video, album), QDir::homePath() + u"/Videos/"_s + album);
        QVERIFY(QDir().mkpath(config));
        QVERIFY(scrie(config + u"/user-dirs.dirs"_s,
                      "XDG_PICTURES_DIR=\"$HOME/Imagini\"\nXDG_VIDEOS_DIR=\"$HOME/Filme\"\n"));
        QCOMPARE(g.dosar(Galerie::Fel::Poza, album), QDir::homePath() + u"/Imagini/"_s + album);
        QCOMPARE(g.dosar(Galerie::Fel::Video, album), QDir::homePath() + u"/Filme/"_s + album);
        const Galerie::Rezultat r = g.salveazaPoza("\xFF\xD8", album, u"p.jpg"_s).result();
        QVERIFY(r.salvat());
        QCOMPARE(r.cale, QDir::homePath() + u"/Imagini/"_s + album + u"/p.jpg"_s);
        QVERIFY(QFile::remove(config + u"/user-dirs.dirs"_s));
        QVERIFY(QDir(QDir::homePath() + u"/Imagini"_s).removeRecursively());
    }
};

QTEST_GUILESS_MAIN(TestGalerieLinux)
#include "test_galerie_linux.moc"
