/*
 * Builds the yes/no and one-field dialogs on one shared card and turns each into an awaitable
 * answer. The coroutines at the end copy their arguments into a builder function, hand it to
 * `arataDialog` and wait. The buttons, Return in the field and Escape all end in
 * `Navigator::inchide`, whose QVariant carries the answer back; an empty QVariant means that none
 * was given.
 */
#include "ui/dialoguri.h"
#include "ui/camp.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/unelte_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

QFrame* cadruDialog(const QString& titlu, QVBoxLayout*& continut, QHBoxLayout*& actiuni)
{
    auto* f = new QFrame;
    f->setObjectName(QStringLiteral("dialogUi"));
    f->setProperty("rol", QStringLiteral("dialog"));
    // The rule names the object because QLabel is itself a QFrame: a bare QFrame selector would
    // also give the card's background and round corners to the labels inside.
    f->setStyleSheet(QStringLiteral("QFrame#dialogUi { background: %1; border: none; border-radius: 24px; }")
                         .arg(culoareCss(kCard())));
    f->setMinimumWidth(320);
    f->setMaximumWidth(460);
    auto* l = new QVBoxLayout(f);
    l->setContentsMargins(24, 24, 24, 18);
    l->setSpacing(0);
    // An untitled dialog is only its question and its answers.
    if (!titlu.isEmpty()) {
        l->addWidget(etichetaText(titlu, stil(18, 800, 0, kTxt())));
        l->addSpacing(14);
    }
    // Both inner layouts join the card's layout before the caller fills them, so widgets added to
    // them later become children of the card.
    continut = new QVBoxLayout;
    continut->setSpacing(0);
    l->addLayout(continut);
    l->addSpacing(20);
    actiuni = new QHBoxLayout;
    actiuni->setSpacing(8);
    // The stretch goes in first, so the buttons that callers append are pushed to the right edge.
    actiuni->addStretch();
    l->addLayout(actiuni);
    // Escape closes the dialog as the barrier does: with nothing.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), f);
    // The key acts only while the focus is on the card or inside it, so cards open at the same
    // time do not compete for Escape.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QShortcut::activated, f, [f] { Navigator::inchide(f, QVariant()); });
    return f;
}

QPushButton* butonText(const QString& t)
{
    auto* b = new QPushButton(t);
    b->setProperty("rol", QStringLiteral("text"));
    b->setStyleSheet(QStringLiteral("color: %1;").arg(culoareCss(kMut())));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QPushButton* butonPlin(const QString& t, int minL, int minH)
{
    auto* b = new QPushButton(t);
    b->setProperty("rol", QStringLiteral("plin"));
    b->setMinimumSize(minL, minH);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Walks the text once, with `inceput` telling whether the next character starts a word: "ana-maria
// pop" becomes "Ana-Maria Pop". Characters are replaced one for one, so the length stays the same.
QString majusculeCuvinte(const QString& text)
{
    QString r = text;
    bool inceput = true;
    for (QChar& c : r) {
        if (c.isSpace() || c == u'-') {
            inceput = true;
            continue;
        }
        // Whatever comes first uses up the word's start, even a digit: "3d" stays "3d".
        if (inceput)
            c = c.toUpper();
        inceput = false;
    }
    return r;
}

namespace {


QWidget* construiesteConfirmare(const QString& titlu, const QString& text, const QString& confirm,
                                const QString& renunta)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = cadruDialog(titlu, c, a);
    c->addWidget(new TextSpatiat(text, stil(14, 400, 0, kMut()), 1.4));
    auto* nu = butonText(renunta);
    nu->setObjectName(QStringLiteral("nu"));
    auto* da = butonPlin(confirm, 100, 44);
    da->setObjectName(QStringLiteral("da"));
    // Both buttons send a valid bool, unlike Escape, which sends an empty QVariant; `confirma`
    // later folds the two kinds of refusal together.
    QObject::connect(nu, &QPushButton::clicked, f, [f] { Navigator::inchide(f, QVariant(false)); });
    QObject::connect(da, &QPushButton::clicked, f, [f] { Navigator::inchide(f, QVariant(true)); });
    a->addWidget(nu);
    a->addWidget(da);
    return f;
}

Qt::InputMethodHints indicii(Tastatura t)
{
    // Prediction and automatic capitals start switched off for each keyboard; `construiesteCerere`
    // may lift the second one again.
    Qt::InputMethodHints h = Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    switch (t) {
    case Tastatura::Numar: return h | Qt::ImhDigitsOnly;
    case Tastatura::Telefon: return h | Qt::ImhDialableCharactersOnly;
    case Tastatura::Email: return h | Qt::ImhEmailCharactersOnly;
    case Tastatura::Text: break;
    }
    return h;
}

QWidget* construiesteCerere(const QString& et, const QString& titlu, const OptiuniText& o)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = cadruDialog(titlu, c, a);
    if (o.explicatie) {
        c->addWidget(new TextSpatiat(*o.explicatie, stil(14, 400, 0, kMut()), 1.4));
        c->addSpacing(12);
    }
    Camp* cmp = camp(et);
    QLineEdit* l = cmp->linie();
    l->setObjectName(QStringLiteral("campText"));
    // The limit is set before the text, so an initial value that is too long is cut to fit:
    // "abcdef" with a limit of 4 opens as "abcd". A limit of 0 or less becomes 1, since a field of
    // length 0 could take no input.
    l->setMaxLength(std::max(1, o.maxLen));
    l->setText(o.initial);
    l->setPlaceholderText(o.exemplu);
    Qt::InputMethodHints h = indicii(o.tastatura) | (o.parola ? Qt::ImhSensitiveData | Qt::ImhHiddenText : Qt::ImhNone);
    if (o.indiciuMajuscule)
        h &= ~Qt::InputMethodHints(Qt::ImhNoAutoUppercase);
    l->setInputMethodHints(h);
    if (o.parola)
        l->setEchoMode(QLineEdit::Password);
    focusLaAfisare(l);
    if (o.majusculeCuvinte)
        transformaLaScriere(l, majusculeCuvinte);
    if (o.contor) {
        const auto numara = [cmp, l] { cmp->seteazaAjutor(QStringLiteral("%1/%2").arg(l->text().size()).arg(l->maxLength())); };
        // The initial text was set before the signal is connected, so the first count has to be
        // written by hand.
        numara();
        QObject::connect(l, &QLineEdit::textChanged, cmp, numara);
    }
    c->addWidget(cmp);
    auto* renunta = butonText(QStringLiteral("Renunță"));
    renunta->setObjectName(QStringLiteral("renunta"));
    auto* ok = butonPlin(o.buton, 110, 44);
    ok->setObjectName(QStringLiteral("confirma"));
    // Return already answers through the field's `returnPressed`. Inside a QDialog an auto-default
    // button could be clicked by the same key, answering twice.
    ok->setAutoDefault(false);
    QObject::connect(renunta, &QPushButton::clicked, f, [f] { Navigator::inchide(f, QVariant()); });
    // `netaiat` is copied because `o` is only a reference and may be gone when the user answers.
    // An empty field still sends a valid string, which keeps it distinct from cancelling.
    auto trimite = [f, l, netaiat = o.netaiat] {
        Navigator::inchide(f, QVariant(netaiat ? l->text() : l->text().trimmed()));
    };
    QObject::connect(ok, &QPushButton::clicked, f, trimite);
    QObject::connect(l, &QLineEdit::returnPressed, f, trimite);
    a->addWidget(renunta);
    a->addWidget(ok);
    return f;
}

} // namespace

QCoro::Task<bool> confirma(QWidget* context, QString titlu, QString text, QString eticheta, QString renunta)
{
    // The builder owns copies of the strings, so it does not depend on this coroutine's parameters
    // when it is called.
    std::function<QWidget*()> f = [titlu, text, eticheta, renunta] {
        return construiesteConfirmare(titlu, text, eticheta, renunta);
    };
    auto t = arataDialog<bool>(std::move(f), context);
    const std::optional<bool> r = co_await t;
    co_return r.value_or(false);
}

QCoro::Task<std::optional<QString>> cereText(QWidget* context, QString eticheta, QString titlu, OptiuniText o)
{
    std::function<QWidget*()> f = [eticheta, titlu, o] { return construiesteCerere(eticheta, titlu, o); };
    auto t = arataDialog<QString>(std::move(f), context);
    std::optional<QString> r = co_await t;
    // The missing answer is passed on as it is, not folded into a default as in `confirma`:
    // callers must tell nullopt (cancelled) from "" (confirmed while empty).
    co_return r;
}

} // namespace ui
