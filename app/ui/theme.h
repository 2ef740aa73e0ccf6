#pragma once
// The phone palette, its text styles and the phone theme. Every screen laid out for a
// phone-sized window takes its colours from here; the window that hosts such screens installs
// `buildTheme()` on the widget above its navigator (`TemaTelefon::aplica`).
//
// Sizes are logical pixels. Fonts are built with point sizes of 0.75 × the pixel size, which
// is the pixel size itself at the 96 dpi logical density Qt uses for widgets.
#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QMap>
#include <QPalette>
#include <QString>
#include <array>

class QWidget;

namespace ui {

// Chooses the dark column of the palette when true, the light one when false. It starts true
// and nothing in the program changes it; tests flip it.
extern bool temaIntunecata;

// The selection rule: `intunecat` when `temaIntunecata`, else `luminos` (0xAARRGGBB).
QColor _p(quint32 intunecat, quint32 luminos);

// The named colours, read through `_p` at every call.
QColor kBg();      // page and app bar background
QColor kCard();    // cards, dialogs, sheets, input fill
QColor kCard2();   // snack bars, disabled chips
QColor kSoft();    // skeleton bars, placeholders
QColor kLine();    // hairlines, dividers, outlines
QColor kBorder();  // border of input fields
QColor kTxt();     // main text and icons
QColor kMut();     // muted text, hints, labels
QColor kOff();     // off or disabled state
QColor kInactiv(); // inactive marks
QColor kBara();    // tool bar backgrounds
QColor kZona();    // blue-tinted highlight
QColor kEroare();
QColor kSucces();
QColor kInfo();
QColor kAmbra();

// The brand red, the same in both columns.
constexpr quint32 kBrandRgb = 0xFFD71920;
QColor kBrand();

// Header decoration: vertical gradient from a faint red tint at the top to `kBg` at 28 % of
// the height, plain `kBg` below. In object-bounding coordinates, so it fills whatever
// rectangle it paints.
QLinearGradient kHeaderGradient();
// The same decoration as a style sheet value for `background`.
QString kHeaderGradientFoaie();

// "#aarrggbb" when translucent, "#rrggbb" otherwise, for style sheets.
QString culoareCss(const QColor& c);

// A text style: what one piece of text looks like.
struct StilText {
    qreal marime = 14;       // logical pixels
    int greutate = 400;      // 100 … 900
    qreal spatiere = 0;      // letter spacing, logical pixels
    QColor culoare;
    qreal inaltimeLinie = 0; // multiple of the size; 0 = the font's own
    QMap<QString, int> trasaturi; // OpenType features, e.g. {"tnum": 1}

    // The font of this style on top of `baza` (family and the rest kept).
    QFont font(const QFont& baza = QFont()) const;
    // Gives the widget this style: its font, and size, weight and colour in its own style
    // sheet (replacing any sheet it had), so the theme's general rules do not cover them.
    void aplica(QWidget* w) const;
    bool operator==(const StilText&) const = default;
};

StilText tTitlu();    // large screen titles
StilText tSectiune(); // section titles, empty-state titles

// The fifteen styles of a text theme.
enum class RolText {
    displayLarge, displayMedium, displaySmall,
    headlineLarge, headlineMedium, headlineSmall,
    titleLarge, titleMedium, titleSmall,
    bodyLarge, bodyMedium, bodySmall,
    labelLarge, labelMedium, labelSmall,
};
constexpr int kRoluriText = 15;

struct TemaText {
    std::array<StilText, kRoluriText> stiluri;
    StilText& operator[](RolText r) { return stiluri[size_t(r)]; }
    const StilText& operator[](RolText r) const { return stiluri[size_t(r)]; }
    bool operator==(const TemaText&) const = default;
};

// The standard type scale in the given text colour.
TemaText temaTextStandard(const QColor& culoare);

// A copy of `t` whose every style has tabular figures ("tnum" = 1), so digits keep one width
// while times and counters change.
TemaText cifreTabulare(const TemaText& t);

struct SchemaCulori {
    bool intunecata = true;
    QColor primary, onPrimary, secondary, onSecondary;
    QColor error, onError, surface, onSurface, background, onBackground;
};

// The complete phone theme. Every colour in it was read from the palette when it was built;
// it is rebuilt on each request, nothing is cached.
struct TemaTelefon {
    SchemaCulori schema;
    TemaText text;
    QColor fundalPagina; // scaffold background

    struct Bara { QColor fundal, text; StilText titlu; bool centrat = false; int elevatie = 0; } bara;
    struct Chip {
        QColor fundal, dezactivat, selectat, margine;
        int padOriz = 10, padVert = 8, marimeIcon = 18;
        bool bifa = false;
        StilText eticheta, etichetaSecundara;
        QColor textSelectat, text; // label and icon colour when selected / not
        QColor culoareEticheta(bool sel) const { return sel ? textSelectat : text; }
        QColor fundalPentru(bool sel) const { return sel ? selectat : fundal; }
    } chip;
    struct Lista { QColor icon, text; StilText titlu, subtitlu; int padOriz = 16, padVert = 0, padVertMin = 10; } lista;
    struct ButonContur { QColor text, margine; int inaltimeMin = 48, raza = 14; StilText stil; } butonContur;
    struct ButonText { QColor text; int inaltimeMin = 44; StilText stil; } butonText;
    struct Camp {
        QColor fundal, eticheta, indiciu, margine, margineFocus;
        int padOriz = 16, padVert = 14, raza = 14;
        qreal latimeFocus = 1.5;
    } camp;
    QColor hover; // kTxt at 5 %
    struct FoaieJos { QColor fundal, maner; int razaSus = 24; } foaieJos;
    struct Dialog { QColor fundal; int raza = 24; StilText titlu; } dialog;
    struct Segment { StilText stil; QColor fundalSelectat, fundal, textSelectat, text, margine; } segment;
    struct Tab { QColor indicator, separator; StilText selectat, neselectat; } tab;
    struct Progres { QColor culoare, pista; bool capeteRotunde = true; } progres;
    struct Navigare { int inaltime = 64; QColor fundal; StilText selectat, neselectat; } navigare;
    QColor separator;
    struct Card { QColor fundal, margine; int raza = 18, elevatie = 0, marja = 0; } card;
    struct ButonPlin { QColor fundal, text; int inaltimeMin = 52, raza = 14; StilText stil; } butonPlin;
    struct Comutator { QColor deget, pistaPornit, pistaOprit, contur; } comutator;
    struct Mesaj { QColor fundal, text; int raza = 14, insetStanga = 12, insetDreapta = 12, insetJos = 12, insetSus = 0; bool plutitor = true; } mesaj;

    QPalette paleta() const;
    // The style sheet that draws the standard widgets in this theme. Widgets take a role
    // through the dynamic property "rol": "plin", "contur", "text" (buttons), "chip",
    // "segment" (checkable buttons), "card", "dialog", "foaie", "mesaj", "bara" (app bar),
    // "titluBara", "subtitlu", "separator", "navigare".
    QString foaieStil() const;
    // Its rules of the "chip" role alone, for chips that must keep their look in a host
    // without this theme (a desktop page).
    QString foaieChipuri() const;
    // Installs palette, base font and style sheet on the widget above a navigator; dialogs
    // opened from below it carry the same look (see `arataDialog`). Qt does not pass a palette
    // on to the children of a widget with a style sheet, so inside the phone window colours
    // come from the sheet: give a widget a colour through a role, `StilText::aplica` or its
    // own sheet, not through `setPalette`.
    void aplica(QWidget* gazda) const;
};

TemaTelefon buildTheme();

} // namespace ui
