/*
 * Builds the desktop program's root widget and swaps the screen inside it as the session changes
 * state. The constructor creates the session, the navigator and the lock, then links the session's
 * change signal to the rebuild step, which maps the state to a screen kind and replaces the widget
 * only when the kind differs. Screens come from replaceable factories that receive the session, so
 * the session has to outlive them. The window-level entry point first sets up the services that
 * screens reach through the window, then creates the root, hands it to the window and starts the
 * session. Password questions from the system verification travel the other way: a callback opens
 * a prompt on the navigator and passes the answer back.
 */
#include "desktop/radacina_pc.h"
#include "ecrane/legal/legal_acceptare.h"
#include "nucleu/neprinse.h"

#include "desktop/cadru_pc.h"
#include "desktop/ecran_lacat_pc.h"
#include "nucleu/lacat_aplicatie.h"
#include "desktop/login_pc.h"
#include "servicii.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "desktop/tema_pc.h"
#include "ui/dialoguri.h"
#include "ui/legaturi.h"
#include "ui/ecran_intreg.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

// Set by the constructor of the root. As a QPointer it turns null by itself when that navigator is
// deleted, and deleting an older navigator leaves a newer one's entry alone.
QPointer<ui::Navigator> g_navCheie;

// Romanian everywhere, with Qt's own texts in Romanian where the system has them (English,
// Qt's source language, needs no catalogue).
void aplicaLimba()
{
    static bool facut = false;
    // The flag is raised before the work, so building a second root in the same process does not
    // install the translator twice.
    if (std::exchange(facut, true))
        return;
    const QLocale ro(QLocale::Romanian, QLocale::Romania);
    QLocale::setDefault(ro);
    if (!qApp)
        return;
    // installTranslator does not take ownership; the application object as parent keeps the
    // catalogue alive for as long as texts may be looked up.
    auto* traducere = new QTranslator(qApp);
    if (traducere->load(ro, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducere);
    else
        delete traducere;
}

QWidget* inlocuitor(const QString& titlu)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("inlocuitor"));
    auto* l = new QVBoxLayout(w);
    auto* t = new QLabel(titlu);
    t->setObjectName(QStringLiteral("titluInlocuitor"));
    t->setTextFormat(Qt::PlainText);
    t->setAlignment(Qt::AlignCenter);
    t->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    l->addWidget(t);
    return w;
}

// The app's own prompt for the system verification: the system's question as it asked it,
// and a masked field whose text goes back exactly as typed (a password may begin or end
// with a space).
class CerereParola : public QFrame {
public:
    explicit CerereParola(const QString& intrebare)
    {
        setObjectName(QStringLiteral("cerereParola"));
        setProperty("rol", QStringLiteral("dialog"));
        setFixedWidth(380);
        auto* c = new QVBoxLayout(this);
        c->setContentsMargins(24, 22, 24, 18);
        c->setSpacing(10);
        auto* titlu = new QLabel(AplicatiePC::titluParola());
        titlu->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;"));
        c->addWidget(titlu);
        auto* explicatie = new QLabel(QStringLiteral("Sistemul de operare îți cere datele de autentificare."));
        explicatie->setWordWrap(true);
        explicatie->setStyleSheet(QStringLiteral("color: #8B97AA;"));
        c->addWidget(explicatie);
        auto* eticheta = new QLabel(intrebare.trimmed());
        eticheta->setObjectName(QStringLiteral("intrebareSistem"));
        // The question is text from outside the program, so it is shown literally and never read
        // as rich text. Trimming affects only this label, and a blank question hides it.
        eticheta->setTextFormat(Qt::PlainText);
        eticheta->setWordWrap(true);
        eticheta->setVisible(!intrebare.trimmed().isEmpty());
        c->addWidget(eticheta);
        camp_ = new QLineEdit;
        camp_->setObjectName(QStringLiteral("parola"));
        camp_->setEchoMode(QLineEdit::Password);
        camp_->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhHiddenText | Qt::ImhNoPredictiveText);
        camp_->setMinimumHeight(38);
        c->addWidget(camp_);
        auto* a = new QHBoxLayout;
        a->addStretch(1);
        auto* renunta = new QPushButton(QStringLiteral("Renunță"));
        renunta->setObjectName(QStringLiteral("renunta"));
        renunta->setProperty("rol", QStringLiteral("text"));
        auto* ok = new QPushButton(QStringLiteral("Confirmă"));
        ok->setObjectName(QStringLiteral("confirma"));
        ok->setProperty("rol", QStringLiteral("plin"));
        ok->setAutoDefault(false);
        a->addWidget(renunta);
        a->addWidget(ok);
        c->addSpacing(6);
        c->addLayout(a);
        // Cancelling closes with an invalid QVariant, whereas confirming sends a valid string even
        // when the field is empty, so a refusal and an empty password stay distinct.
        connect(renunta, &QPushButton::clicked, this, [this] { ui::Navigator::inchide(this, QVariant()); });
        auto trimite = [this] { ui::Navigator::inchide(this, QVariant(camp_->text())); };
        connect(ok, &QPushButton::clicked, this, trimite);
        connect(camp_, &QLineEdit::returnPressed, this, trimite);
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QFrame::showEvent(e);
        camp_->setFocus();
    }

private:
    QLineEdit* camp_;
};

// The parameters are taken by value because the coroutine goes on after its caller has returned.
// When the navigator is already gone no prompt is made, and the answer given is an empty optional.
QCoro::Task<> intreabaParola(QPointer<ui::Navigator> nav, QString intrebare,
                             std::function<void(std::optional<QString>)> raspuns)
{
    std::optional<QString> r;
    if (nav) {
        std::function<QWidget*()> f = [intrebare] { return new CerereParola(intrebare); };
        ui::OptiuniDialog o;
        auto t = ui::arataDialog<QString>(std::move(f), nav.data(), o);
        r = co_await t;
    }
    // The system waits for one answer, whatever happened to the prompt.
    raspuns(std::move(r));
}

} // namespace

// Returned by reference so that a factory can be replaced before a root is made. The constructor
// takes its own copy, so a later replacement affects only roots created after it.
AplicatiePC::Ecrane& AplicatiePC::ecrane()
{
    static Ecrane e {
        .autentificare = [](AppState& s) -> QWidget* { return new LoginPC(s); },
        .legal = [](AppState& s) -> QWidget* { return new LegalAcceptare(s, InvCulori::din(culoriLegal)); },
        .cadru = [](AppState& s) -> QWidget* { return new CadruPC(s); },
    };
    return e;
}

// Start and lock share one kind, which is what lets the rebuild step keep a single widget for
// both. The return after the switch covers a value outside the enumeration.
AplicatiePC::Tip AplicatiePC::tipPentru(Stare s)
{
    switch (s) {
    case Stare::pornire:
    case Stare::blocat: return Tip::ecran;
    case Stare::autentificare: return Tip::autentificare;
    case Stare::legal: return Tip::legal;
    case Stare::gata: return Tip::cadru;
    }
    return Tip::ecran;
}

QString AplicatiePC::titluInlocuitor(Tip tip)
{
    switch (tip) {
    case Tip::autentificare: return QStringLiteral("Conectare");
    case Tip::legal: return QStringLiteral("Documente de acceptat");
    case Tip::cadru:
    case Tip::ecran: break;
    }
    return QStringLiteral("Ostrel Zadeda");
}

QString AplicatiePC::titluParola() { return QStringLiteral("Confirmă că ești tu"); }

AplicatiePC::AplicatiePC(platforma::Servicii* servicii, Ceas* ceas, Ecrane ecrane, QWidget* parinte)
    : QWidget(parinte), ecrane_(std::move(ecrane)), stare_(std::make_unique<AppState>(ceas))
{
    setObjectName(QStringLiteral("aplicatiePC"));
    setWindowTitle(QStringLiteral("Ostrel Zadeda"));
    aplicaLimba();
    P::tema().aplica(this);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    nav_ = new ui::Navigator;
    l->addWidget(nav_);
    nav_->seteazaPrincipal();
    g_navCheie = nav_;

    // The lock, with the app's own prompt for the system verification.
    platforma::Verificare* verificare = servicii ? servicii->ia<platforma::Verificare>() : nullptr;
    if (verificare) {
        verificare->seteazaServiciu(Setari::text(QStringLiteral("verificare/serviciu_pam"), QStringLiteral("login")));
        // The callback may be called after this root has gone, so it holds a guarded pointer and
        // not `this`. It returns without waiting for the user; the reply arrives later through
        // `raspuns`.
        verificare->seteazaIntrebare([nav = QPointer<ui::Navigator>(nav_)](const QString& intrebare,
                                                                           std::function<void(std::optional<QString>)> raspuns) {
            neasteptat(intreabaParola(nav, intrebare, std::move(raspuns)));
        });
    }
    stare_->instaleazaLacat(std::make_unique<LacatOstrel>(verificare));

    // The first route holds the screen for the whole run.
    acasa_ = new QWidget;
    acasa_->setObjectName(QStringLiteral("acasaPC"));
    // The desktop's page colour under every screen (the theme's palette does not reach
    // widgets under its style sheet).
    acasa_->setAttribute(Qt::WA_StyledBackground);
    // The mask drops the alpha byte and the padding keeps six digits: 0xFF0A0B0C becomes #0a0b0c,
    // where an unpadded number would give only five digits.
    acasa_->setStyleSheet(QStringLiteral("QWidget#acasaPC { background: #%1; }").arg(P::fundal & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    auto* a = new QVBoxLayout(acasa_);
    a->setContentsMargins(0, 0, 0, 0);
    auto prima = nav_->push(ui::rutaPagina(acasa_), false);
    Q_UNUSED(prima);

    connect(stare_.get(), &AppState::schimbat, this, &AplicatiePC::construieste);
    construieste();
}

AplicatiePC::~AplicatiePC()
{
    // The screens read the session: they go first.
    disconnect(stare_.get(), nullptr, this, nullptr);
    // Explicit deletion is needed because members are destroyed before the QWidget base deletes
    // its children: left to itself, the session would go while the screens still hold references
    // to it.
    delete nav_;
    nav_ = nullptr;
    stare_.reset();
}

void AplicatiePC::porneste()
{
    if (std::exchange(pornit_, true))
        return;
    // Both tasks are only started here, so the session may begin before the setting has been read.
    neasteptat(DensitatePC::citeste());
    neasteptat(stare_->init());
}

QWidget* AplicatiePC::fa(Tip tip)
{
    const std::function<QWidget*(AppState&)>* f = nullptr;
    switch (tip) {
    case Tip::ecran: return new EcranPC(*stare_, stare_->stare() == Stare::blocat);
    case Tip::autentificare: f = &ecrane_.autentificare; break;
    case Tip::legal: f = &ecrane_.legal; break;
    case Tip::cadru: f = &ecrane_.cadru; break;
    }
    QWidget* w = (f && *f) ? (*f)(*stare_) : nullptr;
    return w ? w : inlocuitor(titluInlocuitor(tip));
}

void AplicatiePC::construieste()
{
    const Stare s = stare_->stare();
    // Recorded before the early return below, so repeated notifications while locked do not close
    // the unlock prompt again. On the first call there is no previous state, which counts as
    // different from locked.
    const std::optional<Stare> anterior = std::exchange(ultimaStare_, s);
    // Nothing stays above the lock screen: dialogs, dialog windows and pushed pages close
    // before it shows (the prompt of the unlock attempt comes after this).
    if (s == Stare::blocat && anterior != Stare::blocat && nav_)
        nav_->inchideTotPestePrima(false);

    const Tip tip = tipPentru(s);
    // Going from start to lock keeps the widget and only changes its flag; going from ready to
    // lock changes the kind and replaces the main frame. A screen destroyed elsewhere leaves the
    // pointer null and is made anew.
    if (ecran_ && tip == tip_) {
        if (tip == Tip::ecran)
            static_cast<EcranPC*>(ecran_.data())->seteazaBlocare(s == Stare::blocat);
        return;
    }
    QWidget* vechi = ecran_;
    tip_ = tip;
    ecran_ = fa(tip);
    acasa_->layout()->addWidget(ecran_);
    if (vechi) {
        // The old screen may be the one whose action led here: it goes once that returns.
        acasa_->layout()->removeWidget(vechi);
        vechi->hide();
        vechi->deleteLater();
    }
    // The first emission happens inside the constructor, before outside code can connect, so users
    // of a new root read `ecran()` directly.
    Q_EMIT ecranSchimbat();
}

ui::Navigator* navCheie() { return g_navCheie.data(); }

AplicatiePC* arataAplicatiaPC(QMainWindow* fereastra, platforma::Servicii* servicii)
{
    if (!fereastra)
        return nullptr;
    // What the screens reach through the window: its messages, the desktop's address opener
    // and the window manager of the main frame.
    ui::GazdaMesaje::instaleaza(fereastra);
    // This comes before the root is created because its constructor already builds a screen. The
    // full-screen callbacks keep the raw window service pointer, so that service must outlive
    // them.
    if (servicii) {
        ui::seteazaDeschidereAdrese(servicii->ia<platforma::DeschidereAdrese>());
        folosesteFereastraPC(servicii->ia<platforma::Fereastra>());
        // A page's full-screen layout puts the window in full screen as F11 does.
        if (platforma::Fereastra* f = servicii->ia<platforma::Fereastra>())
            ui::seteazaFereastraCompleta({[f](bool da) {
                                              try {
                                                  if (f->disponibil())
                                                      f->seteazaEcranComplet(da);
                                              } catch (...) {
                                              }
                                          },
                                          [f] {
                                              // An unavailable window service, or an exception
                                              // from it, counts as not being in full screen.
                                              try {
                                                  return f->disponibil() && f->ecranComplet();
                                              } catch (...) {
                                                  return false;
                                              }
                                          }});
    }
    auto* a = new AplicatiePC(servicii);
    // The window takes ownership of the root here, so the returned pointer must not be deleted by
    // the caller.
    fereastra->setCentralWidget(a);
    a->porneste();
    return a;
}

#include "moc_radacina_pc.cpp"
