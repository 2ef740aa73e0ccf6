#include "ecrane/acces/pontaj_angajat_screen.h"

#include "ecrane/acces/pictograme_acces.h"
#include "ecrane/acces/randuri_acces.h"
#include "media/evenimente/poza_decodata.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/pe_fir.h"
#include "nucleu/raspuns_actual.h"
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
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {
constexpr int kLaturaFata = 84;
const QDate kPrimaZi(2020, 1, 1);
const QDate kUltimaZi(2037, 12, 31);

// The face box: the picture cut to cover it, or a face icon on the soft colour.
class CasetaFata : public QWidget {
public:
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
    QObject::connect(r, &QPushButton::clicked, r, [r] { ui::Navigator::inchide(r, true); });
    l->addWidget(r);
    return w;
}
} // namespace

PontajAngajatScreen::PontajAngajatScreen(QJsonObject grup, std::optional<QJsonObject> angajat, QWidget* parinte)
    : ui::Pagina(angajat ? QStringLiteral("Angajat") : QStringLiteral("Angajat nou"), {}, parinte)
    , grup_(std::move(grup))
    , angajat_(std::move(angajat))
    , stare_(acces::angajatDin(grup_, angajat_, QDate::currentDate()))
{
    setObjectName(QStringLiteral("PontajAngajatScreen"));
    construieste();
    if (angajat_ && json::adevarat(angajat_->value(QLatin1String("fata"))))
        neasteptat(_incarcaFata());
}

PontajAngajatScreen::~PontajAngajatScreen() = default;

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

    // The cards section goes here, for the terminals that read cards.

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
        connect(pin_, &QLineEdit::textChanged, this, [this](const QString& t) { stare_.pin = t; });
        col->addWidget(camp);
        if (stare_.arePin) {
            auto* b = new BifaText(QStringLiteral("scoatePin"), QStringLiteral("Scoate PIN-ul"), {}, stare_.scoatePin);
            scoatePin_ = b->bifa();
            connect(scoatePin_, &QCheckBox::toggled, this, [this](bool da) { seteazaScoatePin(da); });
            col->addWidget(b);
        }
        refaPin();
    }

    // The weekly program's section goes here.

    col->addSpacing(4);
    salveaza_ = new ui::ButonPrincipal(QStringLiteral("Salvează"), [this] { neasteptat(_salveaza()); });
    salveaza_->setObjectName(QStringLiteral("salveaza"));
    col->addWidget(salveaza_);
    col->addStretch();
    adauga(continut);
}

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
    poza->setEnabled(!ocupat_);
    connect(poza, &QPushButton::clicked, this, [this] { neasteptat(_poza()); });
    butoane->addWidget(poza, 0, Qt::AlignLeft);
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

void PontajAngajatScreen::refaPin()
{
    if (campPin_)
        campPin_->setVisible(!stare_.scoatePin);
}

void PontajAngajatScreen::seteazaScoatePin(bool scoate)
{
    stare_.scoatePin = scoate;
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
    refaFata();
}

void PontajAngajatScreen::scoateFata()
{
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
        const std::optional<std::optional<QByteArray>> r = co_await t;
        if (!r)
            co_return;
        if (*r) {
            std::function<QImage()> lucru = [d = **r] { return decodeazaFata(d); };
            QFuture<QImage> decodare = peFir<QImage>(*QThreadPool::globalInstance(), std::move(lucru));
            const QImage img = co_await decodare;
            if (!eu)
                co_return;
            // A photo picked meanwhile stays.
            if (!img.isNull() && !stare_.fataB64) {
                imagine_ = img;
                refaFata();
            }
        }
    } catch (const ApiError&) {
        // The face box stays empty.
    }
    if (eu)
        Q_EMIT fataIncarcata();
}

QCoro::Task<> PontajAngajatScreen::_poza()
{
    QPointer<PontajAngajatScreen> eu(this);
    std::function<QWidget*()> f = [] { return foaiePoza(); };
    auto foaie = ui::arataFoaieJos<bool>(std::move(f), this);
    const std::optional<bool> ales = co_await foaie;
    if (!eu || ales != true)
        co_return;
    auto t = ui::alegePoza(this, ui::SursaPoza::Galerie, 90, 1000, true);
    const ui::PozaAleasa r = co_await t;
    if (!eu || r.stare == ui::PozaAleasa::Stare::Renuntat)
        co_return;
    const QImage img = r.aleasa() ? decodeazaFata(r.jpeg) : QImage();
    if (img.isNull()) {
        ui::mesaj(this, QString::fromUtf8("Nu am putut deschide poza."), {.eroare = true});
        co_return;
    }
    stare_.fataB64 = QString::fromLatin1(r.jpeg.toBase64());
    stare_.fataSterge = false;
    imagine_ = img;
    refaFata();
}

QCoro::Task<> PontajAngajatScreen::_alegeData(bool pana)
{
    QPointer<PontajAngajatScreen> eu(this);
    QDate initiala = QDate::fromString(pana && stare_.pana ? *stare_.pana : stare_.de, Qt::ISODate);
    if (!initiala.isValid())
        initiala = QDate::currentDate();
    auto t = alegeZiPC(this, initiala, kPrimaZi, kUltimaZi,
                       pana ? QString::fromUtf8("Valabil până la") : QString::fromUtf8("Valabil de la"));
    const std::optional<QDate> zi = co_await t;
    if (!eu || !zi)
        co_return;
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
    if (const std::optional<QString> e = acces::verificaAngajat(stare_)) {
        ui::mesaj(this, *e, {.eroare = true});
        Q_EMIT actiuneTerminata();
        co_return;
    }
    seteazaOcupat(true);
    try {
        auto t = raspunsActual(this, acces::salveazaAngajat(stare_));
        const bool actual = co_await t;
        if (!actual)
            co_return;
        if (pin_)
            pin_->clear();
        ui::mesaj(this, acces::textSalvat);
        // Busy until the page has gone: a success closes it.
        ui::Navigator::inchide(this, true);
        co_return;
    } catch (const ApiError& e) {
        ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    seteazaOcupat(false);
    Q_EMIT actiuneTerminata();
}

QCoro::Task<> PontajAngajatScreen::_sterge()
{
    if (!angajat_ || ocupat_)
        co_return;
    QPointer<PontajAngajatScreen> eu(this);
    auto intrebare = ui::confirma(this, QString::fromUtf8("Ștergi pe ") + stare_.nume.trimmed() + u'?',
                                  QString::fromUtf8("Persoana dispare de pe toate terminalele grupului: nu mai poate deschide "
                                                    "cu card, PIN sau față. Trecerile ei rămân în rapoarte."),
                                  QString::fromUtf8("Șterge"), QString::fromUtf8("Renunță"));
    const bool da = co_await intrebare;
    if (!eu)
        co_return;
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
        ui::Navigator::inchide(this, true);
        co_return;
    } catch (const ApiError& e) {
        ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    seteazaOcupat(false);
    Q_EMIT actiuneTerminata();
}

#include "moc_pontaj_angajat_screen.cpp"
