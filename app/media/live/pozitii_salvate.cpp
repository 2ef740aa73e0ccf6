/*
 * Shows a camera's stored positions in a sheet and runs the recall and save requests. State lives
 * in three optionals: refa rebuilds the body from the list and the error, and actualizeazaStare
 * locks or frees the controls from inLucru_. The constructor draws the spinner and starts incarca,
 * whose reply leads back to refa; mergi closes the sheet on success, while salveaza reloads the
 * list. The coroutines hold a QPointer to the widget and test it after waiting, since the sheet
 * may be gone by then.
 */
#include "media/live/pozitii_salvate.h"

#include "media/live/pictograme_live.h"
#include "media/live/rand_lista.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "ui/dialoguri.h"
#include "ui/foaie_jos.h"
#include "ui/incarcare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

const QString PozitiiSalvate_::textGol = QStringLiteral(
    "Camera nu are încă poziții salvate. Îndreapt-o unde vrei și apasă „Salvează poziția de acum”.");

namespace {
constexpr int kMargine = 20;
constexpr int kSpatiu = 8;
constexpr int kJos = 16;
} // namespace

// Reads camera_, not the parameter, which has been moved from by then; this relies on camera_
// being declared before dispozitiv_. A null camera gives a default Dispozitiv.
PozitiiSalvate_::PozitiiSalvate_(std::shared_ptr<Camera> camera, QWidget* parinte)
    : QWidget(parinte)
    , camera_(std::move(camera))
    , dispozitiv_(camera_ ? dispozitivPtz(*camera_) : Dispozitiv{})
{
    setObjectName(QStringLiteral("pozitiiSalvate"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, kJos);
    l->setSpacing(kSpatiu);
    auto* titlu = ui::etichetaText(QStringLiteral("Poziții salvate"), ui::tSectiune());
    titlu->setObjectName(QStringLiteral("titlu"));
    titlu->setContentsMargins(kMargine, 0, kMargine, 0);
    titlu_ = titlu;
    l->addWidget(titlu);

    derulare_ = new QScrollArea;
    derulare_->setFrameShape(QFrame::NoFrame);
    derulare_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    derulare_->setWidgetResizable(true);
    derulare_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    derulare_->viewport()->setAutoFillBackground(false);
    // The scroll area's own height hint is ignored: it takes what the title and button leave, and
    // heightForWidth measures the body instead.
    derulare_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    l->addWidget(derulare_, 1);

    salveaza_ = new QPushButton(ui::iconDin(pictogrameLive::adaugaLocatie(), ui::kTxt(), 20),
                                QStringLiteral("Salvează poziția de acum"));
    salveaza_->setObjectName(QStringLiteral("salveaza"));
    salveaza_->setProperty("rol", QStringLiteral("contur"));
    salveaza_->setIconSize(QSize(20, 20));
    salveaza_->setCursor(Qt::PointingHandCursor);
    // Its own look as well, for a context without the phone theme's sheet.
    salveaza_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                                            " border-radius: 14px; min-height: 46px; padding: 0 16px; font-weight: 600; }"
                                            "QPushButton:disabled { color: %3; }")
                                 .arg(ui::culoareCss(ui::kTxt()), ui::culoareCss(ui::kLine()), ui::culoareCss(ui::kOff())));
    connect(salveaza_, &QPushButton::clicked, this, [this] { neasteptat(salveaza()); });
    auto* randButon = new QHBoxLayout;
    randButon->setContentsMargins(kMargine, 0, kMargine, 0);
    randButon->addWidget(salveaza_);
    l->addLayout(randButon);

    // With neither list nor error yet, this puts up the spinner and hides the save button until
    // the load ends.
    refa();
    neasteptat(incarca());
}

// Rows already destroyed are left out, so an index here matches the list of positions only while
// all rows exist.
QList<RandLista*> PozitiiSalvate_::randuri() const
{
    QList<RandLista*> r;
    for (const QPointer<RandLista>& x : randuri_)
        if (x)
            r.append(x);
    return r;
}

// 60 % of the window's height, for example 480 in a window 800 high. Without a separate window
// around it, the widget is its own window and a share of its own height would be circular, so
// there is no limit.
int PozitiiSalvate_::plafon() const
{
    const QWidget* f = window();
    return f && f != this ? int(f->height() * 0.6) : QWIDGETSIZE_MAX;
}

int PozitiiSalvate_::heightForWidth(int w) const
{
    const int lc = std::max(0, w - 2 * kMargine);
    int h = titlu_->heightForWidth(lc);
    if (h < 0)
        h = titlu_->sizeHint().height();
    if (corp_)
        h += kSpatiu + (corp_->hasHeightForWidth() ? corp_->heightForWidth(w) : corp_->sizeHint().height());
    // isHidden tells whether the button was hidden explicitly; isVisible would also be false
    // before the sheet is first shown and the height would come out too small.
    if (!salveaza_->isHidden())
        h += kSpatiu + salveaza_->sizeHint().height();
    return std::min(h + kJos, plafon());
}

QSize PozitiiSalvate_::sizeHint() const
{
    const int w = width() > 0 ? width() : 420;
    return {w, heightForWidth(w)};
}

// Replaces the whole body. The error is tested first, so a failed reload shows its text even when
// an older list is still held, and the save button shows only with a list and no error.
void PozitiiSalvate_::refa()
{
    // Forget the old rows at once: they live on until deleteLater takes effect, and
    // actualizeazaStare must not count them among the new ones.
    randuri_.clear();
    auto* corp = new QWidget;
    auto* l = new QVBoxLayout(corp);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    const bool incarcat = !eroare_ && pozitii_;
    auto text = [&](const QString& t, const QString& nume) {
        auto* x = new ui::TextSpatiat(t, ui::stil(14, 400, 0, ui::kMut()), 1.4);
        x->setObjectName(nume);
        x->setContentsMargins(kMargine, 4, kMargine, 4);
        l->addWidget(x);
    };
    if (eroare_) {
        text(*eroare_, QStringLiteral("eroare"));
    } else if (!pozitii_) {
        auto* s = new ui::Incarcare(28);
        s->setObjectName(QStringLiteral("incarcare"));
        l->addSpacing(12);
        l->addWidget(s, 0, Qt::AlignHCenter);
        l->addSpacing(12);
    } else if (pozitii_->isEmpty()) {
        text(textGol, QStringLiteral("gol"));
    } else {
        for (int i = 0; i < pozitii_->size(); ++i) {
            auto* r = new RandLista(pictogrameLive::locatie(), pozitii_->at(i).nume, QString(), {});
            r->setObjectName(QStringLiteral("pozitie_%1").arg(i));
            // The row keeps just its index. That stays right because incarca calls refa
            // immediately after replacing the list.
            r->seteazaActiune([this, i] { neasteptat(mergi(i)); });
            randuri_.append(r);
            l->addWidget(r);
        }
    }
    salveaza_->setVisible(incarcat);
    // The old body may be where the click that led here came from: it goes later.
    if (QWidget* vechi = derulare_->takeWidget())
        vechi->deleteLater();
    derulare_->setWidget(corp);
    // Has to follow setWidget, which turns the background fill on.
    corp->setAutoFillBackground(false); // the sheet shows through
    corp_ = corp;
    // The new rows start without the current lock; a reload during a save needs it put on them.
    actualizeazaStare();
    updateGeometry();
}

// The test is whether inLucru_ holds a value, not which one: 0 means the first row is busy. While
// saving it holds -1, which equals no row index, so everything is locked and no row spins.
void PozitiiSalvate_::actualizeazaStare()
{
    for (int i = 0; i < randuri_.size(); ++i) {
        RandLista* r = randuri_[i];
        if (!r)
            continue;
        r->setEnabled(!inLucru_);
        r->seteazaOcupat(inLucru_ == i);
    }
    salveaza_->setEnabled(!inLucru_);
}

QCoro::Task<> PozitiiSalvate_::incarca()
{
    QPointer<PozitiiSalvate_> eu(this);
    // Each load takes a new number. If a second starts before the first replies, the first finds 2
    // instead of its own 1 and drops its result, whichever order the replies come in.
    const int generatie = ++incarcare_;
    const Dispozitiv d = dispozitiv_;
    std::optional<QList<PozitiePtz>> lista;
    std::optional<QString> eroare;
    try {
        auto cerere = comenziLive::pozitii(d);
        lista = co_await cerere;
    } catch (const ApiError& e) {
        eroare = e.mesaj;
    }
    if (!eu || eu->incarcare_ != generatie)
        co_return;
    // Also clears an earlier error after a success. On failure the previous list is kept, though
    // refa shows the error.
    eu->eroare_ = eroare;
    if (lista)
        eu->pozitii_ = lista;
    eu->refa();
}

QCoro::Task<> PozitiiSalvate_::mergi(int index)
{
    if (inLucru_ || !pozitii_ || index < 0 || index >= pozitii_->size())
        co_return;
    QPointer<PozitiiSalvate_> eu(this);
    // Copied before waiting, as a reload could replace the list meanwhile.
    const QJsonValue id = pozitii_->at(index).id;
    inLucru_ = index;
    actualizeazaStare();
    try {
        auto cerere = comenziLive::mergiLa(dispozitiv_, id);
        co_await cerere;
    } catch (const ApiError& e) {
        if (eu) {
            eu->inLucru_.reset();
            eu->actualizeazaStare();
            ui::mesaj(eu, e.mesaj, {.eroare = true});
        }
        co_return;
    }
    // inLucru_ stays set on success, so no second recall can start while the sheet closes.
    if (eu)
        ui::Navigator::inchide(eu);
}

QCoro::Task<> PozitiiSalvate_::salveaza()
{
    if (inLucru_)
        co_return;
    QPointer<PozitiiSalvate_> eu(this);
    ui::OptiuniText o;
    o.buton = QStringLiteral("Salvează");
    o.maxLen = 20;
    auto intrebare = ui::cereText(this, QStringLiteral("Numele poziției (ex. Poartă)"),
                                  QStringLiteral("Salvează poziția de acum"), o);
    const std::optional<QString> raspuns = co_await intrebare;
    // The lock is not held while the name is being asked for, so a recall may have started
    // meanwhile and is checked again. Cancelling or entering only spaces ends here without a
    // message.
    if (!eu || !raspuns || raspuns->trimmed().isEmpty() || eu->inLucru_)
        co_return;
    const QString nume = raspuns->trimmed();
    eu->inLucru_ = -1;
    eu->actualizeazaStare();
    try {
        auto cerere = comenziLive::salveaza(eu->dispozitiv_, nume);
        co_await cerere;
        if (eu) {
            // Waiting for the reload keeps the controls locked until it ends. incarca handles an
            // ApiError itself, so a failed reload shows in the body and the save is still reported
            // as done.
            auto reincarcare = eu->incarca();
            co_await reincarcare;
        }
        if (eu)
            ui::mesaj(eu, QStringLiteral("Poziția „") + nume + QStringLiteral("” a fost salvată."));
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(eu, e.mesaj, {.eroare = true});
    }
    if (eu) {
        eu->inLucru_.reset();
        eu->actualizeazaStare();
    }
}

// The factory holds its own shared pointer to the camera, so the camera outlives the caller's copy
// until the sheet's content is built; the widget then keeps one too.
QCoro::Task<> arataPozitiiSalvate(QWidget* context, std::shared_ptr<Camera> camera)
{
    // Named first: the compiler destroys a lambda turned into a function inside the awaited
    // expression twice.
    std::function<QWidget*()> constructor = [camera] { return new PozitiiSalvate_(camera); };
    auto foaie = ui::arataFoaieJos(std::move(constructor), context);
    co_await foaie;
}

#include "moc_pozitii_salvate.cpp"
