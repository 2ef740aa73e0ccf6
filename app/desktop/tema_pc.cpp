/*
 * Gives the desktop program its look and its small hand-painted controls. P::tema gathers the
 * colours of P into a TemaPC, and aplica turns that into a palette, a font and a style sheet on a
 * root widget, plus one style for the whole application; the painted controls read P directly.
 * Messages wait in a queue per host and are shown one at a time, with a generation number telling
 * late timers that their message is gone. The segments and chips report a choice and leave it to
 * their owner to set the new selection. The rest is the compact mode, kept in the store, and the
 * date and time texts.
 */
#include "desktop/tema_pc.h"

#include "desktop/depozit_pc.h"
#include "ui/desen.h"
#include "ui/focus.h"
#include "ui/rand_flux.h"
#include "ui/tasta_enter.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr qreal kPunctePePixel = 0.75; // 96 dpi logical density, as the phone theme

// Sizes are given in pixels and set in points: 16 px becomes 12 pt. Family and other traits come
// from `baza`, so callers pass their widget's font to stay in the theme's family.
QFont fontPx(qreal px, int greutate, const QFont& baza = QFont())
{
    QFont f(baza);
    f.setPointSizeF(px * kPunctePePixel);
    f.setWeight(QFont::Weight(greutate));
    return f;
}

// Four significant digits are enough to keep quarter points: 13 px becomes "9.75pt".
QString pt(qreal px) { return QString::number(px * kPunctePePixel, 'g', 4) + QStringLiteral("pt"); }

// The animation writes into `tinta` through a reference, so that colour must live as long as `w`.
// Both callers pass a member of the widget itself, and the animation is the widget's child.
QVariantAnimation* animatieCuloare(QWidget* w, QColor& tinta)
{
    auto* a = new QVariantAnimation(w);
    a->setDuration(200);
    QObject::connect(a, &QVariantAnimation::valueChanged, w, [w, &tinta](const QVariant& v) {
        tinta = v.value<QColor>();
        w->update();
    });
    return a;
}

// Callers pass the colour now on screen as `de`, so a change in the middle of a fade carries on
// from there without a jump. When the two are equal, stopping is enough.
void animeazaSpre(QVariantAnimation* a, const QColor& de, const QColor& spre)
{
    a->stop();
    if (de == spre)
        return;
    a->setStartValue(de);
    a->setEndValue(spre);
    a->start();
}

// The icon at `latura`, painted over in one colour.
QPixmap iconColorat(const QIcon& icon, int latura, const QColor& culoare, qreal dpr)
{
    QPixmap p = icon.pixmap(QSize(latura, latura), dpr);
    // A painter cannot be opened on a null pixmap; IconPC::paintEvent checks for the same case
    // before drawing.
    if (p.isNull())
        return p;
    QPainter g(&p);
    // SourceIn keeps the icon's transparency and replaces its colour, so the result is the icon's
    // shape in one flat colour, whatever colours it had.
    g.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // size() counts device pixels while the painter works in logical ones, so at a ratio of 2 the
    // rectangle is larger than needed and the surplus is clipped.
    g.fillRect(QRect(QPoint(0, 0), p.size()), culoare);
    return p;
}

// The platform's style with the kit's focus ring, the tooltip delay and always-visible scroll
// bar thumbs.
class StilPC final : public ui::StilFocus {
public:
    explicit StilPC(int intarziere) : intarziere_(intarziere) {}
    // Only these two hints are answered here; the others must go on to StilFocus.
    int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override
    {
        if (h == SH_ToolTip_WakeUpDelay)
            return intarziere_;
        if (h == SH_ScrollBar_Transient)
            return 0; // the thumb is always visible
        return ui::StilFocus::styleHint(h, o, w, r);
    }

private:
    int intarziere_;
};

} // namespace

// ---------------------------------------------------------------------------------------

TemaPC P::tema()
{
    TemaPC t;
    const QColor rosu = c(brand), negru(Qt::black), alb(Qt::white);
    t.font = QFont();
    // The first installed family is used, which gives each platform its usual interface font
    // without a test for the platform.
    t.font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
    // Digits of equal width keep clocks and counters from shifting sideways as they change.
    t.text = ui::cifreTabulare(ui::temaTextStandard(c(text)));
    t.fundalPagina = c(fundal);

    ui::SchemaCulori& s = t.schema;
    s.intunecata = true;
    s.primary = s.secondary = rosu;
    // Black is the scheme's colour on red, yet the filled button below gets white text of its own,
    // so changing one does not change the other.
    s.onPrimary = s.onSecondary = negru;
    s.error = c(eroare);
    s.onError = negru;
    s.surface = c(suprafata);
    s.onSurface = c(text);
    s.background = c(fundal);
    s.onBackground = c(text);

    t.separator = c(linie);
    t.hover = c(hover);
    t.indiciu.fundal = c(indiciu);
    t.indiciu.text = c(text);
    t.camp.fundal = c(camp);
    t.camp.eticheta = c(textStins);
    t.camp.margine = c(margine);
    t.camp.margineFocus = c(margineFocus);
    t.butonPlin.fundal = rosu;
    t.butonPlin.text = alb;
    t.butonContur.fundal = c(butonContur);
    t.butonContur.text = c(text);
    t.butonContur.margine = c(margine);
    t.butonText.text = c(butonText);
    t.bifa.bifat = rosu;
    t.bifa.margine = c(margine);
    t.derulare.deget = c(margine);
    t.derulare.degetActiv = c(degetActiv);
    t.foaie.fundal = c(suprafata);
    t.dialog.fundal = c(suprafata);
    t.mesaj.fundal = c(indiciu);
    t.mesaj.text = c(text);
    return t;
}

// Keys are compared exactly, case included; an unknown class gets the dimmed text colour, so the
// result can always be painted.
QColor P::clasa(const QString& k)
{
    static const QHash<QString, quint32> culori {
        {QStringLiteral("persoana"), 0xFFF97316}, {QStringLiteral("vehicul"), 0xFFA855F7},
        {QStringLiteral("miscare"), 0xFF22C55E},  {QStringLiteral("fata"), 0xFFEC4899},
        {QStringLiteral("online"), 0xFF22C55E},   {QStringLiteral("offline"), 0xFF94A3B8},
        {QStringLiteral("eroare"), 0xFFF87171},   {QStringLiteral("alarma"), 0xFFF87171},
    };
    return c(culori.value(k, textStins));
}

QPalette TemaPC::paleta() const
{
    QPalette p;
    p.setColor(QPalette::Window, fundalPagina);
    p.setColor(QPalette::WindowText, schema.onSurface);
    p.setColor(QPalette::Base, camp.fundal);
    p.setColor(QPalette::AlternateBase, schema.surface);
    p.setColor(QPalette::Text, schema.onSurface);
    p.setColor(QPalette::PlaceholderText, camp.eticheta);
    p.setColor(QPalette::Button, butonContur.fundal);
    p.setColor(QPalette::ButtonText, butonContur.text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, schema.primary);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, indiciu.fundal);
    p.setColor(QPalette::ToolTipText, indiciu.text);
    p.setColor(QPalette::Link, butonText.text);
    p.setColor(QPalette::Mid, separator);
    p.setColor(QPalette::Dark, separator);
    // setColor without a group fills every group, the disabled one too, so these three lines must
    // stay after the general ones or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::Text, camp.eticheta);
    p.setColor(QPalette::Disabled, QPalette::WindowText, camp.eticheta);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, camp.eticheta);
    return p;
}

// Builds the sheet from the theme's fields. Each arg fills the lowest marker still left, so the
// chained calls must follow the order %1, %2 and so on. Rule order matters as well: between
// selectors of equal weight the later one wins, and several rules below rely on it. In a selector,
// `ui--Navigator` is the style sheet spelling of ui::Navigator.
QString TemaPC::foaieStil() const
{
    auto c = ui::culoareCss;
    QString f;
    f += QStringLiteral("QLabel, QCheckBox, QRadioButton, QGroupBox { color: %1; }\n").arg(c(schema.onSurface));
    f += QStringLiteral("QToolTip { background: %1; color: %2; border: none; border-radius: %3px; font-size: %4;"
                        " padding: 4px 8px; }\n")
             .arg(c(indiciu.fundal), c(indiciu.text)).arg(indiciu.raza).arg(pt(indiciu.marimeText));
    // Text fields.
    f += QStringLiteral("QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QComboBox { background: %1; color: %2;"
                        " border: 1px solid %3; border-radius: %4px; padding: %5px; selection-background-color: %6; }\n")
             .arg(c(camp.fundal), c(schema.onSurface), c(camp.margine)).arg(camp.raza).arg(camp.spatiu - 1)
             .arg(c(schema.primary));
    // Focus changes only the border's colour, never its width, so the text does not move when a
    // field is entered.
    f += QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QComboBox:focus"
                        " { border-color: %1; }\n")
             .arg(c(camp.margineFocus));
    // A combo box's list opens in a window of its own, which the platform would paint light.
    f += QStringLiteral("QComboBox QAbstractItemView { background: %1; color: %2; border: 1px solid %3; outline: 0;"
                        " selection-background-color: %4; selection-color: #ffffff; }\n")
             .arg(c(camp.fundal), c(schema.onSurface), c(camp.margine), c(schema.primary));
    f += QStringLiteral("QLabel[rol=\"eticheta\"] { color: %1; font-size: %2; }\n").arg(c(camp.eticheta), pt(camp.marimeEticheta));
    // Buttons: outlined by default, filled and text buttons by role.
    f += QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                        " min-height: %5px; padding: 0 14px; font-size: %6; font-weight: %7; }\n")
             .arg(c(butonContur.fundal), c(butonContur.text), c(butonContur.margine)).arg(butonContur.raza)
             .arg(butonContur.inaltimeMin - 2).arg(pt(butonContur.marime)).arg(butonContur.greutate);
    // min-height leaves out the border. The outlined rule above therefore subtracts 2 for its two
    // 1 px borders, while this one has no border and takes the full height: for 36, that is 34 + 2
    // against 36.
    f += QStringLiteral("QPushButton[rol=\"plin\"] { background: %1; color: %2; border: none; min-height: %3px;"
                        " border-radius: %4px; font-size: %5; font-weight: %6; padding: 0 16px; }\n")
             .arg(c(butonPlin.fundal), c(butonPlin.text)).arg(butonPlin.inaltimeMin).arg(butonPlin.raza)
             .arg(pt(butonPlin.marime)).arg(butonPlin.greutate);
    // Overrides only ground, colour and border; padding, font and minimum height still come from
    // the general button rule.
    f += QStringLiteral("QPushButton[rol=\"text\"] { background: transparent; color: %1; border: none; }\n")
             .arg(c(butonText.text));
    // A style sheet background replaces the normal one instead of lying over it, so the
    // translucent hover tint is mixed into the button's colour beforehand.
    f += QStringLiteral("QPushButton:hover, QPushButton[rol=\"text\"]:hover, QToolButton:hover { background: %1; }\n")
             .arg(c(ui::amesteca(butonContur.fundal, QColor(255, 255, 255), hover.alphaF())));
    // Needed because the hover rule above weighs as much as the filled button's own rule and comes
    // later: without this line a filled button would turn the outlined button's grey under the
    // pointer.
    f += QStringLiteral("QPushButton[rol=\"plin\"]:hover { background: %1; }\n")
             .arg(c(ui::amesteca(butonPlin.fundal, QColor(255, 255, 255), hover.alphaF())));
    // Comes after the role rules, with equal weight, so that filled and text buttons are dimmed
    // too.
    f += QStringLiteral("QPushButton:disabled { color: %1; }\n").arg(c(camp.eticheta));
    // A filled action that cannot be used yet must not look ready.
    f += QStringLiteral("QPushButton[rol=\"plin\"]:disabled { background: %1; }\n").arg(c(ui::cuOpacitate(butonPlin.fundal, 0.35)));
    // Check boxes.
    f += QStringLiteral("QCheckBox::indicator { width: 16px; height: 16px; border: %1px solid %2; border-radius: 3px;"
                        " background: transparent; }\n")
             .arg(bifa.grosime).arg(c(bifa.margine));
    // The checked state is shown by the fill alone; no tick image is set.
    f += QStringLiteral("QCheckBox::indicator:checked { background: %1; border-color: %1; }\n").arg(c(bifa.bifat));
    // Scrollbars: a 10 px lane; the thumb is 7 px at rest and fills the lane under the pointer.
    const int rest = derulare.grosimeActiva - derulare.grosime;
    f += QStringLiteral("QScrollBar:vertical { background: transparent; width: %1px; margin: 0; }\n"
                        "QScrollBar:horizontal { background: transparent; height: %1px; margin: 0; }\n")
             .arg(derulare.grosimeActiva);
    // The margin is the lane's width less the thumb's, 10 - 7 = 3, which holds the resting thumb
    // against the outer edge. The corner radius is kept to half the thumb's thickness.
    f += QStringLiteral("QScrollBar::handle:vertical { background: %1; border-radius: %2px; min-height: 24px;"
                        " margin-left: %3px; }\n"
                        "QScrollBar::handle:horizontal { background: %1; border-radius: %2px; min-width: 24px;"
                        " margin-top: %3px; }\n")
             .arg(c(derulare.deget)).arg(qMin(derulare.raza, derulare.grosime / 2)).arg(rest);
    // Dropping the margin widens the thumb over the whole lane without changing the lane's own
    // size, so the content beside it stays put.
    f += QStringLiteral("QScrollBar::handle:vertical:hover, QScrollBar::handle:vertical:pressed { background: %1;"
                        " margin-left: 0; border-radius: %2px; }\n"
                        "QScrollBar::handle:horizontal:hover, QScrollBar::handle:horizontal:pressed { background: %1;"
                        " margin-top: 0; border-radius: %2px; }\n")
             .arg(c(derulare.degetActiv)).arg(derulare.grosimeActiva / 2);
    // Removes the arrow buttons and keeps the track from being painted around the thumb.
    f += QStringLiteral("QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
                        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n");
    // Surfaces. A page of the phone layout shown here (a legal document, an event's detail)
    // paints the desktop's page ground under its own text colours, which are the desktop's too.
    f += QStringLiteral("QWidget[ui_pagina=\"true\"], ui--Navigator { background: %1; }\n"
                        "QWidget[ui_pagina=\"true\"] QAbstractScrollArea,"
                        " QWidget[ui_pagina=\"true\"] QWidget#qt_scrollarea_viewport { background: transparent; }\n")
             .arg(c(fundalPagina));
    f += QStringLiteral("QDialog, QWidget[rol=\"dialog\"] { background: %1; }\n"
                        "QWidget[rol=\"dialog\"] { border-radius: %2px; }\n")
             .arg(c(dialog.fundal)).arg(dialog.raza);
    // Only the upper corners are rounded. Their 14 px are written here, unlike the dialog's
    // radius, which comes from the theme.
    f += QStringLiteral("QWidget[rol=\"foaie\"] { background: %1; border-top-left-radius: 14px;"
                        " border-top-right-radius: 14px; }\n")
             .arg(c(foaie.fundal));
    f += QStringLiteral("QMenu { background: %1; color: %2; border: 1px solid %3; }\n"
                        "QMenu::item:selected { background: %4; }\n")
             .arg(c(schema.surface), c(schema.onSurface), c(camp.margine), c(QColor::fromRgba(P::activ)));
    return f;
}

// May be called for several root widgets: palette, font and sheet are set on each of them. A null
// root is ignored.
void TemaPC::aplica(QWidget* radacina) const
{
    if (!radacina)
        return;
    radacina->setPalette(paleta());
    radacina->setFont(text[ui::RolText::bodyMedium].font(font));
    radacina->setStyleSheet(foaieStil());
    radacina->setAutoFillBackground(true);
    // The style belongs to the whole application, so a property on qApp marks it as installed. The
    // tooltip delay of the first theme applied therefore holds for the run. QApplication takes
    // ownership of the style.
    if (qApp && !qApp->property("ostrelStilPC").toBool()) {
        qApp->setProperty("ostrelStilPC", true);
        QApplication::setStyle(new StilPC(indiciu.intarziereMs));
    }
    ui::instaleazaEnterApasa();
}

// ---------------------------------------------------------------------------------------
// Transient messages.

namespace {

// One message box, in two forms: with an empty `actiune` it is only text, otherwise it also has an
// action button and a close button. It never closes itself; the buttons call `inchide`, and
// GazdaMesajePC decides.
class MesajPC final : public QWidget {
public:
    MesajPC(const QString& text, bool eroare, QWidget* parinte, const QString& actiune = {},
            std::function<void()> laActiune = {}, std::function<void()> inchide = {})
        : QWidget(parinte), eroare_(eroare)
    {
        setObjectName(QStringLiteral("mesajPC"));
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(16, 14, 16, 14);
        eticheta_ = new QLabel(this);
        // Plain text, so a message holding < or & is shown as it is and not read as markup.
        eticheta_->setTextFormat(Qt::PlainText);
        eticheta_->setText(text);
        eticheta_->setWordWrap(true);
        QPalette p = eticheta_->palette();
        p.setColor(QPalette::WindowText, P::c(P::text));
        eticheta_->setPalette(p);
        // The theme's sheet sets a colour on labels that would win over the palette above, so the
        // label carries a sheet of its own.
        eticheta_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ui::culoareCss(P::c(P::text))));
        eticheta_->setFont(fontPx(14, 400, font()));
        l->addWidget(eticheta_, 1);
        // A fixed width lets the label wrap and gives GazdaMesajePC::aseaza a known width to ask
        // the height for.
        setFixedWidth(GazdaMesajePC::latime);
        if (actiune.isEmpty())
            return;
        // The persistent form: its action and a close button.
        setFixedWidth(GazdaMesajePC::latimePersistent);
        auto* b = new QPushButton(actiune, this);
        b->setObjectName(QStringLiteral("actiune"));
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:none;font-weight:700;padding:4px 8px;}")
                             .arg(ui::culoareCss(ui::kBrand())));
        auto* x = new QPushButton(QStringLiteral("×"), this);
        x->setObjectName(QStringLiteral("inchide"));
        x->setAccessibleName(QStringLiteral("Închide"));
        x->setCursor(Qt::PointingHandCursor);
        x->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:none;font-size:18px;padding:0 4px;}")
                             .arg(ui::culoareCss(P::c(P::text))));
        // A message never takes the keyboard: neither Tab nor a focused control that goes (a
        // dialog closing as the message appears) lands on its buttons; the page keeps its keys.
        b->setFocusPolicy(Qt::ClickFocus);
        x->setFocusPolicy(Qt::ClickFocus);
        l->addWidget(b);
        l->addWidget(x);
        // The action runs before the close is asked for. Both functions are captured by value, so
        // they do not depend on the queue entry they came from.
        QObject::connect(b, &QPushButton::clicked, this, [laActiune, inchide] {
            if (laActiune)
                laActiune();
            if (inchide)
                inchide();
        });
        QObject::connect(x, &QPushButton::clicked, this, [inchide] {
            if (inchide)
                inchide();
        });
    }
    QColor fundal() const { return P::c(eroare_ ? P::fundalEroare : P::indiciu); }
    QString text() const { return eticheta_->text(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        // The shadow and the face are the same shape 2 pixels apart: in a box 50 high the shadow
        // covers 2 to 50 and the face 0 to 48.
        g.setBrush(QColor(0, 0, 0, 90));
        g.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, 0), 6, 6);
        g.setBrush(fundal());
        g.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -2), 6, 6);
    }

private:
    bool eroare_;
    QLabel* eticheta_;
};

} // namespace

// Without a host, as with a null context, the message is dropped silently.
void mesajPC(QWidget* context, const QString& text, bool eroare)
{
    if (auto* g = GazdaMesajePC::pentru(context))
        g->adauga(text, eroare);
}

GazdaMesajePC::GazdaMesajePC(QWidget* fereastra) : ui::GazdaFlotanta(fereastra)
{
    setObjectName(QStringLiteral("gazdaMesajePC"));
}

// The context is replaced by its window, so widgets of one window ask for the same host and their
// messages share one queue.
GazdaMesajePC* GazdaMesajePC::pentru(QWidget* context)
{
    return context ? pe<GazdaMesajePC>(context->window()) : nullptr;
}

void mesajPersistentPC(QWidget* context, const QString& text, const QString& actiune, std::function<void()> laActiune)
{
    if (auto* g = GazdaMesajePC::pentru(context))
        g->adaugaPersistent(text, actiune, std::move(laActiune));
}

void GazdaMesajePC::adaugaPersistent(const QString& text, const QString& actiune, std::function<void()> laActiune)
{
    // The entry is never marked as an error. What makes it persistent is the action's text: with
    // an empty one it would time out like any other.
    coada_.append({text, false, actiune, std::move(laActiune)});
    // With a message already up the entry only waits; inchideCurent brings it forward later. A
    // persistent message thus holds back the ones behind it until it is closed.
    if (!curent_)
        urmatorul();
}

void GazdaMesajePC::adauga(const QString& text, bool eroare)
{
    coada_.append({text, eroare, {}, {}});
    if (!curent_)
        urmatorul();
}

// Shows the oldest waiting message under a new generation number. The timer and the buttons carry
// that number and act only while it is current. If message 5 is closed by hand, the count goes to
// 6 and the next message gets 7, so the timer still running for 5 does nothing.
void GazdaMesajePC::urmatorul()
{
    if (coada_.isEmpty() || !gazda_)
        return;
    const Intrare i = coada_.takeFirst();
    const int gen = ++generatie_;
    QPointer<GazdaMesajePC> eu(this);
    auto* m = new MesajPC(i.text, i.eroare, gazda_, i.actiune, i.laActiune, [eu, gen] {
        // Closing waits for the next turn of the event loop, so the message is not taken down from
        // inside its own button's click. The number is checked again there: two quick clicks may
        // queue two closes, and the second must not remove the message that follows.
        if (eu && gen == eu->generatie_)
            QTimer::singleShot(0, eu, [eu, gen] {
                if (eu && gen == eu->generatie_)
                    eu->inchideCurent();
            });
    });
    m->setProperty("eroare", i.eroare);
    curent_ = m;
    // Placed before it is shown, so it does not appear first in the window's corner.
    aseaza();
    m->show();
    m->raise();
    if (!i.actiune.isEmpty())
        return; // stays until closed
    QTimer::singleShot(durataMs, this, [this, gen] {
        if (gen == generatie_)
            inchideCurent();
    });
}

void GazdaMesajePC::inchideCurent()
{
    // Raising the number first makes pending timers and queued closes for this message void, even
    // when no other message follows.
    ++generatie_;
    if (curent_) {
        curent_->hide();
        // Deleted later and not at once, since events for the message may still be under way.
        curent_->deleteLater();
        curent_ = nullptr;
    }
    urmatorul();
}

void GazdaMesajePC::aseaza()
{
    if (!curent_ || !gazda_)
        return;
    curent_->adjustSize();
    const int l = curent_->width() > 0 ? curent_->width() : latime;
    // heightForWidth gives the wrapped text's height for the final width; when it gives none, the
    // plain hint is used.
    const QSize s(l, curent_->heightForWidth(l) > 0 ? curent_->heightForWidth(l) : curent_->sizeHint().height());
    curent_->resize(s);
    const QRect r = gazda_->rect();
    // Centred, 24 pixels above the lower edge. In a window of 1000 × 700 a box of 320 × 50 goes to
    // x = 499 - 160 = 339 and y = 699 - 50 - 24 = 625.
    curent_->move(r.center().x() - s.width() / 2, r.bottom() - s.height() - 24);
}


// ---------------------------------------------------------------------------------------
// AntetPC.

EtichetaTaiata::EtichetaTaiata(const QString& text, const QFont& font, quint32 culoare, QWidget* parinte) : QLabel(parinte)
{
    // The label holds the full text and shortens it only while painting, so text() still returns
    // all of it. Plain text keeps the measured width equal to what is drawn.
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(font);
    // Its own colour, over the theme's colour of labels.
    setStyleSheet(QStringLiteral("color: %1;").arg(ui::culoareCss(P::c(culoare))));
    // Lets a layout make the label narrower than its text; without it the header could not shrink
    // below its title.
    setMinimumWidth(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The spare pixel keeps the text from being cut when the label gets exactly the width it asked
// for.
QSize EtichetaTaiata::sizeHint() const { return QSize(fontMetrics().horizontalAdvance(text()) + 1, fontMetrics().height()); }
QSize EtichetaTaiata::minimumSizeHint() const { return QSize(1, fontMetrics().height()); }

// Depends on the current width, so the same label may give the whole text after its window is
// widened.
QString EtichetaTaiata::textAfisat() const { return fontMetrics().elidedText(text(), Qt::ElideRight, width()); }

void EtichetaTaiata::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setPen(palette().color(QPalette::WindowText));
    g.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, textAfisat());
}

AntetPC::AntetPC(const QString& titlu, QWidget* insigna, const QString& subtitlu, const QList<QWidget*>& actiuni,
                 QWidget* parinte)
    : QWidget(parinte)
{
    setObjectName(QStringLiteral("antetPC"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(20, 12, 20, 13); // the 1 px line under the header is drawn below
    l->setSpacing(16);

    auto* stanga = stanga_ = new QWidget(this);
    // Ignored makes the layout disregard the block's own width, so the stretch factors 2 and 3
    // alone share the room. In a header 1000 wide, 1000 - 40 - 16 = 944 pixels are left, about 378
    // for the title and 566 for the actions.
    stanga->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* ls = new QVBoxLayout(stanga);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->setSpacing(2);
    auto* randTitlu = new QHBoxLayout;
    randTitlu->setSpacing(10);
    titlu_ = new EtichetaTaiata(titlu, fontPx(16, 700, font()), P::text, stanga);
    randTitlu->addWidget(titlu_, 1);
    if (insigna) {
        // The badge, and below it the actions, become children of the header, which from then on
        // deletes them.
        insigna->setParent(stanga);
        insigna->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        randTitlu->addWidget(insigna, 0, Qt::AlignVCenter);
        // The badge follows the title; the free room is after the badge.
        randTitlu->setStretch(0, 0);
        randTitlu->addStretch(1);
    }
    ls->addLayout(randTitlu);
    if (!subtitlu.isEmpty()) {
        subtitlu_ = new EtichetaTaiata(subtitlu, fontPx(12, 400, font()), P::textStins, stanga);
        ls->addWidget(subtitlu_);
    }
    l->addWidget(stanga, 2, Qt::AlignVCenter);

    auto* dreapta = dreapta_ = new QWidget(this);
    auto* flux = new RandFlux(dreapta, 8, 8, Qt::AlignRight);
    for (QWidget* a : actiuni) {
        a->setParent(dreapta);
        flux->addWidget(a);
    }
    QSizePolicy sp(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The height of the actions depends on the width they are given, and the policy declares this
    // to the layout.
    sp.setHeightForWidth(true);
    dreapta->setSizePolicy(sp);
    l->addWidget(dreapta, 3, Qt::AlignVCenter);
}

// The cast holds because the constructor installs a QHBoxLayout; resizeEvent turns its direction
// but never replaces it.
bool AntetPC::suprapus() const
{
    return static_cast<QBoxLayout*>(layout())->direction() == QBoxLayout::TopToBottom;
}

void AntetPC::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    auto* l = static_cast<QBoxLayout*>(layout());
    // Side by side the title keeps room for about twelve characters beside one row of actions.
    const QMargins m = l->contentsMargins();
    // A short title counts at its real width, a long one at twelve capital Ms. With a title of
    // 300, an M of 14 and 400 of actions, the row needs 168 + 16 + 400 = 584 inside, so the parts
    // are stacked once the header is narrower than 624.
    const int titlu = std::min(titlu_->sizeHint().width(), QFontMetrics(titlu_->font()).horizontalAdvance(QLatin1Char('M')) * 12);
    const int actiuni = dreapta_->layout() ? dreapta_->layout()->sizeHint().width() : 0;
    const bool ingust = actiuni > 0 && width() - m.left() - m.right() < titlu + l->spacing() + actiuni;
    const QBoxLayout::Direction d = ingust ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // Leaves an unchanged layout alone; setting it again on every resize would start another
    // layout pass each time.
    if (l->direction() == d)
        return;
    l->setDirection(d);
    // Centring serves parts that stand side by side; stacked, each one fills its own row.
    l->setAlignment(stanga_, ingust ? Qt::Alignment() : Qt::AlignVCenter);
    l->setAlignment(dreapta_, ingust ? Qt::Alignment() : Qt::AlignVCenter);
    l->setSpacing(ingust ? 8 : 16);
}

void AntetPC::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.fillRect(QRect(0, height() - 1, width(), 1), P::c(P::linie));
}

// ---------------------------------------------------------------------------------------
// IconPC.

IconPC::IconPC(const QIcon& icon, const QString& indiciu, std::function<void()> laApasare, int marime, bool activ,
               std::optional<QColor> culoare, QWidget* parinte)
    : QAbstractButton(parinte)
    , laApasare_(std::move(laApasare))
    , marime_(marime)
    , activ_(activ)
    , culoare_(culoare)
{
    setIcon(icon);
    setToolTip(indiciu);
    setFixedSize(marime, marime);
    // A button without a callback is shown but disabled: no hand cursor, no hover tint, and a dim
    // icon from culoareIcon.
    setEnabled(bool(laApasare_));
    setCursor(laApasare_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
    // Set directly, so the first paint already shows the right ground; only later changes are
    // faded.
    fundal_ = fundalTinta();
    anim_ = animatieCuloare(this, fundal_);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (laApasare_)
            laApasare_();
    });
}

// The missing callback is tested first, so a disabled button stays dim even when it has a colour
// of its own. That colour in turn comes before the one for the active state.
QColor IconPC::culoareIcon() const
{
    if (!laApasare_)
        return P::c(P::margine);
    if (culoare_)
        return *culoare_;
    return activ_ ? QColor(Qt::white) : P::c(P::textSecundar);
}

QColor IconPC::fundalTinta() const { return activ_ ? P::c(P::activ) : QColor(Qt::transparent); }

void IconPC::seteazaActiv(bool activ)
{
    if (activ == activ_)
        return;
    const QColor de = fundal_;
    // Must come before fundalTinta is called, which reads it. The ground then fades while the icon
    // takes its new colour at the next paint.
    activ_ = activ;
    animeazaSpre(anim_, de, fundalTinta());
    update();
}

void IconPC::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, marime_, marime_);
    g.setPen(Qt::NoPen);
    g.setBrush(fundal_);
    g.drawRoundedRect(r, 7, 7);
    if (laApasare_ && underMouse()) {
        g.setBrush(P::c(P::hover));
        g.drawRoundedRect(r, 7, 7);
    }
    // The icon takes half the button: in one of 34 it is 17 wide and starts at (34 - 17) / 2 = 8.
    const int latura = marime_ / 2;
    const QPixmap p = iconColorat(icon(), latura, culoareIcon(), devicePixelRatioF());
    if (!p.isNull()) {
        const QRect tinta((marime_ - latura) / 2, (marime_ - latura) / 2, latura, latura);
        g.drawPixmap(tinta, p);
    }
    if (ui::focusVizibil(this))
        ui::deseneazaFocus(g, r, 7);
}

// ---------------------------------------------------------------------------------------
// FiltruPC.

FiltruPC::FiltruPC(const QString& eticheta, bool selectat, std::function<void()> laApasare,
                   std::optional<QColor> culoarePunct, std::optional<int> numar, QWidget* parinte)
    : QAbstractButton(parinte)
    , eticheta_(eticheta)
    , selectat_(selectat)
    , laApasare_(std::move(laApasare))
    , punct_(culoarePunct)
    , numar_(numar)
{
    // Painting uses eticheta_; the button's own text is what assistive tools read as its name.
    setText(eticheta);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    fundal_ = selectat ? P::c(P::activ) : QColor(Qt::transparent);
    anim_ = animatieCuloare(this, fundal_);
    // The chip does not change its own state; the page builds it again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (laApasare_)
            laApasare_();
    });
}

void FiltruPC::seteazaSelectat(bool selectat)
{
    if (selectat == selectat_)
        return;
    selectat_ = selectat;
    // fundal_ is the colour on screen, perhaps halfway through a fade, and the new fade starts
    // from it.
    animeazaSpre(anim_, fundal_, selectat ? P::c(P::activ) : QColor(Qt::transparent));
    update();
}

QFont FiltruPC::fontEticheta() const { return fontPx(12, 600, font()); }
QFont FiltruPC::fontNumar() const { return fontPx(11, 400, font()); }

QSize FiltruPC::sizeHint() const
{
    const QFontMetrics fe(fontEticheta()), fn(fontNumar());
    // 12 at each end, 8 + 6 for the dot and its gap, 6 before the count. A label of 40 with a dot
    // and a count of 14 makes 64 + 14 + 20 = 98, before spatiuDupa.
    int w = 12 + fe.horizontalAdvance(eticheta_) + 12;
    if (punct_)
        w += 8 + 6;
    if (numar_)
        w += 6 + fn.horizontalAdvance(textNumar());
    const int h = qMax(30, fe.height() + 14);
    // The gap to the neighbouring chips is part of the widget, on the right and below; paintEvent
    // leaves it empty.
    return QSize(w + spatiuDupa, h + spatiuDupa);
}

void FiltruPC::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    // The half pixel puts the 1 px outline on whole pixels and keeps it inside the chip.
    const QRectF cip = QRectF(0, 0, width() - spatiuDupa, height() - spatiuDupa).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal raza = cip.height() / 2;
    g.setPen(QPen(P::c(selectat_ ? P::margineFocus : P::margine), 1));
    g.setBrush(fundal_);
    g.drawRoundedRect(cip, raza, raza);
    if (underMouse()) {
        g.setPen(Qt::NoPen);
        g.setBrush(P::c(P::hover));
        g.drawRoundedRect(cip, raza, raza);
    }
    // From here x moves by the same steps sizeHint adds up; change both together or the count will
    // be cut.
    qreal x = cip.left() + 12;
    const qreal mijloc = cip.center().y();
    if (punct_) {
        g.setPen(Qt::NoPen);
        g.setBrush(*punct_);
        g.drawEllipse(QPointF(x + 4, mijloc), 4, 4);
        x += 8 + 6;
    }
    const QFontMetricsF fe(fontEticheta());
    g.setFont(fontEticheta());
    g.setPen(selectat_ ? QColor(Qt::white) : P::c(P::textSecundar));
    g.drawText(QRectF(x, cip.top(), fe.horizontalAdvance(eticheta_) + 1, cip.height()), Qt::AlignVCenter | Qt::AlignLeft,
               eticheta_);
    x += fe.horizontalAdvance(eticheta_);
    if (numar_) {
        x += 6;
        g.setFont(fontNumar());
        g.setPen(P::c(P::textStins));
        g.drawText(QRectF(x, cip.top(), cip.right() - x, cip.height()), Qt::AlignVCenter | Qt::AlignLeft, textNumar());
    }
    if (ui::focusVizibil(this))
        ui::deseneazaFocus(g, cip, raza);
}

// ---------------------------------------------------------------------------------------
// SegmentPC.

SegmentPCBaza::SegmentPCBaza(QStringList etichete, int selectat, QWidget* parinte)
    : QWidget(parinte), etichete_(std::move(etichete)), selectat_(selectat)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reached with Tab (not taken by a click); the arrows choose.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(etichete_.join(QStringLiteral(" / ")));
    anim_ = new QVariantAnimation(this);
    anim_->setDuration(200);
    anim_->setStartValue(0.0);
    anim_->setEndValue(1.0);
    // One progress value from 0 to 1 drives both fades, the new segment's in and the old one's
    // out.
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        progres_ = v.toReal();
        update();
    });
}

static QFont fontSegment(const QFont& baza) { return fontPx(12, 600, baza); }

// Walks the segments from the left, so painting, hit tests and the size hint agree. With latimeMin
// below 64, texts of 40 and 60 give widths of 64 and 84, starting at x = 3 and 67. An index
// outside the list gives an empty rectangle, which contains no point.
QRect SegmentPCBaza::zona(int i) const
{
    const QFontMetrics fm(fontSegment(font()));
    int x = 3;
    for (int k = 0; k < etichete_.size(); ++k) {
        const int w = qMax(latimeMin, fm.horizontalAdvance(etichete_.at(k)) + 24);
        if (k == i)
            return QRect(x, 3, w, inaltime);
        x += w;
    }
    return {};
}

QSize SegmentPCBaza::sizeHint() const
{
    if (etichete_.isEmpty())
        return QSize(6, inaltime + 6);
    const QRect ultima = zona(int(etichete_.size()) - 1);
    // QRect::right() is the last pixel inside, hence the + 1; the 3 is the frame. In the example
    // of zona, the last segment ends at 151 and the control is 154 wide.
    return QSize(ultima.right() + 1 + 3, inaltime + 6);
}

// Changes only what is shown and does not call ales, so an owner may call it in answer to a choice
// without a loop. With -1 no segment is highlighted.
void SegmentPCBaza::seteazaSelectat(int i)
{
    if (i == selectat_)
        return;
    anterior_ = selectat_;
    selectat_ = i;
    progres_ = 0;
    anim_->stop();
    anim_->start();
    update();
}

void SegmentPCBaza::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(P::c(P::cadruSegment), 1));
    g.setBrush(P::c(P::suprafata));
    g.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    g.setFont(fontSegment(font()));
    const QColor rosu = P::c(P::brand), transparent(Qt::transparent);
    for (int i = 0; i < etichete_.size(); ++i) {
        const QRect z = zona(i);
        QColor fundal = transparent;
        // Only the current and the previous segment are coloured. If the choice changes again
        // within the fade, the one before them loses its colour at once.
        if (i == selectat_)
            fundal = ui::amesteca(transparent, rosu, progres_);
        else if (i == anterior_)
            fundal = ui::amesteca(rosu, transparent, progres_);
        g.setPen(Qt::NoPen);
        g.setBrush(fundal);
        g.drawRoundedRect(z, 6, 6);
        g.setPen(i == selectat_ ? QColor(Qt::white) : P::c(P::textSecundar));
        g.drawText(z, Qt::AlignCenter, etichete_.at(i));
    }
    if (ui::focusVizibil(this))
        ui::deseneazaFocus(g, QRectF(rect()), 8);
}

void SegmentPCBaza::keyPressEvent(QKeyEvent* e)
{
    const int n = int(etichete_.size());
    const int de = selectat_ < 0 ? 0 : selectat_;
    int la = -1;
    // Arrows on the number pad carry KeypadModifier and count as plain ones. Combinations such as
    // Ctrl + ← are left for the parent.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        switch (e->key()) {
        case Qt::Key_Left: la = std::max(0, de - 1); break;
        // With nothing selected, → picks the first segment; otherwise it stops at the last one.
        case Qt::Key_Right: la = std::min(n - 1, selectat_ < 0 ? 0 : de + 1); break;
        case Qt::Key_Home: la = 0; break;
        case Qt::Key_End: la = n - 1; break;
        default: break;
        }
    }
    // Home gives 0 even for an empty control, so n is tested too. The base class ignores the key,
    // which then goes on to the parent.
    if (la < 0 || n == 0)
        return QWidget::keyPressEvent(e);
    // Accepted even when the selection cannot move, so an arrow pressed at either end does not
    // reach the page and act there.
    e->accept();
    if (la != selectat_)
        ales(la);
}

void SegmentPCBaza::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
}

void SegmentPCBaza::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}

void SegmentPCBaza::mousePressEvent(QMouseEvent* e)
{
    // Only remembers the segment under the press. The choice is made on release over the same one,
    // so dragging away cancels it.
    apasat_ = -1;
    for (int i = 0; i < etichete_.size(); ++i)
        if (zona(i).contains(e->position().toPoint()))
            apasat_ = i;
}

void SegmentPCBaza::mouseReleaseEvent(QMouseEvent* e)
{
    const int i = apasat_;
    apasat_ = -1;
    // Also for the segment that is already selected: the caller decides.
    if (i >= 0 && zona(i).contains(e->position().toPoint()))
        ales(i);
}

// ---------------------------------------------------------------------------------------
// SiglaPC.

SiglaPC::SiglaPC(int marime, QWidget* parinte) : QWidget(parinte), marime_(marime)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont SiglaPC::fontNume() const { return fontPx(0.55 * marime_, 700, font()); }

QSize SiglaPC::sizeHint() const
{
    const QFontMetrics fm(fontNume());
    // Square, a gap of 0.4 of its side, the name, and a spare pixel: at 30 that is 30 + 12 + the
    // name's width + 1. paintEvent places the name by the same figures.
    return QSize(marime_ + qRound(0.4 * marime_) + fm.horizontalAdvance(numeProdus) + 1, qMax(marime_, fm.height()));
}

void SiglaPC::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    // Keeps the square centred beside the name when the widget is taller than the square.
    const int y0 = (height() - marime_) / 2;
    const QRectF patrat(0, y0, marime_, marime_);
    g.setPen(Qt::NoPen);
    g.setBrush(P::c(P::brand));
    g.drawRoundedRect(patrat, 0.24 * marime_, 0.24 * marime_);
    g.setPen(Qt::white);
    g.setFont(fontPx(0.54 * marime_, 800, font()));
    g.drawText(patrat, Qt::AlignCenter, QStringLiteral("O"));
    g.setPen(P::c(P::text));
    g.setFont(fontNume());
    const qreal x = marime_ + 0.4 * marime_;
    g.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, numeProdus);
}

// ---------------------------------------------------------------------------------------
// DensitatePC.

DensitatePC& DensitatePC::i()
{
    static DensitatePC* d = new DensitatePC; // lives for the whole run
    return *d;
}

void DensitatePC::seteaza(bool c)
{
    if (c == compact_)
        return;
    // Stored before the signal goes out, so slots that read the state see the new value. Setting
    // the same value emits nothing.
    compact_ = c;
    Q_EMIT compactSchimbat(c);
}

QCoro::Task<> DensitatePC::citeste()
{
    DensitatePC& d = i();
    // The mark goes first: a second call while the read is pending returns at once.
    if (d.citit_)
        co_return;
    d.citit_ = true;
    const QString v = co_await DepozitPC::citeste(QStringLiteral("pc_compact"));
    // Anything but "1", an empty answer included, means the normal density.
    d.seteaza(v == u"1");
}

void DensitatePC::comuta()
{
    DensitatePC& d = i();
    // The display changes at once, without waiting for the write. The lambda below captures
    // nothing and takes the text by value on purpose: the coroutine may outlive the lambda object,
    // but its parameters live in its own frame.
    d.seteaza(!d.compact_);
    // The write runs on its own; a failure is the store's to report.
    [](QString v) -> QCoro::Task<> { co_await DepozitPC::scrie(QStringLiteral("pc_compact"), v); }(
        d.compact_ ? QStringLiteral("1") : QStringLiteral("0"));
}

void DensitatePC::reseteaza()
{
    DensitatePC& d = i();
    // Clearing the mark lets the next citeste read the store again; the stored value is left as it
    // is.
    d.citit_ = false;
    d.seteaza(false);
}

// ---------------------------------------------------------------------------------------
// Dates and times.

namespace {
// Pads to two digits, so 7 gives "07" and 12 stays "12".
QString doua(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
} // namespace

// Uses the date as `m` holds it, with no change of time zone. The 5th of March gives "05.03."
// followed by the year.
QString ziText(const QDateTime& m)
{
    const QDate d = m.date();
    return doua(d.day()) + u'.' + doua(d.month()) + u'.' + QString::number(d.year());
}

QString oraText(const QDateTime& m)
{
    const QTime t = m.time();
    return doua(t.hour()) + u':' + doua(t.minute()) + u':' + doua(t.second());
}

// Year first and padded parts, so for four-digit years the order of the texts is the order of the
// days.
QString ziIso(const QDateTime& m)
{
    const QDate d = m.date();
    return QString::number(d.year()) + u'-' + doua(d.month()) + u'-' + doua(d.day());
}

QString ziLunga(const QDateTime& m)
{
    // Starts with Monday, because dayOfWeek counts from 1 for Monday to 7 for Sunday.
    static const QStringList zile {QStringLiteral("luni"),   QStringLiteral("marți"),    QStringLiteral("miercuri"),
                                   QStringLiteral("joi"),    QStringLiteral("vineri"),   QStringLiteral("sâmbătă"),
                                   QStringLiteral("duminică")};
    static const QStringList luni {QStringLiteral("ianuarie"),  QStringLiteral("februarie"), QStringLiteral("martie"),
                                   QStringLiteral("aprilie"),   QStringLiteral("mai"),       QStringLiteral("iunie"),
                                   QStringLiteral("iulie"),     QStringLiteral("august"),    QStringLiteral("septembrie"),
                                   QStringLiteral("octombrie"), QStringLiteral("noiembrie"), QStringLiteral("decembrie")};
    const QDate d = m.date();
    // An invalid date has day and month 0, which would index the lists at -1 below.
    if (!d.isValid())
        return QString();
    QString zi = zile.at(d.dayOfWeek() - 1);
    // `zi` is a copy, so the shared list keeps its lower-case names. A Tuesday, the 5th of March,
    // begins "Marți, 5 martie".
    zi[0] = zi.at(0).toUpper();
    return zi + QStringLiteral(", ") + QString::number(d.day()) + u' ' + luni.at(d.month() - 1) + u' '
        + QString::number(d.year());
}

#include "moc_tema_pc.cpp"
