/*
 * Builds the small widgets that access screens share: clickable and plain rows, section labels, a
 * person's picture, a waiting dialog and a spinner. ButonRand is a push button whose content is a
 * layout of child widgets, so it corrects the size and key handling a plain button would have.
 * Both kinds of row get their content from continutRand(), which keeps them aligned. Widgets are
 * returned without a parent, and the caller has to place them.
 */
#include "ecrane/acces/randuri_acces.h"

#include "ecrane/acces/pictograme_acces.h"
#include "media/evenimente/fata_decupata.h"
#include "nucleu/modele.h"
#include "ui/blocuri.h"
#include "ui/incarcare.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace acces_ui {

ButonRand::ButonRand(QWidget* parinte) : QPushButton(parinte)
{
    setProperty("rol", QStringLiteral("text"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

// QPushButton measures only its own text and icon, not a layout set on it. The larger value wins
// in each direction: a 40x30 button with a 200x60 layout asks for 200x60.
QSize ButonRand::sizeHint() const
{
    const QSize s = QPushButton::sizeHint();
    return layout() ? s.expandedTo(layout()->sizeHint()) : s;
}

// Only the height of the layout is enforced. With a layout minimum of 200x60 the row is never
// squeezed below 60 in height, but its width may shrink under 200 in a narrow window.
QSize ButonRand::minimumSizeHint() const
{
    const QSize s = QPushButton::minimumSizeHint();
    return layout() ? s.expandedTo(QSize(0, layout()->minimumSize().height())) : s;
}

void ButonRand::keyPressEvent(QKeyEvent* ev)
{
    // Enter activates the focused row here even when it is not a default button; Space still goes
    // to QPushButton. Nothing touches the row after click(), as a handler may remove it.
    if ((ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) && ev->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(ev);
}

namespace {
// The children let mouse events through, so a press on the icon or the text reaches the row
// itself. The text column takes the spare width, which pushes anything added to the returned
// layout to the right edge.
QHBoxLayout* continutRand(QWidget* w, const ui::Pictograma& icon, const QColor& culoareIcon, const QString& titlu,
                          const QColor& culoareTitlu, const QString& subtitlu)
{
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(12, 8, 12, 8);
    l->setSpacing(16);
    auto* i = new ui::Icon(icon, culoareIcon, 22);
    i->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(i, 0, Qt::AlignVCenter);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    QLabel* t = ui::etichetaText(titlu, ui::stil(15, 600, 0, culoareTitlu));
    t->setObjectName(QStringLiteral("titlu"));
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(t);
    if (!subtitlu.isEmpty()) {
        QLabel* s = ui::etichetaText(subtitlu, ui::stil(12, 400, 0, ui::kMut()));
        s->setObjectName(QStringLiteral("subtitlu"));
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(s);
    }
    l->addLayout(col, 1);
    w->setMinimumHeight(subtitlu.isEmpty() ? 48 : 60);
    return l;
}
} // namespace

ButonRand* randActiune(const QString& nume, const ui::Pictograma& icon, const QString& titlu, const QString& subtitlu,
                       bool brand)
{
    auto* b = new ButonRand;
    b->setObjectName(nume);
    // The button has no text of its own, so a screen reader needs the title given here.
    b->setAccessibleName(titlu);
    QHBoxLayout* l = continutRand(b, icon, brand ? ui::kBrand() : ui::kTxt(), titlu, brand ? ui::kBrand() : ui::kTxt(), subtitlu);
    auto* chevron = new ui::Icon(ui::pictograme::chevronDreapta(), ui::kMut(), 18);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(chevron, 0, Qt::AlignVCenter);
    return b;
}

QWidget* randInformativ(const QString& nume, const ui::Pictograma& icon, const QString& titlu, const QString& subtitlu)
{
    auto* w = new QWidget;
    w->setObjectName(nume);
    continutRand(w, icon, ui::kTxt(), titlu, ui::kTxt(), subtitlu);
    return w;
}

QLabel* etichetaSectiune(const QString& text)
{
    QLabel* l = ui::etichetaText(text, ui::stil(12, 600, 0.4, ui::kMut()));
    l->setObjectName(QStringLiteral("sectiune"));
    l->setContentsMargins(12, 14, 12, 4);
    return l;
}

QWidget* pozaPersoana(const QJsonObject& p, int marime)
{
    const QString poza = json::text(p.value(QLatin1String("poza")));
    if (!poza.isEmpty()) {
        // An enrolled face travels over TLS only: any other address keeps the placeholder.
        const bool https = QUrl(poza).scheme() == QLatin1String("https");
        auto* f = new FataDecupata(https ? poza : QString(), p.value(QLatin1String("fata")).toObject(), marime, true);
        f->setObjectName(QStringLiteral("fata"));
        f->setFixedSize(marime, marime);
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        return f;
    }
    // Used only when there is no picture address at all; a refused address still gives the widget
    // named "fata".
    auto* c = new ui::Cerc(marime, ui::kSoft(), {}, false);
    c->setObjectName(QStringLiteral("avatar"));
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* l = new QGridLayout(c);
    l->setContentsMargins(0, 0, 0, 0);
    // The icon takes half the circle, rounded down: 40 gives 20, 45 gives 22.
    l->addWidget(new ui::Icon(pictograme_acces::fata(), ui::kMut(), marime / 2), 0, 0, Qt::AlignCenter);
    return c;
}

// The frame becomes the parent of semn through the layout, so semn is destroyed along with it.
QWidget* dialogAsteptare(QWidget* semn, const QString& text, const QString& nume)
{
    auto* f = new QFrame;
    f->setObjectName(nume);
    f->setProperty("rol", QStringLiteral("dialog"));
    f->setMinimumWidth(320);
    f->setMaximumWidth(460);
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(24, 24, 24, 24);
    l->setSpacing(16);
    l->addWidget(semn);
    QLabel* t = ui::etichetaText(text, ui::stil(15, 600, 0, ui::kTxt()));
    t->setWordWrap(true);
    l->addWidget(t, 1);
    return f;
}

// Expects an emptied column: the closing stretch keeps the spinner 40 pixels below the top instead
// of centred.
void puneIncarcare(QVBoxLayout* coloana)
{
    auto* s = new ui::Incarcare(34);
    s->setObjectName(QStringLiteral("incarcare"));
    coloana->addSpacing(40);
    coloana->addWidget(s, 0, Qt::AlignHCenter);
    coloana->addStretch();
}

QString numeAfisat(const QJsonObject& p)
{
    const QString n = json::text(p.value(QLatin1String("nume")));
    return n.isEmpty() ? QStringLiteral("Fără nume") : n;
}

QLabel* etichetaNumita(const QString& text, const ui::StilText& stil, const char* nume)
{
    QLabel* l = ui::etichetaText(text, stil);
    l->setObjectName(QString::fromLatin1(nume));
    l->setWordWrap(true);
    return l;
}

} // namespace acces_ui

#include "moc_randuri_acces.cpp"
