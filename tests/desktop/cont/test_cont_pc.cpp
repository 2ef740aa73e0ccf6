// The "Cont" page against the scripted backend: what it shows for a full account, an
// access-code session and no profile; the window each button opens; and account deletion
// (access code, password, a backend error, a cancelled step), with the password kept out of
// the reports and the debug log (the whole deletion flow: tests/ecrane/cont/test_cont_securitate).
#include "desktop/cont_pc.h"

#include "desktop/fereastra_pc.h"
#include "desktop/login_pc.h"
#include "ecrane/cont/sterge_contul.h"
#include "ecrane/inlocuitoare/ecran_provizoriu.h"
#include "ecrane/legal/gdpr_vedere.h"
#include "montaj_cont.h"
#include "nucleu/raport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A Qt message handler is a plain function with no user data, so the captured lines live at file
// scope. stergere() empties the list just before it installs the handler.
QStringList g_jurnal;
// Keeps only the text and passes nothing on, so while it is installed the previous handler gets no
// messages.
void capteaza(QtMsgType, const QMessageLogContext&, const QString& m) { g_jurnal << m; }

// The default rooms for pregateste(). vizibilitate() passes either these or an empty array, which
// is why its "Zadeda" row reads "2/" or "0/".
const QJsonArray kDouaCamere {QJsonObject {{"id", "c1"}, {"nume", "Hol"}, {"on", true}},
                              QJsonObject {{"id", "c2"}, {"nume", "Curte"}, {"on", true}}};

} // namespace

// Each test builds its own mount with pregateste(), clicks through the page, and judges the result
// by the navigator's routes, the scripted backend's request log and the app state. The route count
// is the common signal: 1 is the page alone, 2 is the page with a dialog or another page over it.
// Flows with several dialogs must alternate dialogDeschis() and asteaptaInchis(), because two
// successive dialogs give the same count.
class TestContPC : public QObject {
    Q_OBJECT

    std::unique_ptr<MontajCont> m_;

    // Signs in as `sesiune` ("complet", "cod" or "fara") and shows the page.
    bool pregateste(const QString& sesiune, const QString& telefon = QStringLiteral("0722 000 111"),
                    bool harta = true, const QJsonArray& camere = kDouaCamere)
    {
        // cleanup() has already dropped the previous mount, so two never exist side by side.
        m_ = std::make_unique<MontajCont>();
        if (!m_->porneste())
            return false;
        // With "fara" the sign-in is skipped altogether, so telefon, harta and camere have no
        // effect. "cod" and "complet" differ only in the first argument of profil().
        if (sesiune != QLatin1String("fara")
            && !m_->intra(profil(sesiune == QLatin1String("cod"), QStringLiteral("ana@exemplu.ro"), true, telefon, false),
                          camere, harta))
            return false;
        // Shown last, so the page first appears with the session already in place.
        return m_->arata();
    }

    // Returns null if the dialog does not settle within 5 seconds or if the top page is not a
    // QFrame, so callers check the result before using it.
    QFrame* dialogDeschis()
    {
        ui::Navigator* n = m_->nav;
        // The count alone would also accept a dialog that is still moving in, so the transition
        // must have ended as well.
        if (!QTest::qWaitFor([n] { return n->numarRute() == 2 && !n->inTranzitie(); }, 5000))
            return nullptr;
        return qobject_cast<QFrame*>(n->rutaSus()->pagina());
    }
    // Needed between two dialogs of one flow: without it, dialogDeschis() could find the count
    // still at 2 and return the dialog that is on its way out.
    bool asteaptaInchis()
    {
        ui::Navigator* n = m_->nav;
        return QTest::qWaitFor([n] { return n->numarRute() == 1 && !n->inTranzitie(); }, 5000);
    }

private Q_SLOTS:
    // Qt Test runs this after every data row, also after a failed one, so a broken row leaves no
    // mount to the next.
    void cleanup()
    {
        m_.reset();
        // Objects released with deleteLater() are destroyed here rather than in the middle of the
        // next row. The null receiver means the pending deletions of all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void vizibilitate_data()
    {
        QTest::addColumn<QString>("sesiune");
        QTest::addColumn<QString>("telefon");
        QTest::addColumn<bool>("harta");
        QTest::addColumn<int>("camere");
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("sub");
        // "E-mail" and "Telefon" rows as "value/pill" ("" when the row is absent).
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<bool>("complet");
        QTest::addColumn<QString>("iesire");
        QTest::newRow("cont complet") << "complet" << "0722 000 111" << true << 2 << "Ana Pop" << "Persoană fizică"
                                      << "ana@exemplu.ro/confirmat" << "0722 000 111/neconfirmat" << true
                                      << "Ieși din cont";
        // A full account without a phone keeps its "Telefon" row: a dash for the value and no
        // pill, hence "—/" and not "".
        QTest::newRow("fără telefon, fără hartă, fără camere")
            << "complet" << "" << false << 0 << "Ana Pop" << "Persoană fizică" << "ana@exemplu.ro/confirmat" << "—/"
            << true << "Ieși din cont";
        // The profile still carries an e-mail and a phone here; the empty columns assert that the
        // page leaves both rows out for an access code.
        QTest::newRow("cod de acces") << "cod" << "0722 000 111" << true << 2 << "Ana Pop" << "Conectat cu cod de acces"
                                      << "" << "" << false << "Deconectează-te";
        // No sign-in takes place for this row, so the map and the rooms have to be expected as
        // missing.
        QTest::newRow("fără profil") << "fara" << "" << false << 0 << "—" << "" << "" << "" << false << "Ieși din cont";
    }
    void vizibilitate()
    {
        QFETCH(QString, sesiune);
        QFETCH(QString, telefon);
        QFETCH(bool, harta);
        QFETCH(int, camere);
        QFETCH(QString, nume);
        QFETCH(QString, sub);
        QFETCH(QString, email);
        QFETCH(QString, tel);
        QFETCH(bool, complet);
        QFETCH(QString, iesire);
        // Any count other than 0 selects the two-room array, so the "camere" column can hold only
        // 0 or 2.
        QVERIFY(pregateste(sesiune, telefon, harta, camere ? kDouaCamere : QJsonArray {}));
        ContPC* p = m_->pagina;
        QVERIFY(p);
        QCOMPARE(p->findChild<QLabel*>("nume")->text(), nume);
        auto* linie = p->findChild<QLabel*>("tip");
        // A hidden label counts as empty text, whatever string it still holds.
        QCOMPARE(linie->isVisible() ? linie->text() : QString(), sub);
        // Joins value and pill with a slash so that one comparison covers both. A missing row
        // gives "", while a row that exists gives at least "/", so the two cases cannot be
        // confused.
        auto randul = [p](const QString& e) -> QString {
            QWidget* r = p->findChild<QWidget*>(QStringLiteral("rand ") + e);
            if (!r)
                return {};
            auto* pil = r->findChild<QLabel*>("pastila");
            return r->findChild<QLabel*>("valoare")->text() + u'/' + (pil ? pil->text() : QString());
        };
        QCOMPARE(randul("E-mail"), email);
        QCOMPARE(randul("Telefon"), tel);
        // Nothing after the slash: this row must have no pill in any session.
        QCOMPARE(randul("Zadeda"), QString::number(camere) + u'/');
        // The pointer is turned into a bool, so the check fails both when the card is missing from
        // a full account and when it appears in another session.
        QCOMPARE(bool(p->card("Securitate și acces")), complet);
        // These must be absent, not merely unchecked, outside a full account. The button's name is
        // the failure message, since the line alone would not tell which one failed.
        for (const char* b : {"Module", "Căutare după imagine", "Grupurile mele", "Feedback general"})
            QVERIFY2(bool(p->buton(QString::fromUtf8(b))) == complet, b);
        // Expected in all four rows, even with no profile.
        for (const char* b : {"Rapoarte", "Statistici", "Clipurile mele", "Zadeda pe site", "Noutăți",
                              "Condiții, confidențialitate, GDPR", "Șterge contul", "Caută actualizare"})
            QVERIFY2(p->buton(QString::fromUtf8(b)), b);
        // Follows the map flag and not the kind of session: the access-code row has the button
        // too.
        QCOMPARE(bool(p->buton("Harta camerelor")), harta);
        QVERIFY(p->buton(iesire));
        // Compared with the page's own function, so a new version number does not break the test.
        QCOMPARE(p->findChild<QLabel*>("versiune")->text(), ContPC::linieVersiune());
        QVERIFY(p->findChild<QLabel*>("textNotificari")->text().contains("notificări Linux"));
        QVERIFY(p->findChild<QWidget*>("EditorProgramNotificari"));
        // The cards keep to 640 at the top left, under the header.
        QVERIFY(p->coloana()->width() <= ContPC::latimeMaxima);
        // Mapped to the page's coordinates, because the column's own position is relative to its
        // parent.
        QCOMPARE(p->coloana()->mapTo(p, QPoint()).x(), 24);
    }

    // Every window the page opens: its screen, title and width.
    void ferestre_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<QString>("ecran");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<int>("latime");
        QTest::addColumn<QVariantList>("argumente");
        QTest::newRow("Profil") << "Profil" << "ProfilScreen" << "Profil" << 560 << QVariantList {};
        QTest::newRow("Parolă și PIN") << "Parolă și PIN" << "SecuritateScreen" << "Profil și securitate" << 560
                                       << QVariantList {};
        QTest::newRow("Dispozitive") << "Dispozitive conectate" << "TelefoaneScreen" << "Telefoane conectate" << 560
                                     << QVariantList {};
        QTest::newRow("Jurnal") << "Jurnal de acces" << "JurnalAccesScreen" << "Jurnal de acces" << 560 << QVariantList {};
        QTest::newRow("Rapoarte") << "Rapoarte" << "RapoarteScreen" << "Rapoarte" << 560 << QVariantList {};
        QTest::newRow("Statistici") << "Statistici" << "StatisticiScreen" << "Statistici" << 560 << QVariantList {};
        QTest::newRow("Clipuri") << "Clipurile mele" << "ClipuriScreen" << "Clipurile mele" << 560 << QVariantList {};
        QTest::newRow("Site") << "Zadeda pe site" << "CamereSiteScreen" << "Zadeda pe site-ul tău" << 560
                              << QVariantList {};
        QTest::newRow("Harta") << "Harta camerelor" << "HartaScreen" << "Harta camerelor" << 1000 << QVariantList {};
        QTest::newRow("Căutare") << "Căutare după imagine" << "CautaImagineSetariScreen" << "Căutare după imagine" << 560
                                 << QVariantList {};
        QTest::newRow("Grupuri") << "Grupurile mele" << "GrupurileMeleScreen" << "Grupurile mele" << 560
                                 << QVariantList {};
        QTest::newRow("Feedback") << "Feedback general" << "TicheteScreen" << "Feedback general" << 560
                                  << QVariantList {};
    }
    // Opens one window per row from a full account, the session in which all the listed buttons
    // exist.
    void ferestre()
    {
        QFETCH(QString, buton);
        QFETCH(QString, ecran);
        QFETCH(QString, titlu);
        QFETCH(int, latime);
        QFETCH(QVariantList, argumente);
        QVERIFY(pregateste("complet"));
        QPushButton* b = m_->pagina->buton(buton);
        QVERIFY(b);
        b->click();
        ui::Navigator* n = m_->nav;
        // The requests window opens its form by itself over it once its list has loaded.
        const int rute = ecran == u"TicheteScreen" ? 3 : 2;
        QVERIFY(QTest::qWaitFor([n, rute] { return n->numarRute() == rute && !n->inTranzitie(); }, 5000));
        auto* f = m_->fereastra->findChild<FereastraPC*>();
        QVERIFY(f);
        QCOMPARE(f->titlu()->text(), titlu);
        QCOMPARE(f->ecran()->objectName(), ecran);
        // The width from the table goes through the same sizing function with the navigator's
        // current size, so the expectation is not the bare 560 or 1000.
        QCOMPARE(f->width(), marimeFereastraPC(n->size(), latime).width());
        // A built screen (not a stand-in) takes no arguments to compare.
        auto* e = qobject_cast<EcranProvizoriu*>(f->ecran());
        QVERIFY(e || argumente.isEmpty());
        if (!e) {
            n->inchideTotPestePrima(false);
            return;
        }
        // The sizes are compared first, which keeps the index below within both lists.
        QCOMPARE(e->argumente().size(), argumente.size());
        for (int i = 0; i < argumente.size(); ++i) {
            if (argumente[i] == QVariant("stare"))
                QCOMPARE(e->argumente()[i].value<AppState*>(), m_->stare.get());
            else
                QCOMPARE(e->argumente()[i].toString(), argumente[i].toString());
        }
        n->inchideTotPestePrima(false);
    }

    // "Noutăți": 600 × 600 with the page header and its close button; GDPR: a page on the
    // program's navigator.
    void noutatiSiGdpr()
    {
        // An access-code session, so the test also shows that both pages open without a full
        // account.
        QVERIFY(pregateste("cod"));
        // Both replies are in place before the first click, so no request can arrive ahead of its
        // answer.
        QVERIFY(m_->backend.raspunde("noutati", 200, ok({{"versiuni", QJsonArray {}}})));
        QVERIFY(m_->backend.raspunde("legal", 200, ok({{"documente", QJsonArray {}}})));
        m_->pagina->buton("Noutăți")->click();
        QFrame* d = dialogDeschis();
        QVERIFY(d);
        QCOMPARE(d->size(), QSize(600, 600));
        QCOMPARE(d->findChild<AntetPC*>()->eticheta()->text(), QStringLiteral("Noutăți"));
        auto* inchide = d->findChild<IconPC*>();
        QCOMPARE(inchide->toolTip(), QStringLiteral("Închide"));
        // The request may go out after the dialog has settled. Reading the log before it is there
        // would leave the loop below with nothing to compare.
        QTRY_VERIFY(m_->backend.actiuni().contains("noutati"));
        const QJsonArray j = m_->backend.jurnal();
        for (const QJsonValue& v : j)
            if (v["corp"]["act"] == QJsonValue("noutati"))
                QCOMPARE(v["corp"]["platforma"].toString(), QStringLiteral("linux"));
        inchide->click();
        // The count must be back at 1 first; otherwise the wait for 2 after the next click could
        // be met by this dialog.
        QVERIFY(asteaptaInchis());

        m_->pagina->buton("Condiții, confidențialitate, GDPR")->click();
        ui::Navigator* n = m_->nav;
        // Waited for here and not through dialogDeschis(), because the test needs the page as a
        // ui::Pagina and not as a QFrame.
        QVERIFY(QTest::qWaitFor([n] { return n->numarRute() == 2 && !n->inTranzitie(); }, 5000));
        auto* pg = n->rutaSus()->pagina();
        QCOMPARE(pg->objectName(), QStringLiteral("paginaGdpr"));
        QCOMPARE(qobject_cast<ui::Pagina*>(pg)->titlu()->text(), QStringLiteral("Datele mele / GDPR"));
        QVERIFY(pg->findChild<GdprVedere*>());
    }

    void stergere_data()
    {
        QTest::addColumn<QString>("sesiune");
        // "da": confirmed; "nu": the confirmation refused; "renunta": the password prompt
        // cancelled.
        QTest::addColumn<QString>("pas");
        // 0 means that no reply to "cont_sterge" is scripted, as the row must never send it.
        QTest::addColumn<int>("status"); // of "cont_sterge"
        QTest::addColumn<QStringList>("trimise");
        QTest::addColumn<bool>("iesit");
        QTest::addColumn<QString>("mesaj"); // on the sign-in screen, or the error message
        // An access code only leaves the device: the one request is "iesire", never "cont_sterge".
        QTest::newRow("cod de acces") << "cod" << "da" << 0 << QStringList {"iesire"} << true
                                      << "Accesul a fost scos de pe acest dispozitiv.";
        QTest::newRow("cod, refuzat") << "cod" << "nu" << 0 << QStringList {} << false << "";
        QTest::newRow("parolă") << "complet" << "da" << 200 << QStringList {"cont_sterge"} << true << "Contul a fost șters.";
        // The message serves twice: it is put in the backend's error reply and then expected on
        // the page.
        QTest::newRow("eroare") << "complet" << "da" << 500 << QStringList {"cont_sterge"} << false
                                << "Ștergerea nu a mers acum.";
        QTest::newRow("refuzat") << "complet" << "nu" << 0 << QStringList {} << false << "";
        QTest::newRow("parolă anulată") << "complet" << "renunta" << 0 << QStringList {} << false << "";
    }
    // Starts the deletion, plays the user's part in its dialogs, and then checks four places: the
    // requests sent, the app state, the message shown, and the reports and log, where the password
    // must not appear.
    void stergere()
    {
        QFETCH(QString, sesiune);
        QFETCH(QString, pas);
        QFETCH(int, status);
        QFETCH(QStringList, trimise);
        QFETCH(bool, iesit);
        QFETCH(QString, mesaj);
        const QString parola = QStringLiteral("Parola-Secreta-91");
        QVERIFY(pregateste(sesiune));
        // Clears what signing in left in the request log, since the list of actions is later
        // compared exactly.
        QVERIFY(m_->backend.goleste());
        QVERIFY(m_->backend.raspunde("iesire", 200, ok()));
        if (status == 200)
            QVERIFY(m_->backend.raspunde("cont_sterge", 200, ok()));
        else if (status)
            QVERIFY(m_->backend.raspunde("cont_sterge", status, QJsonObject {{"ok", false}, {"eroare", mesaj}}));
        // Reports and captured lines start empty, so what is searched at the end comes from this
        // row's flow.
        Raport::reseteaza();
        g_jurnal.clear();
        const QtMessageHandler vechi = qInstallMessageHandler(capteaza);

        // Started without waiting for its end: the flow stops at dialogs that the code below has
        // to click. `r` tells later when it has finished.
        auto r = urmareste(stergeContul(m_->pagina, *m_->stare));
        QFrame* d = dialogDeschis();
        QVERIFY(d);
        QCOMPARE(d->findChild<QPushButton*>("da")->text(),
                 sesiune == "cod" ? QStringLiteral("Ieși de pe dispozitiv") : QStringLiteral("Continuă"));
        d->findChild<QPushButton*>(pas == "nu" ? "nu" : "da")->click();
        // Only a full account goes on to the choice of proof and the password prompt. An access
        // code, or a refusal, ends the flow at the first dialog.
        if (sesiune == "complet" && pas != "nu") {
            // Proved with the password.
            QVERIFY(asteaptaInchis());
            QFrame* alegere = dialogDeschis();
            QVERIFY(alegere);
            alegere->findChild<QPushButton*>("parola")->click();
            QVERIFY(asteaptaInchis());
            QFrame* c = dialogDeschis();
            QVERIFY(c);
            auto* camp = c->findChild<QLineEdit*>("campText");
            QCOMPARE(camp->echoMode(), QLineEdit::Password);
            camp->setText(parola);
            c->findChild<QPushButton*>(pas == "renunta" ? "renunta" : "confirma")->click();
        }
        // Refusing and cancelling must also finish the flow, not leave it hanging.
        QVERIFY(QTest::qWaitFor([&r] { return r->gata; }, 20000));
        qInstallMessageHandler(vechi);

        // An exact comparison: a refused or cancelled row must send nothing at all.
        QCOMPARE(m_->backend.actiuni(), trimise);
        // The request body is where the password does belong; this confirms that it arrives there
        // unchanged.
        for (const QJsonValue& v : m_->backend.jurnal())
            if (v["corp"]["act"] == QJsonValue("cont_sterge"))
                QCOMPARE(v["corp"]["parola"].toString(), parola);
        QCOMPARE(m_->stare->stare() == Stare::autentificare, iesit);
        // The message has to survive the sign-out inside the app state, so a sign-in screen built
        // afterwards from that state must show it.
        if (iesit) {
            // What the sign-in screen that follows shows.
            LoginPC login(*m_->stare);
            QCOMPARE(login.textLinieEroare(), mesaj);
        } else
            QCOMPARE(m_->stare->stare(), Stare::gata);
        // After a backend error the user stays signed in and reads the reason on the page. Rows
        // that were refused or cancelled have no text to compare.
        if (!iesit && !mesaj.isEmpty())
            QCOMPARE(ui::GazdaMesaje::aLui(m_->pagina)->textAfisat(), mesaj);
        // Each report is turned into JSON whole, so the password would be found in a nested value
        // too.
        for (const QVariantMap& raport : Raport::coada())
            QVERIFY(!QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(raport)).toJson()).contains(parola));
        for (const QString& linie : std::as_const(g_jurnal))
            QVERIFY(!linie.contains(parola));
    }
};

QTEST_MAIN(TestContPC)
#include "test_cont_pc.moc"
