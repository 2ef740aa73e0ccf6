/*
 * Reads the list of reports and draws it into one column, each entry opening its own page. Control
 * runs in one loop: `reincarca` fetches and writes the fields, then `reconstruieste` throws the
 * column away and builds it again from those fields alone. The constructor starts the first round,
 * and the pull widget and the shortcut start later ones through the same coroutine. Overlapping
 * reads are told apart by `generatie_`, which goes up at the start of each. The UI code never
 * edits a card in place, so a change of state shows only after a rebuild.
 */
#include "ecrane/evenimente/rapoarte_screen.h"

#include "ecrane/evenimente/raport_screen.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/blocuri.h"
#include "ui/coloana.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/miscare.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

RapoarteScreen::RapoarteScreen(QWidget* parinte) : ui::Pagina(QStringLiteral("Rapoarte"), {}, parinte)
{
    setObjectName(QStringLiteral("RapoarteScreen"));
    auto* continut = new QWidget;
    corp_ = new QVBoxLayout(continut);
    corp_->setContentsMargins(0, 0, 0, 16);
    corp_->setSpacing(10);
    tragere_ = new ui::TragereReimprospatare(continut, [this] { return reincarca(); });
    tragere_->setObjectName(QStringLiteral("tragere"));
    adauga(tragere_);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // The shortcut answers only while the focus is in this screen or one of its children, so it
    // does not act for other pages of the window.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, tragere_, &ui::TragereReimprospatare::reimprospateaza);
    // Drawn before the read starts: `seCiteste_` begins as true, so this puts the skeleton up at
    // once.
    reconstruieste();
    neasteptat(reincarca());
}

QCoro::Task<> RapoarteScreen::reincarca()
{
    // Counted up before the request is made, so the number handed on belongs to this read and an
    // older one still waiting no longer matches.
    ++generatie_;
    try {
        auto t = raspunsActual(this, generatie_, cereRapoarte());
        std::optional<QList<RaportObiectiv>> r = co_await t;
        // An empty result is a dropped reply. Leave before touching any member, since the screen
        // itself may be gone.
        if (!r)
            co_return;
        rapoarte_ = std::move(*r);
        eroare_.reset();
    } catch (const ApiError& e) {
        // `rapoarte_` is left as it was, which is what keeps the last good list under the error
        // card.
        eroare_ = e.mesaj;
    }
    // Nothing sets this back to true, so later reads leave the list on screen instead of the
    // skeleton.
    seCiteste_ = false;
    reconstruieste();
    Q_EMIT citit();
}

QWidget* RapoarteScreen::card(const RaportObiectiv& r)
{
    // The whole card is one button, so the keyboard reaches and opens it like a click.
    auto* b = new QPushButton;
    b->setObjectName(QStringLiteral("raport"));
    // The button has no text of its own, only child labels, so a screen reader needs the name set
    // here.
    b->setAccessibleName(r.titlu.isEmpty() ? r.perioada : r.titlu);
    b->setStyleSheet(QStringLiteral("QPushButton#raport { background: transparent; border: none; }"));
    b->setCursor(Qt::PointingHandCursor);
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(14, 12, 14, 12);
    l->setSpacing(12);
    // A button's size hint ignores its layout, and a style sheet's button height (the
    // desktop's) replaces setMinimumHeight: the layout sets the card's least height from its
    // text instead.
    l->setSizeConstraint(QLayout::SetMinimumSize);
    auto* cutie = new QWidget;
    cutie->setObjectName(QStringLiteral("cutieIcon"));
    cutie->setFixedSize(42, 42);
    const QColor brand = ui::kBrand();
    cutie->setStyleSheet(QStringLiteral("QWidget#cutieIcon { background: rgba(%1, %2, %3, 0.12); border-radius: 12px; }")
                             .arg(brand.red())
                             .arg(brand.green())
                             .arg(brand.blue()));
    auto* lc = new QVBoxLayout(cutie);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(new ui::Icon(ui::pictograme::document(), brand, 22), 0, Qt::AlignCenter);
    l->addWidget(cutie, 0, Qt::AlignVCenter);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(3);
    QLabel* titlu = ui::etichetaText(r.titlu.isEmpty() ? r.perioada : r.titlu, ui::stil(15.5, 700));
    titlu->setObjectName(QStringLiteral("titluRaport"));
    QLabel* sub = ui::etichetaText(r.textCard(), ui::stil(12, 600, 0, ui::kMut()));
    sub->setObjectName(QStringLiteral("subtitluRaport"));
    // A report without a title or a period has no first line.
    titlu->setVisible(!titlu->text().isEmpty());
    for (QLabel* x : {titlu, sub}) {
        // One line each: a wrapping label inside a button would be given less than its height.
        x->setWordWrap(false);
        x->setAttribute(Qt::WA_TransparentForMouseEvents);
        texte->addWidget(x);
    }
    l->addLayout(texte, 1);
    l->addWidget(new ui::Icon(ui::pictograme::chevronDreapta(), ui::kMut(), 20), 0, Qt::AlignVCenter);
    // Runs after the whole card is assembled, because it reaches only widgets that are already
    // descendants of the button. With it, a click on the icon or its box goes to the button too.
    for (auto* i : b->findChildren<QWidget*>())
        i->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The report is captured by value: a later read replaces `rapoarte_` and the card's row with
    // it. The small coroutine takes the navigator's task as a parameter, so its frame keeps the
    // task alive, and it discards the page's result.
    connect(b, &QPushButton::clicked, this, [this, r] {
        if (auto* nav = ui::Navigator::alLui(this))
            neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(
                nav->push(ui::rutaPagina(new RaportScreen(r)))));
    });
    return new ui::CardV2(b, 0);
}

void RapoarteScreen::reconstruieste()
{
    golesteColoana(corp_);
    if (seCiteste_) {
        auto* s = new ui::ScheletLista(8);
        s->setObjectName(QStringLiteral("schelet"));
        corp_->addWidget(s);
        return;
    }
    // The error card does not end the build: the loop below still adds the old reports under it.
    // The empty state needs both no error and no reports.
    if (eroare_) {
        auto* card = new ui::MesajEroare(*eroare_);
        card->setObjectName(QStringLiteral("eroare"));
        corp_->addWidget(card);
    } else if (rapoarte_.isEmpty()) {
        auto* gol = new ui::GolState(ui::pictograme::document(), QStringLiteral("Niciun raport încă"), textGol);
        gol->setObjectName(QStringLiteral("gol"));
        corp_->addWidget(gol);
    }
    for (int i = 0; i < rapoarte_.size(); ++i)
        corp_->addWidget(new ui::Aparitie(card(rapoarte_.at(i)), i));
    // Takes the spare height, so a short list stays at the top instead of spreading out.
    corp_->addStretch();
}

#include "moc_rapoarte_screen.cpp"
