// The self-update against real peers: the scripted backend over HTTPS (announcement, notes,
// installer download), a P-256 key pair and signatures made by openssl for this run, a real
// encrypted store, and an installer script that records its switches, its parent, its working
// folder and its file's mode.
#include "backend_folosit.h"
#include "ceas_test.h"
#include "cheie_actualizare.h"
#include "ecrane/actualizare/actualizare.h"
#include "nucleu/actualizare/anunt_actualizare.h"
#include "nucleu/actualizare/descarcare_actualizare.h"
#include "nucleu/api.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/semnatura_actualizare.h"
#include "nucleu/setari.h"
#include "nucleu/store.h"
#include "stocare_secret.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "urmarire.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Takes the body by value, so the caller's object stays as it was. An "ok" already in it is
// replaced by true.
QJsonObject ok(QJsonObject o = {})
{
    o.insert(QStringLiteral("ok"), true);
    return o;
}

// An installer script of exactly `marime` bytes: it writes what it was given and how it was
// started to the file named by OSTREL_TEST_JURNAL_INSTALATOR, then ends; the rest is padding.
QByteArray scriptInstalator(qint64 marime)
{
    // The results go to "$j.tmp" and reach the final name through mv, so a test that waits for the
    // journal to exist can't read half of it. "exit 0" stops the shell before it gets to the
    // padding.
    QByteArray s = "#!/bin/sh\n"
                   "j=\"$OSTREL_TEST_JURNAL_INSTALATOR\"\n"
                   "{ for a in \"$@\"; do echo \"arg=$a\"; done\n"
                   "  echo \"ppid=$PPID\"; echo \"pwd=$(pwd)\"\n"
                   "  echo \"mod=$(stat -c %a \"$0\")\"; echo \"dosar=$(stat -c %a \"$(dirname \"$0\")\")\"\n"
                   "} > \"$j.tmp\" && mv \"$j.tmp\" \"$j\"\n"
                   "exit 0\n";
    // A round adds at most 99 '#' and a newline, and the last one is cut to fit. With 250 bytes to
    // go the rounds add 100, 100 and 50 (49 '#' and the newline). The truncate below matters just
    // when `marime` is smaller than the script itself.
    while (s.size() < marime)
        s += QByteArray(std::min<qint64>(99, marime - s.size() - 1), '#') + '\n';
    s.truncate(int(marime));
    return s;
}

// SHA-256 in lower-case hex, 64 characters. The upper-case row of inainteDeDescarcare_data starts
// from this form.
QString hex(const QByteArray& date)
{
    return QString::fromLatin1(QCryptographicHash::hash(date, QCryptographicHash::Sha256).toHex());
}

// The search is recursive and keeps the order of the widget tree; dialogManual compares positions
// in this list to check the order of the notes.
QStringList texte(const QWidget* w)
{
    QStringList r;
    for (QLabel* l : w->findChildren<QLabel*>())
        r << l->text();
    return r;
}

// Hidden and system entries are listed too, so a leftover partial file under a dot name would be
// noticed. A folder that doesn't exist gives an empty list as well, which the "no file left"
// checks accept.
QStringList fisiere(const QString& dosar)
{
    return QDir(dosar).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// Drives the static Actualizare through a real HTTPS backend. initTestCase makes the keys, the two
// installer files and their digests once; init and cleanup then give every test function and data
// row an empty backend journal, a new store, a new navigator and fresh hooks. The hooks write to
// pasi_, the host's messages to mesaje_ and the requests to the backend's journal, and the tests
// compare these three with what they expect. Since Actualizare, Setari, Store and Raport are
// process-wide, whatever a test changes in them has to be put back in init or cleanup.
class TestActualizare : public QObject {
    Q_OBJECT
    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/actualizare-XXXXXX")};
    BackendTest backend_;
    // The public point of cheie_ is put in the settings, so its signatures are accepted; alta_
    // signs announcements that must be refused.
    Pereche cheie_, alta_;
    // Owned here; Store is given the raw pointer in init, so this object has to live as long as
    // the store is used.
    std::unique_ptr<platforma::StocareSecretLinux> serviciu_;
    // The throttle and the watcher run on this clock, which the tests move by hand instead of
    // waiting. It isn't set back between tests.
    CeasTest ceas_ {QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::UTC)};
    std::unique_ptr<ui::Navigator> nav_;
    // Listens to the message host installed on nav_, and is therefore released before it in
    // cleanup.
    std::unique_ptr<QSignalSpy> mesaje_;
    // Counts the calls of init, to name a store folder per test: s1, s2 and so on.
    int numar_ = 0;
    // Paths of the installer of exactly the smallest accepted size, of the one that is a byte
    // shorter, and of the journal that the running installer writes.
    QString instalator_, scurt_, jurnal_;
    QString digest_, digestScurt_;
    // Names of the hooks in the order they were called. An empty list means that the update got as
    // far as none of them.
    QStringList pasi_;
    // Filled by actualizare::pornesteInstalator through the hook set in init; 0 while nothing was
    // started.
    qint64 pid_ = 0;

    // Signs the text "linux|<build>|<digest>", for build 160 "linux|160|" followed by the digest,
    // and returns the DER signature in Base64. If signing fails the result is an empty string,
    // which then fails in the test that uses it.
    QString semn(qint64 build, const QString& digest, const Pereche& p)
    {
        QByteArray der;
        if (!semneaza(p, "linux|" + QByteArray::number(build) + '|' + digest.toLatin1(), der))
            return {};
        return QString::fromLatin1(der.toBase64());
    }
    QString semn(qint64 build, const QString& digest) { return semn(build, digest, cheie_); }

    // "versiune" announcing build 160 of the installer at /instalator.
    QJsonObject anunt(const QString& digest, bool obligatorie = false, QJsonObject extra = {})
    {
        // The signature covers the build and the digest but not the address, the version text or
        // the mandatory flag, so those can vary without signing again.
        QJsonObject o {{"build", 160}, {"url", backend_.adresa(QStringLiteral("/instalator"))}, {"sha256", digest},
                       {"semn", semn(160, digest)}, {"obligatorie", obligatorie}, {"versiune", "2.51.0"}};
        // Applied last, so `extra` can add fields such as "note" or replace computed ones;
        // inainteDeDescarcare puts its own "semn" in this way.
        for (auto i = extra.begin(); i != extra.end(); ++i)
            o.insert(i.key(), i.value());
        return ok(o);
    }
    // Answers GET /instalator with the contents of `fisier`. The three fields set here win over
    // the same ones in `extra`.
    bool instalatorLa(const QString& fisier, QJsonObject extra = {})
    {
        extra.insert("cale", "/instalator");
        extra.insert("metoda", "GET");
        extra.insert("fisier", fisier);
        return backend_.regula(extra);
    }

    // Counts the journal entries whose body has this "act". An entry without a JSON body reads as
    // an empty object and adds 0, so installer downloads don't disturb the count.
    int cereri(const QString& act)
    {
        int n = 0;
        for (const QJsonValue& j : backend_.jurnal())
            n += j.toObject().value("corp").toObject().value("act").toString() == act;
        return n;
    }
    // Paths of the GET requests in the order they came. The checks and the notes are counted by
    // their "act" in cereri; an empty list here shows that no installer was asked for.
    QStringList descarcari()
    {
        QStringList r;
        for (const QJsonValue& j : backend_.jurnal())
            if (j.toObject().value("metoda").toString() == u"GET")
                r << j.toObject().value("cale").toString();
        return r;
    }
    // The first argument of each recorded `afisat` signal, oldest first, so comparing with a list
    // of one also proves that nothing else was shown.
    QStringList mesaje() const
    {
        QStringList r;
        for (const QList<QVariant>& m : *mesaje_)
            r << m.value(0).toString();
        return r;
    }
    // The whole message around a reason: "HTTP 404" becomes "Actualizarea a eșuat (HTTP 404).
    // Încearcă din nou din Cont."
    static QString esec(const QString& text)
    {
        return QStringLiteral("Actualizarea a eșuat (") + text + QStringLiteral("). Încearcă din nou din Cont.");
    }

    // Looked up again at each call, because a mandatory update replaces its dialog after a failed
    // download. Null while none is open.
    QWidget* dialog() const { return nav_->findChild<QWidget*>(QStringLiteral("dialogActualizare")); }
    // Null both without a dialog and without that button, so QTRY_VERIFY can poll it while the
    // dialog is still to come.
    QPushButton* butonDialog(const char* nume) const
    {
        QWidget* d = dialog();
        return d ? d->findChild<QPushButton*>(QString::fromLatin1(nume)) : nullptr;
    }
    // Null when the top route is not a DialogArc; the tests check that before reading its options.
    ui::DialogArc* rutaDialog() const { return qobject_cast<ui::DialogArc*>(nav_->rutaSus()); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        QVERIFY(pornesteBackendulEcranelor(backend_));
        PinOstrel::reseteaza();
        // The number after '+' is the local build: oferte expects 159 to be sent as "build_local".
        // An announced 160 is thus newer by one, and 159 is not newer.
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));

        QVERIFY(perecheNoua(dosar_.path(), 0, cheie_));
        QVERIFY(perecheNoua(dosar_.path(), 1, alta_));
        // Puts this run's public key in the settings under the name the signature check reads, so
        // what cheie_ signs is accepted.
        Setari::seteaza(QString::fromLatin1(cheiePublicaActualizare), cheie_.punctHex);
        // The installer is served from 127.0.0.1: the test setting that lets loopback through.
        Setari::seteaza(QStringLiteral("actualizare/adrese_locale"), QStringLiteral("1"));

        // The two sides of the size limit: exactly the minimum, and one byte less, which is the
        // 999 999 bytes named in descarcare_data.
        const QByteArray plin = scriptInstalator(actualizare::marimeMinima);
        const QByteArray scurt = scriptInstalator(actualizare::marimeMinima - 1);
        instalator_ = dosar_.filePath(QStringLiteral("instalator"));
        scurt_ = dosar_.filePath(QStringLiteral("scurt"));
        for (const auto& [cale, date] : {std::pair {instalator_, plin}, std::pair {scurt_, scurt}}) {
            QFile f(cale);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A short write would leave a file that no longer matches its digest, and the tests
            // would then fail for the wrong reason.
            QCOMPARE(f.write(date), qint64(date.size()));
        }
        digest_ = hex(plin);
        digestScurt_ = hex(scurt);
        jurnal_ = dosar_.filePath(QStringLiteral("jurnal-instalator"));
        // The detached installer inherits the environment of this process and reads the journal's
        // path from it, so this has to be set before any installer starts.
        qputenv("OSTREL_TEST_JURNAL_INSTALATOR", QFile::encodeName(jurnal_));
        // Set once for the whole run; init calls Actualizare::reseteaza before each test, and the
        // tests still rely on this clock afterwards.
        Actualizare::seteazaCeas(&ceas_);
    }
    void init()
    {
        // Clears both the rules and the journal, so the request counts of a test start from zero.
        QVERIFY(backend_.goleste());
        Api::token.clear();
        Raport::reseteaza();
        Actualizare::reseteaza();
        serviciu_ = std::make_unique<platforma::StocareSecretLinux>();
        // A new path per test, so that a "Mai târziu" remembered in one row is not found by the
        // next one.
        Store::configureaza(serviciu_.get(), dosar_.filePath(QStringLiteral("s%1/stocare.bin").arg(++numar_)));
        // instalare leaves its installer behind on purpose; without this the later checks for an
        // empty folder would fail.
        QDir(actualizare::dosarInstalatoare()).removeRecursively();
        // instalare waits for this file to appear, so one left from before would end the wait too
        // early.
        QFile::remove(jurnal_);
        pasi_.clear();
        pid_ = 0;
        // The hooks for saving the state and for leaving just record their names, so the test
        // process goes on after an "exit".
        Actualizare::legaturi().salveazaStare = [this]() -> QCoro::Task<> {
            pasi_ << QStringLiteral("stare");
            co_return;
        };
        // This hook does start the installer, through the real function, and keeps the pid for the
        // checks in instalare.
        Actualizare::legaturi().pornesteInstalator = [this](const QString& cale) {
            pasi_ << QStringLiteral("porneste");
            return actualizare::pornesteInstalator(cale, &pid_);
        };
        Actualizare::legaturi().iesire = [this]() -> QCoro::Task<> {
            pasi_ << QStringLiteral("iesire");
            co_return;
        };
        nav_ = std::make_unique<ui::Navigator>();
        nav_->resize(900, 700);
        // The message host must exist before the spy can connect to it, and the spy before the
        // first check, or early messages would be lost.
        mesaje_ = std::make_unique<QSignalSpy>(ui::GazdaMesaje::instaleaza(nav_.get()), &ui::GazdaMesaje::afisat);
        nav_->show();
        nav_->seteazaPrincipal();
        // An empty page as the base route, so that the dialogs open above something, as they do in
        // the application.
        urmareste(nav_->push(ui::rutaPagina(new QWidget), false));
    }
    void cleanup()
    {
        // Done here and not at the end of atacuri, because a failed QVERIFY returns from the test
        // function at once while cleanup still runs. The same goes for the setting below, which
        // adreseRefuzate changes.
        actualizare::seteazaLimite({});
        Setari::seteaza(QStringLiteral("actualizare/adrese_locale"), QStringLiteral("1"));
        mesaje_.reset();
        nav_.reset();
        Actualizare::reseteaza();
        // Objects released with deleteLater are destroyed now and not in the middle of the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What is on offer, and what a manual check says when nothing is.
    void oferte_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("mesaj");
        // Nothing here is meant to be fetched, so the address needs no server behind it.
        const QString url = QStringLiteral("https://127.0.0.1:9/instalator");
        const QString laZi = Actualizare::textLaZi;
        // Well-formed answers without a usable newer build: none, no address, a scheme other than
        // https, or the build already installed. A manual check answers these with "up to date".
        QTest::newRow("build 0") << ok({{"build", 0}, {"url", url}}) << laZi;
        QTest::newRow("fără build") << ok({{"url", url}}) << laZi;
        QTest::newRow("adresă goală") << ok({{"build", 160}, {"url", ""}}) << laZi;
        // Build 160 is newer and loopback is let through by the setting, so the scheme alone turns
        // this offer down.
        QTest::newRow("http") << ok({{"build", 160}, {"url", "http://127.0.0.1:9/instalator"}}) << laZi;
        QTest::newRow("același build") << ok({{"build", 159}, {"url", url}}) << laZi;
        // A build that is not a whole JSON number, or an answer with "ok" false, says nothing
        // about versions, so the message is that the check could not be made.
        QTest::newRow("build text") << ok({{"build", "160"}, {"url", url}}) << Actualizare::textNuAmPutut;
        QTest::newRow("build fracție") << ok({{"build", 160.5}, {"url", url}}) << Actualizare::textNuAmPutut;
        QTest::newRow("eroare backend") << QJsonObject {{"ok", false}, {"eroare", "Indisponibil."}}
                                        << Actualizare::textNuAmPutut;
    }
    void oferte()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, mesaj);
        QVERIFY(backend_.raspunde("versiune", 200, raspuns));
        // `true` makes the check manual; an automatic one would show no message for these answers.
        auto r = urmareste(Actualizare::verifica(nav_.get(), true));
        QTRY_VERIFY(r->gata);
        QTRY_COMPARE(mesaje(), QStringList {mesaj});
        const QJsonObject corp = backend_.jurnal().first().toObject().value("corp").toObject();
        QCOMPARE(corp.value("platforma").toString(), QStringLiteral("linux"));
        QCOMPARE(corp.value("build_local").toInteger(), 159);
        // The check stops at the answer: no notes, no download, no dialog, and the running flag is
        // released.
        QCOMPARE(cereri("noutati"), 0);
        QVERIFY(descarcari().isEmpty());
        QVERIFY(!dialog());
        QVERIFY(!Actualizare::ruleaza());
    }

    // An announcement that fails its checks: nothing is fetched, and it is not offered again,
    // mandatory or not.
    void inainteDeDescarcare_data()
    {
        QTest::addColumn<QString>("digest");
        QTest::addColumn<QString>("semnatura");
        // Signed in this same upper-case form with the right key, so the signature does match and
        // just the letter case is left to refuse.
        const QString mare = digest_.toUpper();
        QTest::newRow("digest cu majuscule") << mare << semn(160, mare);
        // From here on the digest is well formed and the signature is wrong in a single way: the
        // key, the build, the digest, the encoding, or missing altogether.
        QTest::newRow("altă cheie") << digest_ << semn(160, digest_, alta_);
        QTest::newRow("alt build") << digest_ << semn(161, digest_);
        QTest::newRow("alt digest") << digest_ << semn(160, digestScurt_);
        QTest::newRow("nu e Base64") << digest_ << QStringLiteral("%%%");
        QTest::newRow("fără semnătură") << digest_ << QString();
    }
    void inainteDeDescarcare()
    {
        QFETCH(QString, digest);
        QFETCH(QString, semnatura);
        // Announced as mandatory. After a failed download such a dialog comes back (see
        // obligatorie), but here the check has to end.
        QVERIFY(backend_.raspunde("versiune", 200, anunt(digest, true, {{"sha256", digest}, {"semn", semnatura}})));
        QVERIFY(backend_.raspunde("noutati", 200, ok({{"versiuni", QJsonArray {}}})));
        // The installer could be fetched, so the empty download list below comes from the refusal
        // and not from a missing rule.
        QVERIFY(instalatorLa(instalator_));
        auto r = urmareste(Actualizare::verifica(nav_.get(), true));
        // The dialog opens even for a bad signature; the refusal comes after the button is
        // pressed.
        QTRY_VERIFY(butonDialog("actualizeazaAcum"));
        butonDialog("actualizeazaAcum")->click();
        QTRY_VERIFY(r->gata);
        QTRY_COMPARE(mesaje(), QStringList {Actualizare::textSemnatura});
        QVERIFY(descarcari().isEmpty());
        QVERIFY(fisiere(actualizare::dosarInstalatoare()).isEmpty());
        QVERIFY(pasi_.isEmpty());
    }

    // The download and its checks; every failure leaves no file and closes the progress dialog.
    void descarcare_data()
    {
        QTest::addColumn<QJsonObject>("regula");
        QTest::addColumn<QString>("digest");
        QTest::addColumn<bool>("tacut");
        QTest::addColumn<QString>("eroare");
        // Whether the bar is expected to receive values: that takes a successful answer which also
        // announces its length.
        QTest::addColumn<bool>("progres");
        const QString altul = QStringLiteral("fișierul descărcat nu e cel semnat de Ostrel");
        // The digest and its signature fit this file, so its size is the one thing wrong with it.
        QTest::newRow("999 999 de octeți") << QJsonObject {{"fisier", scurt_}} << digestScurt_ << false
                                           << QStringLiteral("fișier incomplet") << true;
        QTest::newRow("404") << QJsonObject {{"status", 404}, {"corp", QJsonObject {}}} << digest_ << false
                             << QStringLiteral("HTTP 404") << false;
        // The signature is valid for digestScurt_ but the full installer is served, so the
        // mismatch shows up only once the content has been hashed.
        QTest::newRow("alt fișier") << QJsonObject {{"fisier", instalator_}} << digestScurt_ << false << altul << true;
        QTest::newRow("fără lungime") << QJsonObject {{"fisier", instalator_}, {"fara_lungime", true}} << digestScurt_
                                      << false << altul << false;
        // The redirect is not followed: the 302 itself is reported as the failure, and descarcare
        // finds a single GET in the journal.
        QTest::newRow("redirecționare la http")
            << QJsonObject {{"status", 302},
                            {"corp", QJsonObject {}},
                            {"antete", QJsonObject {{"Location", QString("http://" + backend_.gazda() + "/alt")}}}}
            << digest_ << false << QStringLiteral("HTTP 302") << false;
        QTest::newRow("automată, 404") << QJsonObject {{"status", 404}, {"corp", QJsonObject {}}} << digest_ << true
                                       << QStringLiteral("HTTP 404") << false;
    }
    void descarcare()
    {
        QFETCH(QJsonObject, regula);
        QFETCH(QString, digest);
        QFETCH(bool, tacut);
        QFETCH(QString, eroare);
        QFETCH(bool, progres);
        regula.insert("cale", "/instalator");
        regula.insert("metoda", "GET");
        QVERIFY(backend_.regula(regula));
        // Enters after the announcement and the dialog, with a signature valid for the row's
        // digest, so whatever fails is in the download or the checks on the file.
        auto r = urmareste(Actualizare::_descarcaSiInstaleaza(nav_.get(), backend_.adresa("/instalator"), 160, digest,
                                                              semn(160, digest), tacut));
        std::unique_ptr<QSignalSpy> valori;
        // Read right after the call, before the event loop has run. A maximum of 0 is how
        // QProgressBar shows an indeterminate bar.
        if (!tacut) {
            // The progress dialog is there before anything was fetched.
            auto* bara = nav_->findChild<QProgressBar*>(QStringLiteral("bara"));
            QVERIFY(bara);
            QCOMPARE(bara->maximum(), 0);
            QVERIFY(texte(nav_.get()).contains(Actualizare::textPornire));
            // Connected before any data can arrive, so no value is missed. The spy keeps what it
            // recorded after the bar itself is gone.
            valori = std::make_unique<QSignalSpy>(bara, &QProgressBar::valueChanged);
        }
        QTRY_VERIFY(r->gata);
        QCOMPARE(r->valoare, false);
        // Exactly one request: a failed download is not tried again by itself.
        QCOMPARE(descarcari(), QStringList {"/instalator"});
        QVERIFY(fisiere(actualizare::dosarInstalatoare()).isEmpty());
        QVERIFY(pasi_.isEmpty());
        if (tacut) {
            QVERIFY(!nav_->findChild<QProgressBar*>());
            // A silent failure has no message to show, so it goes to the report queue under the
            // automatic label; a visible one does the opposite and leaves the queue empty.
            QCOMPARE(Raport::coada().size(), 1);
            QCOMPARE(Raport::coada().first().value("mesaj").toString(), Actualizare::etichetaAutomata + ": " + eroare);
            // That something does not appear can't be polled for, so a message gets 50 ms to show
            // up before its absence is checked.
            QTest::qWait(50);
            QVERIFY(mesaje().isEmpty());
        } else {
            QTRY_COMPARE(mesaje(), QStringList {esec(eroare)});
            QTRY_VERIFY(!nav_->findChild<QProgressBar*>());
            // With a length the bar follows the whole percentages up to 100; without one it
            // stays indeterminate.
            QCOMPARE(!valori->isEmpty(), progres);
            if (progres)
                QCOMPARE(valori->last().value(0).toInt(), 100);
            QVERIFY(Raport::coada().isEmpty());
        }
    }

    // An automatic check that finds a valid newer build installs it silently: the state saved,
    // the installer started detached with the five switches from its private folder, then the
    // orderly exit.
    void instalare()
    {
        QVERIFY(backend_.raspunde("versiune", 200, anunt(digest_)));
        QVERIFY(instalatorLa(instalator_));
        auto r = urmareste(Actualizare::verifica(nav_.get()));
        QTRY_VERIFY(r->gata);
        // The order matters: the state is saved before the installer starts, and the exit comes
        // last.
        QCOMPARE(pasi_, QStringList({"stare", "porneste", "iesire"}));
        QVERIFY(!dialog());
        QVERIFY(!nav_->findChild<QProgressBar*>());
        QVERIFY(mesaje().isEmpty());
        QCOMPARE(cereri("noutati"), 0);
        // Ending: no further check starts.
        QVERIFY(Actualizare::ruleaza());

        QVERIFY(pid_ > 0);
        // Cleared first, so that the ECHILD below surely comes from this waitpid.
        errno = 0;
        QCOMPARE(::waitpid(pid_t(pid_), nullptr, WNOHANG), -1); // not a child of this process
        QCOMPARE(errno, ECHILD);
        // The installer is detached and can't be waited for; its journal is the sign that it ran.
        // The rename in the script means the file is complete once it exists.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(jurnal_), 10000);
        QFile f(jurnal_);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList linii = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QStringList argumente;
        QMap<QString, QString> alte;
        for (const QString& l : linii) {
            // Cut at the first '=' only, so a value that has '=' in it stays whole. The arguments
            // keep their order in a list, the other lines are found by key.
            const QString cheie = l.section(u'=', 0, 0), valoare = l.section(u'=', 1);
            if (cheie == u"arg")
                argumente << valoare;
            else
                alte.insert(cheie, valoare);
        }
        QCOMPARE(argumente, actualizare::comutatoareInstalator());
        // Written out as well, so that a change in comutatoareInstalator() itself is noticed and
        // not just a difference in passing it on.
        QCOMPARE(argumente, QStringList({"/SILENT", "/SP-", "/SUPPRESSMSGBOXES", "/CLOSEAPPLICATIONS",
                                         "/RESTARTAPPLICATIONS"}));
        QVERIFY(alte.value("ppid").toLongLong() != QCoreApplication::applicationPid());
        // Compared in canonical form, since the shell and Qt may spell the same folder differently
        // when a symbolic link is in the path.
        QCOMPARE(QFileInfo(alte.value("pwd")).canonicalFilePath(),
                 QFileInfo(actualizare::dosarInstalatoare()).canonicalFilePath());
        // 700 for both file and folder: the owner alone can read, replace or run the installer.
        QCOMPARE(alte.value("mod"), QStringLiteral("700"));
        QCOMPARE(alte.value("dosar"), QStringLiteral("700"));
        // The installer runs from this file, so it stays after a success, while the failures
        // tested elsewhere leave the folder empty. Its name ends in eight hex digits.
        const QStringList ramase = fisiere(actualizare::dosarInstalatoare());
        QCOMPARE(ramase.size(), 1);
        QVERIFY(QRegularExpression(QStringLiteral("^Ostrel-Zadeda-[0-9a-f]{8}$")).match(ramase.first()).hasMatch());
    }

    // The throttle of automatic checks; a manual check is never throttled but is ignored while
    // another runs.
    void ritm()
    {
        QVERIFY(backend_.raspunde("versiune", 200, ok({{"build", 0}})));
        auto r = urmareste(Actualizare::verifica(nav_.get()));
        QTRY_VERIFY(r->gata);
        // The pause is 10800 s, three hours. One second short of it the call finishes without
        // waiting for the network and sends nothing.
        ceas_.avanseaza(10799s);
        r = urmareste(Actualizare::verifica(nav_.get()));
        QVERIFY(r->gata); // returned at once
        QCOMPARE(cereri("versiune"), 1);
        // Now 10799 + 1 = 10800 s since the first check. That this is enough also shows that the
        // refused call did not restart the pause.
        ceas_.avanseaza(1s);
        r = urmareste(Actualizare::verifica(nav_.get()));
        QTRY_VERIFY(r->gata);
        QCOMPARE(cereri("versiune"), 2);
        QVERIFY(mesaje().isEmpty()); // automatic: silent

        // Manual, at once after an automatic one; a second manual while it runs is ignored.
        QVERIFY(backend_.goleste());
        // The answer is held back for 0.3 s, so the first manual check is still running when the
        // second is called.
        QVERIFY(backend_.raspunde("versiune", 200, ok({{"build", 0}}), {{"intarziere", 0.3}}));
        auto m = urmareste(Actualizare::verifica(nav_.get(), true));
        QVERIFY(Actualizare::ruleaza());
        auto m2 = urmareste(Actualizare::verifica(nav_.get(), true));
        // Finished at once, with no request and no message of its own: below there is one
        // "versiune" and one message for the two calls.
        QVERIFY(m2->gata);
        QTRY_VERIFY(m->gata);
        QCOMPARE(cereri("versiune"), 1);
        QTRY_COMPARE(mesaje(), QStringList {Actualizare::textLaZi});
    }

    // A manual check's dialog: newer notes in order, "Mai târziu" remembered, the barrier not.
    void dialogManual_data()
    {
        QTest::addColumn<bool>("maiTarziu");
        QTest::newRow("Mai târziu") << true;
        QTest::newRow("bariera") << false;
    }
    void dialogManual()
    {
        QFETCH(bool, maiTarziu);
        QVERIFY(backend_.raspunde("versiune", 200, anunt(digest_, false, {{"note", "Note generale."}})));
        // The local build is 159, so the notes of 158 are left out and those of 160 and 161 are
        // shown, though 161 is above the announced build. With a usable list the announcement's
        // own "note" is not shown.
        QVERIFY(backend_.raspunde(
            "noutati", 200,
            ok({{"versiuni", QJsonArray {QJsonObject {{"build", 158}, {"versiune", "2.50.1"}, {"text", "Veche."}},
                                         QJsonObject {{"build", 160}, {"versiune", "2.51.0"}, {"data", "5 ian. 2026"},
                                                      {"text", "Mai repede."}},
                                         QJsonObject {{"build", 161}, {"versiune", "2.51.1"}, {"text", "<b>x</b>"}}}}})));
        auto r = urmareste(Actualizare::verifica(nav_.get(), true));
        QTRY_VERIFY(butonDialog("maiTarziu"));
        QCOMPARE(dialog()->width(), Actualizare::latimeDialog);
        const QStringList t = texte(dialog());
        QVERIFY(t.contains("Versiune nouă 2.51.0"));
        // The date is part of the heading when the entry has one: 160 does, 161 does not.
        const qsizetype a = t.indexOf("Versiunea 2.51.0 · 5 ian. 2026"), b = t.indexOf("Versiunea 2.51.1");
        QVERIFY(a >= 0 && b > a);
        QVERIFY(t.contains("Mai repede.") && t.contains("<b>x</b>"));
        QVERIFY(!t.contains("Veche.") && !t.contains("Note generale."));
        QVERIFY(rutaDialog() && rutaDialog()->optiuni().barrierDismissible);
        // Black with alpha 0x8A, 138 of 255, about 54 % opaque.
        QCOMPARE(rutaDialog()->optiuni().barrierColor, QColor::fromRgba(0x8A000000));
        if (maiTarziu)
            butonDialog("maiTarziu")->click();
        else
            nav_->pop(); // what a tap on the barrier does
        QTRY_VERIFY(r->gata);
        auto valoare = urmareste(Store::_get(Actualizare::cheieAmanat));
        QTRY_VERIFY(valoare->gata);
        // "Mai târziu" stores the announced build as text, "160"; closing through the barrier
        // stores nothing.
        QCOMPARE(valoare->valoare, maiTarziu ? QStringLiteral("160") : QString());
        QVERIFY(descarcari().isEmpty());
        QVERIFY(!Actualizare::obligatorie());
    }

    // A mandatory update: no "Mai târziu", no dismissal, back after a failed download; the
    // failed notes are reported and the announcement's notes shown; automatic checks then
    // come every 3 s.
    void obligatorie()
    {
        QVERIFY(backend_.raspunde("versiune", 200, anunt(digest_, true)));
        // Neither notes nor an error text in the answer: the dialog falls back to a general
        // sentence, and the report further down reads "Eroare."
        QVERIFY(backend_.raspunde("noutati", 500, QJsonObject {{"ok", false}}));
        QVERIFY(backend_.regula(QJsonObject {{"cale", "/instalator"}, {"metoda", "GET"}, {"status", 404},
                                             {"corp", QJsonObject {}}}));
        auto r = urmareste(Actualizare::verifica(nav_.get(), true));
        QTRY_VERIFY(butonDialog("actualizeazaAcum"));
        QVERIFY(!butonDialog("maiTarziu"));
        QVERIFY(rutaDialog() && !rutaDialog()->optiuni().barrierDismissible);
        QVERIFY(texte(dialog()).contains("Actualizarea este obligatorie pentru a folosi aplicația în continuare."));
        QVERIFY(texte(dialog()).contains("Este disponibilă o versiune mai nouă a aplicației."));
        // Escape is sent to a button inside the dialog, where it would close a dialog that can be
        // dismissed.
        QTest::keyClick(butonDialog("actualizeazaAcum"), Qt::Key_Escape);
        QVERIFY(dialog());
        QStringList raportate;
        for (const QVariantMap& m : Raport::coada())
            raportate << m.value("mesaj").toString();
        QVERIFY(raportate.contains(Actualizare::etichetaNoutati + QStringLiteral(": Eroare.")));

        // A QPointer turns null when the first dialog is destroyed, so the comparison below can't
        // take a new dialog at the same address for the old one.
        QPointer<QWidget> primul = dialog();
        butonDialog("actualizeazaAcum")->click();
        QTRY_COMPARE(mesaje(), QStringList {esec(QStringLiteral("HTTP 404"))});
        QTRY_VERIFY(dialog() && dialog() != primul.data() && butonDialog("actualizeazaAcum"));
        // The same check is still running and waits for an answer from the second dialog.
        QVERIFY(!r->gata);
        QVERIFY(Actualizare::obligatorie());
        ui::Navigator::inchide(dialog(), QVariant(false)); // only a value other than true ends it
        QTRY_VERIFY(r->gata);
        auto valoare = urmareste(Store::_get(Actualizare::cheieAmanat));
        QTRY_VERIFY(valoare->gata);
        // Ending a mandatory dialog must not count as postponing, so no build is stored.
        QCOMPARE(valoare->valoare, QString());

        QVERIFY(backend_.goleste());
        QVERIFY(backend_.raspunde("versiune", 200, ok({{"build", 0}})));
        // The mandatory state outlives the dialog and shortens the pause to 3000 ms: 2999 ms send
        // nothing, one more sends the check.
        ceas_.avanseaza(2999ms);
        QVERIFY(urmareste(Actualizare::verifica(nav_.get()))->gata);
        QCOMPARE(cereri("versiune"), 0);
        ceas_.avanseaza(1ms);
        r = urmareste(Actualizare::verifica(nav_.get()));
        QTRY_VERIFY(r->gata);
        QCOMPARE(cereri("versiune"), 1);
    }

    // A hostile installer server: a size announced far above any installer, a body without a
    // length that does not end, a trickle, and the user's "Renunță". Each ends with a clear
    // failure (the progress dialog closed, no file left, later checks free again).
    void atacuri_data()
    {
        QTest::addColumn<QJsonObject>("regula");
        QTest::addColumn<QString>("eroare"); // the failure's text; empty: stopped by the user
        QTest::addColumn<bool>("renunta");
        // 65536 characters, one byte each; repeated 16384 times they make 1 GiB.
        const QString x(64 * 1024, u'x');
        // The announced length is far above the 2 MB bound set in atacuri.
        QTest::newRow("100 GB anunțați")
            << QJsonObject {{"generat", QJsonObject {{"element", x}, {"ori", 16384}, {"lungime", 100e9}}}}
            << actualizare::textPreaMare << false;
        // No length to judge by, so the bytes received have to be counted: 30 pieces are 1 966 080
        // bytes, and the 31st passes 2 000 000.
        QTest::newRow("fără lungime, fără sfârșit")
            << QJsonObject {{"generat", QJsonObject {{"element", x}, {"ori", 16384}}}, {"fara_lungime", true}}
            << actualizare::textPreaMare << false;
        // The whole body is 2 × 1 000 000 = 2 000 000 bytes, not above the size bound, so time is
        // what stops it: 1 s plus 2 s for 2 MB at 1 MB/s, against about a million seconds at this
        // pace.
        QTest::newRow("picătură de 2 B/s")
            << QJsonObject {{"generat", QJsonObject {{"element", "ab"}, {"ori", 1000000}, {"pauza", 1}}}}
            << actualizare::textPreaLent << false;
        // 1000 pieces with 0.05 s between them take some 50 s, which leaves time to press the
        // button halfway.
        QTest::newRow("Renunță")
            << QJsonObject {{"generat", QJsonObject {{"element", x}, {"ori", 1000}, {"pauza", 0.05}}}} << QString()
            << true;
    }
    void atacuri()
    {
        QFETCH(QJsonObject, regula);
        QFETCH(QString, eroare);
        QFETCH(bool, renunta);
        // Small bounds, so that each attack reaches them at once: 2 MB at most, and the whole
        // download within 1 s plus its size at 1 MB/s. The user's stop under the real ones.
        if (!renunta)
            actualizare::seteazaLimite({2000000, 1000000, std::chrono::milliseconds(1000)});
        regula.insert("cale", "/instalator");
        regula.insert("metoda", "GET");
        QVERIFY(backend_.regula(regula));
        auto r = urmareste(Actualizare::_descarcaSiInstaleaza(nav_.get(), backend_.adresa("/instalator"), 160, digest_,
                                                              semn(160, digest_), false));
        if (renunta) {
            QPushButton* b = nullptr;
            QTRY_VERIFY((b = nav_->findChild<QPushButton*>(QStringLiteral("renuntaActualizare"))));
            QCOMPARE(b->text(), Actualizare::textRenunta);
            // Once part of the file has come.
            QTRY_VERIFY(nav_->findChild<QProgressBar*>(QStringLiteral("bara"))->maximum() == 100);
            // The partial file is there at this point, so the empty folder checked at the end
            // proves that stopping removes it.
            QCOMPARE(fisiere(actualizare::dosarInstalatoare()).size(), 1);
            b->click();
        }
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        QCOMPARE(r->valoare, false);
        QTRY_COMPARE(mesaje(), QStringList {renunta ? Actualizare::textOprita : esec(eroare)});
        QTRY_VERIFY(!nav_->findChild<QProgressBar*>());
        QVERIFY(fisiere(actualizare::dosarInstalatoare()).isEmpty());
        QVERIFY(pasi_.isEmpty());
        // The flag must be released after a failure or a stop, or later checks would be ignored as
        // if one were still running.
        QVERIFY(!Actualizare::ruleaza());
    }

    // The installer's address is not covered by the signature: user information and hosts
    // that are not public are refused before any request (unless the test setting lets
    // loopback through), and so is a connection that reaches such an address.
    void adrese_data()
    {
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<bool>("permisa");
        QTest::newRow("gazdă publică") << QStringLiteral("https://dl.ostrel.test/i") << true;
        QTest::newRow("IP public") << QStringLiteral("https://8.8.4.4/i") << true;
        QTest::newRow("cu utilizator") << QStringLiteral("https://u:p@dl.ostrel.test/i") << false;
        QTest::newRow("doar utilizator") << QStringLiteral("https://u@dl.ostrel.test/i") << false;
        QTest::newRow("localhost") << QStringLiteral("https://localhost/i") << false;
        // A name under localhost, with the final dot of a fully qualified name, counts as
        // localhost too.
        QTest::newRow("sub localhost") << QStringLiteral("https://x.localhost./i") << false;
        QTest::newRow("127.0.0.1") << QStringLiteral("https://127.0.0.1:8443/i") << false;
        QTest::newRow("127.1.2.3") << QStringLiteral("https://127.1.2.3/i") << false;
        QTest::newRow("10/8") << QStringLiteral("https://10.0.0.5/i") << false;
        QTest::newRow("172.16/12") << QStringLiteral("https://172.31.255.1/i") << false;
        QTest::newRow("192.168/16") << QStringLiteral("https://192.168.1.1/i") << false;
        QTest::newRow("legătură locală") << QStringLiteral("https://169.254.169.254/i") << false;
        QTest::newRow("CGNAT") << QStringLiteral("https://100.64.0.1/i") << false;
        QTest::newRow("0.0.0.0") << QStringLiteral("https://0.0.0.0/i") << false;
        QTest::newRow("::1") << QStringLiteral("https://[::1]/i") << false;
        // An IPv4 address mapped into IPv6 is judged by the IPv4 address it carries, here
        // loopback.
        QTest::newRow("IPv4 în IPv6") << QStringLiteral("https://[::ffff:127.0.0.1]/i") << false;
        // fd12:: lies in fc00::/7, which covers the first bytes fc and fd.
        QTest::newRow("fc00::/7") << QStringLiteral("https://[fd12::1]/i") << false;
        QTest::newRow("fe80::/10") << QStringLiteral("https://[fe80::1]/i") << false;
        QTest::newRow("multicast") << QStringLiteral("https://224.0.0.1/i") << false;
        QTest::newRow("fără gazdă") << QStringLiteral("https:///i") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    }
    void adrese()
    {
        QFETCH(QString, adresa);
        QFETCH(bool, permisa);
        // `false` stands for the test setting being off, so loopback is refused here although
        // initTestCase turned the setting on.
        QCOMPARE(actualizare::adresaPermisa(QUrl(adresa), false), permisa);
    }
    void adreseRefuzate_data()
    {
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<bool>("locale");
        QTest::newRow("loopback fără setare") << backend_.adresa("/instalator") << false;
        // The setting lets the loopback host through, so the user information is the only thing
        // left to refuse.
        QTest::newRow("cu utilizator, chiar cu setare")
            << backend_.adresa("/instalator").replace("https://", "https://admin:pw@") << true;
    }
    void adreseRefuzate()
    {
        QFETCH(QString, adresa);
        QFETCH(bool, locale);
        // An empty value turns the exception off; cleanup puts "1" back for the next test.
        Setari::seteaza(QStringLiteral("actualizare/adrese_locale"), locale ? QStringLiteral("1") : QString());
        QVERIFY(instalatorLa(instalator_));
        // The digest and the signature are right and the installer can be fetched, so the failure
        // can come from the address alone.
        auto r = urmareste(Actualizare::_descarcaSiInstaleaza(nav_.get(), adresa, 160, digest_, semn(160, digest_), false));
        QTRY_VERIFY(r->gata);
        QCOMPARE(r->valoare, false);
        QTRY_COMPARE(mesaje(), QStringList {esec(actualizare::textAdresa)});
        QVERIFY(descarcari().isEmpty());
        QVERIFY(fisiere(actualizare::dosarInstalatoare()).isEmpty());
    }

    // The watcher belongs to the application: after the frame that started it is gone (a lock,
    // a sign-out) it acts through the next one; the foreground runs a check too.
    void urmarireDupaLacat()
    {
        QVERIFY(backend_.raspunde("versiune", 200, ok({{"build", 0}})));
        // A child of the navigator but owned here: reset() deletes it and takes it off its parent,
        // as when a frame goes away.
        auto cadru = std::make_unique<QWidget>(nav_.get());
        Actualizare::urmareste(cadru.get());
        Actualizare::urmareste(cadru.get()); // a second call binds nothing more
        // One pending wait on the clock means one timer, even after the two calls.
        QCOMPARE(ceas_.asteptari().size(), 1);
        cadru.reset();
        // Both ways of starting a check are tried without a frame: the return to the foreground
        // and the periodic timer.
        Actualizare::reluat();
        ceas_.avanseaza(Actualizare::perioada);
        QTest::qWait(50);
        QCOMPARE(cereri("versiune"), 0); // no frame: nothing to act through

        auto nou = std::make_unique<QWidget>(nav_.get());
        Actualizare::urmareste(nou.get());
        // Still one wait: the new frame is taken up by the running watcher, which doesn't start a
        // second timer.
        QCOMPARE(ceas_.asteptari().size(), 1);
        ceas_.avanseaza(Actualizare::perioada);
        QTRY_COMPARE(cereri("versiune"), 1);
        QTRY_VERIFY(!Actualizare::ruleaza());
        // The check on return to the foreground is throttled like other automatic ones, so the
        // pause has to pass first.
        ceas_.avanseaza(std::chrono::seconds(Actualizare::pauzaSecunde));
        Actualizare::reluat();
        QTRY_COMPARE(cereri("versiune"), 2);
        // Waits for the check to end, so that cleanup doesn't take the navigator away from under
        // it.
        QTRY_VERIFY(!Actualizare::ruleaza());
    }
};

// Provides main() with the application object that the widgets need. The .moc include that follows
// is required because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestActualizare)
#include "test_actualizare.moc"
