// The equipment's core:
// - the device record's readers as a table of maps (the identifier's text form, the name or
//   the identifier, online only for true, armed unless false, a right only for exactly true in
//   a `perm` map, view-only without any right that changes something), the rest of the record
//   (disks, health, channels, group) with missing and mistyped keys, and two holders of one
//   record seeing each other's writes;
// - the device command: its body against the scripted backend (parsed, and its key order once
//   as written), the keys a sub-command may not override, and the outcome text of a reply;
// - the device list, the arming of several devices and the press of a relay button against the
//   scripted backend: the bodies as sent, the replies read (a list of the wrong shape as none),
//   the refusals as ApiError;
// - what the device list shows: the groups with their headers and arming buttons, the filter,
//   and the card's texts and offered buttons as tables;
// - a disk's format on the test clock against the scripted backend: the status read as a table,
//   the texts of the progress, the sequence of states (a first `gata` ignored, equal states not
//   told twice, the end), a refused start, an unreadable read reported and passed over, 120
//   reads without an end; each time the work frees itself;
// - the add-device request: its three trimmed texts (empty ones too) and the reply's message;
// - the own camera groups: an element's row (subtitle, its colour, icon) and a group's count as
//   tables, the order saves of a move as a table, and the bodies of the changes as sent (kinds
//   and group ids as received, an element's id in text form);
// - a setting copied to other cameras: the targets as a table (device, source, the capability
//   the setting needs), and the copy against the scripted backend with slow replies: the
//   commands strictly one after another, the bodies, the counter and each camera's result.
#include "backend_folosit.h"
#include "asteptare_evenimente.h"
#include "ceas_test.h"
#include "formatare_test.h"
#include "sarcina_test.h"

#include "nucleu/api.h"
#include "nucleu/echipamente/buton_apasa.h"
#include "nucleu/echipamente/casete.h"
#include "nucleu/echipamente/cerere_echipament.h"
#include "nucleu/echipamente/comanda.h"
#include "nucleu/echipamente/copiere_camere.h"
#include "nucleu/echipamente/echipament.h"
#include "nucleu/echipamente/formatare.h"
#include "nucleu/echipamente/grupuri_proprii.h"
#include "nucleu/echipamente/lista_echipamente.h"
#include "nucleu/modele.h"
#include "nucleu/raport.h"
#include "nucleu/store.h"
#include "stocare_secret.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// JSON text written with ' for " (raw strings with braces confuse moc).
QString j(const char* text) { return QString::fromUtf8(text).replace(u'\'', u'"'); }
// Gives the JSON as a string value, not as a parsed object: a status reply carries its state as
// JSON text inside the `mesaj` of the reply's own JSON.
QJsonValue stare(const char* mesaj) { return j(mesaj); }

// A camera of the session on device `echip` (none when empty), channel `canal`, with `caps`.
CameraPtr camera(const QString& id, const QString& echip, int canal, const QStringList& caps)
{
    QJsonObject isup {{"canal", canal}};
    // Leaves the key out instead of writing an empty one, so the camera is read as having no
    // device at all.
    if (!echip.isEmpty())
        isup.insert(u"device_id"_s, echip);
    // The name is built from the id, "Camera a" for "a"; copiereSecventa expects these names in
    // its results.
    return Camera::fromJson(QJsonObject {{"id", id}, {"nume", QString(u"Camera "_s + id)}, {"loc", "Sediu"},
                                         {"caps", QJsonArray::fromStringList(caps)}, {"isup", isup}});
}
// Keeps the order of the list, so a comparison of the ids also checks the order in which the
// cameras came.
QStringList iduri(const QList<CameraPtr>& camere)
{
    QStringList r;
    for (const CameraPtr& c : camere)
        r << c->id();
    return r;
}
} // namespace

// One backend serves the whole class and init() empties it before each slot and each data row, so
// a body list holds the requests of that row alone. Most slots take their cases from the `_data`
// slot of the same name. The store and the detection-box preference are shared by the whole
// process, so the slots that use them begin with storeNou(). Work on a clock is driven by a
// CeasTest local to the slot, and no real seconds pass between its reads.
class TestEchipamente : public QObject {
    Q_OBJECT
    BackendTest m_b;
    // QTemporaryDir replaces XXXXXX with a unique suffix and removes the folder when it is
    // destroyed. It is declared before m_secret, so it is destroyed after it.
    QTemporaryDir m_dosar {QDir::homePath() + u"/casete-XXXXXX"_s};
    std::unique_ptr<platforma::StocareSecretLinux> m_secret;
    // Numbers the store folders: the first storeNou() uses s1, the next s2, so a store does not
    // find what an earlier row wrote.
    int m_store = 0;

    // A store of its own in a new file, and the preference as at the start of a run.
    void storeNou()
    {
        m_secret = std::make_unique<platforma::StocareSecretLinux>();
        // The store gets a plain pointer, and m_secret stays the owner; it has to live as long as
        // the store may use it.
        Store::configureaza(m_secret.get(), m_dosar.filePath(u"s%1/stocare.bin"_s.arg(++m_store)));
        // The preference's map is static. Without this reset, values from an earlier slot would
        // still be in memory beside the new, empty file.
        Casete::reseteaza();
    }
    // Reads the stored text straight from the store, past the map in memory, so the tests see what
    // was really saved.
    static QString stocat() { return asteaptaSarcina(Store::_get(Casete::cheieStore)).valoare; }

    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // argument, and hides the helper.
    int citiriStare() { return ::citiriStare(m_b); }
    // `pornire` and `status` are the reply to the start, and `mesaje` gives the `mesaj` of the
    // status reads in order. When there are more reads than entries, the last entry is repeated;
    // formatarePreaLunga relies on this with a single entry for 120 reads.
    bool scrie(const QJsonObject& pornire, int status, const QJsonArray& mesaje)
    {
        return scrieFormatarea(m_b, status, pornire, mesaje);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }
    // Qt Test calls this before each data row too, not just once per slot, so neither the scripted
    // replies nor the recorded bodies of one row reach the next.
    void init() { QVERIFY(m_b.goleste()); }
    void cleanupTestCase()
    {
        // Lets pending store operations finish while the temporary folder and the secret storage
        // still exist, as both go with this object.
        asteaptaSarcina(Store::asteaptaOperatiile());
        Casete::reseteaza();
    }

    // The detection-box preference: a switch kept across runs (a new run is the map forgotten
    // with the store kept), its stored form, an empty identifier, and stored values it skips.
    void casete()
    {
        storeNou();
        QSignalSpy schimbari(&Casete::schimbat(), &NotificatorValoare::schimbat);
        // The notifier's value is a counter for the whole process and may not be zero here, so the
        // later check is relative to it.
        const int inainte = Casete::schimbat().valoare();
        QVERIFY(!Casete::arata(u"12"_s));
        // One call with two identifiers, one of them empty: the empty one is dropped without an
        // error, and the call as a whole tells its listeners once.
        QCOMPARE(asteaptaSarcina(Casete::seteaza({u"12"_s, QString()}, true)).eroare, QString());
        QVERIFY(Casete::arata(u"12"_s));
        QVERIFY(!Casete::arata(QString()));
        QCOMPARE(Casete::schimbat().valoare(), inainte + 1);
        QCOMPARE(schimbari.size(), 1);
        // The compact text shows that the empty identifier left no key behind.
        QCOMPARE(stocat(), u"{\"12\":true}"_s);

        // The next run: nothing is known until the stored map is read at the first use.
        Casete::reseteaza();
        // After the reset the answer is false although the file holds true: arata() answers from
        // memory at once and does not wait for the read.
        QVERIFY(!Casete::arata(u"12"_s));
        QCOMPARE(asteaptaSarcina(Casete::incarca()).eroare, QString());
        QVERIFY(Casete::arata(u"12"_s));
        // One notice came from the change and one from the load that brought the map back; the
        // reset in between told nobody.
        QCOMPARE(schimbari.size(), 2);

        // A change made before the read ended keeps what was stored beside it.
        Casete::reseteaza();
        // Nothing was loaded since the reset, so the change has to be merged with the stored map.
        // Writing just {"7":false} would lose the "12" saved earlier.
        QCOMPARE(asteaptaSarcina(Casete::seteaza({u"7"_s}, false)).eroare, QString());
        QVERIFY(Casete::arata(u"12"_s));
        // Compared as parsed objects, so key order does not matter. A switch turned off is kept as
        // an explicit false instead of being removed.
        QCOMPARE(QJsonDocument::fromJson(stocat().toUtf8()).object(), (QJsonObject {{"12", true}, {"7", false}}));
        QCOMPARE(asteaptaSarcina(Casete::seteaza({u"12"_s}, false)).eroare, QString());
        Casete::reseteaza();
        QCOMPARE(asteaptaSarcina(Casete::incarca()).eroare, QString());
        QVERIFY(!Casete::arata(u"12"_s));
    }
    void caseteStocate_data()
    {
        QTest::addColumn<QString>("stocat");
        QTest::addColumn<QVariantMap>("harta");
        QTest::newRow("nimic") << QString() << QVariantMap {};
        QTest::newRow("o listă") << u"[1,2]"_s << QVariantMap {};
        QTest::newRow("nu e JSON") << u"casete"_s << QVariantMap {};
        // Just JSON booleans are taken: the text "true", the number 1 and null are skipped one by
        // one, while 3 and 5 from the same map are kept.
        QTest::newRow("valori care nu sunt bool") << j("{'1': 'true', '2': 1, '3': true, '4': null, '5': false}")
                                                  << QVariantMap {{u"3"_s, true}, {u"5"_s, false}};
    }
    void caseteStocate()
    {
        QFETCH(QString, stocat);
        QFETCH(QVariantMap, harta);
        storeNou();
        // Writes the text past the preference's own code, so that the load meets shapes which a
        // normal save does not produce.
        asteaptaSarcina(Store::_set(Casete::cheieStore, stocat));
        // Text that cannot be read gives an empty map, not an error; the call succeeds for each
        // row of the table.
        QCOMPARE(asteaptaSarcina(Casete::incarca()).eroare, QString());
        QVariantMap r;
        // Copied into a QVariantMap because that is the type of the table's column.
        for (auto it = Casete::harta().cbegin(); it != Casete::harta().cend(); ++it)
            r.insert(it.key(), it.value());
        QCOMPARE(r, harta);
    }

    void cititori_data()
    {
        QTest::addColumn<QJsonObject>("e");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("numeSauId");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("armat");
        QTest::addColumn<bool>("proprietar");
        // The owner right is true here, yet the slot's last check still expects `partajare` to be
        // false: owning a device does not imply the other rights.
        QTest::newRow("complet") << QJsonObject {{"id", 12}, {"nume", "NVR hol"}, {"online", true}, {"armat", false},
                                                 {"perm", QJsonObject {{"proprietar", true}}}}
                                 << "12" << "NVR hol" << true << false << true;
        // With no keys at all a device counts as offline but armed, so missing data does not show
        // it as disarmed.
        QTest::newRow("gol") << QJsonObject {} << "" << "" << false << true << false;
        // A null name counts as missing, and the identifier takes its place.
        QTest::newRow("id text, nume null") << QJsonObject {{"id", "nvr-7"}, {"nume", QJsonValue()}} << "nvr-7" << "nvr-7" << false
                                            << true << false;
        // The text form keeps a fraction, "2.5", while the whole number 12 in the first row gives
        // "12" without a decimal part.
        QTest::newRow("id zecimal") << QJsonObject {{"id", 2.5}} << "2.5" << "2.5" << false << true << false;
        // Texts are not converted to booleans. "true" does not make the device online, and "false"
        // does not disarm it, because just a real false does.
        QTest::newRow("valori text") << QJsonObject {{"id", 3}, {"online", "true"}, {"armat", "false"},
                                                     {"perm", QJsonObject {{"proprietar", "true"}}}}
                                     << "3" << "3" << false << true << false;
        // The list contains the word "proprietar", but a right needs a map with that key set to
        // true. A null `armat` leaves the device armed.
        QTest::newRow("perm lista") << QJsonObject {{"id", 4}, {"armat", QJsonValue()}, {"perm", QJsonArray {"proprietar"}}} << "4"
                                    << "4" << false << true << false;
    }
    void cititori()
    {
        QFETCH(QJsonObject, e);
        QTEST(echipament::id(e), "id");
        QTEST(echipament::numeSauId(e), "numeSauId");
        QTEST(echipament::online(e), "online");
        QTEST(echipament::armat(e), "armat");
        QTEST(echipament::are(e, u"proprietar"_s), "proprietar");
        QVERIFY(!echipament::are(e, u"partajare"_s));
    }

    // A right only for exactly true in a `perm` map; armed and offline when the keys are absent.
    void drepturi_data()
    {
        QTest::addColumn<QJsonValue>("perm");
        QTest::addColumn<bool>("control");
        QTest::addColumn<bool>("doarVizualizare");
        // Undefined stands for a record without the `perm` key; the slot then skips the insert.
        QTest::newRow("fara perm") << QJsonValue(QJsonValue::Undefined) << false << true;
        QTest::newRow("perm lista") << QJsonValue(QJsonArray {"control"}) << false << true;
        QTest::newRow("control text") << QJsonValue(QJsonObject {{"control", "true"}}) << false << true;
        QTest::newRow("control 1") << QJsonValue(QJsonObject {{"control", 1}}) << false << true;
        QTest::newRow("control true") << QJsonValue(QJsonObject {{"control", true}}) << true << false;
        // Viewing recordings and audio change nothing on the device, so these two rights leave it
        // view-only.
        QTest::newRow("doar inregistrari") << QJsonValue(QJsonObject {{"inregistrari", true}, {"audio", true}}) << false << true;
        // The four rows from here each hold one right that changes something. Any of them is
        // enough to end view-only, even with `control` false or absent.
        QTest::newRow("formatare") << QJsonValue(QJsonObject {{"formatare", true}, {"control", false}}) << false << false;
        QTest::newRow("redenumire") << QJsonValue(QJsonObject {{"redenumire", true}}) << false << false;
        QTest::newRow("partajare") << QJsonValue(QJsonObject {{"partajare", true}}) << false << false;
        QTest::newRow("proprietar") << QJsonValue(QJsonObject {{"proprietar", true}}) << false << false;
    }
    void drepturi()
    {
        QFETCH(QJsonValue, perm);
        QJsonObject harta {{"id", 5}};
        if (!perm.isUndefined())
            harta.insert(u"perm"_s, perm);
        const EchipamentPtr e = Echipament::din(harta);
        QTEST(e->are(u"control"_s), "control");
        QTEST(e->doarVizualizare(), "doarVizualizare");
        // The same answer is asked from the object and from the free function on the raw map, so
        // the two ways of reading must agree.
        QTEST(echipament::doarVizualizare(harta), "doarVizualizare");
        QVERIFY(e->armat());
        QVERIFY(!e->online());
    }

    // The rest of the record: what each key gives, and what a missing or mistyped one reads as.
    void inregistrare()
    {
        // Good values are mixed with wrong ones on purpose: a fractional count, a numeric serial,
        // and list entries that are not objects. The checks below show which are converted and
        // which are skipped.
        const QJsonObject h {
            {"id", 7},
            {"nume", "NVR Sediu"},
            {"tip", "NVR"},
            {"tip_nume", "Videorecorder"},
            {"canale", 8.9},
            {"online", true},
            {"centrala", true},
            {"grup_nume", "Sediu"},
            {"ultima_conectare", "2026-12-17 08:00:00"},
            {"model", "R-8"},
            {"serial", 12345},
            {"hdd", QJsonArray {QJsonObject {{"id", 1}, {"capacitate", "2 TB"}, {"liber", "1,2 TB"}, {"stare", "ok"}}, "disc",
                                QJsonObject {{"id", "d2"}, {"stare", "unformatted"}}}},
            {"sanatate", QJsonObject {{"retentie_zile", 3.5},
                                      {"probleme", QJsonArray {QJsonObject {{"text", "Disc plin"}, {"cod", "hdd_full"}},
                                                               QJsonObject {{"cod", "cam_offline"}}, QJsonObject {{"text", " "}}, 4}},
                                      {"canale_offline", QJsonArray {3, "5"}}}},
            {"lista_canale", QJsonArray {QJsonObject {{"id", 1}, {"nume", "Intrare"}, {"stare", "online"}},
                                         QJsonObject {{"id", "2"}, {"nume", "Curte"}, {"stare", "cu semnal"}},
                                         QJsonObject {{"id", 2.5}, {"stare", "fara semnal"}}, 9}},
        };
        const EchipamentPtr e = Echipament::din(h);
        QCOMPARE(e->id(), u"7"_s);
        QCOMPARE(e->tip(), u"NVR"_s);
        QCOMPARE(e->tipNume(), u"Videorecorder"_s);
        // The count is cut, not rounded: 8.9 gives 8.
        QCOMPARE(e->canale(), 8);
        QVERIFY(e->online() && e->centrala());
        QCOMPARE(e->grupNume(), u"Sediu"_s);
        QCOMPARE(e->ultimaConectare(), u"2026-12-17 08:00:00"_s);
        QCOMPARE(e->ultimaDeconectare(), QString());
        QCOMPARE(e->serial(), u"12345"_s);
        // The text "disc" between the two objects is skipped. The second disk has no sizes and
        // keeps them empty instead of being dropped.
        QCOMPARE(e->hdd(), (QList<DiscEchipament> {{u"1"_s, u"2 TB"_s, u"1,2 TB"_s, u"ok"_s}, {u"d2"_s, {}, {}, u"unformatted"_s}}));
        // 3.5 days are cut to 3. A problem shows its `text`, or its `cod` when there is no text;
        // the one with a blank text and no code is left out, and so is the number 4. Offline
        // channels come in text form whether sent as 3 or "5".
        QCOMPARE(e->sanatate(), (SanatateEchipament {3, {u"Disc plin"_s, u"cam_offline"_s}, {u"3"_s, u"5"_s}}));
        const QList<CanalEchipament> canale = e->listaCanale();
        // A channel number may arrive as text, so "2" gives 2. The fractional 2.5 is no valid
        // number and gives 0, but its channel stays in the list; the bare 9 is skipped.
        QCOMPARE(canale, (QList<CanalEchipament> {{1, u"Intrare"_s, u"online"_s}, {2, u"Curte"_s, u"cu semnal"_s},
                                                  {0, {}, u"fara semnal"_s}}));
        // Both "online" and "cu semnal" count as good channel states, "fara semnal" does not.
        QVERIFY(canale[0].bun() && canale[1].bun() && !canale[2].bun());

        // Mistyped or missing: empty, never a failure.
        const EchipamentPtr gol = Echipament::din(
            {{"hdd", "2 TB"}, {"sanatate", QJsonArray {}}, {"lista_canale", QJsonObject {}}, {"canale", "8"}, {"centrala", "true"}});
        QVERIFY(gol->hdd().isEmpty() && gol->listaCanale().isEmpty());
        QCOMPARE(gol->sanatate(), SanatateEchipament {});
        // The text "8" gives 0: unlike a channel's number, the channel count is not read from
        // text.
        QCOMPARE(gol->canale(), 0);
        QVERIFY(!gol->centrala());
        QCOMPARE(gol->grupNume(), QString());
    }

    // Two holders of one record: a write by one is read by the other, and `schimbat` is told
    // once per change, not for a value that stays.
    void doiDetinatori()
    {
        const EchipamentPtr lista = Echipament::din(QList<QJsonObject> {
            {{"id", "nvr-1"}, {"nume", "NVR"}, {"lista_canale", QJsonArray {QJsonObject {{"id", 3}, {"nume", "Curte"}}}}}})[0];
        // Copies the shared pointer, not the record, so both names lead to the same object.
        const EchipamentPtr meniu = lista;
        QSignalSpy schimbari(meniu.get(), &Echipament::schimbat);
        lista->seteazaNume(u"NVR Sediu"_s);
        lista->seteazaNume(u"NVR Sediu"_s);
        QCOMPARE(meniu->nume(), u"NVR Sediu"_s);
        meniu->seteazaArmat(false);
        meniu->seteazaArmat(false);
        QVERIFY(!lista->armat());
        // The result tells whether the channel exists, not whether the name changed: the repeated
        // call returns true as well, and channel 4, which is absent, gives false.
        QVERIFY(lista->seteazaNumeCanal(3, u"Curte spate"_s));
        QVERIFY(lista->seteazaNumeCanal(3, u"Curte spate"_s));
        QVERIFY(!lista->seteazaNumeCanal(4, u"Alta"_s));
        QCOMPARE(meniu->listaCanale().value(0).nume, u"Curte spate"_s);
        // The rename replaces the entry inside the raw map; a size of 2 would mean it had been
        // appended.
        QCOMPARE(meniu->harta().value(u"lista_canale"_s).toArray().size(), 1);
        // Six setter calls name an existing target, but just three of them change a value: the
        // name, the armed state and the channel's name. The repeats must stay silent.
        QCOMPARE(schimbari.size(), 3);
    }

    // "comanda": `echipament` as text, `actiune`, then the sub-command's keys in order; a key
    // that would name another device, sub-command or action is left out.
    void comanda()
    {
        // Used up by the first command, so the second one gets the refusal.
        QVERIFY(m_b.raspunde("comanda", 200, QJsonObject {{"ok", true}, {"gata", false}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("comanda", 403, QJsonObject {{"ok", false}, {"eroare", "Nu ai dreptul să schimbi acest echipament."}}));
        // Of these six keys just `canal` and `nume` may pass. The other four belong to the command
        // itself or to the session, and letting them through could send the command to the device
        // "altul" or turn a rename into "formatare".
        const ParametriComanda p {{u"canal"_s, 3}, {u"echipament"_s, "altul"}, {u"nume"_s, "Curte"}, {u"act"_s, "login"},
                                  {u"actiune"_s, "formatare"}, {u"dispozitiv"_s, "x"}};
        const Iesire<QJsonObject> r = asteaptaSarcina(trimiteComanda(u"12"_s, u"redenumire_canal"_s, p));
        QCOMPARE(r.eroare, QString());
        // An unconfirmed command is still a success with no error text; the caller has to look at
        // `gata` in the reply.
        QCOMPARE(r.valoare.value(u"gata"_s), QJsonValue(false));
        QCOMPARE(asteaptaSarcina(trimiteComanda(u"12"_s, u"redenumire_echip"_s)).eroare, u"Nu ai dreptul să schimbi acest echipament."_s);
        QCOMPARE(m_b.corpuri(u"comanda"_s),
                 (QJsonArray {QJsonObject {{"echipament", "12"}, {"actiune", "redenumire_canal"}, {"canal", 3}, {"nume", "Curte"}},
                              QJsonObject {{"echipament", "12"}, {"actiune", "redenumire_echip"}}}));
        // QJsonObject comparisons ignore the order of keys, so the order is checked on the bytes
        // that corpOrdonat writes.
        const QByteArray scris = Api::corpOrdonat(u"comanda"_s, corpComanda(u"12"_s, u"redenumire_canal"_s, p));
        QStringList chei;
        // Takes each quoted name that follows { or a comma and stands before a colon. The values
        // here hold no nested objects, so the matches are the top-level keys in the order written.
        for (const QRegularExpressionMatch& m : QRegularExpression(uR"re([{,]"([a-z_]+)":)re"_s).globalMatch(QString::fromUtf8(scris)))
            chei << m.captured(1);
        // `act` and `dispozitiv` come first although corpComanda was not asked for them, and the
        // caller's own `dispozitiv` does not appear a second time.
        QCOMPARE(chei, (QStringList {u"act"_s, u"dispozitiv"_s, u"echipament"_s, u"actiune"_s, u"canal"_s, u"nume"_s}));
    }

    // The one outcome text of an accepted command.
    void rezultat_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("text");
        // An unconfirmed command gets the fixed text even when the reply has a message, because
        // that message could read like a success.
        QTest::newRow("neconfirmata, cu mesaj") << QJsonObject {{"gata", false}, {"mesaj", "x"}} << textComandaNeconfirmata;
        QTest::newRow("nimic") << QJsonObject {} << u"Gata."_s;
        QTest::newRow("mesaj gol") << QJsonObject {{"gata", true}, {"mesaj", ""}} << u"Gata."_s;
        QTest::newRow("mesaj null") << QJsonObject {{"mesaj", QJsonValue()}} << u"Gata."_s;
        QTest::newRow("mesaj") << QJsonObject {{"gata", true}, {"mesaj", "Canal redenumit."}} << u"Canal redenumit."_s;
        // Just a real false means unconfirmed. The text "false" does not, so the message is shown.
        QTest::newRow("gata text") << QJsonObject {{"gata", "false"}, {"mesaj", "x"}} << u"x"_s;
        QTest::newRow("mesaj numar") << QJsonObject {{"mesaj", 12}} << u"12"_s;
        // A message of another type is still shown in its text form, here as compact JSON, instead
        // of being dropped.
        QTest::newRow("mesaj obiect") << QJsonObject {{"mesaj", QJsonObject {{"a", 1}}}} << uR"({"a":1})"_s;
    }
    void rezultat()
    {
        QFETCH(QJsonObject, raspuns);
        QTEST(textRezultatComanda(raspuns), "text");
    }

    void lista_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<int>("numar"); // -1: no list
        // The 3 between the two objects is skipped, so two devices remain out of three entries.
        QTest::newRow("doua si un numar") << QJsonObject {{"ok", true}, {"echipamente", QJsonArray {QJsonObject {{"id", 1}}, 3,
                                                                                              QJsonObject {{"id", 2}}}}}
                                          << 2;
        QTest::newRow("goala") << QJsonObject {{"ok", true}, {"echipamente", QJsonArray {}}} << 0;
        // A missing list is told apart from an empty one: this row gives no value at all, the one
        // above a list of size 0.
        QTest::newRow("fara lista") << QJsonObject {{"ok", true}} << -1;
        QTest::newRow("obiect") << QJsonObject {{"ok", true}, {"echipamente", QJsonObject {{"id", 1}}}} << -1;
    }
    void lista()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(int, numar);
        QVERIFY(m_b.raspunde("echipamente", 200, raspuns));
        const Iesire<std::optional<QList<QJsonObject>>> r = asteaptaSarcina(citesteEchipamente());
        // A list of the wrong shape is not an error either; it shows just in the missing value
        // checked next.
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare.has_value(), numar >= 0);
        if (r.valoare)
            QCOMPARE(r.valoare->size(), numar);
        QCOMPARE(m_b.corpuri(u"echipamente"_s), QJsonArray {QJsonObject {}});
    }

    // "armare" of several devices: the identifiers as texts, the changed ones read back in
    // their text form.
    void armare()
    {
        QVERIFY(m_b.raspunde("armare", 200, QJsonObject {{"ok", true}, {"echipamente", QJsonArray {1, "2", 3.0}}}, {{"ori", 1}}));
        // A reply that is accepted but has no list in `echipamente`; the second call must give an
        // empty result and no error.
        QVERIFY(m_b.raspunde("armare", 200, QJsonObject {{"ok", true}, {"echipamente", "toate"}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("armare", 403, QJsonObject {{"ok", false}, {"eroare", "Nu ești proprietarul."}}));
        const Iesire<QStringList> r = asteaptaSarcina(armeazaEchipamente({u"1"_s, u"2"_s, u"3"_s}, true));
        QCOMPARE(r.eroare, QString());
        // The numbers 1 and 3.0 and the text "2" all come back as plain texts, ready to be
        // compared with the identifiers of the records.
        QCOMPARE(r.valoare, (QStringList {u"1"_s, u"2"_s, u"3"_s}));
        QCOMPARE(asteaptaSarcina(armeazaEchipamente({u"1"_s}, false)).valoare, QStringList {});
        QCOMPARE(asteaptaSarcina(armeazaEchipamente({u"1"_s}, false)).eroare, u"Nu ești proprietarul."_s);
        // The refused request is in the list too: the identifiers are not checked locally, the
        // backend decides.
        QCOMPARE(m_b.corpuri(u"armare"_s),
                 (QJsonArray {QJsonObject {{"echipamente", QJsonArray {"1", "2", "3"}}, {"armat", true}},
                              QJsonObject {{"echipamente", QJsonArray {"1"}}, {"armat", false}},
                              QJsonObject {{"echipamente", QJsonArray {"1"}}, {"armat", false}}}));
    }


    // Groups and their headers. Each device: id, `grup_nume` (absent for "-"), owned or not.
    // Expected: one text per group, "header|arming|ids" ("-" for no header).
    void grupuri_data()
    {
        QTest::addColumn<QStringList>("echipamente");
        QTest::addColumn<QStringList>("grupuri");
        // With no named group and a single owned device there is nothing to tell apart or to arm
        // together, so the group has neither header nor arming button.
        QTest::newRow("fara grup, unul propriu") << QStringList {"1|-|p", "2|-|"} << QStringList {"-|0|1,2"};
        // Two owned devices make arming them together useful, so the one group gets a general
        // header and the button. The third device is listed but not owned.
        QTest::newRow("fara grup, doua proprii") << QStringList {"1|-|p", "2|-|p", "3|-|"}
                                                 << QStringList {"Toate echipamentele|1|1,2,3"};
        // A named group keeps its header even for one device; its arming button needs at least one
        // owned device, as the next row shows.
        QTest::newRow("un grup cu nume, un echipament") << QStringList {"1|Sediu|"} << QStringList {"Sediu|0|1"};
        QTest::newRow("un grup cu nume, propriu") << QStringList {"1|Sediu|p"} << QStringList {"Sediu|1|1"};
        // Groups stand in the order in which their first device appears: Sediu from 1, the unnamed
        // from 2, Depozit from 3. Device 4 then joins Sediu. Beside named groups the unnamed one
        // is headed "Alte echipamente", and one owned device is enough for its button.
        QTest::newRow("grupuri si fara grup") << QStringList {"1|Sediu|p", "2|-|p", "3|Depozit|", "4|Sediu|", "5|-|"}
                                              << QStringList {"Sediu|1|1,4", "Alte echipamente|1|2,5", "Depozit|0|3"};
        QTest::newRow("fara grup primul") << QStringList {"1|-|", "2|Sediu|"} << QStringList {"Alte echipamente|0|1", "Sediu|0|2"};
        QTest::newRow("niciunul") << QStringList {} << QStringList {};
    }
    void grupuri()
    {
        QFETCH(QStringList, echipamente);
        QList<QJsonObject> harti;
        for (const QString& d : echipamente) {
            const QStringList p = d.split(u'|');
            QJsonObject o {{"id", p[0].toInt()}};
            // "-" leaves the key out, so the device has no group, which is not the same as a group
            // named "-".
            if (p[1] != u"-")
                o.insert("grup_nume", p[1]);
            if (p[2] == u"p")
                o.insert("perm", QJsonObject {{"proprietar", true}});
            harti << o;
        }
        QStringList r;
        for (const GrupEchipamente& g : grupeazaEchipamente(Echipament::din(harti))) {
            QStringList iduri;
            for (const EchipamentPtr& e : g.echipamente)
                iduri << e->id();
            // QString::number turns the arming flag into 0 or 1, and a missing header into "-", so
            // that one text describes the whole group.
            r << g.antet.value_or(u"-"_s) + u'|' + QString::number(g.armare) + u'|' + iduri.join(u',');
        }
        QTEST(r, "grupuri");
    }

    void filtru()
    {
        const QList<EchipamentPtr> toate = Echipament::din(QList<QJsonObject> {{{"id", 1}}, {{"id", "b"}}, {{"id", 3}}});
        // No set means no filter and keeps all three, whereas a set that matches nothing, tested
        // last, gives an empty list.
        QCOMPARE(filtreazaEchipamente(toate, std::nullopt).size(), 3);
        // The set has no order of its own. The result follows the list, so "b" comes before "3".
        const QList<EchipamentPtr> f = filtreazaEchipamente(toate, QSet<QString> {u"3"_s, u"b"_s});
        QCOMPARE(f.size(), 2);
        QCOMPARE(f[0]->id(), u"b"_s);
        QCOMPARE(f[1]->id(), u"3"_s);
        QVERIFY(filtreazaEchipamente(toate, QSet<QString> {u"x"_s}).isEmpty());
    }

    // The card's texts: type line, data rows, disk states, health.
    void card_data()
    {
        QTest::addColumn<QJsonObject>("e");
        QTest::addColumn<QString>("linie");
        QTest::addColumn<QStringList>("date");     // "label=value", "!" after an error value
        QTest::addColumn<QStringList>("sanatate");
        QTest::addColumn<QStringList>("discuri");  // value, "!" after an error row
        const QJsonObject baza {{"id", 1}, {"tip", "NVR"}, {"tip_nume", "Videorecorder"}, {"online", true},
                                {"ultima_conectare", "2026-03-02 09:05:00"}};
        // Fills in the base keys the row did not set, so the row's own values win: "online" stays
        // false in the offline row although the base says true.
        auto cu = [&](QJsonObject o) {
            for (auto it = baza.begin(); it != baza.end(); ++it)
                if (!o.contains(it.key()))
                    o.insert(it.key(), it.value());
            return o;
        };
        // Five days is the first retention that is not marked as an error; the next row has four
        // and is marked. The empty serial gives no row at all.
        QTest::newRow("retentie 5") << cu({{"canale", 0}, {"model", "M1"}, {"serial", ""}, {"sanatate", QJsonObject {{"retentie_zile", 5}}}})
                                    << "Videorecorder · 0 canale" << QStringList {"Model=M1", "Conectat din=02.03.2026 09:05"}
                                    << QStringList {"Ține înregistrarea=≈ 5 zile"} << QStringList {};
        // One channel uses the singular "canal"; zero and two use "canale".
        QTest::newRow("retentie 4") << cu({{"canale", 1}, {"sanatate", QJsonObject {{"retentie_zile", 4}}}})
                                    << "Videorecorder · 1 canal" << QStringList {"Conectat din=02.03.2026 09:05"}
                                    << QStringList {"Ține înregistrarea=≈ 4 zile!"} << QStringList {};
        // A retention sent as text is shown, but marked as an error although 7 is above the limit
        // of the rows before. Problem texts stay exactly as received, markup included, and one
        // without a text shows its code.
        QTest::newRow("retentie text 7") << cu({{"canale", 2}, {"sanatate", QJsonObject {{"retentie_zile", "7"}, {"canale_offline", QJsonArray {"Hol", 3}},
                                                                                           {"probleme", QJsonArray {QJsonObject {{"text", "<b>Disc plin</b>"}}, QJsonObject {{"cod", "x1"}}}}}}})
                                         << "Videorecorder · 2 canale" << QStringList {"Conectat din=02.03.2026 09:05"}
                                         << QStringList {"Ține înregistrarea=≈ 7 zile!", "Canale offline=Hol, 3!", "=<b>Disc plin</b>!p", "=x1!p"}
                                         << QStringList {};
        // Known states are translated, and an unknown one such as "foo" is shown as it came and
        // marked as an error. A missing state is no error; its value simply ends after the
        // separator.
        QTest::newRow("discuri") << cu({{"hdd", QJsonArray {QJsonObject {{"id", 1}, {"capacitate", "4 TB"}, {"liber", "1 TB"}, {"stare", "foo"}},
                                                            QJsonObject {{"id", 2}, {"capacitate", "2 TB"}, {"liber", "2 TB"}},
                                                            QJsonObject {{"id", 3}, {"capacitate", "1 TB"}, {"liber", "0"}, {"stare", "smartFailed"}},
                                                            QJsonObject {{"id", 4}, {"capacitate", "1 TB"}, {"liber", "0"}, {"stare", "normal"}}}}})
                                 << "Videorecorder · 0 canale" << QStringList {"Conectat din=02.03.2026 09:05"} << QStringList {}
                                 << QStringList {"4 TB · liber 1 TB · foo!", "2 TB · liber 2 TB · ", "1 TB · liber 0 · defect (SMART)!",
                                                 "1 TB · liber 0 · funcționează"};
        // Offline switches the date row to the disconnection time. Month 13 gives a dash instead
        // of a wrong date, and the retention of 9 days is not shown because an offline card offers
        // no health section.
        QTest::newRow("offline, data stricata") << cu({{"online", false}, {"ultima_deconectare", "2026-13-40 25:00:00"},
                                                       {"sanatate", QJsonObject {{"retentie_zile", 9}}}})
                                                << "Videorecorder · 0 canale" << QStringList {"Deconectat la=—"} << QStringList {}
                                                << QStringList {};
        // The base is not used here, so the type name is missing and the line starts with its
        // separator.
        QTest::newRow("fara date") << QJsonObject {{"online", true}} << " · 0 canale" << QStringList {"Conectat din=—"}
                                   << QStringList {} << QStringList {};
    }
    void card()
    {
        QFETCH(QJsonObject, e);
        const EchipamentPtr d = Echipament::din(e);
        namespace le = lista_echipamente;
        QTEST(le::linieTip(*d), "linie");
        // Flattens each row into one text: "!" marks an error value and a following "p" a problem
        // row, so the table can compare label, value and both marks at once.
        const auto text = [](const QList<le::RandCard>& r) {
            QStringList t;
            for (const le::RandCard& x : r)
                t << x.eticheta + u'=' + x.valoare + (x.eroare ? u"!"_s : u""_s) + (x.problema ? u"p"_s : u""_s);
            return t;
        };
        QTEST(text(le::randuriDate(*d)), "date");
        // The health rows are read just when the card offers that section; otherwise the row
        // expects none, whatever the record holds.
        QTEST(le::butoane(*d).sanatate ? text(le::randuriSanatate(*d)) : QStringList {}, "sanatate");
        QStringList discuri;
        for (const DiscEchipament& x : d->hdd())
            discuri << le::valoareDisc(x) + (le::stareDisc(x.stare).eroare ? u"!"_s : u""_s);
        QTEST(discuri, "discuri");
    }

    // The card's offered buttons and the channel section.
    void butoane_data()
    {
        QTest::addColumn<QJsonObject>("e");
        QTest::addColumn<QString>("oferite"); // letters: c(entrala) a(rmare) s(etari ev.) p(rivat) r(edenumire) h(partajare) f(ormatare) k(redenumire canal) z(sanatate) l(ista canale)
        const QJsonObject toate {{"proprietar", true}, {"control", true}, {"redenumire", true}, {"formatare", true}, {"partajare", true}};
        const QJsonArray unCanal {QJsonObject {{"id", 1}, {"nume", "A"}}};
        const QJsonArray douaCanale {QJsonObject {{"id", 1}, {"nume", "A"}}, QJsonObject {{"id", 2}, {"nume", "B"}}};
        // All rights on an online recorder give every letter except c, which belongs to a panel.
        QTest::newRow("proprietar online") << QJsonObject {{"online", true}, {"perm", toate}, {"sanatate", QJsonObject {}}, {"lista_canale", douaCanale}}
                                           << "asprhfkzl";
        // Offline loses r, f, k and z, which need the device to answer. Arming, event settings,
        // private mode, sharing and the channel list stay.
        QTest::newRow("offline") << QJsonObject {{"online", false}, {"perm", toate}, {"sanatate", QJsonObject {}}, {"lista_canale", douaCanale}}
                                 << "asphl";
        // A panel has its own button c in place of the general arming a. Without a channel list
        // there is no private mode, and without `sanatate` no health.
        QTest::newRow("centrala online") << QJsonObject {{"online", true}, {"centrala", true}, {"perm", toate}} << "csrhfk";
        QTest::newRow("centrala offline") << QJsonObject {{"online", false}, {"centrala", true}, {"perm", toate}} << "sh";
        // The panel button needs no right, just an online panel. A single channel still gets its
        // section here, as the device is not of type CAM.
        QTest::newRow("fara perm") << QJsonObject {{"online", true}, {"centrala", true}, {"lista_canale", unCanal}} << "cl";
        QTest::newRow("perm text") << QJsonObject {{"online", true}, {"perm", QJsonObject {{"proprietar", "true"}}}} << "";
        // A CAM with one channel gets no channel section, since the camera is that channel, but
        // private mode is offered.
        QTest::newRow("control, un canal CAM") << QJsonObject {{"online", true}, {"tip", "CAM"}, {"perm", QJsonObject {{"control", true}}},
                                                               {"lista_canale", unCanal}}
                                               << "p";
        QTest::newRow("un canal pe recorder") << QJsonObject {{"online", true}, {"tip", "NVR"}, {"lista_canale", unCanal}} << "l";
        // The control right alone is not enough for private mode: with no channel there is nothing
        // to apply it to.
        QTest::newRow("fara canale") << QJsonObject {{"online", true}, {"tip", "NVR"}, {"perm", QJsonObject {{"control", true}}}} << "";
    }
    void butoane()
    {
        QFETCH(QJsonObject, e);
        const EchipamentPtr d = Echipament::din(e);
        const lista_echipamente::ButoaneCard b = lista_echipamente::butoane(*d);
        QString r;
        // Just the first element names std::pair, and the others are converted to its type. The
        // fixed order of the letters makes the result comparable with the table, whatever rights
        // are set.
        for (const auto& [litera, da] : {std::pair {'c', b.centrala}, {'a', b.armare}, {'s', b.setariEvenimente}, {'p', b.modPrivat},
                                         {'r', b.redenumeste}, {'h', b.partajeaza}, {'f', b.formateaza}, {'k', b.redenumesteCanal},
                                         {'z', b.sanatate}, {'l', lista_echipamente::areSectiuneCanale(*d)}})
            if (da)
                r += QLatin1Char(litera);
        QTEST(r, "oferite");
    }

    void data_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("afisat");
        // The seconds are dropped: 09:05:07 is shown as 09:05.
        QTest::newRow("blanc") << "2026-03-02 09:05:07" << "02.03.2026 09:05";
        QTest::newRow("T") << "2026-12-31T23:59:00" << "31.12.2026 23:59";
        QTest::newRow("fara secunde") << "2026-01-05 07:08" << "05.01.2026 07:08";
        // A date that does not exist is shown as a dash, like an empty text or one that is no
        // date; it is not carried over into the next year.
        QTest::newRow("luna 13") << "2026-13-01 10:00:00" << "—";
        QTest::newRow("gol") << "" << "—";
        QTest::newRow("text") << "ieri" << "—";
    }
    void data()
    {
        QFETCH(QString, text);
        QTEST(lista_echipamente::data(text), "afisat");
    }

    // "buton_apasa": only the id; the reply's message in its text form, "" without one.
    void apasare_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("eroare");
        QTest::newRow("mesaj") << 200 << QJsonObject {{"ok", true}, {"mesaj", "Poarta se deschide."}} << "Poarta se deschide." << "";
        QTest::newRow("fara mesaj") << 200 << QJsonObject {{"ok", true}} << "" << "";
        QTest::newRow("mesaj numar") << 200 << QJsonObject {{"ok", true}, {"mesaj", 5}} << "5" << "";
        // A refusal gives an empty value and the backend's text as the error, so callers can tell
        // it from the reply without a message, where both are empty.
        QTest::newRow("refuz") << 409 << QJsonObject {{"ok", false}, {"eroare", "Releul e ocupat."}} << "" << "Releul e ocupat.";
    }
    void apasare()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QVERIFY(m_b.raspunde("buton_apasa", status, raspuns));
        // The id does not fit in 32 bits (9000000001 is above 4294967295), so a narrower type
        // anywhere on the way would change it and fail the body check.
        const Iesire<QString> r = asteaptaSarcina(trimiteApasare(9000000001));
        QTEST(r.valoare, "mesaj");
        QTEST(r.eroare, "eroare");
        // qint64 keeps the expected id an exact integer in the JSON.
        QCOMPARE(m_b.corpuri(u"buton_apasa"_s), (QJsonArray {QJsonObject {{"id", qint64(9000000001)}}}));
    }

    // A status reply: `mesaj` read as a JSON object (also when it came as an object itself);
    // anything else, or a `procent` that is not a number, cannot be read.
    void citireFormatare_data()
    {
        QTest::addColumn<QJsonValue>("mesaj");
        QTest::addColumn<bool>("citit");
        QTest::addColumn<double>("procent"); // -1: none
        QTest::addColumn<bool>("gata");
        QTest::newRow("procent") << QJsonValue(j("{'procent': 42.5, 'gata': false}")) << true << 42.5 << false;
        // The percentage may be missing without making the status unreadable, since some replies
        // tell just that the work ended.
        QTest::newRow("gata fara procent") << QJsonValue(j("{'gata': true}")) << true << -1.0 << true;
        // Null counts as missing, while the text '42' a few rows below makes the whole reply
        // unreadable.
        QTest::newRow("procent null") << QJsonValue(j("{'procent': null}")) << true << -1.0 << false;
        // The text 'true' does not count as the end; just a real true does.
        QTest::newRow("gata text") << QJsonValue(j("{'procent': 7, 'gata': 'true'}")) << true << 7.0 << false;
        QTest::newRow("obiect") << QJsonValue(QJsonObject {{"procent", 10}, {"gata", true}}) << true << 10.0 << true;
        QTest::newRow("nu e JSON") << QJsonValue(u"procent=42"_s) << false << -1.0 << false;
        QTest::newRow("lista") << QJsonValue(j("[42]")) << false << -1.0 << false;
        QTest::newRow("procent text") << QJsonValue(j("{'procent': '42'}")) << false << -1.0 << false;
        QTest::newRow("fara mesaj") << QJsonValue(QJsonValue::Undefined) << false << -1.0 << false;
    }
    void citireFormatare()
    {
        QFETCH(QJsonValue, mesaj);
        QFETCH(bool, citit);
        QFETCH(double, procent);
        QJsonObject r {{"ok", true}};
        if (!mesaj.isUndefined())
            r.insert("mesaj", mesaj);
        // Both ways out are checked against `citit`: a reply that should be refused but is read
        // fails at the first check inside, and one that should be read but throws fails in the
        // catch and prints the error's text.
        try {
            const CitireFormatare c = formatare::citeste(r);
            QVERIFY(citit);
            // The table cannot hold an empty double, so -1 stands for no percentage; 0 remains a
            // real value.
            QCOMPARE(c.procent.has_value(), procent >= 0);
            if (c.procent)
                QCOMPARE(*c.procent, procent);
            QTEST(c.gata, "gata");
        } catch (const ApiError& e) {
            QVERIFY2(!citit, qPrintable(e.mesaj));
            QCOMPARE(e.mesaj, u"Starea formatării nu poate fi citită."_s);
        }
    }

    // The progress's text and bar: the percentage rounded half away from zero, the bar within
    // its track, no percentage an indeterminate bar.
    void textFormatare_data()
    {
        QTest::addColumn<double>("procent"); // -1: none
        QTest::addColumn<QString>("inceput");
        QTest::addColumn<double>("fractie"); // -1: none
        // 42.5 shows 43, where rounding to the even neighbour would give 42. The bar is not
        // rounded with the text and gets 0.425.
        QTest::newRow("42.5") << 42.5 << "Se formatează… 43%" << 0.425;
        QTest::newRow("0.4") << 0.4 << "Se formatează… 0%" << 0.004;
        QTest::newRow("99.5") << 99.5 << "Se formatează… 100%" << 0.995;
        // The text shows what the device reported, even above 100. Just the bar is held at 1.0.
        QTest::newRow("peste 100") << 130.0 << "Se formatează… 130%" << 1.0;
        // Without a percentage the text ends after the ellipsis and its blank, with no number and
        // no % sign.
        QTest::newRow("fara") << -1.0 << "Se formatează… " << -1.0;
    }
    void textFormatare()
    {
        QFETCH(double, procent);
        QFETCH(QString, inceput);
        QFETCH(double, fractie);
        CitireFormatare c;
        if (procent >= 0)
            c.procent = procent;
        const StareFormatare s = formatare::inCurs(c);
        QCOMPARE(s.text, inceput + u"\nPoți închide fereastra: formatarea continuă pe echipament."_s);
        QCOMPARE(s.fractie.has_value(), fractie >= 0);
        // QCOMPARE allows for tiny floating-point differences between doubles, so a division such
        // as 42.5 / 100 may be compared with 0.425.
        if (s.fractie)
            QCOMPARE(*s.fractie, fractie);
        QVERIFY(!s.gata() && !s.eroare());
    }

    // "formatare" then a read every 5 s of the clock: a `gata` in the first read goes on (no
    // percentage: an indeterminate bar), 42.5 shows 43 %, the same state again tells nobody, a
    // `gata` in a later read ends it; the work then frees itself and waits for nothing more.
    void formatareSecventa()
    {
        // Time on this clock moves just through avanseaza(), so the 5-second waits cost no real
        // time; the replies themselves still need the event loop.
        CeasTest ceas;
        // One status per read: an early end, 42.5, the same 42.5 without `gata`, and the real end.
        QVERIFY(scrie(QJsonObject {{"ok", true}, {"mesaj", "Echipamentul a început formatarea."}}, 200,
                      {stare("{'gata': true}"), stare("{'procent': 42.5, 'gata': false}"), stare("{'procent': 42.5}"),
                       stare("{'procent': 100, 'gata': true}")}));
        // The work deletes itself when it ends. QPointer becomes null at that moment, which is how
        // the test sees the release; a plain pointer would be left dangling.
        QPointer<FormatareDisc> f = LucruFundal::porneste(new FormatareDisc(u"nvr-1"_s, u"2"_s, ceas));
        QCOMPARE(f->stare().valoare(), formatare::trimitere());
        QList<StareFormatare> stari;
        // Connected after the start, so the sending state checked above is not in `stari`; the
        // list begins with the reply to the start.
        connect(&f->stare(), &NotificatorValoare::schimbat, this, [&stari, f] { stari << f->stare().valoare(); });
        // Spins the event loop until the start was answered and the first wait is set. Advancing
        // the clock earlier would find no wait to end.
        QTRY_COMPARE(ceas.asteptari(), QList<qint64> {5000});
        QCOMPARE(stari, QList<StareFormatare> {formatare::pornita(QJsonObject {{"mesaj", "Echipamentul a început formatarea."}})});
        QCOMPARE(stari[0].text, u"Echipamentul a început formatarea."_s);
        // One millisecond short of the wait: 1 ms is left and no read may have been sent.
        ceas.avanseaza(4999ms);
        QCOMPARE(ceas.asteptari(), QList<qint64> {1});
        QCOMPARE(citiriStare(), 0);
        QList<StareFormatare> asteptate = stari;
        CitireFormatare c;
        // `c` has no percentage yet, which is the state expected after the first read: its `gata`
        // is ignored, because it may still describe the disk as it was before this format.
        asteptate << formatare::inCurs(c);
        c.procent = 42.5;
        asteptate << formatare::inCurs(c) << formatare::terminata();
        // The first turn adds the missing 1 ms to the 4999 already passed; the later ones add a
        // whole wait.
        for (int i = 1; i <= 4; ++i) {
            ceas.avanseaza(i == 1 ? 1ms : 5000ms);
            // Waits until read i has arrived and its reply was handled, seen by the next wait
            // being set or, after the last read, by the work being gone. The count alone would be
            // reached before the reply was processed.
            QTRY_VERIFY_WITH_TIMEOUT(citiriStare() == i && (f.isNull() || ceas.asteptari() == QList<qint64> {5000}), 20000);
            // After reads 1, 2 and 3 the list must have 2, 3 and 3 states: the third read repeats
            // 42.5 and adds nothing. The fourth is left out, since its end state is compared below
            // with the full list.
            if (i < 4)
                QCOMPARE(stari, asteptate.mid(0, std::min(i, 2) + 1));
        }
        QTRY_VERIFY(f.isNull());
        QCOMPARE(stari, asteptate);
        // The end fills the bar.
        QCOMPARE(stari.last().fractie, std::optional<double>(1.0));
        QVERIFY(ceas.asteptari().isEmpty());
        QCOMPARE(m_b.corpuri(u"comanda"_s).first(), (QJsonValue(QJsonObject {{"echipament", "nvr-1"}, {"actiune", "formatare"}, {"hdd", "2"}})));
        QCOMPARE(m_b.corpuri(u"comanda"_s).last(), (QJsonValue(QJsonObject {{"echipament", "nvr-1"}, {"actiune", "stare_formatare"}, {"hdd", "2"}})));
        // One start and four reads; the read that told nobody anything was still sent.
        QCOMPARE(m_b.corpuri(u"comanda"_s).size(), 5);
    }

    // A refused start ends on its text with the error, and reads nothing.
    void formatareRefuzata()
    {
        CeasTest ceas;
        // The status reply is scripted but must not be asked for; the read count at the end stays
        // 0.
        QVERIFY(scrie(QJsonObject {{"ok", false}, {"eroare", "Discul nu răspunde."}}, 409, {stare("{'gata': false}")}));
        QPointer<FormatareDisc> f = LucruFundal::porneste(new FormatareDisc(u"nvr-1"_s, u"1"_s, ceas));
        // Taken while the object exists, because after the release it can no longer be asked; the
        // future itself stays valid.
        const QFuture<void> sfarsit = f->sfarsit();
        std::optional<StareFormatare> ultima;
        connect(&f->stare(), &NotificatorValoare::schimbat, this, [&ultima, f] { ultima = f->stare().valoare(); });
        QTRY_VERIFY_WITH_TIMEOUT(f.isNull(), 20000);
        QVERIFY(sfarsit.isFinished());
        // The last state must hold the backend's own text, with both the end and the error set, so
        // that a window showing it stops waiting.
        QCOMPARE(ultima, std::optional(formatare::refuzata(u"Discul nu răspunde."_s)));
        QVERIFY(ultima->gata() && ultima->eroare());
        QVERIFY(ceas.asteptari().isEmpty());
        QCOMPARE(citiriStare(), 0);
    }

    // A read whose `mesaj` is not JSON: one report under its context, the state as it was, the
    // next pass sent (which ends it).
    void formatareCitireIlizibila()
    {
        CeasTest ceas;
        Raport::reseteaza();
        // A delay far longer than the test keeps the report in the queue, where it can be counted.
        Raport::seteazaIntarziere(std::chrono::hours(10));
        // The first `mesaj` is plain text, not JSON. The second ends the work, although no earlier
        // read succeeded: what is ignored is a `gata` in the first pass, not in the first readable
        // one.
        QVERIFY(scrie(QJsonObject {{"ok", true}}, 200,
                      {u"procent=42"_s, stare("{'procent': 100, 'gata': true}")}));
        QPointer<FormatareDisc> f = LucruFundal::porneste(new FormatareDisc(u"nvr-1"_s, u"1"_s, ceas));
        QTRY_COMPARE(ceas.asteptari(), QList<qint64> {5000});
        // The start's reply had no message, so the default text is shown.
        QCOMPARE(f->stare().valoare(), formatare::pornita(QJsonObject {}));
        QCOMPARE(f->stare().valoare().text, u"Formatarea a pornit."_s);
        ceas.avanseaza(5s);
        // The next wait being set shows that the failed read did not stop the work.
        QTRY_VERIFY_WITH_TIMEOUT(citiriStare() == 1 && ceas.asteptari() == QList<qint64> {5000}, 20000);
        QCOMPARE(f->stare().valoare(), formatare::pornita(QJsonObject {}));
        // The failure goes to the report queue and not to the state, so the user keeps seeing the
        // last known progress.
        QCOMPARE(Raport::coada().size(), 1);
        QCOMPARE(Raport::coada()[0].value(u"mesaj"_s).toString(), u"formatare: citirea stării: Starea formatării nu poate fi citită."_s);
        ceas.avanseaza(5s);
        QTRY_VERIFY_WITH_TIMEOUT(f.isNull(), 20000);
        QCOMPARE(citiriStare(), 2);
        // The readable pass adds no report.
        QCOMPARE(Raport::coada().size(), 1);
    }

    // 120 reads without an end: exactly 120, then the unknown outcome, then nothing more.
    void formatarePreaLunga()
    {
        CeasTest ceas;
        // A single entry answers all the reads with the same 12 %, so the work has no reason to
        // end by itself.
        QVERIFY(scrie(QJsonObject {{"ok", true}}, 200, {stare("{'procent': 12, 'gata': false}")}));
        QPointer<FormatareDisc> f = LucruFundal::porneste(new FormatareDisc(u"nvr-1"_s, u"1"_s, ceas));
        std::optional<StareFormatare> ultima;
        connect(&f->stare(), &NotificatorValoare::schimbat, this, [&ultima, f] { ultima = f->stare().valoare(); });
        for (int i = 0; i < formatare::citiriMaxime; ++i) {
            // Each turn waits for the next pause to be set before the clock moves; otherwise the
            // step could pass before there was a wait, and that read would not happen. In all the
            // clock advances 120 times 5 s, ten minutes.
            QVERIFY(asteaptaConditia([&] { return ceas.asteptari() == QList<qint64> {5000}; }));
            ceas.avanseaza(5s);
        }
        QTRY_VERIFY_WITH_TIMEOUT(f.isNull(), 20000);
        QCOMPARE(ultima, std::optional(formatare::preaLunga()));
        // Giving up is an end but not an error: the device may still be formatting, so neither
        // success nor failure can be told.
        QCOMPARE(ultima->sfarsit, StareFormatare::Sfarsit::necunoscut);
        QVERIFY(ultima->gata() && !ultima->eroare());
        QVERIFY(ceas.asteptari().isEmpty());
        // A minute would be enough for 12 more reads; the count must stay at its limit.
        ceas.avanseaza(60s);
        QCOMPARE(citiriStare(), formatare::citiriMaxime);
    }

    // "cerere_echipament": the three texts trimmed, empty ones too; the reply's message.
    void cerereEchipament()
    {
        QVERIFY(m_b.raspunde("cerere_echipament", 200, QJsonObject {{"ok", true}, {"mesaj", "Am primit cererea."}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("cerere_echipament", 200, QJsonObject {{"ok", true}}));
        // Just the ends are trimmed, the tab included; the blank inside "oz4n 2311" stays.
        QCOMPARE(asteaptaSarcina(trimiteCerereEchipament(u" oz4n 2311 "_s, u"Hală"_s, u"\tpe stâlp "_s)).valoare, u"Am primit cererea."_s);
        // Blank and missing texts are sent as "" with their keys present, and not refused locally.
        // A reply without a message gives an empty text, not an error.
        const Iesire<QString> gol = asteaptaSarcina(trimiteCerereEchipament(u"  "_s, {}, u" "_s));
        QCOMPARE(gol.eroare, QString());
        QCOMPARE(gol.valoare, QString());
        QCOMPARE(m_b.corpuri(u"cerere_echipament"_s),
                 (QJsonArray {QJsonObject {{"serie", "oz4n 2311"}, {"nume", "Hală"}, {"locatie", "pe stâlp"}},
                              QJsonObject {{"serie", ""}, {"nume", ""}, {"locatie", ""}}}));
    }

    // An element's row: the group line and whether it names an own group, the icon (kinds
    // compared in capitals), the company group name the sheet offers.
    void grupuriElement_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("subtitlu");
        QTest::addColumn<bool>("propriu");
        QTest::addColumn<int>("iconita");
        QTest::addColumn<QString>("client"); // "-" for none
        // The icons go into the table as ints, the type of its column, and are cast again for the
        // comparison.
        const int cam = int(grupuri::Iconita::Camera), rec = int(grupuri::Iconita::Recorder),
                  usa = int(grupuri::Iconita::Usa), scut = int(grupuri::Iconita::Scut);
        QTest::newRow("camera de la Ostrel") << j("{'tip':'cam','id':'c1','grup_nume':'Exterior'}") << u"Exterior · de la Ostrel"_s
                                             << false << cam << u"Exterior"_s;
        QTest::newRow("fără grup") << j("{'tip':'cam','id':'c1'}") << u"fără grup · de la Ostrel"_s << false << cam << u"-"_s;
        // 0 is not an own group, so the element is treated as one that belongs to a company group,
        // with its name offered.
        QTest::newRow("grup 0") << j("{'tip':'cam','grup_propriu':0,'grup_nume':'Sediu'}") << u"Sediu · de la Ostrel"_s << false
                                << cam << u"Sediu"_s;
        // An own group shows its bare name without the suffix, and that name is not offered as a
        // company group.
        QTest::newRow("grup propriu") << j("{'tip':'echip','tip_echip':'NVR','grup_propriu':7,'grup_nume':'Acasă'}") << u"Acasă"_s
                                      << true << rec << u"-"_s;
        // An own group without a name gives an empty line, not "fără grup", since the element does
        // have a group. The lower-case 'dvr' still finds the recorder icon.
        QTest::newRow("propriu fără nume") << j("{'tip':'echip','tip_echip':'dvr','grup_propriu':7}") << QString() << true << rec
                                           << u"-"_s;
        QTest::newRow("acs") << j("{'tip':'echip','tip_echip':'ACS'}") << u"fără grup · de la Ostrel"_s << false << usa << u"-"_s;
        QTest::newRow("alarma") << j("{'tip':'echip','tip_echip':'Alarma'}") << u"fără grup · de la Ostrel"_s << false << scut
                                << u"-"_s;
        QTest::newRow("ax mic") << j("{'tip':'echip','tip_echip':'ax'}") << u"fără grup · de la Ostrel"_s << false << scut << u"-"_s;
        QTest::newRow("alt tip") << j("{'tip':'echip','tip_echip':'INT'}") << u"fără grup · de la Ostrel"_s << false << cam << u"-"_s;
        // `tip_echip` counts just for elements of type 'echip'; a camera keeps the camera icon
        // whatever this key says.
        QTest::newRow("cam cu tip_echip") << j("{'tip':'cam','tip_echip':'NVR'}") << u"fără grup · de la Ostrel"_s << false << cam
                                          << u"-"_s;
    }
    void grupuriElement()
    {
        QFETCH(QString, element);
        QFETCH(QString, subtitlu);
        QFETCH(bool, propriu);
        QFETCH(int, iconita);
        QFETCH(QString, client);
        const QJsonObject e = QJsonDocument::fromJson(element.toUtf8()).object();
        QCOMPARE(grupuri::subtitlu(e).text, subtitlu);
        QCOMPARE(grupuri::subtitlu(e).propriu, propriu);
        QCOMPARE(int(grupuri::iconitaElement(e)), iconita);
        QCOMPARE(grupuri::numeGrupClient(e).value_or(u"-"_s), client);
    }

    // A group card's count over the elements whose `grup_propriu` is the group's id.
    void grupuriMembri_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        // Three elements belong to group 1: two hold the number and one the text '1', which must
        // be counted as the same id.
        QTest::newRow("trei") << 1 << u"3 echipamente / camere"_s;
        QTest::newRow("unul") << 2 << u"1 echipament / cameră"_s;
        QTest::newRow("gol") << 3 << u"gol"_s;
        // One element has 0 and another lacks the key, but neither is a member of a group 0.
        QTest::newRow("zero nu numește un grup") << 0 << u"gol"_s;
    }
    void grupuriMembri()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        const QJsonObject date = QJsonDocument::fromJson(
            j("{'elemente':[{'grup_propriu':1},{'grup_propriu':'1'},{'grup_propriu':2},{'grup_propriu':1},{},{'grup_propriu':0}]}")
                .toUtf8()).object();
        QCOMPARE(grupuri::textMembri(grupuri::membri(date, id)), text);
    }

    // The saves of a move: the new order walked from its start, a save for each group whose
    // `ordine` (missing: -1) differs from its index.
    void grupuriMutare_data()
    {
        QTest::addColumn<QString>("proprii");
        QTest::addColumn<int>("poz");
        QTest::addColumn<bool>("sus");
        QTest::addColumn<QString>("salvari");
        const char* trei = "[{'id':1,'nume':'A','ordine':0},{'id':2,'nume':'B','ordine':1},{'id':3,'nume':'C','ordine':2}]";
        // The new order is B, A, C. B goes from 1 to 0 and A from 0 to 1, so both are saved; C
        // stays at 2 and is not sent.
        QTest::newRow("al doilea sus") << j(trei) << 1 << true << j("[{'id':2,'nume':'B','ordine':0},{'id':1,'nume':'A','ordine':1}]");
        QTest::newRow("al doilea jos") << j(trei) << 1 << false << j("[{'id':3,'nume':'C','ordine':1},{'id':2,'nume':'B','ordine':2}]");
        // A missing order counts as -1, which differs from each index, so one move also writes the
        // order of the groups that did not change place.
        QTest::newRow("fără ordine") << j("[{'id':1,'nume':'A'},{'id':2,'nume':'B'},{'id':3,'nume':'C'}]") << 2 << true
                                     << j("[{'id':1,'nume':'A','ordine':0},{'id':3,'nume':'C','ordine':1},{'id':2,'nume':'B','ordine':2}]");
        // A move past either end gives no saves at all, not a save of the unchanged order.
        QTest::newRow("primul nu urcă") << j(trei) << 0 << true << j("[]");
        QTest::newRow("ultimul nu coboară") << j(trei) << 2 << false << j("[]");
        // The move goes by the place in the list, not by the stored numbers 5 and 1. Both groups
        // get their new index, and the id '9' is sent back as text, as it came.
        QTest::newRow("id text păstrat") << j("[{'id':'9','nume':'X','ordine':5},{'id':4,'nume':'Y','ordine':1}]") << 1 << true
                                         << j("[{'id':4,'nume':'Y','ordine':0},{'id':'9','nume':'X','ordine':1}]");
    }
    void grupuriMutare()
    {
        QFETCH(QString, proprii);
        QFETCH(int, poz);
        QFETCH(bool, sus);
        QFETCH(QString, salvari);
        QList<QJsonObject> lista;
        for (const QJsonValue& v : QJsonDocument::fromJson(proprii.toUtf8()).array())
            lista << v.toObject();
        QJsonArray r;
        for (const grupuri::Schimbare& s : grupuri::mutare(lista, poz, sus)) {
            QCOMPARE(s.act, u"grup_salveaza"_s);
            QJsonObject o;
            for (const auto& [k, v] : s.chei)
                o.insert(k, v);
            r << o;
        }
        // The arrays are compared in order, so the saves must also follow the new order from its
        // start.
        QCOMPARE(r, QJsonDocument::fromJson(salvari.toUtf8()).array());
    }

    // The changes as sent: kinds and group ids as received, an element's id in text form, the
    // keys in their order.
    void grupuriCorpuri()
    {
        for (const char* act : {"grup_salveaza", "grup_atribuie", "grup_sterge"})
            QVERIFY(m_b.raspunde(QString::fromLatin1(act), 200, QJsonObject {{"ok", true}}));
        // A numeric kind and id, to show the difference: the kind is sent back as the number 5,
        // the id as the text "1234".
        const QJsonObject element {{"tip", 5}, {"id", 1234}, {"nume", "Poartă"}};
        // Sent one after another, since each task is awaited; the journal checks below count on
        // this order.
        for (const grupuri::Schimbare& s : {grupuri::Schimbare::creeaza(u"Acasă"_s), grupuri::Schimbare::redenumeste(7, u"Birou"_s),
                                            grupuri::Schimbare::ordoneaza(u"g-7"_s, u"Birou"_s, 2),
                                            grupuri::Schimbare::atribuie(element, 0), grupuri::Schimbare::atribuie(element, u"g-7"_s),
                                            grupuri::Schimbare::sterge(7)})
            QCOMPARE(asteaptaSarcina(grupuri::trimite(s)).eroare, QString());
        // A new group is sent with just its name, and a rename without `ordine`, so neither
        // touches the order.
        QCOMPARE(m_b.corpuri(u"grup_salveaza"_s),
                 QJsonDocument::fromJson(j("[{'nume':'Acasă'},{'id':7,'nume':'Birou'},{'id':'g-7','nume':'Birou','ordine':2}]").toUtf8())
                     .array());
        // Group 0 is sent as the number 0, not left out, and 'g-7' stays text.
        QCOMPARE(m_b.corpuri(u"grup_atribuie"_s),
                 QJsonDocument::fromJson(j("[{'tip':5,'id':'1234','grup':0},{'tip':5,'id':'1234','grup':'g-7'}]").toUtf8()).array());
        QCOMPARE(m_b.corpuri(u"grup_sterge"_s), QJsonDocument::fromJson(j("[{'id':7}]").toUtf8()).array());
        const QJsonArray jurnal = m_b.jurnal();
        QVERIFY(jurnal.last().toObject().value("text").toString().contains(u"\"act\":\"grup_sterge\""_s));
        // Index 2 is the third change, the one with an order. The raw text is searched, because
        // the parsed bodies compared above do not show the order of the keys.
        QVERIFY(m_b.jurnal()[2].toObject().value("text").toString().contains(u"\"id\":\"g-7\",\"nume\":\"Birou\",\"ordine\":2"_s));
    }

    // The cameras a setting can be copied to: with a device, not the source, with the
    // capability the setting needs, in the session's order.
    void tinteCopiere_data()
    {
        const QStringList ambele {u"live"_s, u"privat_comanda"_s, u"rec_comanda"_s};
        const QStringList privat {u"live"_s, u"privat_comanda"_s};
        const QStringList rec {u"rec_comanda"_s};
        QTest::addColumn<QList<CameraPtr>>("camere");
        QTest::addColumn<QString>("actiune");
        QTest::addColumn<QStringList>("tinte");
        // The slot takes camera "1" as the source; it has every capability and is still left out.
        QTest::newRow("doar sursa") << QList<CameraPtr> {camera(u"1"_s, u"nvr"_s, 1, ambele)} << u"img_salveaza"_s
                                    << QStringList();
        // Each camera fails for a reason of its own: 2 has no device, 3 has none of the needed
        // capabilities, 4 has none at all.
        QTest::newRow("fara echipament sau capabilitate")
            << QList<CameraPtr> {camera(u"1"_s, u"nvr"_s, 1, ambele), camera(u"2"_s, QString(), 0, ambele),
                                 camera(u"3"_s, u"nvr"_s, 3, {u"live"_s, u"playback"_s}), camera(u"4"_s, u"nvr"_s, 4, {})}
            << u"img_salveaza"_s << QStringList();
        // The ids are out of order on purpose: the result has to follow this list, not a sort by
        // id.
        const QList<CameraPtr> amestec {camera(u"5"_s, u"cam-b"_s, 0, rec), camera(u"1"_s, u"nvr"_s, 1, ambele),
                                        camera(u"2"_s, u"nvr"_s, 2, privat), camera(u"3"_s, u"nvr"_s, 3, ambele)};
        // Camera 5 has just `rec_comanda`, 2 just `privat_comanda` and 3 both, and each is enough
        // for an image setting.
        QTest::newRow("imaginea: oricare capabilitate") << amestec << u"img_salveaza"_s
                                                        << QStringList {u"5"_s, u"2"_s, u"3"_s};
        // The same cameras with a stricter action: 2 drops out because it lacks `rec_comanda`.
        QTest::newRow("programul: doar rec_comanda") << amestec << u"rec_program_salveaza"_s
                                                     << QStringList {u"5"_s, u"3"_s};
    }
    void tinteCopiere()
    {
        QFETCH(QList<CameraPtr>, camere);
        QFETCH(QString, actiune);
        QFETCH(QStringList, tinte);
        QCOMPARE(iduri(copiere::tinte(camere, u"1"_s, actiune)), tinte);
    }

    // Three cameras whose devices answer after 300 ms: each command leaves only after the
    // previous one was answered, in the order given, with the configuration unchanged; the
    // counter follows the answers; a confirmation, a device that did not answer yet and a
    // refusal give one result each.
    void copiereSecventa()
    {
        const QJsonObject lent {{"intarziere", 0.3}};
        // `chei` ties a reply to the device named in the request, so the results below cannot come
        // right merely because the commands arrived in the expected order.
        const auto regula = [&](const char* echip, int status, const QJsonObject& corp) {
            QJsonObject extra = lent;
            extra.insert(u"chei"_s, QJsonObject {{"echipament", echip}});
            return m_b.raspunde(u"comanda"_s, status, corp, extra);
        };
        QVERIFY(regula("nvr-a", 200, QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", "Salvat."}}));
        // Accepted but not confirmed, with a number as message: the copy counts it as not done and
        // shows "7", where textRezultatComanda would give its fixed text.
        QVERIFY(regula("nvr-b", 200, QJsonObject {{"ok", true}, {"gata", false}, {"mesaj", 7}}));
        QVERIFY(regula("nvr-c", 403, QJsonObject {{"ok", false}, {"eroare", "Camera nu acceptă această setare."}}));
        const QStringList caps {u"rec_comanda"_s};
        const QList<CameraPtr> camere {camera(u"a"_s, u"nvr-a"_s, 4, caps), camera(u"b"_s, u"nvr-b"_s, 1, caps),
                                       camera(u"c"_s, u"nvr-c"_s, 2, caps)};
        const QJsonObject cfg {{"luminozitate", 40}, {"zi_noapte", "night"}};
        QPointer<CopiereSetare> c = LucruFundal::porneste(new CopiereSetare(camere, u"img_salveaza"_s, cfg));
        QCOMPARE(c->numar(), 3);
        QCOMPARE(c->progres().valoare(), 0);
        // Taken before the work ends and read after it is gone, so the list has to be kept alive
        // by this holder and not by the freed object.
        const auto rezultate = c->rezultate();
        QList<int> progres;
        connect(&c->progres(), &NotificatorValoare::schimbat, this, [&progres, c] { progres << c->progres().valoare(); });
        QTRY_VERIFY_WITH_TIMEOUT(c.isNull(), 20000);
        // The counter goes up after each answer, refusals included; it tells how many cameras are
        // done, not how many succeeded.
        QCOMPARE(progres, (QList<int> {1, 2, 3}));
        // The refusal of the last camera and the missing confirmation of the second do not stop
        // the copy; each camera has its own line, in the order given.
        QCOMPARE(*rezultate, (QList<RezultatCopiere> {{u"Camera a"_s, true, u"Salvat."_s},
                                                      {u"Camera b"_s, false, u"7"_s},
                                                      {u"Camera c"_s, false, u"Camera nu acceptă această setare."_s}}));
        // Just the confirmed camera counts as copied, 1 of 3.
        QCOMPARE(copiere::titluRezumat(*rezultate), u"Copiat pe 1 din 3 camere"_s);
        QJsonArray asteptate;
        // Each command names the camera's own device and channel (4, 1 and 2), while `cfg` is the
        // same object for all.
        for (const CameraPtr& cam : camere)
            asteptate.append(QJsonObject {{"echipament", cam->echipament()}, {"actiune", "img_salveaza"},
                                          {"canal", cam->canal()}, {"cfg", cfg}});
        QCOMPARE(m_b.corpuri(u"comanda"_s), asteptate);
        // Starts below any real time, so the first command passes the check.
        double raspunsAnterior = -1;
        for (const QJsonValue& v : m_b.jurnal()) {
            const QJsonObject e = v.toObject();
            if (e.value(u"corp"_s).toObject().value(u"act"_s) != u"comanda"_s)
                continue;
            // The backend's own times prove the order: with 0.3 s of delay per reply, commands
            // sent together would arrive before the previous answer had left.
            QVERIFY2(e.value(u"sosit"_s).toDouble() >= raspunsAnterior, "a command left before the previous one was answered");
            raspunsAnterior = e.value(u"raspuns"_s).toDouble();
        }
    }
};

QTEST_GUILESS_MAIN(TestEchipamente)
#include "test_echipamente.moc"
