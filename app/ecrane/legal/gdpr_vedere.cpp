/*
 * Builds the page with the legal documents and the GDPR requests, and runs both flows behind it.
 * The constructor lays out the fixed parts and then starts the loading, which fills the document
 * list when the answer arrives. A click on a document pushes its page on the navigator; a click on
 * a request opens a dialog, sends the typed details and shows the outcome as a message. The
 * coroutines and card handlers hold the view through a QPointer, because it can be destroyed while
 * they wait.
 */
#include "ecrane/legal/gdpr_vedere.h"

#include "ecrane/legal/legal_document.h"
#include "nucleu/eroare_api.h"
#include "nucleu/legal/legal.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/setari.h"
#include "ui/blocuri.h"
#include "ui/dialoguri.h"
#include "ui/legaturi.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/sticla.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A row card: an icon, a title and an optional muted line under it, an optional chevron; the
// whole card is the click target.
QWidget* cardRand(const InvCulori& c, ui::Pictograma icon, const QString& titlu, const QString& sub, bool chevron,
                  std::function<void()> laClic)
{
    auto* continut = new QWidget;
    auto* l = new QHBoxLayout(continut);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(new ui::Icon(std::move(icon), c.brand, 22), 0, Qt::AlignVCenter);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    texte->addWidget(ui::etichetaText(titlu, ui::stil(14, 600, 0, c.text)));
    // Request cards pass an empty second line and so get the title alone, without a blank label
    // under it.
    if (!sub.isEmpty())
        texte->addWidget(ui::etichetaText(sub, ui::stil(12, 400, 0, c.mut)));
    l->addLayout(texte, 1);
    if (chevron)
        l->addWidget(new ui::Icon(ui::pictograme::chevronDreapta(), c.mut, 18), 0, Qt::AlignVCenter);
    auto* card = new ui::CardV2(continut, 14, std::move(laClic));
    card->cutie()->seteazaSticla(ui::sticla(14, c.card, c.linie));
    // The title is set explicitly as the accessible name because the visible text sits in child
    // labels.
    card->setAccessibleName(titlu);
    return card;
}

QLabel* titluSectiune(const QString& text, const InvCulori& c)
{
    return ui::etichetaText(text, ui::stil(16, 700, 0, c.text));
}

// Matches the kind's identifier, not its label. A kind without a branch here falls through to the
// last icon, so a new one still gets a card.
ui::Pictograma iconCerere(const QString& tip)
{
    using namespace ui::pictograme;
    if (tip == u"acces")
        return descarca();
    if (tip == u"rectificare")
        return editeaza();
    if (tip == u"portabilitate")
        return transfer();
    if (tip == u"restrictionare")
        return pauza();
    if (tip == u"opozitie")
        return interzis();
    return cos();
}

// The request dialog: the kind's label as its title, the details field, "Renunță" and
// "Trimite cererea". Closes with the typed text, or nothing.
QWidget* dialogCerere(const QString& titlu)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(titlu, c, a);
    f->setObjectName(QStringLiteral("dialogGdpr"));
    f->setFixedWidth(420 + 48);
    auto* camp = new QPlainTextEdit;
    camp->setObjectName(QStringLiteral("detalii"));
    camp->setPlaceholderText(QStringLiteral("Detalii (opțional)"));
    // Tab moves on to the buttons instead of typing a tab character into the details.
    camp->setTabChangesFocus(true);
    const int linie = camp->fontMetrics().lineSpacing();
    // Four text lines plus the document margin and the frame, both counted twice, and 4 px to
    // spare. With a line spacing of 17, a margin of 4 and a frame of 1 that is 68 + 8 + 2 + 4 =
    // 82.
    camp->setFixedHeight(4 * linie + 2 * int(camp->document()->documentMargin()) + 2 * camp->frameWidth() + 4);
    camp->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 12px; padding: 6px; }")
                            .arg(ui::culoareCss(ui::kBg()), ui::culoareCss(ui::kTxt()), ui::culoareCss(ui::kBorder())));
    // At most 1500 characters, enforced as the user types or pastes.
    QObject::connect(camp, &QPlainTextEdit::textChanged, camp, [camp] {
        const QString t = camp->toPlainText();
        if (t.size() <= legal::maxDetalii)
            return;
        QTextCursor cur = camp->textCursor();
        // The position is read before the text is replaced, since setPlainText moves the cursor to
        // the start. It is capped to the new length: after a paste that ends at 1600 the cursor
        // lands at 1500.
        const int poz = std::min(cur.position(), legal::maxDetalii);
        // Without the blocker, setPlainText would emit textChanged and enter this handler again.
        QSignalBlocker b(camp);
        camp->setPlainText(t.left(legal::maxDetalii));
        cur = camp->textCursor();
        cur.setPosition(poz);
        camp->setTextCursor(cur);
    });
    c->addWidget(camp);
    auto* nu = ui::butonText(QStringLiteral("Renunță"));
    nu->setObjectName(QStringLiteral("renunta"));
    auto* da = ui::butonPlin(QStringLiteral("Trimite cererea"));
    da->setObjectName(QStringLiteral("trimite"));
    QObject::connect(nu, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant()); });
    // Empty details still close with a valid value, unlike the invalid QVariant of the other
    // button, so a request without details can be sent.
    QObject::connect(da, &QPushButton::clicked, f, [f, camp] { ui::Navigator::inchide(f, QVariant(camp->toPlainText())); });
    a->addWidget(nu);
    a->addWidget(da);
    camp->setFocus();
    return f;
}

} // namespace

QString GdprVedere::adresaAutoritate()
{
    return Setari::text(QStringLiteral("legal/autoritate"), QStringLiteral("https://www.dataprotection.ro"));
}

GdprVedere::GdprVedere(const InvCulori& culori, QWidget* parinte) : QWidget(parinte), c_(culori)
{
    setObjectName(QStringLiteral("gdprVedere"));
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* corp = new QWidget;
    auto* l = new QVBoxLayout(corp);
    l->setContentsMargins(20, 16, 20, 24);
    l->setSpacing(10);

    l->addWidget(titluSectiune(QStringLiteral("Documente"), c_));
    // The document cards have a layout of their own, so refaDocumente() can empty and refill it
    // without touching the rest of the page.
    listaDocumente_ = new QVBoxLayout;
    listaDocumente_->setSpacing(10);
    l->addLayout(listaDocumente_);

    l->addSpacing(14);
    l->addWidget(titluSectiune(QStringLiteral("Drepturile tale (GDPR)"), c_));
    auto* explicatie = new ui::TextSpatiat(
        QStringLiteral("Cererea ajunge la noi și îți răspundem în cel mult o lună. Poți depune plângere și la ANSPDCP (")
            + adresaAutoritate() + QStringLiteral(")."),
        ui::stil(13, 400, 0, c_.mut), 1.45);
    explicatie->setObjectName(QStringLiteral("explicatie"));
    l->addWidget(explicatie);
    for (const legal::CerereGdpr& k : legal::cereriGdpr()) {
        QPointer<GdprVedere> eu(this);
        // The kind is copied into the handler, which outlives the loop's reference.
        auto* card = cardRand(c_, iconCerere(k.tip), k.eticheta, {}, true, [eu, tip = k.tip] {
            if (eu)
                neasteptat(eu->cerere(tip));
        });
        card->setObjectName(QStringLiteral("cerere_") + k.tip);
        l->addWidget(card);
    }
    auto* autoritate = new QPushButton(QStringLiteral("ANSPDCP – Autoritatea de supraveghere"));
    autoritate->setObjectName(QStringLiteral("autoritate"));
    autoritate->setProperty("rol", QStringLiteral("text"));
    autoritate->setCursor(Qt::PointingHandCursor);
    autoritate->setIcon(ui::iconDin(ui::pictograme::linkExtern(), c_.brand, 18));
    autoritate->setStyleSheet(QStringLiteral("color: %1;").arg(ui::culoareCss(c_.brand)));
    // The address is read again at the click, whereas the text above keeps the one from
    // construction.
    connect(autoritate, &QPushButton::clicked, this, [] { neasteptat(ui::deschide(adresaAutoritate())); });
    l->addWidget(autoritate, 0, Qt::AlignLeft);
    l->addStretch();
    exterior->addWidget(ui::derulareVerticala(corp));

    // Comes last because incarca() ends up filling listaDocumente_, which must exist by then.
    neasteptat(incarca());
}

QCoro::Task<> GdprVedere::incarca()
{
    QPointer<GdprVedere> eu(this);
    QList<QJsonObject> lista;
    try {
        auto cerere = legal::documente();
        lista = co_await cerere;
    } catch (const ApiError&) {
        // The requests stay available without the list.
    }
    // The view may have been closed during the request; from here on the members are used.
    if (!eu)
        co_return;
    // Also reached after an ApiError: the list is then empty, incarcat_ still becomes true and the
    // signal is still emitted, so a listener learns that the attempt is over.
    documente_ = lista;
    incarcat_ = true;
    refaDocumente();
    Q_EMIT documenteSchimbate();
}

void GdprVedere::refaDocumente()
{
    // takeAt hands over the layout item, and deleting that does not delete its widget, so both are
    // freed. The cards go at once, not through deleteLater, so this must not be called from a
    // card's own click handler.
    while (QLayoutItem* i = listaDocumente_->takeAt(0)) {
        delete i->widget();
        delete i;
    }
    for (const QJsonObject& d : std::as_const(documente_)) {
        QPointer<GdprVedere> eu(this);
        // The handler keeps its own copy of the document, so it stays valid when documente_ is
        // replaced.
        auto* card = cardRand(c_, ui::pictograme::document(), json::text(d.value(QLatin1String("titlu"))),
                              QStringLiteral("Versiunea ") + json::text(d.value(QLatin1String("versiune"))), false,
                              [eu, d] {
                                  if (eu)
                                      eu->deschideDocument(d);
                              });
        card->setObjectName(QStringLiteral("document"));
        listaDocumente_->addWidget(card);
    }
}

void GdprVedere::deschideDocument(const QJsonObject& d)
{
    // Outside a navigator the click does nothing.
    if (ui::Navigator* nav = ui::Navigator::alLui(this))
        neasteptat(nav->push(ui::rutaPagina(new LegalDocument(d, c_))));
}

// Takes the kind by value: the coroutine's frame then owns it across the suspensions, even if the
// card that started it is gone.
QCoro::Task<> GdprVedere::cerere(QString tip)
{
    QPointer<GdprVedere> eu(this);
    QString eticheta;
    // The label serves as the dialog's title; a kind missing from the list would leave it empty.
    for (const legal::CerereGdpr& k : legal::cereriGdpr())
        if (k.tip == tip)
            eticheta = k.eticheta;
    auto dialog = ui::arataDialog<QString>([eticheta] { return dialogCerere(eticheta); }, this);
    const std::optional<QString> detalii = co_await dialog;
    // No value means the dialog was dismissed and nothing is sent; an empty string goes on to the
    // sending.
    if (!eu || !detalii)
        co_return;
    QString mesaj;
    bool eroare = false;
    try {
        auto trimite = legal::trimiteCerere(tip, *detalii);
        mesaj = co_await trimite;
    } catch (const ApiError& e) {
        // The error's text takes the place of the confirmation, and the flag makes the message
        // show as an error.
        mesaj = e.mesaj;
        eroare = true;
    }
    // Without a text of its own, the confirmation is the conventional one.
    if (!eroare && mesaj.isEmpty())
        mesaj = QStringLiteral("Gata.");
    // Checked once more because the sending suspended too. If the view has gone, the request has
    // still been made and just the message is dropped.
    if (eu)
        ui::mesaj(eu, mesaj, {.eroare = eroare});
}

#include "moc_gdpr_vedere.cpp"
