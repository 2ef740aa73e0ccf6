// The one "evenimente" request and the small actions around events, against the scripted
// backend: every caller's request body as the backend receives it (a table), one event by its
// identifier, the reply of the wrong shape as a failed read with a generic message, the AI
// verdict's answer, the settings reply without its object, and what the temporary link copies;
// the event list's vehicle search (its text, its debounce on the test clock, the plate of the
// route), its camera picker's candidates, its texts and its one-read-at-a-time paging.
#include "backend_folosit.h"
#include "ceas_test.h"

#include "nucleu/evenimente/actiuni_evenimente.h"
#include "nucleu/evenimente/cautare_vehicul.h"
#include "nucleu/evenimente/cerere_evenimente.h"
#include "nucleu/evenimente/lista_evenimente.h"
#include "nucleu/modele.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Lets the request struct travel inside a QVariant, which is how addColumn, newRow and QFETCH
// carry the rows of apelanti(). It has to stand at global scope, ahead of the anonymous namespace.
Q_DECLARE_METATYPE(CerereEvenimente)

namespace {

// Runs a task to its end; the ApiError's text when it threw, else "".
template<class T>
QString ruleaza(QCoro::Task<T> t, T* rezultat = nullptr)
{
    // An empty result means success, so the two failure paths must never return "": a blank
    // ApiError message becomes "?", and a timeout returns its own text. Only ApiError is caught
    // here.
    QString eroare;
    bool gata = false;
    // The coroutine takes all it needs as parameters, not captures: parameters are kept in the
    // coroutine frame, while captures would belong to the lambda object. `rezultat` is written
    // only after a successful await, so on an error the caller's value stays as it was.
    auto f = [](QCoro::Task<T> t, T* r, QString* e, bool* g) -> QCoro::Task<> {
        try {
            T v = co_await t;
            if (r)
                *r = v;
        } catch (const ApiError& x) {
            *e = x.mesaj.isEmpty() ? u"?"_s : x.mesaj;
        }
        *g = true;
    };
    // A QCoro task starts running when it is called and goes on to its first suspension, so it may
    // already be finished before the wait below begins.
    auto s = f(std::move(t), rezultat, &eroare, &gata);
    // qWaitFor keeps the event loop turning, which the awaited reply needs in order to arrive; a
    // plain blocking wait would never see `gata` become true.
    if (!QTest::qWaitFor([&] { return gata; }, 20000))
        return u"(fără răspuns)"_s;
    return eroare;
}

// Works on its own copy, so the caller's object keeps its keys; removing a key that is absent does
// nothing.
QJsonObject fara(QJsonObject o, std::initializer_list<const char*> chei)
{
    for (const char* k : chei)
        o.remove(QLatin1String(k));
    return o;
}

} // namespace

// The tests share one scripted backend and follow one order: script the reply with raspunde(), run
// the call through ruleaza(), then compare the outcome and the body that ultimul() finds in the
// journal. Scripting has to come first, since the request is sent as soon as the task starts.
class TestCerereEvenimente : public QObject {
    Q_OBJECT
    BackendTest m_backend;

    // The body of the last request with action `act`, without the keys every call carries.
    QJsonObject ultimul(const QString& act)
    {
        // Each match overwrites the one before, so the newest request wins; with no match the
        // result is an empty object.
        QJsonObject r;
        for (const QJsonValue& c : m_backend.jurnal())
            if (c["corp"]["act"] == act)
                r = c["corp"].toObject();
        return fara(r, {"act", "dispozitiv"});
    }

private Q_SLOTS:
    // Qt Test runs this once before all the tests, and a failure here keeps every one of them from
    // running.
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_backend)); }
    // Qt Test calls init() before each data row, not just before each function, so the rows of a
    // table start from the same backend state.
    void init() { QVERIFY(m_backend.goleste()); }

    // Each caller of the table sends exactly its keys, typed as the backend reads them.
    void apelanti_data()
    {
        // The column names and types must match the QFETCH lines in apelanti() exactly, as QFETCH
        // looks its value up by the variable's name.
        QTest::addColumn<CerereEvenimente>("cerere");
        QTest::addColumn<QJsonObject>("corp");
        const QDate zi(2026, 3, 2);
        CerereEvenimente c;
        // A default request sends no keys at all: unset fields are left out of the body, not sent
        // as null, "" or 0.
        QTest::newRow("fara chei") << c << QJsonObject {};

        // The same variable serves all rows, so it is reset before each one; otherwise a field set
        // for an earlier row would show up in the next body.
        c = {};
        c.echipament = u"nvr-1"_s;
        c.camera = u"c1"_s;
        // The date goes out as ISO text, "2026-03-02", whereas inainteDe below stays a JSON number
        // and doarCuPoza a JSON boolean.
        c.zi = zi;
        c.inainteDe = 900;
        c.doarCuPoza = true;
        c.cautaVehicul = u"suv negru"_s;
        c.clase = QStringList {u"persoana"_s};
        QTest::newRow("lista telefon") << c
                                       << QJsonObject {{"echipament", "nvr-1"}, {"camera", "c1"}, {"zi", "2026-03-02"},
                                                       {"inainte_de", 900}, {"doar_cu_poza", true},
                                                       {"cauta_vehicul", "suv negru"}, {"clase", QJsonArray {"persoana"}}};
        c = {};
        c.id = 254100273;
        QTest::newRow("dupa id") << c << QJsonObject {{"id", 254100273}};

        c = {};
        c.camere = QStringList {u"c1"_s, u"c2"_s};
        c.clase = QStringList {u"persoana"_s, u"vehicul"_s};
        c.zi = zi;
        c.dupaId = 41;
        c.limita = 100;
        QTest::newRow("panou live") << c
                                    << QJsonObject {{"camere", QJsonArray {"c1", "c2"}},
                                                    {"clase", QJsonArray {"persoana", "vehicul"}},
                                                    {"zi", "2026-03-02"}, {"dupa_id", 41}, {"limita", 100}};
        c = {};
        c.camera = u"c1"_s;
        c.zi = zi;
        c.clase = QStringList {u"fata"_s};
        c.placuta = u"B 123"_s;
        c.cauta = u"curier"_s;
        c.panaLa = u"2026-03-02T09:30:05+02:00"_s; // sent as received, whatever its form
        c.limita = 100;
        QTest::newRow("activitate") << c
                                    << QJsonObject {{"camera", "c1"}, {"zi", "2026-03-02"}, {"clase", QJsonArray {"fata"}},
                                                    {"placuta", "B 123"}, {"cauta", "curier"},
                                                    {"pana_la", "2026-03-02T09:30:05+02:00"}, {"limita", 100}};
        c = {};
        // A list that is set but empty must still be sent as []. Here it means "no camera", while
        // a missing key, as in the "acasa" row, puts no camera limit in the request.
        c.camere = QStringList {};
        c.clase = QStringList {u"persoana"_s};
        // Zero is a value like any other: the body carries "dupa_id": 0, so the field's presence
        // decides, not whether it is non-zero.
        c.dupaId = 0;
        c.limita = 60;
        QTest::newRow("perete, nicio camera") << c
                                              << QJsonObject {{"camere", QJsonArray {}}, {"clase", QJsonArray {"persoana"}},
                                                              {"dupa_id", 0}, {"limita", 60}};
        c = {};
        c.clase = QStringList {u"persoana"_s, u"vehicul"_s, u"fata"_s, u"alarma"_s};
        c.limita = 8;
        QTest::newRow("acasa") << c
                               << QJsonObject {{"clase", QJsonArray {"persoana", "vehicul", "fata", "alarma"}},
                                               {"limita", 8}};
        c = {};
        c.camera = u"c1"_s;
        c.placuta = u"B123OST"_s;
        // 90 days back from 2 March 2026: 2 days reach 28 February, 28 more 31 January, 31 more 31
        // December, and the last 29 give 2 December 2025.
        c.deLa = zi.addDays(-90);
        c.limita = 100;
        QTest::newRow("placuta camera") << c
                                        << QJsonObject {{"camera", "c1"}, {"placuta", "B123OST"},
                                                        {"de_la", "2025-12-02"}, {"limita", 100}};
        c = {};
        c.camera = u"c1"_s;
        c.zi = zi;
        c.clase = QStringList {u"fata"_s};
        c.doarCuPoza = true;
        c.limita = 100;
        QTest::newRow("fete zi") << c
                                 << QJsonObject {{"camera", "c1"}, {"zi", "2026-03-02"}, {"clase", QJsonArray {"fata"}},
                                                 {"doar_cu_poza", true}, {"limita", 100}};
    }
    void apelanti()
    {
        QFETCH(CerereEvenimente, cerere);
        QFETCH(QJsonObject, corp);
        // The reply is the same for every row, because only the request body varies. The ids 7 and
        // 5 also show that events keep the order of the reply.
        QVERIFY(m_backend.raspunde(u"evenimente"_s, 200,
                                   QJsonObject {{"ok", true},
                                                {"evenimente", QJsonArray {QJsonObject {{"id", 7}}, QJsonObject {{"id", 5}}}}}));
        QList<EvenimentPtr> ev;
        QCOMPARE(ruleaza(cereEvenimente(cerere), &ev), QString());
        QCOMPARE(ultimul(u"evenimente"_s), corp);
        // The size is compared before indexing: QCOMPARE leaves the function on a mismatch, so
        // ev[0] and ev[1] are never read from a shorter list.
        QCOMPARE(ev.size(), 2);
        QCOMPARE(ev[0]->id(), 7);
        QCOMPARE(ev[1]->id(), 5);
    }

    // A list of the wrong shape fails the read with the generic text; nothing crashes.
    void raspunsGresit_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<int>("numar"); // events read; -1: a failed read
        QTest::newRow("lipsa") << QJsonObject {{"ok", true}} << -1;
        QTest::newRow("text") << QJsonObject {{"ok", true}, {"evenimente", "x"}} << -1;
        QTest::newRow("obiect") << QJsonObject {{"ok", true}, {"evenimente", QJsonObject {{"id", 1}}}} << -1;
        // One bad element fails the whole read; the valid event with id 1 is not returned on its
        // own.
        QTest::newRow("element numar") << QJsonObject {{"ok", true}, {"evenimente", QJsonArray {QJsonObject {{"id", 1}}, 3}}}
                                       << -1;
        QTest::newRow("element null") << QJsonObject {{"ok", true}, {"evenimente", QJsonArray {QJsonValue()}}} << -1;
        // An empty array is a good reply with zero events, unlike a missing list, which is an
        // error.
        QTest::newRow("goala") << QJsonObject {{"ok", true}, {"evenimente", QJsonArray {}}} << 0;
    }
    void raspunsGresit()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(int, numar);
        QVERIFY(m_backend.raspunde(u"evenimente"_s, 200, raspuns));
        QList<EvenimentPtr> ev;
        const QString eroare = ruleaza(cereEvenimente({}), &ev);
        // The negative marker selects the error branch. The text is compared with the shared
        // constant, so a reply of the wrong shape must surface as that message and not as a parser
        // detail.
        if (numar < 0) {
            QCOMPARE(eroare, textRaspunsEvenimente);
        } else {
            QCOMPARE(eroare, QString());
            QCOMPARE(ev.size(), numar);
        }
    }

    // One event by its identifier: the body, and the event found in the reply (a table of
    // replies the account may get; nothing for another id or a list of the wrong shape).
    void evenimentul_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("camera"); // the found event's camera; "" when none is found
        // The id is a QJsonValue so that a row can give it as a number or as text.
        const auto ev = [](QJsonValue id, QString cam) { return QJsonObject {{"id", id}, {"camera", cam}}; };
        const auto r = [](QJsonArray l) { return QJsonObject {{"ok", true}, {"evenimente", l}}; };
        QTest::newRow("gasit") << r({ev(7, "c1"), ev(8, "c2")}) << "c2";
        QTest::newRow("alt id") << r({ev(7, "c1")}) << "";
        // The id looked for is the number 8; the text "8" is not converted and so does not match.
        QTest::newRow("id text") << r({ev("8", "c1")}) << "";
        QTest::newRow("fara lista") << QJsonObject {{"ok", true}} << "";
        QTest::newRow("lista gresita") << QJsonObject {{"ok", true}, {"evenimente", "x"}} << "";
        // The wanted event is present, but the stray 3 makes the list invalid, so nothing is
        // found. A bad element is not skipped here either.
        QTest::newRow("element gresit") << r({ev(8, "c1"), 3}) << "";
    }
    void evenimentul()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, camera);
        // The parsing is checked first on the bare JSON, then again below through a real request,
        // and both must agree on the same camera.
        QCOMPARE(evenimentDinRaspuns(raspuns, 8) ? evenimentDinRaspuns(raspuns, 8)->camera() : QString(), camera);
        QVERIFY(m_backend.raspunde(u"evenimente"_s, 200, raspuns));
        EvenimentPtr gasit;
        // Finding nothing is not an error for this call: even the rows with a wrong list end
        // without an ApiError, leaving a null pointer. cereEvenimente() treats the same shapes as
        // a failed read.
        QCOMPARE(ruleaza(cereEvenimentul(8), &gasit), QString());
        // The parentheses around the expected object are needed because the preprocessor would
        // otherwise split the macro's arguments at commas inside braces.
        QCOMPARE(ultimul(u"evenimente"_s), (QJsonObject {{"id", 8}}));
        QCOMPARE(gasit ? gasit->camera() : QString(), camera);
    }

    // "marcaj": the answer true, false or withdrawn (null).
    void marcaj()
    {
        for (const std::optional<bool> v : {std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>()}) {
            // init() ran only once for this function, so each pass clears the backend itself
            // before scripting its reply.
            QVERIFY(m_backend.goleste());
            QVERIFY(m_backend.raspunde(u"marcaj"_s, 200, QJsonObject {{"ok", true}}));
            bool gata = false;
            // ruleaza() needs a task that yields a value, so the wrapper returns true after the
            // send. `gata` therefore becomes true only if trimiteMarcaj() finished without
            // throwing.
            QCOMPARE(ruleaza([](qint64 id, std::optional<bool> v) -> QCoro::Task<bool> {
                         co_await trimiteMarcaj(id, v);
                         co_return true;
                     }(41, v),
                             &gata),
                     QString());
            QVERIFY(gata);
            // A withdrawn verdict must send "ok": null explicitly; the key is not dropped as unset
            // fields are in the event request.
            QCOMPARE(ultimul(u"marcaj"_s), (QJsonObject {{"ev_id", 41}, {"ok", v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null)}}));
        }
        QVERIFY(m_backend.goleste());
        // On a refusal, the text in the reply's `eroare` must reach the caller unchanged as the
        // ApiError message.
        QVERIFY(m_backend.raspunde(u"marcaj"_s, 403, QJsonObject {{"ok", false}, {"eroare", "Nu ai acest drept."}}));
        bool gata = false;
        QCOMPARE(ruleaza([]() -> QCoro::Task<bool> {
                     co_await trimiteMarcaj(41, true);
                     co_return true;
                 }(),
                         &gata),
                 u"Nu ai acest drept."_s);
    }

    // "ev_setari": the rights and the state read strictly (only JSON true counts); a reply
    // without its `setari` object still gives the state.
    void setari()
    {
        // `poate_schimba` is the text "true", not the JSON boolean, so the right must read as not
        // granted.
        QVERIFY(m_backend.raspunde(u"ev_setari"_s, 200,
                                   QJsonObject {{"ok", true}, {"setari", QJsonObject {{"zone", 2}}},
                                                {"poate_schimba", "true"}, {"armat", false}},
                                   {{"ori", 1}}));
        SetariEvenimente s;
        QCOMPARE(ruleaza(citesteSetariEvenimente(u"nvr-1"_s), &s), QString());
        QCOMPARE(ultimul(u"ev_setari"_s), (QJsonObject {{"echipament", "nvr-1"}}));
        QCOMPARE(s.setari, (QJsonObject {{"zone", 2}}));
        QVERIFY(!s.poateSchimba);
        QVERIFY(!s.armat);

        // Without the object the page still shows the state: the settings are empty.
        QVERIFY(m_backend.raspunde(u"ev_setari"_s, 200, QJsonObject {{"ok", true}, {"setari", "da"}, {"armat", true}}));
        // The same `s` is read into again, still holding zone 2 and armat false from the first
        // reply. The checks below thus prove that both values were replaced, not just left at
        // their defaults.
        QCOMPARE(ruleaza(citesteSetariEvenimente(u"nvr-1"_s), &s), QString());
        QCOMPARE(s.setari, QJsonObject {});
        QVERIFY(s.armat);
    }

    // "link_clip": the clipboard's lines and the address shown.
    void link_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("copiat");
        QTest::addColumn<QString>("aratat");
        // With both addresses the copied text has one line for each, clip first, and the single
        // address shown is the clip's.
        QTest::newRow("clip si poza") << QJsonObject {{"clip", "https://l.test/c"}, {"foto", "https://l.test/f"}}
                                      << u"Clip: https://l.test/c\nPoză: https://l.test/f"_s << u"https://l.test/c"_s;
        // An empty address counts as absent: no "Clip:" line is copied, and the address shown
        // falls back to the photo's.
        QTest::newRow("doar poza") << QJsonObject {{"foto", "https://l.test/f"}, {"clip", ""}}
                                   << u"Poză: https://l.test/f"_s << u"https://l.test/f"_s;
        QTest::newRow("doar clip") << QJsonObject {{"clip", "https://l.test/c"}} << u"Clip: https://l.test/c"_s
                                   << u"https://l.test/c"_s;
        QTest::newRow("nimic") << QJsonObject {} << QString() << QString();
    }
    void link()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, copiat);
        QFETCH(QString, aratat);
        // Added here so that the rows list only the addresses; `raspuns` is this run's own copy.
        raspuns.insert("ok", true);
        QVERIFY(m_backend.raspunde(u"link_clip"_s, 200, raspuns));
        LinkClip l;
        QCOMPARE(ruleaza(cereLinkClip(88, 14), &l), QString());
        QCOMPARE(ultimul(u"link_clip"_s), (QJsonObject {{"ev", 88}, {"zile", 14}}));
        QCOMPARE(l.textCopiat(), copiat);
        QCOMPARE(l.link(), aratat);
        // One day takes the singular form, other counts the plural.
        QCOMPARE(textZileLink(1), u"1 zi"_s);
        QCOMPARE(textZileLink(30), u"30 zile"_s);
    }
    void placuta_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("eticheta"); // "" when no route
        QTest::addColumn<QString>("harta");
        // The label is trimmed and upper-cased but keeps its inner spacing; the form for the map
        // drops all whitespace, giving "B123ABC".
        QTest::newRow("cu blancuri") << " b 123 abc " << "B 123 ABC" << "B123ABC";
        QTest::newRow("lipit") << "if12zda" << "IF12ZDA" << "IF12ZDA";
        // A tab between the groups is accepted and stays in the label; only faraSpatii() removes
        // it.
        QTest::newRow("tab intre grupe") << "B\t47 klm" << "B\t47 KLM" << "B47KLM";
        // Text that doesn't have the shape of a plate gives no route at all. This row and the next
        // two each break the shape in one place: no closing letters, too many opening letters, a
        // single digit.
        QTest::newRow("doua cifre mai putin") << "ab1234" << "" << "";
        QTest::newRow("patru litere") << "ABCD 12 XY" << "" << "";
        QTest::newRow("o cifra") << "B 1 ABC" << "" << "";
        QTest::newRow("text liber") << "suv negru" << "" << "";
        QTest::newRow("gol") << "" << "" << "";
    }
    void placuta()
    {
        QFETCH(QString, text);
        QFETCH(QString, eticheta);
        QFETCH(QString, harta);
        const std::optional<QString> p = placutaTraseu(text);
        QCOMPARE(p.value_or(QString()), eticheta);
        QCOMPARE(p ? faraSpatii(*p) : QString(), harta);
        // The search text is normalized separately from the plate: ends trimmed and each run of
        // blanks reduced to one space, with the letter case left alone.
        QCOMPARE(normalizeazaCautare(u"  b \t 12\n abc "_s), u"b 12 abc"_s);
    }

    // Five keystrokes 100 ms apart: one search 350 ms after the last; typing back to the text
    // in effect: none; a submit or a clear: at once, cancelling what waits.
    void debounce()
    {
        // Time moves only through avanseaza(), so the exact millisecond limits below hold without
        // real waiting.
        CeasTest ceas;
        QString inVigoare;
        QStringList aplicate;
        // The first callback reports the text in effect, the second applies a new one. Updating
        // `inVigoare` in the second matters, since later steps compare what is typed with it.
        CautareVehicul c(ceas, [&] { return inVigoare; }, [&](const QString& t) {
            aplicate << t;
            inVigoare = t;
        });
        // Keys fall at 0, 100, 200, 300 and 400 ms and the loop ends at 500. Had the wait not
        // restarted with each key, the first search would have run at 350, inside the loop, and
        // the check after it would fail.
        for (const QString& t : {u"b"_s, u"b "_s, u"b 1"_s, u"b 12"_s, u"b 12 "_s}) {
            c.tastat(t);
            ceas.avanseaza(100ms);
        }
        QVERIFY(aplicate.isEmpty());
        // 100 ms have passed since the last key, so this reaches 349 ms and the next single
        // millisecond reaches 350.
        ceas.avanseaza(249ms);
        QVERIFY(aplicate.isEmpty());
        ceas.avanseaza(1ms);
        // The last text typed was "b 12 " with a trailing blank; the one applied is normalized.
        QCOMPARE(aplicate, QStringList {u"b 12"_s});
        QVERIFY(!c.asteapta());
        // Away and back to the text in effect before the wait ends: nothing.
        c.tastat(u"b 123"_s);
        ceas.avanseaza(200ms);
        // " b  12" normalizes to "b 12", the text in effect, so the pending "b 123" is dropped and
        // nothing new is scheduled.
        c.tastat(u" b  12"_s);
        ceas.avanseaza(1000ms);
        QCOMPARE(aplicate.size(), 1);
        // A clear applies at once and cancels a pending change.
        c.tastat(u"x"_s);
        c.imediat(QString());
        QCOMPARE(aplicate.last(), QString());
        // Goes well past the wait of "x": the count stays at 2, so the clear really cancelled it
        // and did not merely run ahead of it.
        ceas.avanseaza(1000ms);
        QCOMPARE(aplicate.size(), 2);
        // A submit of the text in effect searches again.
        c.imediat(QString());
        QCOMPARE(aplicate.size(), 3);
        // Gone before the wait ends: nothing runs.
        {
            // The inner scope destroys `d` while "z" is still waiting; its callbacks must not run
            // afterwards, as the unchanged count below shows.
            CautareVehicul d(ceas, [&] { return inVigoare; }, [&](const QString& t) { aplicate << t; });
            d.tastat(u"z"_s);
        }
        ceas.avanseaza(1000ms);
        QCOMPARE(aplicate.size(), 3);
    }

    // The picker offers cameras that have a device and a usable channel, and only when at least
    // two remain. A list already fixed to one device or one camera gets no picker, hence the empty
    // results.
    void camereAlegere_data()
    {
        QTest::addColumn<QJsonArray>("camere");
        QTest::addColumn<QString>("echipament");
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QStringList>("alese");
        const auto cam = [](const QString& id, const QString& dev, int canal) {
            QJsonObject o {{"id", id}, {"nume", id}};
            // An empty device id leaves out the whole `isup` object, which gives a camera with no
            // device.
            if (!dev.isEmpty())
                o.insert("isup", QJsonObject {{"device_id", dev}, {"canal", canal}});
            return o;
        };
        const QJsonArray doua {cam("a", "nvr", 1), cam("b", "nvr", 2)};
        QTest::newRow("doua") << doua << "" << "" << QStringList {"a", "b"};
        QTest::newRow("una") << QJsonArray {cam("a", "nvr", 1)} << "" << "" << QStringList {};
        // Three cameras go in, but "b" is on channel 10000 and "c" has no device. Only "a" is
        // left, and a single candidate is no choice, so the result is empty.
        QTest::newRow("canal 10000 si fara echipament nu conteaza")
            << QJsonArray {cam("a", "nvr", 1), cam("b", "nvr", 10000), cam("c", "", 0)} << "" << "" << QStringList {};
        // Two candidates remain after "b" is dropped, and they may sit on different devices.
        QTest::newRow("trei, una pe 10000") << QJsonArray {cam("a", "nvr", 1), cam("b", "nvr", 10000), cam("c", "dvr", 3)}
                                            << "" << "" << QStringList {"a", "c"};
        QTest::newRow("echipament fix") << doua << "nvr" << "" << QStringList {};
        QTest::newRow("camera fixa") << doua << "" << "a" << QStringList {};
    }
    void camereAlegere()
    {
        QFETCH(QJsonArray, camere);
        QFETCH(QString, echipament);
        QFETCH(QString, camera);
        QFETCH(QStringList, alese);
        QList<CameraPtr> lista;
        for (const QJsonValue& v : camere)
            lista << Camera::fromJson(v);
        QStringList r;
        for (const CameraPtr& c : camereDeAles(lista, echipament, camera))
            r << c->id();
        QCOMPARE(r, alese);
    }

    // The list's texts, and the oldest id read when the request is made.
    void textePaginare()
    {
        ListaEvenimente l;
        QCOMPARE(l.antetCautare(), QString());
        QCOMPARE(l.textGol(), u"Niciun eveniment.\nCând camerele detectează ceva, evenimentul apare aici cu poză și clip."_s);
        l.zi = QDate(2026, 3, 2);
        QVERIFY(l.textGol().startsWith(u"Niciun eveniment în ziua aleasă.\n"_s));
        // A vehicle search takes precedence over the chosen day: the empty text names the search,
        // and the request made below leaves the day out although `l.zi` is still set.
        l.cautaVehicul = u"B 12"_s;
        QCOMPARE(l.textGol(), u"Nicio trecere pentru „B 12”."_s);
        QVERIFY(!l.incepe(false).zi);
        PaginaEvenimente p;
        // Ids run from 100 down to 41, newest first, making a full page of 60.
        for (int i = 0; i < 60; ++i)
            p.evenimente << Eveniment::din(QJsonObject {{"id", 100 - i}});
        p.primite = 60;
        l.primeste(p);
        // The "+" shows that the total is still open: a full page means there may be older events.
        QCOMPARE(l.antetCautare(), u"60+ treceri pentru „B 12” (tot istoricul)"_s);
        QVERIFY(l.mai);
        // The next page starts before the oldest id held, 100 - 59 = 41. It is taken when the
        // request is made, so it follows whatever primeste() added last.
        QCOMPARE(l.incepe(true).inainteDe, std::optional<qint64>(41));
        p.evenimente.resize(3);
        // Three received is less than a full page, so the list is at its end: the header shows the
        // exact 60 + 3 = 63 without "+", and `mai` turns false.
        p.primite = 3;
        l.primeste(p);
        QCOMPARE(l.antetCautare(), u"63 treceri pentru „B 12” (tot istoricul)"_s);
        QVERIFY(!l.mai);
    }
};

// Builds a main() with a QCoreApplication and no GUI, enough for the event loop that ruleaza()
// waits on. The .moc include after it is needed because a Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestCerereEvenimente)
#include "test_cerere_evenimente.moc"
