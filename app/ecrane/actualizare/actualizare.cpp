/*
 * Runs the update on one shared state: verifica throttles the automatic calls, asks for the
 * announcement and hands an accepted offer to _descarcaSiInstaleaza, which checks the signature,
 * downloads the installer and starts it. Automatic calls come from the watcher's timer and from
 * reluat, both through the context last given to urmareste, so urmareste has to run first. The
 * flag ruleaza lets one check through at a time and stays set once an installer has started. The
 * coroutines may outlive the widgets they were given, so they hold guarded pointers and test them
 * again after waiting.
 */
#include "ecrane/actualizare/actualizare.h"

#include "nucleu/actualizare/anunt_actualizare.h"
#include "nucleu/actualizare/descarcare_actualizare.h"
#include "nucleu/ceas.h"
#include "nucleu/incheiere.h"
#include "nucleu/neprinse.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/semnatura_actualizare.h"
#include "nucleu/store.h"
#include "ui/dialoguri.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <atomic>
#include <cmath>
#include <optional>

namespace {

// One record behind all the static methods, so it outlives the frames that come and go. Both
// QPointers become null by themselves when their object is destroyed.
struct StareRulare {
    bool ruleaza = false;
    bool instaleaza = false; // the installer started: the program is ending
    bool obligatorie = false;
    // Empty until the first check, which is therefore never throttled; then the start time of the
    // latest check, manual or automatic, whatever its outcome.
    std::optional<QDateTime> ultima;
    Ceas* ceas = nullptr;
    QPointer<QWidget> urmarit;
    QPointer<QObject> urmaritor; // present once urmareste has run
};

// The function-local static is built on first use, so callers do not depend on the order in which
// globals are initialised.
StareRulare& st()
{
    static StareRulare s;
    return s;
}

Ceas& ceas() { return st().ceas ? *st().ceas : Ceas::sistem(); }

// Holds the watcher's timer; a child of the application, so it goes with it.
class Urmaritor : public QObject {
public:
    using QObject::QObject;
    // Owned by the watcher, so that deleting the watcher also destroys the timer, whose callback
    // captures `this`.
    std::unique_ptr<Temporizator> timer;
    void programeaza()
    {
        timer = ceas().porneste(Actualizare::perioada, [this] {
            // Armed again first, and whether or not the context is alive, so a period without a
            // frame does not end the chain of checks.
            programeaza();
            if (st().urmarit)
                neasteptat(Actualizare::verifica(st().urmarit, false));
        });
    }
};

// Escape would close a dialog as the back action does: off where it may not be dismissed.
void faraEscape(QWidget* dialog)
{
    // Finds only the shortcuts that already exist under the dialog, so it must be called after
    // ui::cadruDialog has built the frame.
    for (QShortcut* s : dialog->findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::Key_Escape))
            s->setEnabled(false);
}

// Builds the offer shown by a manual check. The buttons close the frame with true or false, and
// verifica reads that value as the user's answer.
QWidget* dialogActualizare(const actualizare::Anunt& a, const QList<actualizare::Noutate>& noutati)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* act = nullptr;
    const QString titlu = a.versiune.isEmpty() ? QStringLiteral("Versiune nouă")
                                               : QStringLiteral("Versiune nouă ") + a.versiune;
    QFrame* f = ui::cadruDialog(titlu, c, act);
    f->setObjectName(QStringLiteral("dialogActualizare"));
    f->setFixedWidth(Actualizare::latimeDialog);

    auto* zona = new QScrollArea;
    zona->setObjectName(QStringLiteral("noutatiActualizare"));
    zona->setWidgetResizable(true);
    zona->setFrameShape(QFrame::NoFrame);
    zona->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zona->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* interior = new QWidget;
    auto* l = new QVBoxLayout(interior);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    if (a.obligatorie)
        l->addWidget(ui::etichetaText(
            QStringLiteral("Actualizarea este obligatorie pentru a folosi aplicația în continuare."),
            ui::stil(14, 700, 0, ui::kTxt())));
    // The text falls back in three steps: the list of news, then the announcement's own note, then
    // a general sentence. The list is also empty when verifica could not fetch it.
    if (noutati.isEmpty()) {
        l->addWidget(ui::etichetaText(a.note.isEmpty()
                                          ? QStringLiteral("Este disponibilă o versiune mai nouă a aplicației.")
                                          : a.note,
                                      ui::stil(14, 400, 0, ui::kTxt())));
    } else {
        for (const actualizare::Noutate& n : noutati) {
            QString cap = QStringLiteral("Versiunea ") + n.versiune;
            if (!n.data.isEmpty())
                cap += QStringLiteral(" · ") + n.data;
            l->addSpacing(4);
            l->addWidget(ui::etichetaText(cap, ui::stil(14, 700, 0, ui::kTxt())));
            l->addWidget(ui::etichetaText(n.text, ui::stil(13.5, 400, 0, ui::kMut())));
        }
    }
    l->addStretch();
    // Done in one pass once all the labels are in. The horizontal scroll bar is off, so a long
    // line that did not wrap could not be reached.
    for (QLabel* e : interior->findChildren<QLabel*>())
        e->setWordWrap(true);
    zona->setWidget(interior);
    // The area follows its content up to 320: a content height of 100 gives a minimum of 104,
    // while one of 500 gives 320 and scrolls.
    zona->setMinimumHeight(std::min(320, interior->sizeHint().height() + 4));
    zona->setMaximumHeight(320);
    c->addWidget(zona);

    if (!a.obligatorie) {
        auto* mai = ui::butonText(QStringLiteral("Mai târziu"));
        mai->setObjectName(QStringLiteral("maiTarziu"));
        QObject::connect(mai, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant(false)); });
        act->addWidget(mai);
    } else {
        // A mandatory offer has no "Mai târziu" button, so Escape is disabled too; verifica turns
        // off closing by the barrier.
        faraEscape(f);
    }
    auto* acum = ui::butonPlin(QStringLiteral("Actualizează acum"));
    acum->setObjectName(QStringLiteral("actualizeazaAcum"));
    QObject::connect(acum, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant(true)); });
    act->addWidget(acum);
    return f;
}

// The progress dialog: indeterminate with "Se pornește…" while there is no fraction; the bar
// and the line change only when the whole percentage does. "Renunță" stops the download.
class Progres : public QFrame {
public:
    explicit Progres(actualizare::Anulare anulare)
    {
        QVBoxLayout* c = nullptr;
        QHBoxLayout* act = nullptr;
        QFrame* f = ui::cadruDialog(QStringLiteral("Se descarcă actualizarea"), c, act);
        f->setObjectName(QStringLiteral("progresActualizare"));
        f->setFixedWidth(Actualizare::latimeProgres);
        faraEscape(f);
        bara_ = new QProgressBar;
        bara_->setObjectName(QStringLiteral("bara"));
        bara_->setTextVisible(false);
        // An empty range makes QProgressBar show its busy animation instead of a share.
        bara_->setRange(0, 0);
        bara_->setFixedHeight(6);
        c->addWidget(bara_);
        c->addSpacing(10);
        linie_ = ui::etichetaText(Actualizare::textPornire, ui::stil(13, 500, 0, ui::kMut()));
        linie_->setObjectName(QStringLiteral("linie"));
        linie_->setWordWrap(true);
        c->addWidget(linie_);
        auto* renunta = ui::butonText(Actualizare::textRenunta);
        renunta->setObjectName(QStringLiteral("renuntaActualizare"));
        QObject::connect(renunta, &QPushButton::clicked, this, [renunta, anulare] {
            // Only raises the flag shared with the download. The dialog stays until
            // _descarcaSiInstaleaza sees the download end and closes it; the disabled button shows
            // that the request was taken.
            anulare->store(true);
            renunta->setEnabled(false);
        });
        act->addWidget(renunta);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(f);
        setObjectName(QStringLiteral("dialogProgres"));
    }
    void seteaza(std::optional<double> v)
    {
        // Rounds to a whole percentage: 0.426 gives 43, 1.7 is clamped to 100, and a missing value
        // gives -1. The field starts at -1 as well, matching the look set by the constructor, so a
        // first call without a fraction changes nothing.
        const int procent = v ? int(std::lround(std::clamp(*v, 0.0, 1.0) * 100)) : -1;
        if (procent == procent_)
            return;
        procent_ = procent;
        if (procent < 0) {
            bara_->setRange(0, 0);
            linie_->setText(Actualizare::textPornire);
        } else {
            bara_->setRange(0, 100);
            bara_->setValue(procent);
            linie_->setText(QString::number(procent)
                            + QStringLiteral("% · aplicația se închide și pornește din nou după instalare"));
        }
    }

private:
    QProgressBar* bara_ = nullptr;
    QLabel* linie_ = nullptr;
    int procent_ = -1;
};

// Texts built outside the coroutines (a string literal's static storage inside a
// coroutine body trips the compiler).
QString textNepornit() { return QStringLiteral("instalatorul nu a pornit"); }
QString textNeasteptat() { return QStringLiteral("eroare neașteptată"); }
QString textEsec(const QString& eroare)
{
    return QStringLiteral("Actualizarea a eșuat (") + eroare + QStringLiteral("). Încearcă din nou din Cont.");
}

// The exit used when Legaturi has none. The work of Incheiere is awaited first because exit ends
// the event loop that such waiting runs on.
QCoro::Task<> iesireImplicita()
{
    co_await Incheiere::termina();
    QCoreApplication::exit(0);
}

} // namespace

// Returns the one mutable instance, which the program fills in place; _descarcaSiInstaleaza tests
// each member before using it.
Actualizare::Legaturi& Actualizare::legaturi()
{
    static Legaturi l;
    return l;
}

bool Actualizare::ruleaza() { return st().ruleaza; }
bool Actualizare::obligatorie() { return st().obligatorie; }
void Actualizare::seteazaCeas(Ceas* c) { st().ceas = c; }

void Actualizare::reseteaza()
{
    // Deleted before the state is overwritten: clearing the pointer alone would leave the watcher
    // alive under the application, still firing. The clock is carried over, so a clock set by a
    // test survives the reset.
    delete st().urmaritor.data();
    Ceas* c = st().ceas;
    st() = StareRulare {};
    st().ceas = c;
}

void Actualizare::_mesaj(QWidget* context, const QString& text)
{
    if (context)
        ui::mesaj(context, text);
}

void Actualizare::urmareste(QWidget* context)
{
    st().urmarit = context;
    // The context is stored before this return, so a later call still redirects the checks without
    // making a second watcher. With no application object there is no parent for it, and a later
    // call can still create it.
    if (st().urmaritor || !QCoreApplication::instance())
        return;
    auto* u = new Urmaritor(QCoreApplication::instance());
    st().urmaritor = u;
    u->programeaza();
}

// Goes through the same throttle as the timer, so switching often to and from the application does
// not ask the backend each time.
void Actualizare::reluat()
{
    if (st().urmaritor && st().urmarit)
        neasteptat(verifica(st().urmarit, false));
}

QCoro::Task<> Actualizare::verifica(QWidget* context, bool manual)
{
    StareRulare& s = st();
    if (s.ruleaza)
        co_return;
    const QDateTime acum = ceas().acum();
    // Manual checks skip the throttle. With the usual pause of 10800 s, a check begun two hours
    // ago gives 7200000 ms against 10800000 and this one returns; while an update is mandatory the
    // limit is 3000 ms.
    if (!manual && s.ultima) {
        const qint64 pauza = (s.obligatorie ? pauzaObligatorieSecunde : pauzaSecunde) * 1000;
        if (s.ultima->msecsTo(acum) < pauza)
            co_return;
    }
    // There is no wait between the test of this flag and its setting, so two calls on the UI
    // thread cannot both get through.
    s.ruleaza = true;
    s.ultima = acum;
    // The frame can be destroyed during any wait below; the guarded pointer then reads null, where
    // the raw one would dangle.
    QPointer<QWidget> ctx(context);
    bool esuat = false;
    try {
        const qint64 local = Program::versiune().buildNumar();
        const QString platforma = QString::fromLatin1(Program::platforma);
        auto cerereAnunt = actualizare::cereAnunt(platforma, local);
        const actualizare::Anunt a = co_await cerereAnunt;
        if (!actualizare::peOferta(a, local)) {
            if (manual && ctx)
                _mesaj(ctx, textLaZi);
        } else if (!manual) {
            if (ctx)
                co_await _descarcaSiInstaleaza(ctx, a.url, a.build, a.sha256, a.semn, true);
        } else {
            QList<actualizare::Noutate> noutati;
            bool noutatiEsuate = false;
            QString eroareNoutati;
            // Failing to get the news does not fail the check: the error is reported under its own
            // label and the offer is shown with the announcement's note.
            try {
                auto cerereNoutati = actualizare::cereNoutati(platforma, local);
                noutati = co_await cerereNoutati;
            } catch (const std::exception& e) {
                noutatiEsuate = true;
                eroareNoutati = QString::fromUtf8(e.what());
            }
            if (noutatiEsuate)
                Raport::eroare(eroareNoutati, stivaCurenta(), etichetaNoutati);
            // Kept after this check ends, so that later automatic checks use the short pause.
            s.obligatorie = a.obligatorie;
            // Goes round again only for a mandatory update whose download or start failed. A
            // refused announcement, a lost context or a dialog closed without an answer ends it.
            while (ctx) {
                ui::OptiuniDialog o;
                o.barrierDismissible = !a.obligatorie;
                auto dialog = ui::arataDialog<bool>([a, noutati] { return dialogActualizare(a, noutati); }, ctx, o);
                const std::optional<bool> alegere = co_await dialog;
                // The answer has three states. Only an explicit false stores the postponed build;
                // an empty answer falls to the next test and stores nothing.
                if (alegere == false && !a.obligatorie) {
                    co_await Store::_set(cheieAmanat, QString::number(a.build));
                    break;
                }
                if (alegere != true || !ctx)
                    break;
                const bool refuzat = co_await _descarcaSiInstaleaza(ctx, a.url, a.build, a.sha256, a.semn, false);
                if (refuzat || !a.obligatorie)
                    break;
            }
        }
    } catch (...) {
        esuat = true;
    }
    if (esuat && manual && ctx)
        _mesaj(ctx, textNuAmPutut);
    // Left set once the installer has started, so no other check begins while the program is
    // ending.
    if (!s.instaleaza)
        s.ruleaza = false;
}

// The strings are taken by value so that the coroutine keeps its own copies across its waits.
QCoro::Task<bool> Actualizare::_descarcaSiInstaleaza(QWidget* context, QString url, qint64 build, QString sha256,
                                                      QString semn, bool tacut)
{
    QPointer<QWidget> ctx(context);
    // 1. Nothing is fetched unless the announcement is proven genuine.
    if (!actualizare::digestBineFormat(sha256) || !semnaturaActualizareValida(build, sha256, semn)) {
        if (!tacut && ctx)
            _mesaj(ctx, textSemnatura);
        // True ends the loop in verifica, which would otherwise offer the same refused
        // announcement again when the update is mandatory.
        co_return true;
    }

    // 2. The progress dialog, left open while the rest runs; its "Renunță" stops the download.
    auto progres = std::make_shared<QPointer<Progres>>();
    // The button sets this flag and the download reads it. Like `progres`, it is shared, so no
    // holder depends on another one living longer.
    auto anulare = std::make_shared<std::atomic<bool>>(false);
    if (!tacut && ctx) {
        ui::OptiuniDialog o;
        o.barrierDismissible = false;
        // Started without being awaited: the dialog closes only after the download, so waiting for
        // it here would keep the download from beginning.
        neasteptat(ui::arataDialogVariant(
            [progres, anulare] {
                auto* p = new Progres(anulare);
                *progres = p;
                return static_cast<QWidget*>(p);
            },
            ctx, o));
    }

    QString cale;
    QString eroare;
    bool oprita = false;
    try {
        // 3–7.
        auto descarcare = actualizare::descarcaInstalator(QUrl(url), sha256, actualizare::dosarInstalatoare(),
                                                          [progres](std::optional<double> v) {
                                                              // Null for a silent install, which has no dialog,
                                                              // and after the dialog is destroyed; progress is
                                                              // then ignored.
                                                              if (*progres)
                                                                  (*progres)->seteaza(v);
                                                          },
                                                          anulare);
        cale = co_await descarcare;
        // 8.
        if (const auto& salveaza = legaturi().salveazaStare) {
            // Saved before the installer is started, because the program ends right after. If
            // saving throws, the handlers below take over and the installer is not started.
            auto t = salveaza();
            co_await t;
        }
        // 9.
        const auto& porneste = legaturi().pornesteInstalator;
        const bool pornit = porneste ? porneste(cale) : actualizare::pornesteInstalator(cale);
        if (!pornit)
            eroare = textNepornit();
    } catch (const actualizare::EsecDescarcare& e) {
        eroare = e.text();
        oprita = e.oprita();
    } catch (const std::exception& e) {
        eroare = QString::fromUtf8(e.what());
    } catch (...) {
        eroare = textNeasteptat();
    }

    // Success is told by an empty `eroare`, so any new way of failing above has to set a text.
    if (eroare.isEmpty()) {
        // 10. The orderly exit: talks stopped, recordings saved, the store written, code 0.
        st().instaleaza = true;
        // Set here too, so that checks stay blocked even if this was called directly and not
        // through verifica.
        st().ruleaza = true;
        if (const auto& iesire = legaturi().iesire) {
            auto t = iesire();
            co_await t;
        } else {
            co_await iesireImplicita();
        }
        co_return false;
    }

    // Set only when the download completed, so this is the case where saving the state or starting
    // the installer failed and the file is of no more use.
    if (!cale.isEmpty())
        QFile::remove(cale);
    if (ctx) {
        // Closed before the message is shown, and only on failure; after a successful start the
        // dialog stays up until the program ends.
        if (*progres)
            ui::Navigator::inchide(progres->data(), QVariant());
        if (!tacut)
            _mesaj(ctx, oprita ? textOprita : textEsec(eroare));
    }
    if (tacut)
        Raport::eroare(eroare, stivaCurenta(), etichetaAutomata);
    co_return false;
}
