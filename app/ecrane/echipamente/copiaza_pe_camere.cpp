/*
 * Copies one setting of a camera onto other cameras the user picks. A coroutine filters the
 * possible targets, awaits a dialog with a tick list, starts the copying as a background job,
 * keeps a progress dialog up until the job's future finishes, then shows a summary with one row
 * per result. The dialogs change no camera themselves: the first answers with the chosen ids, the
 * second follows the job's progress value, the third reads the finished results. Since the
 * caller's widget may vanish during a wait, it is checked again before each later stage that needs
 * it.
 */
#include "ecrane/echipamente/copiaza_pe_camere.h"

#include "nucleu/echipamente/copiere_camere.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/blocuri.h"
#include "ui/dialoguri.h"
#include "ui/eticheta_taiata.h"
#include "ui/incarcare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/unelte_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include <QCoroFuture>
#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral and every task is started in a statement of its own
// before it is awaited.

namespace {

// The leading FF is the alpha: the summary passes these to QColor::fromRgba, which keeps it, so a
// value without it would paint an invisible sign.
constexpr QRgb verdeReusit = 0xFF16A34A;
constexpr QRgb ambraEsec = 0xFFD97706;

// Whether the caller is still on screen.
bool afisat(const QPointer<QWidget>& ctx) { return ctx && ctx->isVisible(); }

QLabel* titluDialog(const QString& text)
{
    QLabel* t = ui::etichetaText(text, ui::stil(17, 700, 0, ui::kTxt()));
    t->setObjectName(QStringLiteral("titlu"));
    t->setWordWrap(true);
    return t;
}

// A scrolling column of rows for a dialog's content: the area takes no focus of its own (the
// keyboard goes from row to row and the area follows); the rows go into the layout answered.
QVBoxLayout* coloanaDerulata(int spatiere, QScrollArea*& derulare)
{
    // The layout's parent widget is the scrolled content, which the summary later measures through
    // it. The caller still has to place `derulare` in its own card.
    auto* lista = new QWidget;
    auto* ll = new QVBoxLayout(lista);
    ll->setContentsMargins(0, 0, 6, 0);
    ll->setSpacing(spatiere);
    derulare = ui::derulareVerticala(lista);
    derulare->setObjectName(QStringLiteral("derulare"));
    derulare->setFocusPolicy(Qt::NoFocus);
    return ll;
}

// The subtitle of a check row: a press on it ticks the row as a press on the name does.
class SubtitluRand : public QLabel {
public:
    SubtitluRand(const QString& text, QCheckBox* bifa) : bifa_(bifa)
    {
        setText(text);
        // The text is a camera's place or device name, so anything in it that looks like markup
        // must show literally.
        setTextFormat(Qt::PlainText);
        ui::stil(12, 400, 0, ui::kMut()).aplica(this);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* ev) override
    {
        // Releasing outside the label cancels the press, as on a button. click() is used because
        // it emits clicked, which the dialog listens to; setChecked would tick the box without
        // recording the choice.
        if (ev->button() == Qt::LeftButton && rect().contains(ev->position().toPoint()))
            bifa_->click();
    }

private:
    QCheckBox* bifa_;
};

} // namespace

namespace echipament {

// Takes the cameras from the current application state. Without one the list is empty, so the call
// ends in the "no targets" message.
QCoro::Task<> copiazaPeCamere(QWidget* context, QString actiune, QJsonObject cfg, QString sursa, QString eticheta)
{
    AppState* stare = AppState::curent();
    auto t = copiazaPeCamere(context, stare ? stare->camere() : QList<CameraPtr>(), actiune, cfg, sursa, eticheta);
    co_await t;
}

QCoro::Task<> copiazaPeCamere(QWidget* context, QList<CameraPtr> camere, QString actiune, QJsonObject cfg, QString sursa,
                              QString eticheta)
{
    // The parameters are taken by value so that they live in the coroutine across its waits, but
    // `context` is a bare pointer: after the first wait only this guarded copy may be used.
    const QPointer<QWidget> ctx(context);
    const QList<CameraPtr> tinte = copiere::tinte(camere, sursa, actiune);
    if (tinte.isEmpty()) {
        if (ctx)
            ui::mesaj(ctx, copiere::textFaraTinte, {.eroare = true});
        co_return;
    }
    std::function<QWidget*()> alegere = [eticheta, tinte] { return new DialogAlegereCamere(eticheta, tinte); };
    auto dialogAlegere = ui::arataDialog<QStringList>(std::move(alegere), context);
    const std::optional<QStringList> ids = co_await dialogAlegere;
    // Cancelling, an empty choice or a caller no longer on screen all stop here, before the job
    // exists, so nothing has been copied.
    if (!ids || ids->isEmpty() || !afisat(ctx))
        co_return;
    // The ids are matched against the list taken before the dialog opened, so the job gets those
    // same camera objects, in list order.
    QList<CameraPtr> alese;
    for (const CameraPtr& c : tinte)
        if (ids->contains(c->id()))
            alese.append(c);

    // The result list and the future are fetched before anything is awaited. Later steps use only
    // these and a guarded pointer, so they do not depend on the job object still existing.
    CopiereSetare* lucru = LucruFundal::porneste(new CopiereSetare(alese, actiune, cfg));
    const std::shared_ptr<const QList<RezultatCopiere>> rezultate = lucru->rezultate();
    const QFuture<void> sfarsit = lucru->sfarsit();
    // The progress dialog is closed through its own route: whatever came above it meanwhile (a
    // message, the app lock, another dialog) stays where it is.
    auto progres = std::make_shared<QPointer<QWidget>>();
    // The builder stores the dialog in a shared slot because the coroutine needs it later to close
    // it. The slot reads null if the dialog was not built or is already destroyed.
    std::function<QWidget*()> p = [progres, c = QPointer<CopiereSetare>(lucru), n = int(alese.size())] {
        auto* d = new DialogProgresCopiere(c, n);
        *progres = d;
        return d;
    };
    ui::OptiuniDialog o;
    o.barrierDismissible = false;
    // Not awaited: the coroutine has to wait for the copying, not for this dialog, which closes
    // only when told to.
    neasteptat(ui::arataDialogVariant(std::move(p), ctx, o));
    if (!sfarsit.isFinished())
        co_await sfarsit;
    // Closed before the check on the caller below. The user cannot dismiss this dialog, so
    // returning first would leave it on screen for good.
    if (*progres)
        ui::Navigator::inchide(*progres);
    if (!afisat(ctx))
        co_return;
    std::function<QWidget*()> r = [rezultate] { return new DialogRezumatCopiere(*rezultate); };
    auto rezumat = ui::arataDialogVariant(std::move(r), ctx);
    co_await rezumat;
}

} // namespace echipament

// Builds one tick box per target, with `randuri_` in the same order as `tinte_`. The chosen ids in
// `selectie_` are the real state and the boxes only mirror it; it starts empty, so "Aplică" starts
// disabled.
DialogAlegereCamere::DialogAlegereCamere(const QString& eticheta, QList<CameraPtr> tinte, QWidget* parinte)
    : QFrame(parinte)
    , tinte_(std::move(tinte))
{
    setObjectName(QStringLiteral("alegereCamere"));
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* cadru = ui::cadruDialog(QString(), c, a);
    cadru->setFixedSize(latime, inaltime);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(cadru);

    c->addWidget(titluDialog(QStringLiteral("Copiază ") + eticheta));
    c->addSpacing(8);
    auto* rand = new QHBoxLayout;
    rand->setSpacing(4);
    toate_ = ui::butonText(QStringLiteral("Toate"));
    toate_->setObjectName(QStringLiteral("toate"));
    niciuna_ = ui::butonText(QStringLiteral("Niciuna"));
    niciuna_->setObjectName(QStringLiteral("niciuna"));
    numar_ = ui::etichetaText(QString(), ui::stil(13, 600, 0, ui::kMut()), Qt::AlignRight | Qt::AlignVCenter);
    numar_->setObjectName(QStringLiteral("numar"));
    rand->addWidget(toate_);
    rand->addWidget(niciuna_);
    rand->addStretch();
    rand->addWidget(numar_);
    c->addLayout(rand);
    c->addSpacing(6);

    QScrollArea* derulare = nullptr;
    QVBoxLayout* ll = coloanaDerulata(2, derulare);
    for (const CameraPtr& t : tinte_) {
        auto* bifa = new QCheckBox(t->nume());
        bifa->setObjectName(QStringLiteral("camera_") + t->id());
        ui::stil(14.5, 600, 0, ui::kTxt()).aplica(bifa);
        // A camera without a place shows its device's name instead. The box also carries the text
        // as its accessible description, since the subtitle is a separate label.
        const QString subtitlu = t->loc().isEmpty() ? t->numeEchipament() : t->loc();
        bifa->setAccessibleDescription(subtitlu);
        // Listens to clicked, not toggled: sincronizeaza() calls setChecked on every box, and that
        // must not come back into this handler.
        connect(bifa, &QCheckBox::clicked, this, [this, id = t->id()](bool da) {
            if (da)
                selectie_.insert(id);
            else
                selectie_.remove(id);
            sincronizeaza();
        });
        ll->addWidget(bifa);
        auto* sub = new SubtitluRand(subtitlu, bifa);
        sub->setObjectName(QStringLiteral("subtitlu_") + t->id());
        // Under the name, past the box.
        sub->setContentsMargins(bifa->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8, 0, 0, 6);
        ll->addWidget(sub);
        randuri_.append(bifa);
    }
    ll->addStretch();
    c->addWidget(derulare, 1);

    connect(toate_, &QPushButton::clicked, this, [this] {
        for (const CameraPtr& t : std::as_const(tinte_))
            selectie_.insert(t->id());
        sincronizeaza();
    });
    connect(niciuna_, &QPushButton::clicked, this, [this] {
        selectie_.clear();
        sincronizeaza();
    });
    auto* renunta = ui::butonText(QStringLiteral("Renunță"));
    renunta->setObjectName(QStringLiteral("renunta"));
    aplica_ = ui::butonPlin(QStringLiteral("Aplică"));
    aplica_->setObjectName(QStringLiteral("aplica"));
    connect(renunta, &QPushButton::clicked, this, [this] { ui::Navigator::inchide(this, QVariant(false)); });
    connect(aplica_, &QPushButton::clicked, this, [this] {
        // The button is already disabled for an empty selection; this check also keeps an empty
        // list from being returned as an answer.
        if (!selectie_.isEmpty())
            ui::Navigator::inchide(this, QVariant(alese()));
    });
    a->addWidget(renunta);
    a->addWidget(aplica_);
    sincronizeaza();
}

// Walks the targets rather than the selection, so the answer follows the order on screen: ticking
// the third camera and then the first returns first, third.
QStringList DialogAlegereCamere::alese() const
{
    QStringList r;
    for (const CameraPtr& t : tinte_)
        if (selectie_.contains(t->id()))
            r.append(t->id());
    return r;
}

// Brings boxes, count and button in line with `selectie_`; every change to the selection must be
// followed by it. With three targets, "Toate" gives three ticks, "3 alese" and an enabled button;
// "Niciuna" gives "0 alese" and a disabled one.
void DialogAlegereCamere::sincronizeaza()
{
    for (int i = 0; i < randuri_.size(); ++i)
        randuri_.at(i)->setChecked(selectie_.contains(tinte_.at(i)->id()));
    numar_->setText(QString::number(selectie_.size()) + QStringLiteral(" alese"));
    aplica_->setEnabled(!selectie_.isEmpty());
}

DialogProgresCopiere::DialogProgresCopiere(CopiereSetare* lucru, int total, QWidget* parinte)
    : QFrame(parinte)
{
    setObjectName(QStringLiteral("progresCopiere"));
    // The kit's dialog card without its Escape: nothing closes this dialog but the copy's end.
    auto* cadru = new QFrame;
    cadru->setProperty("rol", QStringLiteral("dialog"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(cadru);
    auto* c = new QHBoxLayout(cadru);
    c->setContentsMargins(24, 22, 28, 22);
    c->setSpacing(16);
    c->addWidget(new ui::Incarcare(34), 0, Qt::AlignVCenter);
    // Starts from the job's current value, as progress may have been made before the dialog was
    // built. With no job left it shows zero and gets no updates.
    text_ = ui::etichetaText(copiere::textProgres(lucru ? lucru->progres().valoare() : 0, total),
                             ui::stil(15, 600, 0, ui::kTxt()));
    text_->setObjectName(QStringLiteral("textProgres"));
    c->addWidget(text_, 1);
    setFocusPolicy(Qt::StrongFocus);
    if (lucru)
        connect(&lucru->progres(), &NotificatorValoare::schimbat, this,
                [this, total, c = QPointer<CopiereSetare>(lucru)] {
                    // The connection ends with the dialog, but the job is a separate object, so it
                    // is looked up through a guarded pointer. The signal goes out after the label
                    // is set, so a listener calling text() reads the new text.
                    if (!c)
                        return;
                    text_->setText(copiere::textProgres(c->progres().valoare(), total));
                    Q_EMIT textSchimbat(text_->text());
                });
}

QString DialogProgresCopiere::text() const { return text_->text(); }

// Reads the results only while building, so the list need not outlive the constructor. Rows follow
// the order of the results.
DialogRezumatCopiere::DialogRezumatCopiere(const QList<RezultatCopiere>& rezultate, QWidget* parinte)
    : QFrame(parinte)
{
    setObjectName(QStringLiteral("rezumatCopiere"));
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* cadru = ui::cadruDialog(QString(), c, a);
    cadru->setFixedWidth(latime);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(cadru);
    titlu_ = titluDialog(copiere::titluRezumat(rezultate));
    c->addWidget(titlu_);
    c->addSpacing(10);

    QScrollArea* derulare = nullptr;
    QVBoxLayout* ll = coloanaDerulata(10, derulare);
    for (int i = 0; i < rezultate.size(); ++i) {
        const RezultatCopiere& r = rezultate.at(i);
        auto* rand = new QWidget;
        // The names inside a row repeat from row to row, so a particular one has to be looked up
        // through its numbered row, starting at "rezultat0".
        rand->setObjectName(QStringLiteral("rezultat%1").arg(i));
        auto* h = new QHBoxLayout(rand);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        auto* semn = new ui::Icon(r.reusit ? ui::pictograme::bifaCerc() : ui::pictograme::exclamare(),
                                  QColor::fromRgba(r.reusit ? verdeReusit : ambraEsec), 22);
        semn->setObjectName(QStringLiteral("semn"));
        h->addWidget(semn, 0, Qt::AlignTop);
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        QLabel* nume = ui::etichetaText(r.camera, ui::stil(14.5, 600, 0, ui::kTxt()));
        nume->setObjectName(QStringLiteral("nume"));
        nume->setWordWrap(true);
        col->addWidget(nume);
        // A result without a message shows only the camera's name, with no empty line under it.
        if (!r.mesaj.isEmpty()) {
            auto* m = new ui::EtichetaTaiata(r.mesaj, 3);
            m->setObjectName(QStringLiteral("mesaj"));
            ui::stil(12.5, 400, 0, ui::kMut()).aplica(m);
            col->addWidget(m);
        }
        h->addLayout(col, 1);
        ll->addWidget(rand);
    }
    ll->addStretch();
    // As tall as the rows need, within what a small window leaves.
    const int inaltime = ll->parentWidget()->sizeHint().height();
    // Rows needing 220 fix the area at 220; 350 lets it range from 300 to 350; 900 keeps it
    // between 300 and 400, and the rest scrolls.
    derulare->setMinimumHeight(std::min(inaltime, 300));
    derulare->setMaximumHeight(std::min(inaltime, 400));
    c->addWidget(derulare, 1);

    ok_ = ui::butonPlin(QStringLiteral("OK"), 90, 44);
    ok_->setObjectName(QStringLiteral("ok"));
    connect(ok_, &QPushButton::clicked, this, [this] { ui::Navigator::inchide(this, QVariant(true)); });
    // Puts the keyboard on the only button, so the summary can be dismissed without the mouse.
    ui::focusLaAfisare(ok_);
    a->addWidget(ok_);
}

QString DialogRezumatCopiere::titlu() const { return titlu_->text(); }

#include "moc_copiaza_pe_camere.cpp"
