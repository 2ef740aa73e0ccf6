#pragma once
// The AI chips of an event, compact, in a row that wraps: first the verdict and confidence
// chip (the verdict text and the confidence followed by "%", the present ones joined by
// " · ", in the confidence's colour: green from 80, amber from 60, grey below or without a
// confidence), then the night re-check chip ("Se reverifică la noapte" while it is pending,
// "Reverificat noaptea" once done), then the AI's tags, at most `maxEtichete` of them, in
// their order. A tag that the verdict already says ("persoana" beside a verdict that starts
// with "Persoană", "vehicul" beside one that starts with "Vehicul") is left out; a tag shows
// its own text with "_" read as a blank. Nothing at all (the widget hidden) when none of
// these applies.
//
// The chips are a pure function of the record (`chipuriAi`); the widget only paints them, in
// the neutral colours its host gives (`CuloriChipuriAi`: the desktop's, or a phone screen's).
// Texts are painted as plain text. UI thread only; cost: one small widget per chip.
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/evenimente/taguri_ai.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

struct ChipAi {
    enum class Fel { verdict, reverificarePendinte, reverificat, eticheta };
    Fel fel;
    QString text;
    QColor culoare; // of the text and icon; a verdict chip's fill and outline derive from it
    IconTag icon = IconTag::contur; // a tag chip's
    bool operator==(const ChipAi&) const = default;
};

// The neutral colours of the chips: the fill and outline of every chip but the verdict's (which
// derives its own from the confidence's colour), and the text and icon colour of the night
// re-check and tag chips.
struct CuloriChipuriAi {
    QColor fundal;
    QColor contur;
    QColor stins;
};

// The colour of a confidence: 0xFF16A34A at 80 and above, 0xFFD97706 from 60 to 79,
// 0xFF9CA3AF below 60 or without one.
QColor culoareIncredereAi(std::optional<int> incredere);

// The chips of `ev` in their order, the re-check and tag chips in `stins`; empty when none
// applies.
QList<ChipAi> chipuriAi(const Eveniment& ev, int maxEtichete, const QColor& stins);

// One chip's size, with `baza` (the host's font) at the chip's size and weight.
QSize marimeChipAi(const ChipAi& c, bool compact, const QFont& baza);
// Draws one chip in `r`.
void deseneazaChipAi(QPainter& p, const QRectF& r, const ChipAi& c, bool compact, const CuloriChipuriAi& culori,
                     const QFont& baza);
// The space between chips, across and between rows.
int spatiuChipuriAi(bool compact);
// Lays `chipuri` out in rows from `origine`, `latime` wide, as the widget does, and draws
// them when `p` is given; the height they take.
int deseneazaChipuriAi(QPainter* p, QPointF origine, int latime, const QList<ChipAi>& chipuri, bool compact,
                       const CuloriChipuriAi& culori, const QFont& baza);

class EticheteAi : public QWidget {
    Q_OBJECT
public:
    EticheteAi(const Eveniment& ev, int maxEtichete, bool compact, const CuloriChipuriAi& culori,
               QWidget* parinte = nullptr);
    const QList<ChipAi>& chipuri() const { return chipuri_; }
    bool gol() const { return chipuri_.isEmpty(); }

private:
    QList<ChipAi> chipuri_;
};
