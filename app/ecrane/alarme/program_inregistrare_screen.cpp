/*
 * Shows and edits the recording schedule of one camera, with `blocuri_` as the single state.
 * `_citeste` fills it and rebuilds the page, which has three forms: error, waiting and content.
 * The edits (whole week, day and night preset, one day) all end in `_modificat`, which stores the
 * new blocks, redraws the day rows and hands them to `salvare_`. The saver reports back through
 * signals to `arataStarea`. A rebuild destroys the widgets, so the pointers to them are null
 * unless the content is shown.
 */
#include "ecrane/alarme/program_inregistrare_screen.h"

#include "ecrane/alarme/zi_inregistrare.h"
#include "ecrane/echipamente/copiaza_pe_camere.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "nucleu/raspuns_actual.h"
#include "ui/alege_ora.h"
#include "ui/blocuri.h"
#include "ui/coloana.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

using namespace program_inregistrare;

namespace {

// Two overlapping sheets: a copy.
ui::Pictograma copie()
{
    // The front sheet spans 8.5 to 20.5. The back one, 3.5 to 15.5, is an open line that stops
    // short of it, so it looks covered although nothing is filled.
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(8.5, 8.5, 12, 12), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(5.5, 15.5), QPointF(3.5, 15.5), QPointF(3.5, 3.5), QPointF(15.5, 3.5),
                                  QPointF(15.5, 5.5)}));
    });
}

QLabel* mic(const QString& text, const QString& nume, Qt::Alignment aliniere = Qt::AlignLeft | Qt::AlignVCenter)
{
    QLabel* l = ui::etichetaText(text, ui::stil(12, 400, 0, ui::kMut()), aliniere);
    l->setObjectName(nume);
    return l;
}

// A square of the legend and its label.
QWidget* legenda(const QColor& culoare, const QString& text)
{
    // Created without a parent: the page takes it over when its row is added to the column.
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto* patrat = new QFrame;
    patrat->setFixedSize(12, 12);
    // Outlined, so that the soft square of "nu înregistrează" shows on the page too.
    patrat->setStyleSheet(QStringLiteral("background: %1; border: 1px solid %2; border-radius: 3px;")
                              .arg(ui::culoareCss(culoare), ui::culoareCss(ui::kLine())));
    l->addWidget(patrat);
    l->addWidget(mic(text, QString()));
    return w;
}

} // namespace

ProgramInregistrareScreen::ProgramInregistrareScreen(std::shared_ptr<Camera> camera, Ceas& ceas, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Program de înregistrare"), {}, parinte)
    , camera_(std::move(camera))
{
    setObjectName(QStringLiteral("ProgramInregistrareScreen"));
    // The parameter `camera` has been moved from, so only `camera_` may be used here. Without a
    // camera the saver gets an empty identifier and channel 0.
    salvare_ = new SalvareProgram(camera_ ? camera_->echipament() : QString(), camera_ ? camera_->canal() : 0, ceas, this);
    // The status text and the running flag change separately, and both signals lead to the same
    // refresh.
    connect(&salvare_->stare(), &NotificatorValoare::schimbat, this, &ProgramInregistrareScreen::arataStarea);
    connect(salvare_, &SalvareProgram::seSalveazaSchimbat, this, &ProgramInregistrareScreen::arataStarea);
    connect(salvare_, &SalvareProgram::eroare, this, [this](const QString& text) { ui::mesaj(this, text, {.eroare = true}); });
    auto* continut = new QWidget;
    // The action chips keep the kit's chip look in any host.
    continut->setStyleSheet(ui::buildTheme().foaieChipuri());
    corp_ = new QVBoxLayout(continut);
    corp_->setContentsMargins(0, 0, 0, 16);
    corp_->setSpacing(10);
    adauga(continut);
    reconstruieste();
    neasteptat(_citeste());
}

// The saver is deleted here, while the members still exist. Left to the parent's own clean-up, it
// would go after they are destroyed, and a signal from it would reach `arataStarea` on a
// half-destroyed page.
ProgramInregistrareScreen::~ProgramInregistrareScreen()
{
    // A save still owed goes out now (the saving sends it without the page).
    delete salvare_;
}

QString ProgramInregistrareScreen::stareSalvare() const { return salvare_->stare().valoare(); }

void ProgramInregistrareScreen::seteazaZiua(QTime de, QTime pana)
{
    // Seconds are dropped, so 07:00:30 becomes 07:00. The bounds outlive a rebuild, while the
    // buttons exist only with the content, hence the null tests. Nothing is saved here: the bounds
    // count only when the preset is applied.
    ziuaDe_ = QTime(de.hour(), de.minute());
    ziuaPana_ = QTime(pana.hour(), pana.minute());
    if (de_)
        de_->setText(QStringLiteral("ziua de la ") + textOra(ziuaDe_));
    if (pana_)
        pana_->setText(QStringLiteral("până la ") + textOra(ziuaPana_));
}

// Clears the blocks and the error first, so the page falls back to the spinner. While `blocuri_`
// is empty the edit methods do nothing, so a schedule that has not been read cannot be
// overwritten.
QCoro::Task<> ProgramInregistrareScreen::_citeste()
{
    ++generatie_;
    eroare_.reset();
    blocuri_.reset();
    reconstruieste();
    // The coroutine's own reference keeps the camera alive for as long as the read lasts.
    const std::shared_ptr<Camera> camera = camera_;
    try {
        auto t = raspunsActual(this, generatie_, citeste(camera ? camera->echipament() : QString(), camera ? camera->canal() : 0));
        std::optional<Blocuri> r = co_await t;
        // Empty for a late reply: the coroutine ends before it touches a member.
        if (!r)
            co_return;
        blocuri_ = std::move(*r);
    } catch (const ApiError& e) {
        // The backend's message is shown as it is; another failure shows a fixed text, and its
        // detail goes to the report. In both cases `blocuri_` stays empty, so the retry button is
        // the way back to the content.
        eroare_ = e.mesaj;
    } catch (const std::exception& e) {
        eroare_ = textIlizibil;
        Raport::eroare(QString::fromUtf8(e.what()), {}, QString::fromLatin1("program inregistrare"));
    }
    reconstruieste();
    Q_EMIT citit();
}

void ProgramInregistrareScreen::reconstruieste()
{
    // Taken before the column is emptied, because the focused widget is about to go; `redaFocus`
    // uses it to place the focus among the new widgets.
    const QString focus = numeFocus(this);
    golesteColoana(corp_);
    // These pointers must be cleared together with the column. The saver's signals and a time
    // picker that closes later still reach `arataStarea` and `seteazaZiua`, which rely on null to
    // skip widgets that are gone.
    zile_.clear();
    stare_ = nullptr;
    copiaza_ = nullptr;
    de_ = pana_ = nullptr;
    // Tested before `blocuri_`: a failed read has no blocks either, and would otherwise leave the
    // spinner turning for good.
    if (eroare_) {
        auto* e = new ui::MesajEroare(*eroare_);
        e->setObjectName(QStringLiteral("eroare"));
        corp_->addWidget(e);
        QPushButton *reia =
            ui::butonRol(QStringLiteral("Reîncearcă"),
                         QStringLiteral("reincearca"), QStringLiteral("plin"));
        connect(reia, &QPushButton::clicked, this, [this] { neasteptat(_citeste()); });
        corp_->addWidget(reia, 0, Qt::AlignHCenter);
        corp_->addStretch();
        redaFocus(this, focus);
        return;
    }
    if (!blocuri_) {
        auto* s = new ui::Incarcare(34);
        s->setObjectName(QStringLiteral("incarcare"));
        corp_->addSpacing(40);
        corp_->addWidget(s, 0, Qt::AlignHCenter);
        corp_->addStretch();
        return;
    }
    QLabel* nume = ui::etichetaText(camera_ ? camera_->nume() : QString(), ui::tSectiune());
    nume->setObjectName(QStringLiteral("numeCamera"));
    corp_->addWidget(nume);
    auto* intro = new ui::TextSpatiat(QStringLiteral("Când înregistrează camera pe discul echipamentului."),
                                      ui::stil(13, 400, 0, ui::kMut()), 1.4);
    intro->setObjectName(QStringLiteral("intro"));
    corp_->addWidget(intro);

    auto* actiuni = new QHBoxLayout;
    actiuni->setSpacing(8);
    QPushButton *continuu =
        ui::butonRol(QStringLiteral("Continuu non-stop"),
                     QStringLiteral("continuu"), QStringLiteral("chip"));
    continuu->setIcon(ui::iconDin(zi_inregistrare::cercPlin(), ui::kInfo(), 18));
    connect(continuu, &QPushButton::clicked, this, [this] { _toataZiua(modContinuu); });
    QPushButton *evenimente =
        ui::butonRol(QStringLiteral("Doar la evenimente"),
                     QStringLiteral("evenimente"), QStringLiteral("chip"));
    evenimente->setIcon(ui::iconDin(zi_inregistrare::fulger(), ui::kAmbra(), 18));
    connect(evenimente, &QPushButton::clicked, this, [this] { _toataZiua(modEvenimente); });
    actiuni->addWidget(continuu);
    actiuni->addWidget(evenimente);
    actiuni->addStretch();
    corp_->addLayout(actiuni);

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("presetare"));
    card->setProperty("rol", QStringLiteral("card"));
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(14, 12, 10, 10);
    cl->setSpacing(6);
    QLabel* titlu = ui::etichetaText(QStringLiteral("Ziua continuu, noaptea doar la evenimente"), ui::stil(14, 700, 0, ui::kTxt()));
    titlu->setObjectName(QStringLiteral("titluPresetare"));
    titlu->setWordWrap(true);
    cl->addWidget(titlu);
    auto* rand = new QHBoxLayout;
    rand->setSpacing(2);
    de_ = ui::butonRol(QString(), QStringLiteral("ziuaDe"),
                       QStringLiteral("text"));
    pana_ = ui::butonRol(QString(), QStringLiteral("ziuaPana"),
                         QStringLiteral("text"));
    // The buttons were made without text; this writes the bounds already held, so a rebuild keeps
    // the hours chosen before it.
    seteazaZiua(ziuaDe_, ziuaPana_);
    connect(de_, &QPushButton::clicked, this, [this] { neasteptat(_alegeOra(true)); });
    connect(pana_, &QPushButton::clicked, this, [this] { neasteptat(_alegeOra(false)); });
    QPushButton *aplica =
        ui::butonRol(QStringLiteral("Aplică"), QStringLiteral("aplica"),
                     QStringLiteral("contur"));
    const QColor brand = ui::kBrand();
    // A tonal filled button: the brand red's tint behind its own colour.
    aplica->setStyleSheet(QStringLiteral("QPushButton { background: rgba(%1, %2, %3, 0.14); color: %4; border: none;"
                                         " border-radius: 12px; min-height: 36px; padding: 0 14px; font-weight: 600; }")
                              .arg(brand.red())
                              .arg(brand.green())
                              .arg(brand.blue())
                              .arg(ui::culoareCss(ui::temaIntunecata ? QColor(0xFFFF8A8E) : brand)));
    // The result can be ignored: refused hours have already shown their message.
    connect(aplica, &QPushButton::clicked, this, [this] { _ziuaNoaptea(); });
    rand->addWidget(de_);
    rand->addWidget(pana_);
    rand->addStretch();
    rand->addWidget(aplica);
    cl->addLayout(rand);
    corp_->addWidget(card);

    auto* scara = new QWidget;
    scara->setObjectName(QStringLiteral("scara"));
    auto* sl = new QHBoxLayout(scara);
    // The left margin is the rows' own `latimeNume`, so the scale leaves out the width of the day
    // names.
    sl->setContentsMargins(RandZiInregistrare::latimeNume, 0, 4, 0);
    sl->setSpacing(0);
    const char* ore[] = {"00", "06", "12", "18", "24"};
    for (int i = 0; i < 5; ++i) {
        // The five cells share the width equally; the outer labels are pushed to the edges so that
        // 00 and 24 mark the ends of the scale.
        const Qt::Alignment a = i == 0 ? Qt::AlignLeft : i == 4 ? Qt::AlignRight : Qt::AlignHCenter;
        QLabel* o = ui::etichetaText(QString::fromLatin1(ore[i]), ui::stil(11, 400, 0, ui::kMut()), a | Qt::AlignVCenter);
        o->setObjectName(QStringLiteral("ora%1").arg(i));
        sl->addWidget(o, 1);
    }
    corp_->addWidget(scara);

    auto* zile = new QWidget;
    zile->setObjectName(QStringLiteral("zile"));
    auto* zl = new QVBoxLayout(zile);
    zl->setContentsMargins(0, 0, 0, 0);
    zl->setSpacing(2);
    // Days count from 1, and the rows are appended in that order, which `randZi` relies on when it
    // reads index `zi - 1`.
    for (int zi = 1; zi <= 7; ++zi) {
        auto* r = new RandZiInregistrare(zi);
        r->seteaza(*blocuri_);
        connect(r, &QAbstractButton::clicked, this, [this, zi] { neasteptat(_ziPersonalizata(zi)); });
        zile_.append(r);
        zl->addWidget(r);
    }
    corp_->addWidget(zile);

    auto* leg = new QHBoxLayout;
    leg->setSpacing(14);
    leg->addWidget(legenda(QColor::fromRgba(zi_inregistrare::kContinuu), QStringLiteral("continuu")));
    leg->addWidget(legenda(QColor::fromRgba(zi_inregistrare::kEvenimente), QStringLiteral("la evenimente")));
    leg->addWidget(legenda(ui::kSoft(), QStringLiteral("nu înregistrează")));
    leg->addStretch();
    corp_->addLayout(leg);

    auto* indiciu = new ui::TextSpatiat(
        QStringLiteral("Atinge o zi ca s-o schimbi. „La evenimente” = mișcare și detecțiile pornite pe cameră."),
        ui::stil(12, 400, 0, ui::kMut()), 1.4);
    indiciu->setObjectName(QStringLiteral("indiciu"));
    corp_->addWidget(indiciu);

    stare_ = mic(QString(), QStringLiteral("stareSalvare"), Qt::AlignCenter);
    corp_->addWidget(stare_);

    copiaza_ = ui::butonRol(QStringLiteral("Copiază pe alte camere"),
                            QStringLiteral("copiazaPeCamere"),
                            QStringLiteral("contur"));
    copiaza_->setIcon(ui::iconDin(copie(), ui::kTxt(), 18));
    connect(copiaza_, &QPushButton::clicked, this, [this] { neasteptat(copiaza()); });
    corp_->addWidget(copiaza_);
    corp_->addStretch();
    // The label and the copy button are new, so they take the saver's present state at once; a
    // write may be running during the rebuild.
    arataStarea();
    redaFocus(this, focus);
}

void ProgramInregistrareScreen::arataStarea()
{
    // Also runs from the saver's signals while the error card or the spinner is shown; both
    // pointers are null then.
    if (stare_) {
        const QString s = salvare_->stare().valoare();
        // An empty status means that there is nothing to report, so the standing hint takes its
        // place. The saved state is recognised by its text, `textSalvat`, and is the one shown
        // heavier and in the success colour.
        stare_->setText(s.isEmpty() ? QStringLiteral("Modificările se salvează singure.") : s);
        ui::stil(12, s == textSalvat ? 600 : 400, 0, s == textSalvat ? ui::kSucces() : ui::kMut()).aplica(stare_);
    }
    if (copiaza_)
        copiaza_->setEnabled(!salvare_->seSalveaza());
}

// The common end of the edits. It redraws the rows in place, without a rebuild, so the other
// widgets and the focus stay. The blocks are moved into the saver last, because the rows still
// read them before that.
void ProgramInregistrareScreen::_modificat(Blocuri blocuri)
{
    blocuri_ = blocuri;
    for (RandZiInregistrare* r : std::as_const(zile_))
        r->seteaza(blocuri);
    salvare_->modificat(std::move(blocuri));
}

void ProgramInregistrareScreen::_toataZiua(const QString& mod)
{
    if (!blocuri_)
        return;
    // Built from `mod` alone: nothing of the earlier days is carried over.
    _modificat(toataSaptamana(mod));
}

bool ProgramInregistrareScreen::_ziuaNoaptea()
{
    if (!blocuri_)
        return false;
    // With the initial bounds, 07:00 and 20:00, the preset is built. With 20:00 and 07:00 the end
    // comes before the start, so the result is empty, the message is shown and `blocuri_` stays as
    // it was.
    std::optional<Blocuri> b = ziuaNoaptea(ziuaDe_, ziuaPana_);
    if (!b) {
        ui::mesaj(this, textOreGresite, {.eroare = true});
        return false;
    }
    _modificat(std::move(*b));
    return true;
}

void ProgramInregistrareScreen::_seteazaZiua(int zi, const QString& mod)
{
    if (!blocuri_)
        return;
    // Unlike the week presets, this starts from the current blocks.
    _modificat(cuZiua(*blocuri_, zi, mod));
}

QCoro::Task<> ProgramInregistrareScreen::_ziPersonalizata(int zi)
{
    QPointer<ProgramInregistrareScreen> eu(this);
    auto foaie = zi_inregistrare::alegeModZi(this, zi);
    const std::optional<QString> mod = co_await foaie;
    // The optional is tested, not the text: no value means that the sheet closed without a choice,
    // while an empty string is a real choice, a day with no recording.
    if (!eu || !mod)
        co_return;
    // `_seteazaZiua` tests `blocuri_` again, which covers a read started while the sheet was open.
    _seteazaZiua(zi, *mod);
}

QCoro::Task<> ProgramInregistrareScreen::_alegeOra(bool deLa)
{
    QPointer<ProgramInregistrareScreen> eu(this);
    const QString titlu = deLa ? QString::fromUtf8("Ziua de la") : QString::fromUtf8("Ziua până la");
    auto alegere = ui::alegeOra(this, titlu, deLa ? ziuaDe_ : ziuaPana_);
    const std::optional<QTime> t = co_await alegere;
    if (!eu || !t)
        co_return;
    // The other bound is read only now, after the wait, so a change made to it meanwhile is kept.
    // The order of the two is not checked here but in `_ziuaNoaptea`, so one bound can be moved
    // past the other on the way to a valid pair.
    if (deLa)
        seteazaZiua(*t, ziuaPana_);
    else
        seteazaZiua(ziuaDe_, *t);
}

QCoro::Task<> ProgramInregistrareScreen::copiaza()
{
    // The enabled state is tested here too, since this method can be called without the button,
    // and a copy must not start while a write runs.
    if (!blocuri_ || !camera_ || !copiaza_ || !copiaza_->isEnabled())
        co_return;
    // Taken from the blocks on the page, so it includes a change that still waits for its save.
    const QJsonObject cfg = deCopiat(*blocuri_);
    auto copiere = echipament::copiazaPeCamere(this, QString::fromLatin1("rec_program_salveaza"), cfg, camera_->id(),
                                               QString::fromUtf8("programul de înregistrare"));
    // Nothing of the page is used after this wait, so no guard pointer is needed.
    co_await copiere;
}

RandZiInregistrare* ProgramInregistrareScreen::randZi(int zi) const
{
    // Days 1 to 7 map to indexes 0 to 6. Other numbers give null, as do all days while the rows
    // are not shown; the pointer is good until the next rebuild.
    return zi >= 1 && zi <= zile_.size() ? zile_.at(zi - 1) : nullptr;
}

#include "moc_program_inregistrare_screen.cpp"
