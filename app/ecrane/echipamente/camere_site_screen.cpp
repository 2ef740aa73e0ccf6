/*
 * Lets the account publish cameras on web sites and manage the links already made. The last good
 * reply is kept in `date_`, and the whole page is drawn from it. Reading, changing, deleting and
 * publishing all pass through `_rezultat`, which locks the controls, waits for the request, stores
 * the reply, rebuilds the cards and unlocks. A failed request leaves `date_` untouched, so the
 * rebuild returns the switches to their real state. `aplica` then picks the loader, the error or
 * the list; the error page appears only while nothing has been loaded yet.
 */
#include "ecrane/echipamente/camere_site_screen.h"

#include "nucleu/echipamente/site_live.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "ui/camp.h"
#include "ui/comutator.h"
#include "ui/dialoguri.h"
#include "ui/font_fix.h"
#include "ui/incarcare.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/unelte_dialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: u"..."_s or fromLatin1/fromUtf8, no QStringLiteral; every task is
// started in a statement of its own before it is awaited.
using namespace Qt::StringLiterals;

namespace {

// In pixels; the limit for both the list and the error card, so neither stretches across a wide
// window.
constexpr int latimeCorp = 560;

QLabel* simplu(const QString& text, const ui::StilText& stil, const QString& nume)
{
    QLabel* l = ui::etichetaText(text, stil);
    l->setObjectName(nume);
    // Camera names from replies are shown through this helper. With Qt's automatic detection a
    // name such as "<b>Poarta</b>" would be drawn as markup instead of as typed.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// Two pages, one over the other, with a corner folded: copy.
ui::Pictograma copiaza()
{
    // The front page is a full outline; the back one is an open line that stops at 5 and 16, short
    // of the front page's edge at 8, so the two outlines never cross.
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(8, 8, 12, 13), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(5, 16), QPointF(4, 16), QPointF(4, 4), QPointF(16, 4), QPointF(16, 5)}));
    });
}

// "</>": code.
ui::Pictograma cod()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolyline(QPolygonF({QPointF(8, 7), QPointF(3, 12), QPointF(8, 17)}));
        p.drawPolyline(QPolygonF({QPointF(16, 7), QPointF(21, 12), QPointF(16, 17)}));
        p.drawLine(QPointF(14, 5), QPointF(10, 19));
    });
}

// Two chain links: a link.
ui::Pictograma lant()
{
    // Each link is 11 wide and 7 high with a radius of 3.5, half the height, which makes its ends
    // round. They run from 2.5 to 13.5 and from 10.5 to 21.5, so they overlap by 3.
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 8.5, 11, 7), 3.5, 3.5);
        p.drawRoundedRect(QRectF(10.5, 8.5, 11, 7), 3.5, 3.5);
    });
}

// A globe crossed out: nothing published.
ui::Pictograma globTaiat()
{
    const ui::Pictograma g = ui::pictograme::glob();
    // Wraps a finished icon, so it works in the target rectangle rather than in fixed units. At a
    // width of 24 the pen is 2 wide and the line runs from 2.88 to 21.12. The globe is drawn
    // first, to leave the line on top.
    return [g](QPainter& p, const QRectF& r, const QColor& c) {
        g(p, r, c);
        QPen pen(c, r.width() / 12, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(QPointF(r.left() + r.width() * 0.12, r.top() + r.height() * 0.12),
                   QPointF(r.right() - r.width() * 0.12, r.bottom() - r.height() * 0.12));
    };
}

ui::Pictograma plus()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
    }, 2.2);
}

QPushButton* butonContur(const QString& text, const ui::Pictograma& icon, QColor culoare, const QString& nume)
{
    auto* b = new QPushButton(text);
    b->setObjectName(nume);
    b->setProperty("rol", u"contur"_s);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(38);
    b->setIcon(ui::iconDin(icon, culoare, 18));
    // A button in the normal text colour gets no style sheet of its own and keeps the common look.
    // The icon is coloured separately above, because the style's text colour does not tint it.
    if (culoare != ui::kTxt())
        b->setStyleSheet(u"QPushButton { color: %1; }"_s.arg(ui::culoareCss(culoare)));
    return b;
}

QFrame* cardGol(const QString& nume)
{
    auto* c = new QFrame;
    c->setObjectName(nume);
    c->setProperty("rol", u"card"_s);
    return c;
}

// The publishing dialog: the camera, the name, the two switches, the note. Closes with the
// chosen camera's index, the name and the switches, or nothing.
struct AlegerePublicare {
    int camera = 0;
    QString nume;
    bool pubOstrel = false;
    bool sunet = false;
};

// The answer is a list of four values read by position in `_nou`: index, name, Live page, sound. A
// change in their order or number has to be made in both places. The index refers to `camere` as
// passed in, so the entries must be added in that same order.
QWidget* dialogPublicare(const QList<QJsonObject>& camere, const QString& gazda)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(u"Publică o cameră"_s, c, a);
    f->setObjectName(u"dialogPublica"_s);
    auto* corp = new QWidget;
    auto* col = new QVBoxLayout(corp);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    col->addWidget(simplu(u"Camera"_s, ui::stil(12.5, 600, 0, ui::kMut()), u"etichetaCamera"_s));
    auto* alege = new QComboBox;
    alege->setObjectName(u"camera"_s);
    alege->setAccessibleName(u"Camera"_s);
    // Otherwise the box would ask for the width of its longest label, and one long camera name
    // would widen the dialog. Twelve characters is the least it asks for; the layout may still
    // give it more.
    alege->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    alege->setMinimumContentsLength(12);
    for (const QJsonObject& cam : camere)
        alege->addItem(site_live::etichetaCamera(cam));
    col->addWidget(alege);
    ui::Camp* camp = ui::camp(u"Numele afișat pe site"_s);
    QLineEdit* nume = camp->linie();
    nume->setObjectName(u"nume"_s);
    nume->setAccessibleName(u"Numele afișat pe site"_s);
    nume->setMaxLength(80);
    // `value(0)` gives an empty object for an empty list, where `camere[0]` would be out of
    // bounds.
    nume->setText(json::text(camere.value(0).value(QLatin1String("nume"))));
    col->addWidget(camp);
    QLabel* contor = simplu(QString(), ui::stil(11.5, 400, 0, ui::kMut()), u"contor"_s);
    contor->setAlignment(Qt::AlignRight);
    // Counts the same UTF-16 units as the limit of 80 set on the field, so the counter reads 80/80
    // exactly when typing stops.
    const auto numara = [contor, nume] { contor->setText(u"%1/80"_s.arg(nume->text().size())); };
    // Called once by hand: the first name was set before the connection below, so no signal
    // announced it.
    numara();
    QObject::connect(nume, &QLineEdit::textChanged, contor, numara);
    col->addWidget(contor);
    // Choosing another camera replaces the name, including one typed by hand, and the counter
    // follows through `textChanged`. The range check also covers the -1 that a combo box reports
    // when nothing is selected.
    QObject::connect(alege, &QComboBox::currentIndexChanged, nume, [nume, camere](int i) {
        if (i >= 0 && i < camere.size())
            nume->setText(json::text(camere[i].value(QLatin1String("nume"))));
    });
    auto* pub = new ui::RandComutator(ui::pictograme::glob(), u"Și pe pagina Live "_s + gazda, u"Oricine o poate vedea acolo"_s, false, true);
    pub->setObjectName(u"pubOstrel"_s);
    col->addWidget(pub);
    auto* sunet = new ui::RandComutator(ui::pictograme::clopot(), u"Cu sunet"_s,
                                        u"Vizitatorul pornește sunetul cu un buton; merge doar dacă ai dreptul „Sunet” pe cameră"_s, false, true);
    sunet->setObjectName(u"sunet"_s);
    col->addWidget(sunet);
    col->addWidget(simplu(u"Alege doar camere care nu arată persoane identificabile fără acordul lor (de exemplu stradă, șantier, "
                          u"parcare) și pornește sunetul doar unde nu se aud conversații."_s,
                          ui::stil(12, 400, 0, ui::kMut()), u"acord"_s));
    auto* d = ui::derulareVerticala(corp);
    d->setObjectName(u"derulareDialog"_s);
    // As tall as the content up to 420, beyond which it scrolls: a content of 300 asks for 300,
    // one of 600 for 420.
    d->setMinimumHeight(std::min(420, corp->sizeHint().height()));
    d->setMinimumWidth(360);
    c->addWidget(d);
    QPushButton* renunta = ui::butonText(u"Renunță"_s);
    renunta->setObjectName(u"renunta"_s);
    QPushButton* publica = ui::butonPlin(u"Publică"_s, 110, 44);
    publica->setObjectName(u"publica"_s);
    // In a Qt dialog Enter can press an auto-default button; turning this off keeps Enter in the
    // name field from publishing that way.
    publica->setAutoDefault(false);
    // An empty value stands for giving up; `_nou` goes on only with a list of exactly four.
    QObject::connect(renunta, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant()); });
    QObject::connect(publica, &QPushButton::clicked, f, [f, alege, nume, pub, sunet] {
        ui::Navigator::inchide(f, QVariant(QVariantList {alege->currentIndex(), nume->text(), pub->pornit(), sunet->pornit()}));
    });
    a->addWidget(renunta);
    a->addWidget(publica);
    ui::focusLaAfisare(alege);
    return f;
}

} // namespace

_Cod::_Cod(const QString& text, QWidget* parinte)
    : QLabel(parinte)
{
    setObjectName(u"cod"_s);
    // Set before the text: the content is HTML, which a label on automatic detection could render
    // instead of showing.
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Lets Tab reach the label; without focus, selecting with the keyboard would not work.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    QFont f = ui::fontFix();
    f.setPixelSize(12);
    setFont(f);
    QColor fond = ui::kMut();
    fond.setAlphaF(0.08);
    // The selector depends on the object name set above. The colour is written with its alpha,
    // since the short form would drop it and give a solid box: 0.08 becomes 14 in hexadecimal at
    // the front of the name.
    setStyleSheet(u"QLabel#cod { background: %1; border-radius: 6px; padding: 10px; color: %2; }"_s.arg(
        fond.name(QColor::HexArgb), ui::culoareCss(ui::kTxt())));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(u"Cod"_s);
}

// Builds the three pages once and then only switches between them; just the list is refilled
// later. The floating button and the list's layout must exist before the two calls at the end,
// which already use them.
CamereSiteScreen::CamereSiteScreen(QWidget* parinte)
    : ui::Pagina(u"Zadeda pe site-ul tău"_s, {}, parinte)
{
    setObjectName(u"CamereSiteScreen"_s);
    auto* corp = new QWidget;
    corp->setObjectName(u"corpSite"_s);
    auto* lc = new QVBoxLayout(corp);
    lc->setContentsMargins(0, 0, 0, 0);
    stiva_ = new QStackedWidget;
    lc->addWidget(stiva_);

    paginaIncarcare_ = new QWidget;
    paginaIncarcare_->setObjectName(u"incarcare"_s);
    auto* li = new QVBoxLayout(paginaIncarcare_);
    li->addWidget(new ui::Incarcare(34, ui::kBrand()), 0, Qt::AlignCenter);
    stiva_->addWidget(paginaIncarcare_);

    paginaEroare_ = new QWidget;
    paginaEroare_->setObjectName(u"paginaEroare"_s);
    auto* le = new QVBoxLayout(paginaEroare_);
    le->setContentsMargins(24, 24, 24, 24);
    // Two stretches with nothing between them: `aplica` puts the error card at index 1, which
    // centres it vertically.
    le->addStretch();
    le->addStretch();
    stiva_->addWidget(paginaEroare_);

    auto* coloana = new QWidget;
    coloana->setObjectName(u"coloana"_s);
    auto* centru = new QHBoxLayout(coloana);
    // The bottom margin leaves room for the floating button, which is at least 52 high and sits 20
    // above the edge, 72 in all, so the last card can be scrolled clear of it.
    centru->setContentsMargins(16, 16, 16, 90);
    auto* continut = new QWidget;
    continut->setMaximumWidth(latimeCorp);
    centru->addStretch();
    centru->addWidget(continut, 1);
    centru->addStretch();
    continut_ = new QVBoxLayout(continut);
    continut_->setContentsMargins(0, 0, 0, 0);
    continut_->setSpacing(12);

    derulare_ = ui::derulareVerticala(coloana);
    derulare_->setObjectName(u"derulare"_s);
    tragere_ = new ui::TragereReimprospatare(derulare_, [this]() -> QCoro::Task<> {
        auto t = _citeste();
        co_await t;
    });
    tragere_->setObjectName(u"tragere"_s);
    stiva_->addWidget(tragere_);
    seteazaCorp(corp);

    // A child of the body but in no layout, so it floats over the pages. It has to be placed by
    // hand, which is why the body's resize events are watched below.
    nou_ = new QPushButton(u"Publică o cameră"_s, corp);
    nou_->setObjectName(u"publicaCamera"_s);
    nou_->setProperty("rol", u"plin"_s);
    nou_->setCursor(Qt::PointingHandCursor);
    nou_->setIcon(ui::iconDin(plus(), Qt::white, 20));
    nou_->setStyleSheet(u"QPushButton { border-radius: 16px; padding: 0 20px; }"_s);
    nou_->setMinimumHeight(52);
    connect(nou_, &QPushButton::clicked, this, [this] { neasteptat(_nou()); });
    corp->installEventFilter(this);

    auto* f5 = new QShortcut(QKeySequence::Refresh, this);
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] {
        // Until the first good reply the list is not the page shown, so there is nothing to pull.
        if (date_)
            tragere_->reimprospateaza();
    });

    // Shows the loader before the first request starts, as there is neither data nor an error yet.
    aplica();
    neasteptat(_citeste());
}

CamereSiteScreen::~CamereSiteScreen() = default;

bool CamereSiteScreen::eventFilter(QObject* o, QEvent* ev)
{
    // Only a resize of the button's own parent matters. The event still goes on to the base class,
    // so the page reacts to it as usual.
    if (nou_ && o == nou_->parentWidget() && ev->type() == QEvent::Resize)
        aseazaButon();
    return ui::Pagina::eventFilter(o, ev);
}

void CamereSiteScreen::aseazaButon()
{
    QWidget* corp = nou_->parentWidget();
    nou_->adjustSize();
    // Placed 20 from the right and bottom edges: in a body of 800 by 600, a button of 200 by 52
    // lands at 580, 528. The minimum of 52 is applied again because the size hint alone may be
    // smaller.
    const QSize m = nou_->sizeHint().expandedTo(QSize(0, 52));
    nou_->setGeometry(corp->width() - m.width() - 20, corp->height() - m.height() - 20, m.width(), m.height());
    // The pages are siblings of the button and could otherwise cover it.
    nou_->raise();
}

// Finds the cards by the object name that `card` gives them, which leaves out the introduction,
// the script box and the empty text. Renaming it there would make the lock miss every card.
QList<QWidget*> CamereSiteScreen::carduri() const
{
    QList<QWidget*> r;
    for (int i = 0; i < continut_->count(); ++i)
        if (QWidget* w = continut_->itemAt(i)->widget(); w && w->objectName() == QLatin1String("link"))
            r.append(w);
    return r;
}

// The switches carry in the property `activ` whether they may be used at all, so unlocking does
// not enable one that has to stay off. Copying and previewing have no such property and remain
// usable during a request, since they change nothing on the server.
void CamereSiteScreen::seteazaOcupat(bool ocupat)
{
    ocupat_ = ocupat;
    nou_->setEnabled(!ocupat);
    for (QWidget* c : carduri()) {
        for (QWidget* s : c->findChildren<QWidget*>())
            if (s->property("activ").isValid())
                s->setEnabled(!ocupat && s->property("activ").toBool());
        if (auto* b = c->findChild<QPushButton*>(u"sterge"_s))
            b->setEnabled(!ocupat);
    }
}

// Three states: neither data nor error shows the loader, an error without data shows its card, and
// data shows the list whatever `eroare_` holds. Call it after changing either of the two.
void CamereSiteScreen::aplica()
{
    if (!date_) {
        nou_->hide();
        if (!eroare_) {
            stiva_->setCurrentWidget(paginaIncarcare_);
            return;
        }
        // A card with the same text is kept; only a different error replaces it. The old one is
        // hidden at once because `deleteLater` leaves it in the layout until control returns to
        // the event loop.
        if (cardEroare_ && cardEroare_->brut() != *eroare_) {
            cardEroare_->hide();
            cardEroare_->deleteLater();
            cardEroare_ = nullptr;
        }
        if (!cardEroare_) {
            cardEroare_ = new ui::MesajEroare(*eroare_);
            cardEroare_->setObjectName(u"eroare"_s);
            cardEroare_->setMaximumWidth(latimeCorp);
            static_cast<QVBoxLayout*>(paginaEroare_->layout())->insertWidget(1, cardEroare_, 0, Qt::AlignHCenter);
        }
        stiva_->setCurrentWidget(paginaEroare_);
        return;
    }
    stiva_->setCurrentWidget(tragere_);
    // Offered only when the reply allows publishing. Its place is worked out again because the
    // text or the body may have changed size while it was hidden.
    nou_->setVisible(site_live::permis(*date_));
    aseazaButon();
}

// Drops everything and builds it anew from `date_`, so each handler holds a link from the last
// good reply. It is also the way to undo a switch that the user flipped but that was not accepted.
void CamereSiteScreen::refaContinut()
{
    while (QLayoutItem* it = continut_->takeAt(0)) {
        if (QWidget* w = it->widget()) {
            // Out of the page at once (its own click may still be on its way), gone later.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // `takeAt` hands the item over to the caller, and deleting the item does not delete its
        // widget; the widget has its own `deleteLater`. The final stretch is an item without a
        // widget.
        delete it;
    }
    if (!date_)
        return;
    continut_->addWidget(simplu(u"Pune camerele live pe site-ul tău: un link sau un cod pentru fiecare cameră, sau un singur script care "
                                u"arată toate camerele publicate, ca tile-uri. Sunetul îl pornești pe fiecare cameră. Le oprești de "
                                u"aici oricând."_s,
                                ui::stil(12.5, 400, 0, ui::kMut()), u"introducere"_s));
    const QString script = site_live::script(*date_);
    // With no script in the reply the whole box is left out, title included.
    if (!script.isEmpty()) {
        QFrame* c = cardGol(u"script"_s);
        auto* l = new QVBoxLayout(c);
        l->setContentsMargins(14, 12, 14, 12);
        l->setSpacing(8);
        l->addWidget(simplu(u"Toate camerele, pe o pagină a site-ului"_s, ui::stil(14, 700, 0, ui::kTxt()), u"titluScript"_s));
        l->addWidget(simplu(u"Lipește codul în pagina site-ului (HTML). Arată tile-uri cu toate camerele active de mai jos; o cameră "
                            u"nouă sau oprită apare / dispare singură."_s,
                            ui::stil(12.5, 400, 0, ui::kMut()), u"textScript"_s));
        l->addWidget(new _Cod(script));
        QPushButton* b = butonContur(u"Copiază scriptul"_s, copiaza(), ui::kTxt(), u"copiazaScript"_s);
        connect(b, &QPushButton::clicked, this, [this, script] { _copiaza(script, u"Scriptul a fost"_s); });
        l->addWidget(b, 0, Qt::AlignLeft);
        continut_->addWidget(c);
    }
    const QList<QJsonObject> linkuri = site_live::linkuri(*date_);
    for (const QJsonObject& link : linkuri)
        continut_->addWidget(card(link));
    // The empty text is for accounts that may publish; without that permission an empty list shows
    // just the introduction.
    if (linkuri.isEmpty() && site_live::permis(*date_)) {
        auto* gol = new ui::GolState(globTaiat(), u"Nu ai publicat nicio cameră"_s,
                                     u"Camerele publicate se văd pe site-ul tău sau pe "_s + site_live::gazdaVanzator() + u"."_s);
        gol->setObjectName(u"gol"_s);
        continut_->addWidget(gol);
    }
    continut_->addStretch();
    // New widgets start enabled, so the lock has to be put on them again. This matters when
    // `_modifica` rebuilds the list while another request is still running.
    seteazaOcupat(ocupat_);
}

// The handlers capture their own copy of `link`, so they do not depend on `date_`, which the next
// reply replaces. Each switch gets its value in the constructor, before it is connected, so
// building a card sends no request.
QWidget* CamereSiteScreen::card(const QJsonObject& link)
{
    const QString gazda = site_live::gazdaVanzator();
    QFrame* c = cardGol(u"link"_s);
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(14, 10, 14, 12);
    l->setSpacing(4);

    auto* rand = new QHBoxLayout;
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    texte->addWidget(simplu(json::text(link.value(QLatin1String("nume"))), ui::stil(14.5, 700, 0, ui::kTxt()), u"nume"_s));
    // The state is worked out once and decides both the text and its colour; only `Vizibil` is
    // green.
    const site_live::Stare s = site_live::stare(link);
    texte->addWidget(simplu(site_live::textStare(s),
                            ui::stil(12.5, 600, 0, s == site_live::Stare::Vizibil ? QColor(0xFF22C55E) : ui::kMut()),
                            u"stare"_s));
    rand->addLayout(texte, 1);
    const bool oprit = json::adevarat(link.value(QLatin1String("oprit")));
    auto* principal = new ui::Comutator(!oprit);
    principal->setObjectName(u"pornit"_s);
    principal->setAccessibleName(u"Publicat"_s);
    principal->setProperty("activ", true);
    // The field means the opposite of the switch: turning the switch on gives `v` true and sends
    // `oprit` as false.
    connect(principal, &ui::Comutator::toggled, this, [this, link](bool v) { neasteptat(_modifica(link, u"oprit"_s, !v)); });
    rand->addWidget(principal, 0, Qt::AlignVCenter);
    l->addLayout(rand);

    auto* pub = new ui::RandComutator(ui::pictograme::glob(), u"Și pe pagina Live "_s + gazda, QString(),
                                      json::adevarat(link.value(QLatin1String("pub_ostrel"))), true);
    pub->setObjectName(u"pubOstrel"_s);
    pub->setProperty("activ", true);
    connect(pub, &ui::RandComutator::comutat, this, [this, link](bool v) { neasteptat(_modifica(link, u"pub_ostrel"_s, v)); });
    l->addWidget(pub);

    // Whether sound is on and whether it is allowed are separate facts. With `permis` false and
    // `sunet` true the switch still works, so that the sound can be stopped; once a reply says
    // `sunet` is false, the rebuilt switch is disabled.
    const bool sunet = json::adevarat(link.value(QLatin1String("sunet")));
    const bool permis = json::adevarat(link.value(QLatin1String("sunet_permis")));
    auto* son = new ui::RandComutator(ui::pictograme::clopot(), u"Cu sunet"_s,
                                      permis ? QString() : u"Nu ai dreptul „Sunet” pe această cameră"_s, sunet, true);
    son->setObjectName(u"sunet"_s);
    // Without the right the switch can only turn the sound off.
    son->setProperty("activ", permis || sunet);
    connect(son, &ui::RandComutator::comutat, this, [this, link](bool v) { neasteptat(_modifica(link, u"sunet"_s, v)); });
    l->addWidget(son);

    auto* butoane = new QWidget;
    butoane->setObjectName(u"butoane"_s);
    // A layout that moves the buttons to a new row when the card is too narrow for all of them.
    auto* flux = new RandFlux(butoane, 8, 8);
    const QString iframe = json::text(link.value(QLatin1String("iframe")));
    const QString url = json::text(link.value(QLatin1String("url")));
    QPushButton* b = butonContur(u"Copiază codul"_s, cod(), ui::kTxt(), u"copiazaCod"_s);
    connect(b, &QPushButton::clicked, this, [this, iframe] { _copiaza(iframe, u"Codul"_s); });
    flux->addWidget(b);
    b = butonContur(u"Copiază linkul"_s, lant(), ui::kTxt(), u"copiazaLink"_s);
    connect(b, &QPushButton::clicked, this, [this, url] { _copiaza(url, u"Linkul"_s); });
    flux->addWidget(b);
    b = butonContur(u"Previzualizare"_s, ui::pictograme::linkExtern(), ui::kTxt(), u"previzualizare"_s);
    connect(b, &QPushButton::clicked, this, [this, url] { neasteptat(_previzualizeaza(url)); });
    flux->addWidget(b);
    b = butonContur(u"Șterge"_s, ui::pictograme::cos(), ui::kEroare(), u"sterge"_s);
    connect(b, &QPushButton::clicked, this, [this, link] { neasteptat(_sterge(link)); });
    flux->addWidget(b);
    l->addSpacing(4);
    l->addWidget(butoane);
    return c;
}

// Takes a function rather than a started task, so the controls are locked before the request
// begins. It is passed by value, which keeps its captures alive in this coroutine until the reply.
// Every request given here must answer with the full state, because the reply replaces `date_` as
// a whole.
QCoro::Task<> CamereSiteScreen::_rezultat(std::function<QCoro::Task<QJsonObject>()> cerere)
{
    QPointer<CamereSiteScreen> eu(this);
    seteazaOcupat(true);
    try {
        auto t = cerere();
        QJsonObject r = co_await t;
        // The screen was destroyed during the wait: its members are gone, so the reply is dropped
        // without a signal.
        if (!eu)
            co_return;
        date_ = std::move(r);
        eroare_.reset();
    } catch (const ApiError& e) {
        if (!eu)
            co_return;
        // With a list already on screen a failure is only a passing message and the list stays;
        // without one the text is also kept for the error page.
        if (!date_)
            eroare_ = e.mesaj;
        ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    // A failed change shows the previous state again (its switch springs back).
    refaContinut();
    // The cards built just above were still locked, since `ocupat_` was true at that point; this
    // frees them together with the floating button.
    seteazaOcupat(false);
    aplica();
    // Sent last, after success and failure alike, when the data and the page already agree.
    Q_EMIT gata();
}

QCoro::Task<> CamereSiteScreen::_citeste()
{
    auto t = _rezultat([] { return site_live::citeste(); });
    co_await t;
}

QCoro::Task<> CamereSiteScreen::_modifica(QJsonObject link, QString cheie, bool valoare)
{
    // The switch has already flipped on screen by the time this runs, so simply returning would
    // leave it showing a value that was never sent. The rebuild sets it back from `date_`.
    if (ocupat_) {
        refaContinut();
        co_return;
    }
    // Kept as a JSON value, so it goes on in the type it arrived in, be it a number or a string.
    const QJsonValue id = link.value(QLatin1String("id"));
    auto t = _rezultat([id, cheie, valoare] { return site_live::modifica(id, cheie, valoare); });
    co_await t;
}

QCoro::Task<> CamereSiteScreen::_sterge(QJsonObject link)
{
    // Unlike a switch, the button changed nothing on screen, so there is nothing to restore.
    if (ocupat_)
        co_return;
    QPointer<CamereSiteScreen> eu(this);
    const QString nume = json::text(link.value(QLatin1String("nume")));
    auto dialog = ui::confirma(this, QString::fromUtf8("Ștergi linkul?"),
                               QString::fromUtf8("„") + nume
                                   + QString::fromUtf8("” dispare de pe site-urile unde ai pus codul (în cel mult un minut). Un link nou "
                                                       "va avea altă adresă."),
                               QString::fromUtf8("Șterge"), QString::fromUtf8("Renunță"));
    const bool da = co_await dialog;
    if (!eu)
        co_return;
    if (da) {
        const QJsonValue id = link.value(QLatin1String("id"));
        auto t = _rezultat([id] { return site_live::sterge(id); });
        co_await t;
    }
    // Marks the end of the whole exchange, also when the user declined. After a confirmed deletion
    // it follows the `gata` sent by `_rezultat`.
    if (eu)
        Q_EMIT terminat();
}

QCoro::Task<> CamereSiteScreen::_nou()
{
    // The cameras on offer come from `date_`, so nothing can be published before the first good
    // reply.
    if (ocupat_ || !date_)
        co_return;
    QPointer<CamereSiteScreen> eu(this);
    // One copy serves both the dialog and the lookup after it, so the index chosen still means the
    // same camera if the page was reloaded meanwhile.
    const QList<QJsonObject> camere = site_live::camere(*date_);
    if (camere.isEmpty()) {
        ui::mesaj(this, QString::fromUtf8("Nu ai camere pe care să le poți publica (doar proprietarul echipamentului poate)."), {.eroare = true});
        Q_EMIT terminat();
        co_return;
    }
    const QString gazda = site_live::gazdaVanzator();
    std::function<QWidget*()> f = [camere, gazda] { return dialogPublicare(camere, gazda); };
    auto dialog = ui::arataDialog<QVariantList>(std::move(f), this);
    const std::optional<QVariantList> r = co_await dialog;
    if (!eu)
        co_return;
    // Covers both a dialog closed without an answer and an empty one.
    if (r && r->size() == 4) {
        const int i = r->at(0).toInt();
        // The combo box gives -1 when nothing is selected. With three cameras the indexes 0 to 2
        // pass; index 1 takes the identifier of the second camera, sent with the name typed in the
        // dialog.
        if (i >= 0 && i < camere.size()) {
            const QString camera = json::text(camere[i].value(QLatin1String("camera")));
            const QString nume = r->at(1).toString();
            const bool pub = r->at(2).toBool();
            const bool sunet = r->at(3).toBool();
            auto t = _rezultat([camera, nume, pub, sunet] { return site_live::publica(camera, nume, pub, sunet); });
            co_await t;
        }
    }
    if (eu)
        Q_EMIT terminat();
}

// `eticheta` is the start of the sentence: "Codul" gives "Codul copiat." and "Scriptul a fost"
// gives "Scriptul a fost copiat."
void CamereSiteScreen::_copiaza(const QString& text, const QString& eticheta)
{
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setText(text);
    ui::mesaj(this, eticheta + u" copiat."_s);
}

// The address comes from the reply and is opened only if `adresaPrevizualizare` accepts it for the
// seller's host. Otherwise it is reported, the user gets a message and nothing is opened.
QCoro::Task<> CamereSiteScreen::_previzualizeaza(QString url)
{
    const std::optional<QUrl> adresa = site_live::adresaPrevizualizare(url, site_live::gazdaVanzator());
    if (!adresa) {
        Raport::eroare(QString::fromUtf8("Adresă de previzualizare refuzată: ") + ui::adresaDeRaportat(QUrl(url.trimmed())), {},
                       QString::fromUtf8("previzualizarea unei camere publicate"));
        ui::mesaj(this, QString::fromUtf8("Adresa de previzualizare nu este validă."), {.eroare = true});
        co_return;
    }
    // Opens the address returned by the check, not the raw text, in its encoded form, where a
    // space becomes %20.
    auto t = ui::deschide(adresa->toString(QUrl::FullyEncoded), QString::fromUtf8("previzualizarea unei camere publicate"));
    co_await t;
}

#include "moc_camere_site_screen.cpp"
