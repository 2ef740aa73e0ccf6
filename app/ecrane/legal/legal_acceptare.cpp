/*
 * Shows the legal documents with a tick box each, and sends the acceptance or signs the user out.
 * The column is disposable: refa() empties it and builds it again from the session's list after a
 * session change, after a tick, and when a send starts or ends. What must survive a rebuild
 * therefore lives in members: the ticked kinds in bifate_, the running send in ocupat_ and the
 * last refusal in eroare_. Code that changes one of these has to call refa() afterwards, or the
 * screen keeps showing the old state.
 */
#include "ecrane/legal/legal_acceptare.h"

#include "ecrane/legal/legal_document.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/blocuri.h"
#include "ui/mesaj_eroare.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/sticla.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The kind is the key under which a tick is stored in bifate_, and it also chooses the checkbox
// label.
QString tipDe(const QJsonObject& d) { return json::text(d.value(QLatin1String("tip"))); }


} // namespace

QString LegalAcceptare::titluPentru(const QList<QJsonObject>& documente)
{
    for (const QJsonObject& d : documente) {
        const QJsonValue v = d.value(QLatin1String("versiune"));
        // The version may arrive as a number or as text. The text "2" parses to 2 and counts as an
        // update, text that is not a number parses to 0 and does not, and a missing version gives
        // 1, which is not above 1 either.
        const double n = v.isDouble() ? v.toDouble() : v.isString() ? v.toString().toDouble() : 1;
        if (n > 1)
            return QStringLiteral("Am actualizat documentele aplicației");
    }
    return QStringLiteral("Înainte să începi");
}

QString LegalAcceptare::etichetaBifa(const QString& tip)
{
    return tip == u"confidentialitate" ? QStringLiteral("Am citit și am luat la cunoștință Politica de confidențialitate")
                                       : QStringLiteral("Am citit și accept Condițiile de utilizare");
}

// Builds the fixed frame once: a scrolling body with a centred column. The column takes the width
// up to 620, and the stretches on both sides share what is left. Only the content of coloana_
// changes later.
LegalAcceptare::LegalAcceptare(AppState& stare, const InvCulori& culori, QWidget* parinte)
    : QWidget(parinte), stare_(stare), c_(culori)
{
    setObjectName(QStringLiteral("legalAcceptare"));
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* corp = new QWidget;
    auto* rand = new QHBoxLayout(corp);
    rand->setContentsMargins(24, 40, 24, 40);
    rand->addStretch();
    auto* col = new QWidget;
    col->setMaximumWidth(620);
    col->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    coloana_ = new QVBoxLayout(col);
    coloana_->setContentsMargins(0, 0, 0, 0);
    coloana_->setSpacing(0);
    rand->addWidget(col, 1);
    rand->addStretch();
    exterior->addWidget(ui::derulareVerticala(corp));
    // The session's signal triggers a rebuild, because the document list can change while the gate
    // is open.
    connect(&stare_, &AppState::schimbat, this, &LegalAcceptare::refa);
    refa();
}

QList<QCheckBox*> LegalAcceptare::bife() const { return findChildren<QCheckBox*>(QStringLiteral("bifa")); }

void LegalAcceptare::refa()
{
    // Keep the focus where it was across the rebuild (a tick by keyboard).
    int focusBifa = -1;
    if (auto* f = qobject_cast<QCheckBox*>(focusWidget()))
        focusBifa = int(bife().indexOf(f));
    // takeAt hands over the layout item but not its widget, so each is disposed of separately. The
    // widgets are hidden now and deleted later because accepta() calls this method while the
    // accept button is still inside its own clicked signal; deleting at once would destroy the
    // sender. Spacings have no widget and only lose their item.
    while (QLayoutItem* i = coloana_->takeAt(0)) {
        if (QWidget* w = i->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete i;
    }
    // The old buttons are already scheduled for deletion, so the pointers are cleared until the
    // new ones exist.
    accept_ = nullptr;
    iesire_ = nullptr;
    const QList<QJsonObject> documente = stare_.legalDocumente();

    coloana_->addWidget(new ui::Icon(ui::pictograme::scut(), c_.brand, 44), 0, Qt::AlignHCenter);
    coloana_->addSpacing(14);
    auto* titlu = ui::etichetaText(titluPentru(documente), ui::stil(24, 800, 0, c_.text), Qt::AlignHCenter);
    titlu->setObjectName(QStringLiteral("titlu"));
    coloana_->addWidget(titlu);
    coloana_->addSpacing(10);
    coloana_->addWidget(new ui::TextSpatiat(
        QStringLiteral("Citește și acceptă documentele de mai jos. Fără acceptarea lor nu poți folosi aplicația."),
        ui::stil(14, 400, 0, c_.mut), 1.45, Qt::AlignHCenter));
    coloana_->addSpacing(22);

    // Starts false for an empty list, so that nothing can be accepted before there are documents.
    // One unticked document then makes it false for the rest of the loop.
    bool toate = !documente.isEmpty();
    for (const QJsonObject& d : documente) {
        const QString tip = tipDe(d);
        const bool bifat = bifate_.contains(tip);
        toate = toate && bifat;
        // A ticked card gets a green border at 60% opacity, an unticked one the ordinary line
        // colour.
        QColor margine = c_.verde;
        margine.setAlphaF(0.6f);
        auto* card = new ui::CutieSticla(ui::sticla(16, c_.card, bifat ? margine : c_.linie));
        card->setObjectName(QStringLiteral("document"));
        card->setProperty("bifat", bifat);
        auto* l = new QVBoxLayout(card);
        l->setContentsMargins(18, 16, 18, 14);
        l->setSpacing(6);
        l->addWidget(ui::etichetaText(json::text(d.value(QLatin1String("titlu"))), ui::stil(16, 700, 0, c_.text)));
        auto* rezumat = new ui::TextSpatiat(json::text(d.value(QLatin1String("rezumat"))) + QStringLiteral(" Versiunea ")
                                                + json::text(d.value(QLatin1String("versiune"))) + u'.',
                                            ui::stil(13, 400, 0, c_.mut), 1.4);
        rezumat->setObjectName(QStringLiteral("rezumat"));
        l->addWidget(rezumat);
        auto* citeste = new QPushButton(QStringLiteral("Citește documentul"));
        citeste->setObjectName(QStringLiteral("citeste"));
        citeste->setProperty("rol", QStringLiteral("text"));
        citeste->setCursor(Qt::PointingHandCursor);
        citeste->setIcon(ui::iconDin(ui::pictograme::document(), c_.brand, 18));
        citeste->setStyleSheet(QStringLiteral("color: %1; text-align: left;").arg(ui::culoareCss(c_.brand)));
        // The document is captured by value because the list is local to this call. The method
        // needs `this->` since the local button has the same name.
        connect(citeste, &QPushButton::clicked, this, [this, d] { this->citeste(d); });
        l->addWidget(citeste, 0, Qt::AlignLeft);
        auto* bifa = new QCheckBox(etichetaBifa(tip));
        bifa->setObjectName(QStringLiteral("bifa"));
        bifa->setProperty("tip", tip);
        // Set before the signal is connected below, so that restoring a stored tick does not count
        // as a new one and start another rebuild.
        bifa->setChecked(bifat);
        bifa->setCursor(Qt::PointingHandCursor);
        bifa->setStyleSheet(QStringLiteral("QCheckBox { color: %1; }").arg(ui::culoareCss(c_.text)));
        connect(bifa, &QCheckBox::toggled, this, [this, tip](bool da) {
            if (da)
                bifate_.insert(tip);
            else
                bifate_.remove(tip);
            // Rebuilt on the next turn: the box that was clicked must not go inside its own signal.
            QMetaObject::invokeMethod(this, &LegalAcceptare::refa, Qt::QueuedConnection);
        });
        l->addWidget(bifa);
        coloana_->addWidget(card);
        coloana_->addSpacing(12);
    }

    // The refusal stays visible through later rebuilds, for example while the boxes are ticked
    // again, until accepta() resets it at the next send.
    if (eroare_) {
        coloana_->addSpacing(4);
        auto* e = new ui::MesajEroare(*eroare_);
        e->setObjectName(QStringLiteral("eroare"));
        coloana_->addWidget(e);
        coloana_->addSpacing(12);
    }

    accept_ = new QPushButton(ocupat_ ? QStringLiteral("Se salvează…") : QStringLiteral("Accept și continui"));
    accept_->setObjectName(QStringLiteral("accept"));
    accept_->setProperty("rol", QStringLiteral("plin"));
    accept_->setMinimumHeight(50);
    accept_->setCursor(Qt::PointingHandCursor);
    // Needs every box ticked and no send under way; the sign-out button below has no such
    // condition.
    accept_->setEnabled(toate && !ocupat_);
    connect(accept_, &QPushButton::clicked, this, [this] { neasteptat(accepta()); });
    coloana_->addSpacing(8);
    coloana_->addWidget(accept_);
    coloana_->addSpacing(6);
    iesire_ = new QPushButton(QStringLiteral("Nu accept — ieși din cont"));
    iesire_->setObjectName(QStringLiteral("iesire"));
    iesire_->setProperty("rol", QStringLiteral("text"));
    iesire_->setCursor(Qt::PointingHandCursor);
    iesire_->setStyleSheet(QStringLiteral("color: %1;").arg(ui::culoareCss(c_.mut)));
    connect(iesire_, &QPushButton::clicked, this, [this] { neasteptat(iesi()); });
    coloana_->addWidget(iesire_, 0, Qt::AlignHCenter);
    coloana_->addStretch();

    const QList<QCheckBox*> b = bife();
    if (focusBifa >= 0 && focusBifa < b.size())
        b[focusBifa]->setFocus(Qt::OtherFocusReason);
    else if (!b.isEmpty() && !focusWidget())
        b.first()->setFocus(Qt::OtherFocusReason);
}

// Without a root navigator above this widget nothing is opened and no page is created.
void LegalAcceptare::citeste(const QJsonObject& d)
{
    if (ui::Navigator* nav = ui::Navigator::radacina(this))
        neasteptat(nav->push(ui::rutaPagina(new LegalDocument(d, c_))));
}

// Sends the acceptance once and stores its outcome. An empty result means it was accepted; a text
// is the refusal to show.
QCoro::Task<> LegalAcceptare::accepta()
{
    // A second click while the first send is running must not start another.
    if (ocupat_)
        co_return;
    // The gate can be destroyed while the answer is awaited, so members are touched again only
    // after this pointer has been checked.
    QPointer<LegalAcceptare> eu(this);
    ocupat_ = true;
    eroare_.reset();
    // Rebuilds before the wait, which removes the old error and shows the disabled "Se salvează…"
    // button.
    refa();
    auto cerere = stare_.acceptaLegal();
    const std::optional<QString> rezultat = co_await cerere;
    if (!eu)
        co_return;
    ocupat_ = false;
    eroare_ = rezultat;
    // After a refusal every document must be ticked again, the new ones included.
    if (eroare_)
        bifate_.clear();
    refa();
}

// No member is used after the wait, so no guard is needed if signing out removes this widget.
QCoro::Task<> LegalAcceptare::iesi()
{
    auto t = stare_.iesire();
    co_await t;
}

#include "moc_legal_acceptare.cpp"
