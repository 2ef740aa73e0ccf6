/*
 * Edits one employee of a group, or a new one when none is given. The whole form works on
 * `stare_`, made from the group and the employee: fields and switches write into it as they
 * change, and the `refa…` methods redraw from it the parts whose widgets vary. Saving checks
 * `stare_` and sends it whole. Pickers, the card reader and requests run as coroutines, which look
 * whether the page still exists before they touch it again. `ocupat_` is set while a save or a
 * deletion is under way.
 */
#include "ecrane/acces/pontaj_angajat_screen.h"

#include "ecrane/acces/pictograme_acces.h"
#include "ecrane/acces/randuri_acces.h"
#include "media/evenimente/poza_decodata.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/pe_fir.h"
#include "nucleu/raspuns_actual.h"
#include "ui/alege_ora.h"
#include "ui/alege_poza.h"
#include "ui/alege_zi_pc.h"
#include "ui/camp.h"
#include "ui/coloana.h"
#include "ui/comutator.h"
#include "ui/dialoguri.h"
#include "ui/foaie_jos.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/unelte_dialog.h"

#include <QCheckBox>
#include <QCoroFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <memory>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {
constexpr int kLaturaFata = 84;
// Both ends of the validity are picked between these two days.
const QDate kPrimaZi(2020, 1, 1);
const QDate kUltimaZi(2037, 12, 31);

// The face box: the picture cut to cover it, or a face icon on the soft colour.
class CasetaFata : public QWidget {
public:
    // The picture is fixed for the life of the box; `refaFata` makes a new box when it changes.
    // The face icon is a child widget, so `paintEvent` has only the plate to draw in that case.
    explicit CasetaFata(QImage imagine) : imagine_(std::move(imagine))
    {
        setObjectName(QStringLiteral("casetaFata"));
        setFixedSize(kLaturaFata, kLaturaFata);
        setProperty("arePoza", !imagine_.isNull());
        if (imagine_.isNull()) {
            auto* l = new QVBoxLayout(this);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(new ui::Icon(pictograme_acces::fata(), ui::kMut(), 40), 0, Qt::AlignCenter);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath cadru;
        cadru.addRoundedRect(QRectF(rect()), 14, 14);
        p.fillPath(cadru, ui::kSoft());
        if (imagine_.isNull())
            return;
        p.setClipPath(cadru);
        // Scales until both sides are covered and centres the rest outside the box. A 168 × 224
        // picture becomes 84 × 112 and is drawn from y = -14, so the clip cuts 14 off the top and
        // the bottom.
        const QSize m = imagine_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRect(QPoint((width() - m.width()) / 2, (height() - m.height()) / 2), m), imagine_);
    }

private:
    QImage imagine_;
};

// A tick box in front of a title (wrapped) and an optional muted subtitle; a click on the
// texts ticks it too.
class BifaText : public QWidget {
public:
    BifaText(const QString& nume, const QString& titlu, const QString& subtitlu, bool bifat)
    {
        setObjectName(nume);
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(0, 4, 0, 4);
        l->setSpacing(10);
        bifa_ = new QCheckBox;
        bifa_->setObjectName(QStringLiteral("bifa"));
        bifa_->setChecked(bifat);
        // The box itself has no text, as the title is a separate label, so a screen reader needs
        // the name set here.
        bifa_->setAccessibleName(titlu);
        bifa_->setAccessibleDescription(subtitlu);
        l->addWidget(bifa_, 0, Qt::AlignTop);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(2);
        QLabel* t = ui::etichetaText(titlu, ui::stil(14, 600, 0, ui::kTxt()));
        t->setWordWrap(true);
        texte->addWidget(t);
        if (!subtitlu.isEmpty()) {
            QLabel* s = ui::etichetaText(subtitlu, ui::stil(12.5, 400, 0, ui::kMut()));
            s->setWordWrap(true);
            texte->addWidget(s);
        }
        l->addLayout(texte, 1);
        setCursor(Qt::PointingHandCursor);
    }
    QCheckBox* bifa() const { return bifa_; }

protected:
    // Presses on the labels come up to this widget, while the tick box handles its own, so a click
    // never toggles twice. Releasing outside the widget cancels, and `toggle` sends the same
    // signal as a click on the box.
    void mouseReleaseEvent(QMouseEvent* ev) override
    {
        if (rect().contains(ev->position().toPoint()))
            bifa_->toggle();
    }

private:
    QCheckBox* bifa_;
};

QLabel* antet(const QString& text, const char* nume)
{
    QLabel* l = acces_ui::etichetaSectiune(text);
    l->setObjectName(QString::fromLatin1(nume));
    // Flush with the fields' labels of the page.
    l->setContentsMargins(0, 10, 0, 0);
    return l;
}

// A row of the validity: the icon, the title (with the link under it, when given), the value
// in bold at the end; a press opens the day picker.
acces_ui::ButonRand* randData(const char* nume, const ui::Pictograma& icon, const QString& titlu, const QString& valoare,
                              bool cuValoare, QPushButton* legatura)
{
    auto* b = new acces_ui::ButonRand;
    b->setObjectName(QString::fromLatin1(nume));
    b->setAccessibleName(titlu + QStringLiteral(": ") + valoare);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 14px; padding: 0; }"
                                    "QPushButton:hover { border-color: %3; }"
                                    "QPushButton:focus { border: 2px solid %3; }")
                         .arg(ui::culoareCss(ui::kCard()), ui::culoareCss(ui::kLine()), ui::culoareCss(ui::kBrand())));
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(14, 10, 14, 10);
    l->setSpacing(12);
    auto* i = new ui::Icon(icon, ui::kMut(), 20);
    // The icon and the labels let the mouse through to the button under them. The link does not,
    // so a press on it is its own and does not open the day picker.
    i->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(i, 0, Qt::AlignVCenter);
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    QLabel* t = ui::etichetaText(titlu, ui::stil(14.5, 600, 0, ui::kTxt()));
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(t);
    if (legatura)
        col->addWidget(legatura, 0, Qt::AlignLeft);
    l->addLayout(col, 1);
    QLabel* v = ui::etichetaText(valoare, cuValoare ? ui::stil(14.5, 700, 0, ui::kTxt()) : ui::stil(14, 400, 0, ui::kMut()));
    v->setObjectName(QStringLiteral("valoare"));
    v->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(v, 0, Qt::AlignVCenter);
    return b;
}

// Serves both the stored face and a newly picked one. 84 × 2 asks for 168 on each side, and both
// callers take a null image as "could not be decoded".
QImage decodeazaFata(const QByteArray& octeti)
{
    // Twice the box, for a screen of double density; the decoder stays within its limits.
    return poze::decodeaza(octeti, QSize(kLaturaFata, kLaturaFata) * 2, poze::Potrivire::Acopera);
}

QWidget* foaiePoza()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("foaiePoza"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(12, 0, 12, 12);
    acces_ui::ButonRand* r = acces_ui::randActiune(QStringLiteral("alegePoza"), pictograme_acces::galerie(),
                                                  QStringLiteral("Alege o poză"), {});
    // Closes the sheet with `true`, the one answer after which `_poza` goes on to the picker.
    QObject::connect(r, &QPushButton::clicked, r, [r] { ui::Navigator::inchide(r, true); });
    l->addWidget(r);
    return w;
}

// The height of an interval's chip, which the day's name, "liber" and the add button share so
// that they line up with the first row of chips.
constexpr int kInaltimeChip = 34;

// Index 0 is Monday, in the same order as `stare_.program`: one day number serves both the name
// and the intervals.
const std::array<QString, 7> kZile {QStringLiteral("Luni"), QStringLiteral("Marți"), QStringLiteral("Miercuri"),
                                    QStringLiteral("Joi"), QStringLiteral("Vineri"), QStringLiteral("Sâmbătă"),
                                    QStringLiteral("Duminică")};

ui::Pictograma plus()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
    });
}

// A round icon button of side `latura` with its tooltip (also its accessible name).
QPushButton* butonIcon(const QString& nume, const ui::Pictograma& icon, const QColor& culoare, const QString& sfat,
                       int latura = 36)
{
    auto* b = new QPushButton;
    b->setObjectName(nume);
    b->setProperty("rol", QStringLiteral("text"));
    b->setToolTip(sfat);
    b->setAccessibleName(sfat);
    b->setIcon(ui::iconDin(icon, culoare, 20));
    b->setFixedSize(latura, latura);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// An interval's chip: its text, which a press edits, and the mark that removes it.
QFrame* chipInterval(int zi, int i, const QString& text, QPushButton*& editeaza, QPushButton*& sterge)
{
    auto* f = new QFrame;
    // The names carry the day and the position, so each is unique in the page. The style sheet
    // below selects the frame by its name, which keeps the border and the plate off the widgets
    // inside, and a rebuild can find the focused button again by name.
    f->setObjectName(QStringLiteral("chip_%1_%2").arg(zi).arg(i));
    f->setFixedHeight(kInaltimeChip);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 15px; }"
                                    "QFrame#%1 QPushButton { background: transparent; border: none; color: %4; padding: 0; }"
                                    "QFrame#%1 QPushButton:focus { border: 2px solid %5; border-radius: 11px; }")
                         .arg(f->objectName(), ui::culoareCss(ui::kSoft()), ui::culoareCss(ui::kLine()),
                              ui::culoareCss(ui::kTxt()), ui::culoareCss(ui::kBrand())));
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(10, 0, 4, 0);
    l->setSpacing(2);
    editeaza = new QPushButton(text);
    editeaza->setObjectName(QStringLiteral("interval_%1_%2").arg(zi).arg(i));
    // The text alone does not say which day it belongs to, so the spoken name puts the day first.
    editeaza->setAccessibleName(kZile[size_t(zi)] + QStringLiteral(" ") + text);
    editeaza->setCursor(Qt::PointingHandCursor);
    editeaza->setFont(ui::stil(13.5, 600, 0, ui::kTxt()).font(editeaza->font()));
    editeaza->setMinimumHeight(26);
    l->addWidget(editeaza);
    sterge = new QPushButton;
    sterge->setObjectName(QStringLiteral("stergeInterval_%1_%2").arg(zi).arg(i));
    sterge->setToolTip(QStringLiteral("Șterge intervalul"));
    sterge->setAccessibleName(QStringLiteral("Șterge intervalul ") + text);
    sterge->setIcon(ui::iconDin(ui::pictograme::inchide(), ui::kMut(), 16));
    sterge->setFixedSize(26, 26);
    sterge->setCursor(Qt::PointingHandCursor);
    l->addWidget(sterge);
    return f;
}

// A host whose layout holds one rebuilt body.
QWidget* gazdaCorp()
{
    // The host keeps its place in the page's column while the body inside it is replaced.
    auto* g = new QWidget;
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return g;
}
} // namespace

// The title is chosen before `angajat` is moved from, since the base class comes first. `stare_`
// is made from the members, not from the emptied parameters, so `grup_` and `angajat_` have to be
// declared before it.
PontajAngajatScreen::PontajAngajatScreen(QJsonObject grup, std::optional<QJsonObject> angajat, QWidget* parinte)
    : ui::Pagina(angajat ? QStringLiteral("Angajat") : QStringLiteral("Angajat nou"), {}, parinte)
    , grup_(std::move(grup))
    , angajat_(std::move(angajat))
    , stare_(acces::angajatDin(grup_, angajat_, QDate::currentDate()))
{
    setObjectName(QStringLiteral("PontajAngajatScreen"));
    construieste();
    // The face is fetched only when the record says there is one, and after the form is built, so
    // the page is usable while the picture is on its way.
    if (angajat_ && json::adevarat(angajat_->value(QLatin1String("fata"))))
        neasteptat(_incarcaFata());
}

PontajAngajatScreen::~PontajAngajatScreen() = default;

// Decides which sections `construieste` makes. The pointers of a section that was not made stay
// null, which is why the methods that work on faces, cards and the PIN test them first.
bool PontajAngajatScreen::_suporta(const QString& metoda) const { return acces::suporta(grup_, metoda); }

void PontajAngajatScreen::construieste()
{
    if (angajat_) {
        sterge_ = new QPushButton;
        sterge_->setObjectName(QStringLiteral("sterge"));
        sterge_->setProperty("rol", QStringLiteral("text"));
        sterge_->setToolTip(QStringLiteral("Șterge"));
        sterge_->setAccessibleName(QStringLiteral("Șterge"));
        sterge_->setIcon(ui::iconDin(ui::pictograme::cos(), ui::kTxt(), 20));
        sterge_->setFixedSize(40, 40);
        sterge_->setCursor(Qt::PointingHandCursor);
        connect(sterge_, &QPushButton::clicked, this, [this] { neasteptat(_sterge()); });
        adaugaActiune(sterge_);
    }

    auto* continut = new QWidget;
    auto* col = new QVBoxLayout(continut);
    col->setContentsMargins(0, 4, 0, 24);
    col->setSpacing(12);

    // The terminals that do not hold the employee's current data.
    if (angajat_) {
        for (const acces::LinieSincronizare& s : acces::liniiSincronizare(grup_, *angajat_)) {
            QLabel* l = acces_ui::etichetaNumita(s.text, ui::stil(13, 500, 0, s.eroare ? ui::kEroare() : ui::kMut()), "sincronizare");
            l->setProperty("eroare", s.eroare);
            col->addWidget(l);
        }
    }

    // A text field bound to a text of the state.
    const auto campText = [this, col](const QString& eticheta, const char* nume, int maxim, QString* tinta) {
        ui::Camp* c = ui::camp(eticheta);
        QLineEdit* l = c->linie();
        l->setObjectName(QString::fromLatin1(nume));
        l->setMaxLength(maxim);
        l->setText(*tinta);
        // Connected after `setText`, so filling the field does not write back into the state.
        // `tinta` points into `stare_`, a member that keeps its address as long as the page lives;
        // the state must be changed in place.
        connect(l, &QLineEdit::textChanged, this, [tinta](const QString& t) { *tinta = t; });
        col->addWidget(c);
        return l;
    };
    nume_ = campText(QStringLiteral("Nume și prenume"), "nume", 32, &stare_.nume);
    ui::transformaLaScriere(nume_, ui::majusculeCuvinte);
    functie_ = campText(QStringLiteral("Funcție (opțional)"), "functie", 64, &stare_.functie);

    const auto subtitluActiv = [](bool activ) {
        return activ ? QStringLiteral("Poate deschide ușa") : QStringLiteral("Nu poate deschide ușa (rămâne pe terminale, oprit)");
    };
    auto* activ = new ui::RandComutator(pictograme_acces::usa(), QStringLiteral("Activ"), subtitluActiv(stare_.activ), stare_.activ);
    activ->setObjectName(QStringLiteral("activ"));
    connect(activ, &ui::RandComutator::comutat, this, [this, activ, subtitluActiv](bool pornit) {
        stare_.activ = pornit;
        activ->seteazaSubtitlu(subtitluActiv(pornit));
    });
    col->addWidget(activ);

    // Kept as a member so that `refaValabilitate` can empty and refill it without moving the
    // section in the page.
    valabilitate_ = new QVBoxLayout;
    valabilitate_->setSpacing(8);
    col->addLayout(valabilitate_);
    refaValabilitate();

    if (_suporta(QStringLiteral("fata"))) {
        fata_ = new QVBoxLayout;
        fata_->setSpacing(8);
        col->addLayout(fata_);
        refaFata();
    }

    if (_suporta(QStringLiteral("card"))) {
        col->addWidget(antet(QStringLiteral("CARDURI"), "antetCarduri"));
        // The host must exist before `refaCarduri` is called, as that returns at once without it.
        gazdaCarduri_ = gazdaCorp();
        col->addWidget(gazdaCarduri_);
        refaCarduri();
        auto* rand = new QHBoxLayout;
        rand->setSpacing(8);
        ui::Camp* c = ui::camp(QStringLiteral("Numărul cardului"));
        card_ = c->linie();
        card_->setObjectName(QStringLiteral("card"));
        card_->setInputMethodHints(Qt::ImhNoPredictiveText);
        connect(card_, &QLineEdit::returnPressed, this, [this] { adaugaCardScris(); });
        rand->addWidget(c, 1);
        QPushButton* adauga = butonIcon(QStringLiteral("adaugaCard"), plus(), ui::kBrand(), QStringLiteral("Adaugă"), 44);
        connect(adauga, &QPushButton::clicked, this, [this] { adaugaCardScris(); });
        rand->addWidget(adauga, 0, Qt::AlignBottom);
        col->addLayout(rand);
        auto* citeste = new QPushButton(QStringLiteral("Citește cardul de pe terminal"));
        citeste->setObjectName(QStringLiteral("citesteCard"));
        citeste->setProperty("rol", QStringLiteral("contur"));
        citeste->setIcon(ui::iconDin(pictograme_acces::contactless(), ui::kTxt(), 18));
        citeste->setCursor(Qt::PointingHandCursor);
        connect(citeste, &QPushButton::clicked, this, [this] { neasteptat(_citesteCard()); });
        col->addWidget(citeste, 0, Qt::AlignLeft);
    }

    if (_suporta(QStringLiteral("pin"))) {
        col->addWidget(antet(QStringLiteral("PIN"), "antetPin"));
        if (angajat_ && json::text(angajat_->value(QLatin1String("pin"))) == u"pe_terminal")
            col->addWidget(acces_ui::etichetaNumita(
                QStringLiteral("Persoana are PIN pe terminalul de unde a fost preluată; nu se poate citi. Pune un PIN nou "
                               "ca să ajungă pe toate terminalele."),
                ui::stil(13, 400, 0, ui::kMut()), "notaPin"));
        auto* camp = ui::camp(stare_.arePin ? QStringLiteral("PIN nou (gol = rămâne cel de acum)")
                                            : QStringLiteral("PIN (4–8 cifre, opțional)"));
        campPin_ = camp;
        pin_ = camp->linie();
        pin_->setObjectName(QStringLiteral("pin"));
        pin_->setEchoMode(QLineEdit::Password);
        pin_->setMaxLength(8);
        pin_->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        // The field starts empty even when a PIN exists, so an untouched field sends no change of
        // it into the state.
        connect(pin_, &QLineEdit::textChanged, this, [this](const QString& t) { stare_.pin = t; });
        col->addWidget(camp);
        if (stare_.arePin) {
            auto* b = new BifaText(QStringLiteral("scoatePin"), QStringLiteral("Scoate PIN-ul"), {}, stare_.scoatePin);
            scoatePin_ = b->bifa();
            // A click goes through the same method as a call from code, so the state, the tick and
            // the field's visibility change together.
            connect(scoatePin_, &QCheckBox::toggled, this, [this](bool da) { seteazaScoatePin(da); });
            col->addWidget(b);
        }
        refaPin();
    }

    col->addWidget(antet(QStringLiteral("PROGRAM"), "antetProgram"));
    const auto subtitluProgram = [](bool are) {
        return are ? QStringLiteral("Primești alarmă dacă deschide ușa în afara programului")
                   : QStringLiteral("Poate intra oricând, fără alarmă");
    };
    areProgram_ = new ui::RandComutator(ui::pictograme::ceas(), QStringLiteral("Are program"), subtitluProgram(stare_.areProgram),
                                        stare_.areProgram);
    areProgram_->setObjectName(QStringLiteral("areProgram"));
    connect(areProgram_, &ui::RandComutator::comutat, this, [this, subtitluProgram](bool pornit) {
        areProgram_->seteazaSubtitlu(subtitluProgram(pornit));
        seteazaAreProgram(pornit);
    });
    col->addWidget(areProgram_);
    gazdaProgram_ = gazdaCorp();
    col->addWidget(gazdaProgram_);
    // Built even when the switch is off: the rows are then only hidden, and the intervals are
    // there when it is turned on.
    refaProgram();

    col->addSpacing(4);
    salveaza_ = new ui::ButonPrincipal(QStringLiteral("Salvează"), [this] { neasteptat(_salveaza()); });
    salveaza_->setObjectName(QStringLiteral("salveaza"));
    col->addWidget(salveaza_);
    col->addStretch();
    adauga(continut);
}

// Rebuilds both rows from `stare_`, because the link that removes the end date exists only while
// there is one. Without an end date the second row shows "fără termen", muted.
void PontajAngajatScreen::refaValabilitate()
{
    const QString focus = numeFocus(this);
    golesteColoana(valabilitate_);
    acces_ui::ButonRand* de = randData("valabilDe", ui::pictograme::calendar(), QStringLiteral("Valabil de la"), stare_.de, true, nullptr);
    connect(de, &QPushButton::clicked, this, [this] { neasteptat(_alegeData(false)); });
    valabilitate_->addWidget(de);
    QPushButton* scoate = nullptr;
    if (stare_.pana) {
        scoate = new QPushButton(QStringLiteral("scoate termenul"));
        scoate->setObjectName(QStringLiteral("scoateTermenul"));
        scoate->setCursor(Qt::PointingHandCursor);
        scoate->setFlat(true);
        scoate->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 2px 0; "
                                             "font-size: 12.5px; font-weight: 600; text-align: left; }"
                                             "QPushButton:focus { text-decoration: underline; }")
                                  .arg(ui::culoareCss(ui::kBrand())));
        connect(scoate, &QPushButton::clicked, this, [this] { scoateTermenul(); });
    }
    acces_ui::ButonRand* pana = randData("valabilPana", ui::pictograme::calendar(), QStringLiteral("Valabil până la"),
                                         stare_.pana.value_or(QStringLiteral("fără termen")), stare_.pana.has_value(), scoate);
    connect(pana, &QPushButton::clicked, this, [this] { neasteptat(_alegeData(true)); });
    valabilitate_->addWidget(pana);
    redaFocus(this, focus);
}

void PontajAngajatScreen::refaFata()
{
    if (!fata_)
        return;
    const QString focus = numeFocus(this);
    golesteColoana(fata_);
    fata_->addWidget(antet(QStringLiteral("FAȚA"), "antetFata"));
    // `imagine_` stays filled after the face is taken out and is only hidden by `fataSterge`, so
    // both have to be looked at.
    const bool arataPoza = !imagine_.isNull() && !stare_.fataSterge;
    auto* rand = new QWidget;
    auto* l = new QHBoxLayout(rand);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(14);
    l->addWidget(new CasetaFata(arataPoza ? imagine_ : QImage()));
    auto* butoane = new QVBoxLayout;
    butoane->setSpacing(6);
    auto* poza = new QPushButton(arataPoza ? QStringLiteral("Schimbă") : QStringLiteral("Adaugă fața"));
    poza->setObjectName(QStringLiteral("poza"));
    poza->setProperty("rol", QStringLiteral("contur"));
    poza->setIcon(ui::iconDin(pictograme_acces::aparatFoto(), ui::kTxt(), 18));
    poza->setCursor(Qt::PointingHandCursor);
    // The photo buttons read `ocupat_` when they are built, so a change of it shows only after
    // another `refaFata`.
    poza->setEnabled(!ocupat_);
    connect(poza, &QPushButton::clicked, this, [this] { neasteptat(_poza()); });
    butoane->addWidget(poza, 0, Qt::AlignLeft);
    // The record counts as well as the picture: an employee whose stored face has not loaded, or
    // failed to, can still have it taken out, although the box shows only the icon.
    const bool areFata = !imagine_.isNull() || (angajat_ && json::adevarat(angajat_->value(QLatin1String("fata"))));
    if (areFata && !stare_.fataSterge) {
        auto* scoate = new QPushButton(QStringLiteral("Scoate"));
        scoate->setObjectName(QStringLiteral("scoateFata"));
        scoate->setProperty("rol", QStringLiteral("text"));
        scoate->setStyleSheet(QStringLiteral("color: %1;").arg(ui::culoareCss(ui::kEroare())));
        scoate->setCursor(Qt::PointingHandCursor);
        scoate->setEnabled(!ocupat_);
        connect(scoate, &QPushButton::clicked, this, [this] { scoateFata(); });
        butoane->addWidget(scoate, 0, Qt::AlignLeft);
    }
    butoane->addStretch();
    l->addLayout(butoane, 1);
    fata_->addWidget(rand);
    fata_->addWidget(acces_ui::etichetaNumita(QStringLiteral("Fața din față, luminată, fără ochelari de soare. O poză pe persoană."),
                                              ui::stil(12.5, 400, 0, ui::kMut()), "notaFata"));
    // The agreement is asked only for a photo picked now, which is what fills `fataB64`. A face
    // already stored shows no box.
    if (stare_.fataB64) {
        auto* acord = new BifaText(QStringLiteral("acordFata"),
                                   QStringLiteral("Am acordul scris al angajatului pentru recunoașterea feței"),
                                   QStringLiteral("Obligatoriu (GDPR: fața e dată biometrică). Fără acord, folosește card sau PIN."),
                                   stare_.acordFata);
        connect(acord->bifa(), &QCheckBox::toggled, this, [this](bool da) { stare_.acordFata = da; });
        fata_->addWidget(acord);
    }
    redaFocus(this, focus);
}

// While the PIN is marked for removal there is nothing to type, so the field hides; it comes back
// when the tick is taken off.
void PontajAngajatScreen::refaPin()
{
    if (campPin_)
        campPin_->setVisible(!stare_.scoatePin);
}

void PontajAngajatScreen::refaCarduri()
{
    if (!gazdaCarduri_)
        return;
    // The name of the focused widget is carried from the old body to the new one, so the keyboard
    // focus survives the rebuild.
    const QString focus = corpNou(corpCarduri_);
    auto* l = new QVBoxLayout(corpCarduri_);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    for (const QString& card : std::as_const(stare_.carduri)) {
        auto* rand = new QWidget;
        rand->setObjectName(QStringLiteral("randCard"));
        auto* r = new QHBoxLayout(rand);
        r->setContentsMargins(2, 0, 0, 0);
        r->setSpacing(10);
        r->addWidget(new ui::Icon(pictograme_acces::card(), ui::kMut(), 20));
        r->addWidget(acces_ui::etichetaNumita(card, ui::stil(14.5, 600, 0, ui::kTxt()), "numarCard"), 1);
        QPushButton* sterge = butonIcon(QStringLiteral("stergeCard_") + card, ui::pictograme::inchide(), ui::kEroare(),
                                        QStringLiteral("Închide"));
        sterge->setAccessibleDescription(card);
        // The number is captured by value: a reference into `stare_.carduri` would no longer hold
        // once the card is removed from the list.
        connect(sterge, &QPushButton::clicked, this, [this, card] { stergeCard(card); });
        r->addWidget(sterge);
        l->addWidget(rand);
    }
    puneCorp(gazdaCarduri_, corpCarduri_, focus);
}

// Draws the seven days from `stare_.program`. The buttons remember only the day and the position
// of their interval, which shift when an interval is removed, so each method that changes the
// programme has to call this afterwards.
void PontajAngajatScreen::refaProgram()
{
    const QString focus = corpNou(corpProgram_);
    corpProgram_->setObjectName(QStringLiteral("zile"));
    auto* l = new QVBoxLayout(corpProgram_);
    l->setContentsMargins(0, 4, 0, 0);
    l->setSpacing(6);
    for (int zi = 0; zi < 7; ++zi) {
        const acces::IntervaleZi& intervale = stare_.program[size_t(zi)];
        auto* rand = new QWidget;
        rand->setObjectName(QStringLiteral("zi_%1").arg(zi));
        rand->setProperty("gol", intervale.isEmpty());
        auto* r = new QHBoxLayout(rand);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(8);
        QLabel* nume = acces_ui::etichetaNumita(kZile[size_t(zi)],
                                                ui::stil(14, 600, 0, intervale.isEmpty() ? ui::kMut() : ui::kTxt()), "numeZi");
        nume->setWordWrap(false);
        nume->setFixedWidth(78);
        nume->setFixedHeight(kInaltimeChip);
        nume->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        r->addWidget(nume, 0, Qt::AlignTop | Qt::AlignLeft);
        auto* chipuri = new QWidget;
        auto* flux = new RandFlux(chipuri, 6, 6);
        flux->setContentsMargins(0, 0, 0, 0);
        if (intervale.isEmpty()) {
            QLabel* liber = acces_ui::etichetaNumita(QStringLiteral("liber"), ui::stil(13.5, 400, 0, ui::kMut()), "liber");
            liber->setWordWrap(false);
            liber->setFixedHeight(kInaltimeChip);
            liber->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
            flux->addWidget(liber);
        }
        for (int i = 0; i < intervale.size(); ++i) {
            QPushButton* editeaza = nullptr;
            QPushButton* sterge = nullptr;
            flux->addWidget(chipInterval(zi, i, intervale[i].first + QStringLiteral("–") + intervale[i].second, editeaza, sterge));
            connect(editeaza, &QPushButton::clicked, this, [this, zi, i] { neasteptat(_intervalApasat(zi, i)); });
            connect(sterge, &QPushButton::clicked, this, [this, zi, i] { stergeInterval(zi, i); });
        }
        r->addWidget(chipuri, 1);
        // A full day has no add button. A gap of 34, the side of that square button, is left
        // instead, so the chips of all days have about the same width to wrap in.
        if (intervale.size() < acces::maximIntervale) {
            QPushButton* adauga = butonIcon(QStringLiteral("adaugaInterval_%1").arg(zi), plus(), ui::kBrand(),
                                            QStringLiteral("Adaugă interval"), kInaltimeChip);
            adauga->setAccessibleName(QStringLiteral("Adaugă interval: ") + kZile[size_t(zi)]);
            connect(adauga, &QPushButton::clicked, this, [this, zi] { adaugaInterval(zi); });
            r->addWidget(adauga, 0, Qt::AlignTop);
        } else {
            r->addSpacing(kInaltimeChip);
        }
        l->addWidget(rand);
    }
    auto* luni = new QPushButton(QStringLiteral("Ca luni, de marți până vineri"));
    luni->setObjectName(QStringLiteral("caLuni"));
    luni->setProperty("rol", QStringLiteral("text"));
    luni->setCursor(Qt::PointingHandCursor);
    connect(luni, &QPushButton::clicked, this, [this] { copiazaLuni(); });
    l->addWidget(luni, 0, Qt::AlignLeft);
    puneCorp(gazdaProgram_, corpProgram_, focus);
    // Off, the intervals stay for the switch turned on again.
    corpProgram_->setVisible(stare_.areProgram);
}

// Called by the switch itself and usable from code too. The switch is set only when it differs, so
// a call that came from it does not set it again.
void PontajAngajatScreen::seteazaAreProgram(bool are)
{
    stare_.areProgram = are;
    if (areProgram_ && areProgram_->pornit() != are)
        areProgram_->seteazaPornit(are);
    // The intervals stay for the switch turned on again.
    if (corpProgram_)
        corpProgram_->setVisible(are);
}

void PontajAngajatScreen::adaugaInterval(int zi)
{
    // The range test comes first, as the day indexes the array. A false answer of the `acces`
    // function means nothing was added, so the rows are left alone. The qualified name matters:
    // without it this method would be meant.
    if (zi < 0 || zi > 6 || !acces::adaugaInterval(stare_.program[size_t(zi)]))
        return;
    refaProgram();
}

void PontajAngajatScreen::stergeInterval(int zi, int interval)
{
    // The conditions are tested from left to right, so the list is looked up only for a valid day,
    // and a position from a chip that is already gone changes nothing.
    if (zi < 0 || zi > 6 || interval < 0 || interval >= stare_.program[size_t(zi)].size())
        return;
    stare_.program[size_t(zi)].removeAt(interval);
    refaProgram();
}

void PontajAngajatScreen::copiazaLuni()
{
    acces::caLuni(stare_.program);
    refaProgram();
}

void PontajAngajatScreen::adaugaCardScris()
{
    // A refused number stays in the field for correction; the field is emptied only once the card
    // is in the list.
    if (!card_ || !acces::adaugaCard(stare_.carduri, card_->text()))
        return;
    card_->clear();
    refaCarduri();
}

void PontajAngajatScreen::stergeCard(const QString& card)
{
    stare_.carduri.removeAll(card);
    refaCarduri();
}

void PontajAngajatScreen::seteazaScoatePin(bool scoate)
{
    stare_.scoatePin = scoate;
    // `setChecked` sends `toggled`, which calls this method again. In that inner call the tick
    // already equals `scoate`, so it goes no deeper, and the outer call repeats the same steps
    // with the same result.
    if (scoatePin_ && scoatePin_->isChecked() != scoate)
        scoatePin_->setChecked(scoate);
    // A hidden field would still be checked and sent: it is emptied.
    if (scoate && pin_)
        pin_->clear();
    refaPin();
}

void PontajAngajatScreen::seteazaAcordFata(bool acord)
{
    stare_.acordFata = acord;
    // The agreement box lives in the section that is rebuilt, so it takes the new value from
    // `stare_` there.
    refaFata();
}

void PontajAngajatScreen::scoateFata()
{
    // Marks the stored face for removal and drops a photo picked but not saved, so the two
    // requests never go out together. Picking another photo takes the mark off again.
    stare_.fataSterge = true;
    stare_.fataB64.reset();
    refaFata();
}

void PontajAngajatScreen::scoateTermenul()
{
    stare_.pana.reset();
    refaValabilitate();
}

void PontajAngajatScreen::seteazaOcupat(bool ocupat)
{
    // The flag is set before `refaFata`, which reads it for the photo buttons. The delete button
    // exists only for an employee already stored.
    ocupat_ = ocupat;
    salveaza_->seteazaOcupat(ocupat);
    if (sterge_)
        sterge_->setEnabled(!ocupat);
    refaFata();
}

QCoro::Task<> PontajAngajatScreen::_incarcaFata()
{
    QPointer<PontajAngajatScreen> eu(this);
    try {
        auto t = raspunsActual(this, acces::citesteFata(acces::idAngajat(*angajat_)));
        // Two levels of optional: the outer one is empty when the reply no longer counts, the
        // inner one when there is no photo for this employee.
        const std::optional<std::optional<QByteArray>> r = co_await t;
        if (!r)
            co_return;
        if (*r) {
            // The decoding runs on a pool thread so that the window does not freeze. The lambda
            // holds its own QByteArray, so the bytes live as long as the work does.
            std::function<QImage()> lucru = [d = **r] { return decodeazaFata(d); };
            QFuture<QImage> decodare = peFir<QImage>(*QThreadPool::globalInstance(), std::move(lucru));
            const QImage img = co_await decodare;
            // The page may have been closed during the decoding, after the check made for the
            // reply, so it is looked at again.
            if (!eu)
                co_return;
            // A photo picked meanwhile stays.
            if (!img.isNull() && !stare_.fataB64) {
                // If the face was taken out meanwhile the picture is still stored here, but
                // `refaFata` does not show it while `fataSterge` is set.
                imagine_ = img;
                refaFata();
            }
        }
    } catch (const ApiError&) {
        // The face box stays empty.
    }
    // Sent also when there was no photo or the request failed: it tells that the attempt is over,
    // not that a picture came.
    if (eu)
        Q_EMIT fataIncarcata();
}

QCoro::Task<> PontajAngajatScreen::_poza()
{
    QPointer<PontajAngajatScreen> eu(this);
    std::function<QWidget*()> f = [] { return foaiePoza(); };
    auto foaie = ui::arataFoaieJos<bool>(std::move(f), this);
    const std::optional<bool> ales = co_await foaie;
    // `ales` is empty when the sheet was closed without a choice, and comparing it with `true`
    // turns that away together with `false`.
    if (!eu || ales != true)
        co_return;
    auto t = ui::alegePoza(this, ui::SursaPoza::Galerie, 90, 1000, true);
    const ui::PozaAleasa r = co_await t;
    if (!eu || r.stare == ui::PozaAleasa::Stare::Renuntat)
        co_return;
    // Giving up has already returned in silence; other results without a picture become a null
    // image and meet the same message as a file that cannot be decoded.
    const QImage img = r.aleasa() ? decodeazaFata(r.jpeg) : QImage();
    if (img.isNull()) {
        ui::mesaj(this, QString::fromUtf8("Nu am putut deschide poza."), {.eroare = true});
        co_return;
    }
    // The state is touched only after the picture has decoded, so a bad file leaves the earlier
    // face as it was. What is sent is the full JPEG in base64; the small decoded image serves only
    // the box.
    stare_.fataB64 = QString::fromLatin1(r.jpeg.toBase64());
    stare_.fataSterge = false;
    imagine_ = img;
    refaFata();
}

QCoro::Task<> PontajAngajatScreen::_alegeData(bool pana)
{
    QPointer<PontajAngajatScreen> eu(this);
    // The end date starts the picker from its own value, or from the start date when there is no
    // term. A text that is not an ISO date falls back to today.
    QDate initiala = QDate::fromString(pana && stare_.pana ? *stare_.pana : stare_.de, Qt::ISODate);
    if (!initiala.isValid())
        initiala = QDate::currentDate();
    auto t = alegeZiPC(this, initiala, kPrimaZi, kUltimaZi,
                       pana ? QString::fromUtf8("Valabil până la") : QString::fromUtf8("Valabil de la"));
    const std::optional<QDate> zi = co_await t;
    if (!eu || !zi)
        co_return;
    // The state keeps dates as text of ten characters, yyyy-MM-dd, the form the picker's starting
    // day is read back from above.
    const QString text = zi->toString(Qt::ISODate).left(10);
    if (pana)
        stare_.pana = text;
    else
        stare_.de = text;
    refaValabilitate();
}

QCoro::Task<> PontajAngajatScreen::_salveaza()
{
    if (ocupat_)
        co_return;
    // Checked before the page turns busy, so a mistake in the form only shows its message and
    // leaves every field usable.
    if (const std::optional<QString> e = acces::verificaAngajat(stare_)) {
        ui::mesaj(this, *e, {.eroare = true});
        Q_EMIT actiuneTerminata();
        co_return;
    }
    seteazaOcupat(true);
    try {
        auto t = raspunsActual(this, acces::salveazaAngajat(stare_));
        const bool actual = co_await t;
        // False means the page no longer takes the reply, so nothing of it is touched after this
        // point.
        if (!actual)
            co_return;
        // Emptying the field clears the typed PIN from `stare_` too, once it has been sent.
        if (pin_)
            pin_->clear();
        ui::mesaj(this, acces::textSalvat);
        // Busy until the page has gone: a success closes it.
        ui::Navigator::inchide(this, true);
        co_return;
    } catch (const ApiError& e) {
        ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    // Reached only after an error: the form is released so that the user can correct it and save
    // again. A success returns above and sends no `actiuneTerminata`.
    seteazaOcupat(false);
    Q_EMIT actiuneTerminata();
}

QCoro::Task<> PontajAngajatScreen::_sterge()
{
    if (!angajat_ || ocupat_)
        co_return;
    QPointer<PontajAngajatScreen> eu(this);
    // The question uses the name as it stands in the field now, which may differ from the one
    // saved.
    auto intrebare = ui::confirma(this, QString::fromUtf8("Ștergi pe ") + stare_.nume.trimmed() + u'?',
                                  QString::fromUtf8("Persoana dispare de pe toate terminalele grupului: nu mai poate deschide "
                                                    "cu card, PIN sau față. Trecerile ei rămân în rapoarte."),
                                  QString::fromUtf8("Șterge"), QString::fromUtf8("Renunță"));
    const bool da = co_await intrebare;
    if (!eu)
        co_return;
    // A refusal sends the signal without the page ever having been busy.
    if (!da) {
        Q_EMIT actiuneTerminata();
        co_return;
    }
    seteazaOcupat(true);
    try {
        auto t = raspunsActual(this, acces::stergeAngajat(acces::idAngajat(*angajat_)));
        const bool actual = co_await t;
        if (!actual)
            co_return;
        // As after a save, the page stays busy until it has gone, so the form cannot be used again
        // while it closes.
        ui::Navigator::inchide(this, true);
        co_return;
    } catch (const ApiError& e) {
        ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    seteazaOcupat(false);
    Q_EMIT actiuneTerminata();
}

QCoro::Task<> PontajAngajatScreen::_ora(int zi, int interval, bool sfarsit)
{
    if (zi < 0 || zi > 6 || interval < 0 || interval >= stare_.program[size_t(zi)].size())
        co_return;
    QPointer<PontajAngajatScreen> eu(this);
    // This reference is used only to open the picker. While the picker is open the list may
    // change, so after the wait the interval is looked up anew.
    const auto& capete = stare_.program[size_t(zi)][interval];
    auto t = ui::alegeOra(this, sfarsit ? QString::fromUtf8("Până la") : QString::fromUtf8("De la"),
                          acces::oraDin(sfarsit ? capete.second : capete.first));
    const std::optional<QTime> ora = co_await t;
    // The page, or the interval, may have gone meanwhile.
    if (!eu || !ora || interval >= stare_.program[size_t(zi)].size())
        co_return;
    auto& tinta = stare_.program[size_t(zi)][interval];
    (sfarsit ? tinta.second : tinta.first) = acces::textOra(*ora);
    refaProgram();
}

QCoro::Task<> PontajAngajatScreen::_intervalApasat(int zi, int interval)
{
    QPointer<PontajAngajatScreen> eu(this);
    // One press on a chip asks for both ends in turn. The first answer rebuilds the rows and with
    // them the pressed chip, so only the day and position are carried on; `_ora` checks them again
    // and opens no second picker if the interval has gone.
    auto inceput = _ora(zi, interval, false);
    co_await inceput;
    if (!eu)
        co_return;
    // The end's picker comes even when the start's was cancelled.
    auto sfarsit = _ora(zi, interval, true);
    co_await sfarsit;
}

QCoro::Task<> PontajAngajatScreen::_citesteCard()
{
    QPointer<PontajAngajatScreen> eu(this);
    const QList<QJsonObject> cititoare = acces::cititoareCard(grup_);
    if (cititoare.isEmpty()) {
        ui::mesaj(this, acces::textFaraCititor, {.eroare = true});
        Q_EMIT citireTerminata();
        co_return;
    }
    // With a single reader this is the one used, without a question; with more it is replaced by
    // the user's choice.
    QString dev = json::text(cititoare.first().value(QLatin1String("device_id")));
    if (cititoare.size() > 1) {
        std::function<QWidget*()> ctor = [cititoare] {
            QVBoxLayout* c = nullptr;
            QHBoxLayout* a = nullptr;
            QFrame* f = ui::cadruDialog(acces::textAlegeCititor, c, a);
            f->setObjectName(QString::fromLatin1("alegeCititor"));
            for (const QJsonObject& t : cititoare) {
                const QString id = json::text(t.value(QLatin1String("device_id")));
                QPushButton* b = ui::butonText(acces::numeCititor(t));
                b->setObjectName(QString::fromLatin1("cititor_") + id);
                b->setMinimumHeight(44);
                b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                // The dialog closes with the reader's id as its result, which the awaiting code
                // below receives as `ales`.
                QObject::connect(b, &QPushButton::clicked, f, [f, id] { ui::Navigator::inchide(f, QVariant(id)); });
                c->addWidget(b);
            }
            return f;
        };
        auto alegere = ui::arataDialog<QString>(std::move(ctor), this);
        const std::optional<QString> ales = co_await alegere;
        if (!eu)
            co_return;
        if (!ales) {
            Q_EMIT citireTerminata();
            co_return;
        }
        dev = *ales;
    }

    // The waiting dialog sits on the outermost navigator and is closed there, whatever became
    // of the page meanwhile: nothing else can close it.
    auto aratat = std::make_shared<QPointer<QWidget>>();
    std::function<QWidget*()> dialog = [aratat] {
        QWidget* w = acces_ui::dialogAsteptare(new ui::Icon(pictograme_acces::contactless(), ui::kBrand(), 34),
                                               acces::textApropieCardul, QString::fromLatin1("asteptareCard"));
        *aratat = w;
        return w;
    };
    auto asteptare = ui::arataDialogVariant(std::move(dialog), this, {.barrierDismissible = false});
    // The result and the error text are kept in variables because the steps after the reading have
    // to wait for the dialog, and `co_await` is not allowed inside a `catch` block.
    std::optional<acces::CardCitit> citit;
    QString eroare;
    try {
        // Awaited directly, not through `raspunsActual`: even with the page gone, the code must go
        // on to close the waiting dialog.
        auto t = acces::citesteCard(dev);
        citit = co_await t;
    } catch (const ApiError& e) {
        eroare = e.mesaj;
    }
    if (*aratat)
        ui::Navigator::inchide(aratat->data());
    // Lets the dialog finish closing before any message is shown, and before the check whether the
    // page still exists.
    co_await asteptare;
    if (!eu)
        co_return;
    if (!citit) {
        ui::mesaj(this, eroare, {.eroare = true});
    } else {
        // Works on the card list and returns the message to show. The rows are rebuilt whatever
        // the outcome, so they match the list.
        const acces::EfectCard efect = acces::aplicaCardCitit(stare_.carduri, *citit);
        refaCarduri();
        ui::mesaj(this, efect.mesaj, {.eroare = efect.eroare});
    }
    // Each ending with the page still present sends this signal, including no reader, a cancelled
    // choice and a failed reading.
    Q_EMIT citireTerminata();
}

#include "moc_pontaj_angajat_screen.cpp"
