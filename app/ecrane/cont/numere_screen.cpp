/*
 * Manages the list of licence plates: it shows the entries, adds one from a small form and deletes
 * one by its id. Reading, adding and deleting all go through _cere, whose reply carries the full
 * list, so no change is made locally ahead of the server. Requests are numbered so that replies
 * arriving out of order cannot bring back an older list. The form sits outside the rebuilt part,
 * so what is typed in it survives each redraw by reconstruieste.
 */
#include "ecrane/cont/numere_screen.h"

#include "ecrane/cont/corp_lista.h"
#include "ecrane/cont/eticheta_cont.h"
#include "ecrane/cont/pictograme_cont.h"

#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/camp.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

constexpr QRgb kVerde = 0xFF22C55E;


// Checkable, but with no button group: alegeLista keeps the two chips exclusive.
QPushButton* cip(const QString& text, const char* nume)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(nume));
    b->setProperty("rol", QStringLiteral("chip"));
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

NumereLpr::NumereLpr(QWidget* parinte) : ui::Pagina(QStringLiteral("Numere de înmatriculare"), {}, parinte)
{
    setObjectName(QStringLiteral("NumereLpr"));

    // Built once and only hidden or shown later, unlike the cards.
    formular_ = new QWidget;
    auto* f = new QVBoxLayout(formular_);
    f->setContentsMargins(0, 0, 0, 0);
    f->setSpacing(10);
    textInfo_ = etichetaNumita(QString(), ui::stil(13, 400, 0, ui::kMut()), "info");
    f->addWidget(textInfo_);
    auto* campuri = new QHBoxLayout;
    campuri->setSpacing(10);
    ui::Camp* numar = ui::camp(QStringLiteral("Număr (ex. B123ABC)"));
    numar_ = numar->linie();
    numar_->setObjectName(QStringLiteral("numar"));
    // A hint for input methods: the typed text itself is never changed.
    numar_->setInputMethodHints(Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
    ui::Camp* et = ui::camp(QStringLiteral("Etichetă (opțional)"));
    eticheta_ = et->linie();
    eticheta_->setObjectName(QStringLiteral("eticheta"));
    campuri->addWidget(numar, 1);
    campuri->addWidget(et, 1);
    f->addLayout(campuri);
    auto* rand = new QHBoxLayout;
    rand->setSpacing(8);
    alba_ = cip(QStringLiteral("Lista albă"), "alba");
    neagra_ = cip(QStringLiteral("Lista neagră"), "neagra");
    // Qt flips a checkable button on a click before this runs. alegeLista then sets both chips
    // from lista_, so clicking the chosen chip again does not leave both unchecked.
    connect(alba_, &QPushButton::clicked, this, [this] { alegeLista(QStringLiteral("alba")); });
    connect(neagra_, &QPushButton::clicked, this, [this] { alegeLista(QStringLiteral("neagra")); });
    rand->addWidget(alba_);
    rand->addWidget(neagra_);
    rand->addStretch();
    auto* adauga = new QPushButton(QStringLiteral("Adaugă"));
    adauga->setObjectName(QStringLiteral("adauga"));
    adauga->setProperty("rol", QStringLiteral("plin"));
    adauga->setMinimumHeight(40);
    adauga->setCursor(Qt::PointingHandCursor);
    adauga->setIcon(ui::iconDin(ui::pictogramaContur([](QPainter& p) {
                                    p.drawLine(QPointF(12, 5), QPointF(12, 19));
                                    p.drawLine(QPointF(5, 12), QPointF(19, 12));
                                }),
                                Qt::white, 18));
    // The this-> is required: the local button named adauga hides the method here.
    connect(adauga, &QPushButton::clicked, this, [this] { neasteptat(this->adauga()); });
    // Enter in either field adds, as the button does.
    for (QLineEdit* c : {numar_, eticheta_})
        connect(c, &QLineEdit::returnPressed, this, [this] { neasteptat(this->adauga()); });
    rand->addWidget(adauga);
    f->addLayout(rand);
    // Qualified because both the local button and this class's own adauga() hide the base method.
    ui::Pagina::adauga(formular_);
    // Must come after both chips are created, since it sets their checked state.
    alegeLista(lista_);

    // A pull sends the empty request, which only reads the list. The lambda drops the bool because
    // the list body is given a task without a result.
    corp_ = std::make_unique<CorpLista>(this, [this]() -> QCoro::Task<> {
        auto t = _cere({});
        co_await t;
    }, 10);
    reconstruieste();
    neasteptat(_cere({}));
}

NumereLpr::~NumereLpr() = default;

void NumereLpr::deschide()
{
    // With no main navigator nothing is created and the call has no effect.
    ui::Navigator* nav = ui::Navigator::principal();
    if (!nav)
        return;
    auto* p = new NumereLpr;
    // Over the main frame, in the phone theme of the page that opened it.
    ui::buildTheme().aplica(p);
    // The theme is already applied at this point, so the page enters with its final look.
    auto r = nav->push(ui::rutaPagina(p));
    neasteptat(std::move(r));
}

void NumereLpr::alegeLista(const QString& lista)
{
    lista_ = lista;
    // Anything other than "neagra" counts as the white list, so exactly one chip is checked for
    // any value.
    alba_->setChecked(lista_ != QLatin1String("neagra"));
    neagra_->setChecked(lista_ == QLatin1String("neagra"));
}

// Returns true when the server accepted the request, even if its list was too old to be shown;
// false on an error or when there is no reply to use.
QCoro::Task<bool> NumereLpr::_cere(QJsonObject cerere)
{
    // Taken before the wait, so it records the order of sending. If requests 4 and 5 are out and 5
    // is answered first, aplicat_ becomes 5 and the late reply to 4 no longer passes g > aplicat_.
    const quint64 g = ++trimise_;
    try {
        auto t = raspunsActual(this, cereNumere(cerere));
        const std::optional<RaspunsNumere> r = co_await t;
        if (!r)
            co_return false;
        // A reply older than one already shown would take the list back in time.
        if (g > aplicat_) {
            aplicat_ = g;
            numere_ = r->numere;
            info_ = r->info;
            // From here on a failed request leaves the list in place and only shows a message.
            citit_ = true;
            eroare_.reset();
        }
        // Done for an outdated reply as well: the request itself has succeeded and the loading
        // state must end.
        incarca_ = false;
        reconstruieste();
        Q_EMIT raspuns();
        co_return true;
    } catch (const ApiError& e) {
        incarca_ = false;
        // The error card is meant for a screen that has never had a list; later failures must not
        // cover a good one.
        if (!citit_)
            eroare_ = e.mesaj;
        reconstruieste();
        ui::mesaj(this, e.mesaj, {.eroare = true});
        Q_EMIT raspuns();
    }
    co_return false;
}

QCoro::Task<> NumereLpr::adauga()
{
    // Copies of what is sent, kept for the comparison after the wait. The fields stay editable
    // during the request.
    const QString numar = numar_->text(), eticheta = eticheta_->text();
    const std::optional<QJsonObject> cerere = numere_lpr::adaugare(numar, lista_, eticheta);
    // No request could be made from these inputs, so nothing is sent and the fields keep their
    // text.
    if (!cerere)
        co_return;
    QPointer<NumereLpr> eu(this);
    auto t = _cere(*cerere);
    const bool bine = co_await t;
    // Cleared after a success only, and only when they still hold what was sent.
    if (!eu || !bine)
        co_return;
    // If another plate was typed while waiting, the texts differ and neither field is cleared, so
    // the new entry is not lost.
    if (numar_->text() == numar && eticheta_->text() == eticheta) {
        numar_->clear();
        eticheta_->clear();
    }
}

// Sends the deletion at once, with no confirmation step; the card disappears when the reply's list
// is drawn.
QCoro::Task<> NumereLpr::sterge(QJsonValue id)
{
    auto t = _cere(numere_lpr::stergere(id));
    co_await t;
}

void NumereLpr::reconstruieste()
{
    // The form is hidden while loading, and the method returns early so that no cards are drawn
    // under the loading display.
    formular_->setVisible(!incarca_);
    if (incarca_) {
        corp_->incarcare();
        return;
    }
    // The old cards are emptied out first, since the whole list is drawn again each time.
    corp_->goleste(true);
    textInfo_->setText(info_);
    textInfo_->setVisible(!info_.isEmpty());
    QVBoxLayout* l = corp_->lista();
    l->addSpacing(6);
    // The two notes exclude each other: after a failed first read it is not known whether the list
    // is empty, so only the error is shown.
    if (eroare_) {
        auto* c = new ui::MesajEroare(*eroare_);
        c->setObjectName(QStringLiteral("eroare"));
        l->addWidget(c);
    } else if (numere_.isEmpty()) {
        l->addWidget(etichetaNumita(QStringLiteral("Nicio înregistrare încă."), ui::stil(13, 400, 0, ui::kMut()), "gol"));
    }
    for (const NumarLpr& n : std::as_const(numere_)) {
        auto* c = new QFrame;
        c->setObjectName(QStringLiteral("numarCard"));
        c->setProperty("rol", QStringLiteral("card"));
        c->setProperty("id", n.id.toVariant());
        auto* r = new QHBoxLayout(c);
        r->setContentsMargins(14, 10, 8, 10);
        r->setSpacing(12);
        // The icon's picture, colour and object name all follow neagra(), so the two lists can be
        // told apart without reading the line of text.
        auto* icon = n.neagra() ? new ui::Icon(pictograme_cont::interzis(), ui::kEroare(), 24)
                                : new ui::Icon(pictograme_cont::scutBifa(), QColor::fromRgba(kVerde), 24);
        icon->setObjectName(n.neagra() ? QStringLiteral("iconNeagra") : QStringLiteral("iconAlba"));
        r->addWidget(icon);
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        col->addWidget(etichetaNumita(n.numar, ui::stil(17, 800, 2, ui::kTxt()), "placuta"));
        col->addWidget(etichetaNumita(numere_lpr::linie(n), ui::stil(12, 400, 0, ui::kMut()), "linie"));
        r->addLayout(col, 1);
        auto* sterge = new QToolButton;
        sterge->setObjectName(QStringLiteral("sterge"));
        sterge->setToolTip(QStringLiteral("Șterge"));
        sterge->setAccessibleName(QStringLiteral("Șterge"));
        sterge->setAutoRaise(true);
        sterge->setCursor(Qt::PointingHandCursor);
        sterge->setIconSize(QSize(20, 20));
        sterge->setIcon(ui::iconDin(ui::pictograme::cos(), ui::kMut(), 20));
        // The handler keeps its own copy because numere_ is replaced by the next applied reply.
        const QJsonValue id = n.id;
        // The this-> is needed since the local button named sterge hides the method.
        connect(sterge, &QToolButton::clicked, this, [this, id] { neasteptat(this->sterge(id)); });
        r->addWidget(sterge);
        l->addWidget(c);
    }
    // Takes up the spare height, so a short list stays at the top.
    l->addStretch();
}

#include "moc_numere_screen.cpp"
