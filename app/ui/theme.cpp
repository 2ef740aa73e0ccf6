/*
 * Picks colours from dark and light pairs by one global flag, gathers them with text styles into a
 * theme value, and turns that value into a palette and a style sheet for a host widget. The flag
 * has to be set before the theme is built, because a built theme keeps the colours it read. A few
 * colours are still read live while the palette and sheet are made, so build and apply under the
 * same flag. Pixel sizes become points by one factor in fonts and sheets alike, which keeps the
 * two in agreement.
 */
#include "ui/theme.h"

#include <QWidget>

namespace ui {

bool temaIntunecata = true;

QColor _p(quint32 intunecat, quint32 luminos)
{
    // fromRgba keeps the top byte as alpha; the QColor constructor that takes a QRgb ignores it.
    return QColor::fromRgba(temaIntunecata ? intunecat : luminos);
}

QColor kBg() { return _p(0xFF06080B, 0xFFF4F5F7); }
QColor kCard() { return _p(0xFF10131A, 0xFFFFFFFF); }
// In the light column this equals kCard, so surfaces told apart by fill alone in the dark look the
// same there.
QColor kCard2() { return _p(0xFF171B24, 0xFFFFFFFF); }
QColor kSoft() { return _p(0xFF1A1F29, 0xFFEDEFF3); }
QColor kLine() { return _p(0xFF212632, 0xFFE6E8EC); }
QColor kBorder() { return _p(0xFF2C3340, 0xFFCBD5E1); }
QColor kTxt() { return _p(0xFFF4F5F7, 0xFF0E0F12); }
QColor kMut() { return _p(0xFF8A909B, 0xFF6B7280); }
QColor kOff() { return _p(0xFF444B59, 0xFFB0B5C3); }
QColor kInactiv() { return _p(0xFF323743, 0xFFCBD0DB); }
QColor kBara() { return _p(0xFF0C0F14, 0xFFE8EAEF); }
QColor kZona() { return _p(0xFF12314F, 0xFFE3F0FD); }
QColor kEroare() { return _p(0xFFF87171, 0xFFB91C1C); }
QColor kSucces() { return _p(0xFF4ADE80, 0xFF16A34A); }
QColor kInfo() { return _p(0xFF60A5FA, 0xFF2563EB); }
QColor kAmbra() { return _p(0xFFFBBF24, 0xFFD97706); }
QColor kBrand() { return QColor::fromRgba(kBrandRgb); }

namespace {
// Top colour of both header gradients, the painted one and the style sheet one; change it here and
// they stay alike.
QColor nuantaAntet() { return _p(0xFF14121A, 0xFFFBE4E6); }
constexpr qreal kPunctePePixel = 0.75; // points per logical pixel at 96 dpi

// QString::number writes a dot as decimal separator whatever the locale, as a style sheet needs.
// 14 px gives "10.5pt" and 15.5 px gives "11.625pt".
QString pt(qreal px) { return QString::number(px * kPunctePePixel, 'g', 6) + QStringLiteral("pt"); }
} // namespace

QLinearGradient kHeaderGradient()
{
    QLinearGradient g(0.5, 0.0, 0.5, 1.0);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0.0, nuantaAntet());
    // Two stops of one colour keep the lower part flat: in a header 100 pixels high the tint fades
    // out over the first 28.
    g.setColorAt(0.28, kBg());
    g.setColorAt(1.0, kBg());
    return g;
}

QString kHeaderGradientFoaie()
{
    return QStringLiteral("qlineargradient(x1:0.5, y1:0, x2:0.5, y2:1, stop:0 %1, stop:0.28 %2, stop:1 %2)")
        .arg(culoareCss(nuantaAntet()), culoareCss(kBg()));
}

QString culoareCss(const QColor& c)
{
    // Alpha goes first, the order in which Qt reads eight digits, unlike CSS on the web: white at
    // alpha 128 becomes "#80ffffff", opaque white "#ffffff".
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

QFont StilText::font(const QFont& baza) const
{
    QFont f(baza);
    f.setPointSizeF(marime * kPunctePePixel);
    f.setWeight(QFont::Weight(greutate));
    // AbsoluteSpacing takes pixels, so the spacing is not scaled to points as the size is.
    f.setLetterSpacing(QFont::AbsoluteSpacing, spatiere);
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    // A key that does not form a valid tag yields an empty optional; value_or then supplies a
    // default tag instead of reading a missing value.
    for (auto it = trasaturi.cbegin(); it != trasaturi.cend(); ++it)
        f.setFeature(QFont::Tag::fromString(it.key()).value_or(QFont::Tag()), quint32(it.value()));
#endif
    // Before Qt 6.7 a QFont cannot carry OpenType features; the fonts the program ships with
    // (DejaVu) draw their digits at one width already, which is what "tnum" asks for.
    return f;
}

void StilText::aplica(QWidget* w) const
{
    if (!w)
        return;
    // Under a style sheet the theme's rules would win over a plain font and palette: the
    // widget's own sheet carries size, weight and colour; the font adds the letter spacing.
    w->setFont(font(w->font()));
    QString foaie = QStringLiteral("font-size: %1; font-weight: %2;").arg(pt(marime)).arg(greutate);
    // Without a valid colour neither the sheet nor the palette names one, so a theme rule from
    // above can still colour the text.
    if (culoare.isValid()) {
        foaie += QStringLiteral(" color: %1;").arg(culoareCss(culoare));
        QPalette p = w->palette();
        // Three roles, because labels, input fields and buttons each take their text colour from a
        // different one.
        for (auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(rol, culoare);
        w->setPalette(p);
    }
    // Declarations without a selector reach the widget's children too, so this suits leaf widgets
    // such as labels rather than containers.
    w->setStyleSheet(foaie);
}

namespace {
// Shares its name with the function declared in text.h. Including that header here would make the
// four-argument calls below ambiguous.
StilText stil(qreal marime, int greutate, qreal spatiere, const QColor& c, qreal linie = 0)
{
    StilText s;
    s.marime = marime;
    s.greutate = greutate;
    s.spatiere = spatiere;
    s.culoare = c;
    s.inaltimeLinie = linie;
    return s;
}
} // namespace

StilText tTitlu() { return stil(26, 800, -0.5, kTxt()); }
StilText tSectiune() { return stil(17, 700, -0.2, kTxt()); }

TemaText temaTextStandard(const QColor& c)
{
    TemaText t;
    // The last argument is a line height in pixels, stored as a multiple of the size: 64 over 57
    // is about 1.12, 20 over 14 about 1.43. A size of 0 would break the division.
    auto seteaza = [&](RolText r, qreal m, int g, qreal sp, qreal linie) { t[r] = stil(m, g, sp, c, linie / m); };
    seteaza(RolText::displayLarge, 57, 400, -0.25, 64);
    seteaza(RolText::displayMedium, 45, 400, 0, 52);
    seteaza(RolText::displaySmall, 36, 400, 0, 44);
    seteaza(RolText::headlineLarge, 32, 400, 0, 40);
    seteaza(RolText::headlineMedium, 28, 400, 0, 36);
    seteaza(RolText::headlineSmall, 24, 400, 0, 32);
    seteaza(RolText::titleLarge, 22, 400, 0, 28);
    seteaza(RolText::titleMedium, 16, 500, 0.15, 24);
    seteaza(RolText::titleSmall, 14, 500, 0.1, 20);
    seteaza(RolText::bodyLarge, 16, 400, 0.5, 24);
    seteaza(RolText::bodyMedium, 14, 400, 0.25, 20);
    seteaza(RolText::bodySmall, 12, 400, 0.4, 16);
    seteaza(RolText::labelLarge, 14, 500, 0.1, 20);
    seteaza(RolText::labelMedium, 12, 500, 0.5, 16);
    seteaza(RolText::labelSmall, 11, 500, 0.5, 16);
    return t;
}

TemaText cifreTabulare(const TemaText& t)
{
    // Working on a copy leaves the caller's theme as it was. Inserting by key keeps other features
    // and replaces an earlier "tnum" value.
    TemaText r = t;
    for (StilText& s : r.stiluri)
        s.trasaturi.insert(QStringLiteral("tnum"), 1);
    return r;
}

// Sets colours, text styles and the dark flag only. Radii, paddings and minimum heights keep the
// defaults of the struct members, so a change of measure belongs there.
TemaTelefon buildTheme()
{
    TemaTelefon t;
    const bool d = temaIntunecata;
    const QColor brand = kBrand(), alb(Qt::white), negru(Qt::black);

    // Of this scheme, the palette and the style sheet below read just the primary colour. The page
    // is painted from fundalPagina, so a new background value here does not recolour it.
    SchemaCulori& s = t.schema;
    s.intunecata = d;
    s.primary = s.secondary = brand;
    s.surface = kCard();
    if (d) {
        s.onPrimary = s.onSecondary = negru;
        s.error = QColor::fromRgba(0xFFCF6679);
        s.onError = negru;
        s.onSurface = alb;
        s.background = QColor::fromRgba(0xFF121212);
        s.onBackground = alb;
    } else {
        s.onPrimary = alb;
        s.onSecondary = negru;
        s.error = QColor::fromRgba(0xFFB00020);
        s.onError = alb;
        s.onSurface = kTxt();
        s.background = alb;
        s.onBackground = negru;
    }

    // The styles share the main text colour and get equal-width digits. Styles built with stil()
    // further down do not pass through this step and carry no features.
    t.text = cifreTabulare(temaTextStandard(kTxt()));
    t.fundalPagina = kBg();

    t.bara.fundal = kBg();
    t.bara.text = kTxt();
    t.bara.titlu = stil(20, 700, -0.2, kTxt());

    t.chip.fundal = kCard();
    t.chip.dezactivat = kCard2();
    // Selection swaps the roles: the text colour becomes the fill and the page colour the label.
    // The contrast therefore holds in both columns without a separate pair of colours; the
    // segments below do the same.
    t.chip.selectat = kTxt();
    t.chip.margine = kLine();
    t.chip.textSelectat = kBg();
    t.chip.text = kTxt();
    t.chip.eticheta = stil(14, 600, 0, kTxt());
    t.chip.etichetaSecundara = stil(14, 600, 0, kBg());

    t.lista.icon = t.lista.text = kTxt();
    t.lista.titlu = stil(15.5, 600, 0, kTxt());
    t.lista.subtitlu = stil(13, 400, 0, kMut(), 1.35);

    t.butonContur.text = kTxt();
    t.butonContur.margine = kLine();
    t.butonContur.stil = stil(15, 600, 0, kTxt());

    t.butonText.text = kTxt();
    t.butonText.stil = stil(14, 600, 0, kTxt());

    t.camp.fundal = kCard();
    t.camp.eticheta = t.camp.indiciu = kMut();
    t.camp.margine = kLine();
    t.camp.margineFocus = kTxt();

    t.hover = kTxt();
    // Kept translucent so that one hover colour works over different surfaces; culoareCss writes
    // its alpha into the sheet.
    t.hover.setAlphaF(0.05f);

    t.foaieJos.fundal = kCard();
    t.foaieJos.maner = kInactiv();

    t.dialog.fundal = kCard();
    t.dialog.titlu = stil(19, 700, 0, kTxt());

    t.segment.stil = stil(14, 600, 0, kTxt());
    t.segment.fundalSelectat = kTxt();
    t.segment.fundal = kCard();
    t.segment.textSelectat = kBg();
    t.segment.text = kTxt();
    t.segment.margine = kLine();

    t.tab.indicator = brand;
    t.tab.separator = kLine();
    t.tab.selectat = stil(14.5, 700, 0, kTxt());
    t.tab.neselectat = stil(14.5, 600, 0, kMut());

    t.progres.culoare = brand;
    t.progres.pista = kLine();

    t.navigare.fundal = kCard();
    t.navigare.selectat = stil(11.5, 700, 0, kTxt());
    t.navigare.neselectat = stil(11.5, 600, 0, kMut());

    t.separator = kLine();

    t.card.fundal = kCard();
    t.card.margine = kLine();

    t.butonPlin.fundal = brand;
    // White in both columns, since the brand fill beneath it does not change with the flag either.
    t.butonPlin.text = alb;
    t.butonPlin.stil = stil(16, 700, 0, alb);

    t.comutator.deget = alb;
    t.comutator.pistaPornit = QColor::fromRgba(0xFF22C55E);
    t.comutator.pistaOprit = kOff();
    t.comutator.contur = Qt::transparent;

    t.mesaj.fundal = kCard2();
    t.mesaj.text = kTxt();
    return t;
}

// Covers what the style sheet does not paint. Body text, surfaces and dividers come from the built
// theme, whereas the link and disabled colours are read from the named colours at this call.
QPalette TemaTelefon::paleta() const
{
    QPalette p;
    const QColor txt = text[RolText::bodyMedium].culoare;
    p.setColor(QPalette::Window, fundalPagina);
    p.setColor(QPalette::WindowText, txt);
    p.setColor(QPalette::Base, camp.fundal);
    p.setColor(QPalette::AlternateBase, mesaj.fundal);
    p.setColor(QPalette::Text, txt);
    p.setColor(QPalette::Button, card.fundal);
    p.setColor(QPalette::ButtonText, txt);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, schema.primary);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, camp.indiciu);
    p.setColor(QPalette::ToolTipBase, mesaj.fundal);
    p.setColor(QPalette::ToolTipText, mesaj.text);
    p.setColor(QPalette::Link, kInfo());
    // The bevel roles take divider and card colours, so a style that draws raised or sunken edges
    // stays within the theme's tones.
    p.setColor(QPalette::Mid, separator);
    p.setColor(QPalette::Dark, separator);
    p.setColor(QPalette::Light, card.fundal);
    p.setColor(QPalette::Midlight, card.fundal);
    p.setColor(QPalette::Shadow, Qt::black);
    // Has to follow the assignments above: setColor without a group writes the disabled group as
    // well, so in the reverse order the normal text colour would overwrite this one.
    for (auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, rol, kOff());
    return p;
}

QString TemaTelefon::foaieChipuri() const
{
    auto c = culoareCss;
    // Stadium shaped, 18 px content (the icon size) between the paddings.
    const int inaltimeChip = chip.marimeIcon + 2 * chip.padVert + 2;
    // With the defaults the chip is 18 + 2 × 8 + 2 = 36 pixels high, the last 2 being its borders,
    // and a radius of 18 gives round ends. min-height and max-height count the content alone, so
    // they receive 18, not 36.
    QString f = QStringLiteral("QPushButton[rol=\"chip\"] { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                               " padding: %5px %6px; min-height: %7px; max-height: %7px; font-size: %8; font-weight: %9; }\n")
                    .arg(c(chip.fundal), c(chip.text), c(chip.margine)).arg(inaltimeChip / 2).arg(chip.padVert).arg(chip.padOriz)
                    .arg(chip.marimeIcon).arg(pt(chip.eticheta.marime)).arg(chip.eticheta.greutate);
    f += QStringLiteral("QPushButton[rol=\"chip\"]:checked { background: %1; color: %2; }\n").arg(c(chip.selectat), c(chip.textSelectat));
    // Placed after the checked rule: the two weigh the same and the later one wins, so a checked
    // chip that is disabled takes the disabled fill.
    f += QStringLiteral("QPushButton[rol=\"chip\"]:disabled { background: %1; }\n").arg(c(chip.dezactivat));
    return f;
}

// Builds the sheet as one string, general rules first and roles after. Each arg() call fills the
// lowest-numbered markers still left, and a marker used twice is filled in both places at once.
// The calls must therefore follow the marker numbers; adding a marker in the middle means
// renumbering those behind it and inserting its value at the matching point.
QString TemaTelefon::foaieStil() const
{
    auto c = culoareCss;
    // Passes on size and weight alone. Letter spacing, line height and OpenType features stay out
    // of the sheet, so a role does not give them to a widget.
    auto font = [](const StilText& s) {
        return QStringLiteral("font-size: %1; font-weight: %2;").arg(pt(s.marime)).arg(s.greutate);
    };
    QString f;
    // Palettes do not reach the children of a widget that has a style sheet, so the general
    // colours and the base text size are rules too. Pages on a navigator carry "ui_pagina".
    f += QStringLiteral("QWidget { color: %1; %2 selection-background-color: %3; selection-color: #ffffff; }\n")
             .arg(c(text[RolText::bodyMedium].culoare), font(text[RolText::bodyMedium]), c(schema.primary));
    // Style sheets write the :: of a namespaced class as two hyphens, so ui--Navigator matches
    // ui::Navigator.
    f += QStringLiteral("QWidget[ui_pagina=\"true\"], ui--Navigator { background: %1; }\n").arg(c(fundalPagina));
    // The viewport is a widget of its own, found by the object name Qt gives it. Both it and the
    // scroll area must be transparent for the page colour to show through.
    f += QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }\n"
                        "QWidget#qt_scrollarea_viewport { background: transparent; }\n");
    // Buttons.
    f += QStringLiteral("QPushButton[rol=\"plin\"] { background: %1; color: %2; border: none; border-radius: %3px;"
                        " min-height: %4px; padding: 0 16px; %5 }\n")
             .arg(c(butonPlin.fundal), c(butonPlin.text)).arg(butonPlin.raza).arg(butonPlin.inaltimeMin).arg(font(butonPlin.stil));
    f += QStringLiteral("QPushButton[rol=\"plin\"]:disabled { background: %1; color: %2; }\n").arg(c(kOff()), c(kMut()));
    // The 1-pixel border lies outside the content height, so 2 is taken off: 46 + 2 makes the
    // wanted 48. The filled button above has no border and uses its minimum as it is.
    f += QStringLiteral("QPushButton[rol=\"contur\"] { background: transparent; color: %1; border: 1px solid %2;"
                        " border-radius: %3px; min-height: %4px; padding: 0 16px; %5 }\n")
             .arg(c(butonContur.text), c(butonContur.margine)).arg(butonContur.raza).arg(butonContur.inaltimeMin - 2)
             .arg(font(butonContur.stil));
    // The radius is half the minimum height, 22 for 44, which rounds the ends fully at that
    // height.
    f += QStringLiteral("QPushButton[rol=\"text\"] { background: transparent; color: %1; border: none; border-radius: %2px;"
                        " min-height: %3px; padding: 0 12px; %4 }\n")
             .arg(c(butonText.text)).arg(butonText.inaltimeMin / 2).arg(butonText.inaltimeMin).arg(font(butonText.stil));
    f += QStringLiteral("QPushButton[rol=\"contur\"]:hover, QPushButton[rol=\"text\"]:hover, QToolButton:hover { background: %1; }\n")
             .arg(c(hover));
    // Added from the separate method so that chips look the same here and in a host that installs
    // only their rules.
    f += foaieChipuri();
    // Segmented buttons.
    f += QStringLiteral("QPushButton[rol=\"segment\"] { background: %1; color: %2; border: 1px solid %3; padding: 8px 14px; %4 }\n")
             .arg(c(segment.fundal), c(segment.text), c(segment.margine)).arg(font(segment.stil));
    f += QStringLiteral("QPushButton[rol=\"segment\"]:checked { background: %1; color: %2; }\n")
             .arg(c(segment.fundalSelectat), c(segment.textSelectat));
    // Input fields. Style sheet borders are whole pixels: the focused 1.5 is drawn as 2, the
    // padding shrinking by one so the text does not move.
    f += QStringLiteral("QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QComboBox { background: %1; color: %2;"
                        " border: 1px solid %3; border-radius: %4px; padding: %5px %6px; }\n")
             .arg(c(camp.fundal), c(kTxt()), c(camp.margine)).arg(camp.raza).arg(camp.padVert).arg(camp.padOriz);
    // With the defaults the padding goes from 14 and 16 to 13 and 15: 1 + 14 and 2 + 13 both put
    // the text 15 pixels from the top edge. The paddings must be at least 1 for this to hold.
    f += QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QComboBox:focus"
                        " { border: 2px solid %1; padding: %2px %3px; }\n")
             .arg(c(camp.margineFocus)).arg(camp.padVert - 1).arg(camp.padOriz - 1);
    // A combo box's list opens in a window of its own, which the platform would paint light.
    f += QStringLiteral("QComboBox QAbstractItemView { background: %1; color: %2; border: 1px solid %3; outline: 0;"
                        " selection-background-color: %4; selection-color: #ffffff; }\n")
             .arg(c(camp.fundal), c(kTxt()), c(camp.margine), c(schema.primary));
    // Surfaces.
    f += QStringLiteral("QFrame[rol=\"card\"] { background: %1; border: 1px solid %2; border-radius: %3px; }\n")
             .arg(c(card.fundal), c(card.margine)).arg(card.raza);
    f += QStringLiteral("QFrame[rol=\"dialog\"] { background: %1; border: none; border-radius: %2px; }\n")
             .arg(c(dialog.fundal)).arg(dialog.raza);
    f += QStringLiteral("QLabel[rol=\"titluDialog\"] { color: %1; %2 }\n").arg(c(dialog.titlu.culoare), font(dialog.titlu));
    f += QStringLiteral("QFrame[rol=\"foaie\"] { background: %1; border: none; border-top-left-radius: %2px;"
                        " border-top-right-radius: %2px; }\n")
             .arg(c(foaieJos.fundal)).arg(foaieJos.razaSus);
    // Equal minimum and maximum sizes fix the handle at 32 by 4, and a radius of 2 rounds its
    // ends.
    f += QStringLiteral("QFrame[rol=\"maner\"] { background: %1; border: none; border-radius: 2px; min-width: 32px;"
                        " max-width: 32px; min-height: 4px; max-height: 4px; }\n")
             .arg(c(foaieJos.maner));
    // The labels need a rule of their own, because the general QWidget rule matches them directly
    // and would give them the body text colour whatever the frame says.
    f += QStringLiteral("QFrame[rol=\"mesaj\"] { background: %1; border: none; border-radius: %2px; }\n"
                        "QFrame[rol=\"mesaj\"] QLabel { color: %3; }\n")
             .arg(c(mesaj.fundal)).arg(mesaj.raza).arg(c(mesaj.text));
    f += QStringLiteral("QFrame[rol=\"separator\"] { background: %1; border: none; min-height: 1px; max-height: 1px; }\n")
             .arg(c(separator));
    // App bar, lists, tabs, progress, navigation bar.
    f += QStringLiteral("QWidget[rol=\"bara\"] { background: %1; color: %2; }\n").arg(c(bara.fundal), c(bara.text));
    f += QStringLiteral("QLabel[rol=\"titluBara\"] { color: %1; %2 }\n").arg(c(bara.titlu.culoare), font(bara.titlu));
    f += QStringLiteral("QLabel[rol=\"subtitlu\"] { color: %1; %2 }\n").arg(c(lista.subtitlu.culoare), font(lista.subtitlu));
    f += QStringLiteral("QListView { background: transparent; color: %1; border: none; }\n"
                        "QListView::item { padding: %2px %3px; color: %1; }\n"
                        "QListView::item:hover { background: %4; }\n")
             .arg(c(lista.text)).arg(lista.padVertMin).arg(lista.padOriz).arg(c(hover));
    // Unselected tabs carry a transparent border as thick as the selected tab's indicator. Without
    // it the label would shift vertically when a tab is selected.
    f += QStringLiteral("QTabBar { border-bottom: 1px solid %1; }\n"
                        "QTabBar::tab { background: transparent; color: %2; border: none; border-bottom: 3px solid transparent;"
                        " padding: 10px 14px; %3 }\n"
                        "QTabBar::tab:selected { color: %4; border-bottom: 3px solid %5; %6 }\n")
             .arg(c(tab.separator), c(tab.neselectat.culoare), font(tab.neselectat), c(tab.selectat.culoare), c(tab.indicator),
                  font(tab.selectat));
    f += QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 2px; max-height: 4px; }\n"
                        "QProgressBar::chunk { background: %2; border-radius: 2px; }\n")
             .arg(c(progres.pista), c(progres.culoare));
    // Placed after the general QToolButton:hover rule, which weighs the same: the later rule wins,
    // so navigation buttons stay transparent under the pointer. The height is fixed by equal
    // limits.
    f += QStringLiteral("QWidget[rol=\"navigare\"] { background: %1; min-height: %2px; max-height: %2px; }\n"
                        "QToolButton[rol=\"navigare\"] { background: transparent; border: none; color: %3; %4 }\n"
                        "QToolButton[rol=\"navigare\"]:checked { color: %5; %6 }\n")
             .arg(c(navigare.fundal)).arg(navigare.inaltime).arg(c(navigare.neselectat.culoare), font(navigare.neselectat),
                                                                  c(navigare.selectat.culoare), font(navigare.selectat));
    f += QStringLiteral("QToolTip { background: %1; color: %2; border: 1px solid %3; }\n")
             .arg(c(mesaj.fundal), c(mesaj.text), c(separator));
    return f;
}

// A null host is ignored. The font starts from the host's own, so its family is kept, and a style
// sheet the host already had is replaced whole. Nothing here follows later changes of the flag: a
// new look needs a newly built theme applied again.
void TemaTelefon::aplica(QWidget* gazda) const
{
    if (!gazda)
        return;
    gazda->setPalette(paleta());
    gazda->setFont(text[RolText::bodyMedium].font(gazda->font()));
    gazda->setStyleSheet(foaieStil());
    gazda->setAutoFillBackground(true);
    // A plain QWidget subclass does not paint a background from a style sheet unless this
    // attribute is set.
    gazda->setAttribute(Qt::WA_StyledBackground);
}

} // namespace ui
