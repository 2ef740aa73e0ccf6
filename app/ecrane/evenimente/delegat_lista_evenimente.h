#pragma once
// How the phone event list's rows are painted (model_lista_evenimente.h holds them):
// - a day heading: its text, small, extra bold, in the muted colour;
// - an event: a card with the 128 × 72 picture at its left (the face cut out of the photo,
//   72 square and centred, when the event has a face box; else the small photo covering the
//   box, decoded at the box's pixel size and never wider than 384 pixels; else, or while a
//   photo has not come or when it failed, the event's icon in the muted colour on the soft
//   ground), the title in bold on one line with an ellipsis, the subtitle small and muted, the
//   AI's description behind its badge (at most 12 lines), the AI chips (compact, at most 3
//   tags, when there is a confidence or a tag), the estimated speed (compact), the
//   clip mark (a small play sign in the brand colour and "clip 15 s") and the event's icon at
//   the right end, in the brand colour when the event names a target, else muted. The row
//   that has the keyboard focus gets a ring;
// - the "Mai vechi" row: nothing (the view puts its button there).
// The AI's pieces are drawn by the same routines as their widgets (media/evenimente/), so rows
// need no widgets; an event row grows to hold them (the view lays rows out again on resize).
// Every text is drawn as plain text. Photos come from the one loader of list
// photos (media/evenimente/poze_randuri.h); the delegate asks for those it paints, and the
// view repaints when one arrives.
#include "media/evenimente/etichete_ai.h"

#include <QFont>
#include <QStyledItemDelegate>

// The neutral colours of the list's AI chips.
CuloriChipuriAi culoriChipuriLista();

class DelegatListaEvenimente : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int latimePoza = 128, inaltimePoza = 72, laturaFata = 72;
    static constexpr int inaltimeZi = 36, inaltimeEveniment = 96, inaltimeMai = 52;
    // Below an event with access actions, left free for their widget; the texts' left edge.
    static constexpr int inaltimeActiuni = 30, stangaText = 1 + 8 + latimePoza + 12;
    static constexpr int latimeMaximaDecodare = 384;

    explicit DelegatListaEvenimente(QObject* parinte = nullptr);
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& index) const override;

    // The width of the texts' column in a row `latimeRand` wide.
    static int latimeText(int latimeRand);
    // The size a row's small photo is decoded at, for a screen's pixel ratio.
    static QSize marimeDecodare(qreal dpr);

private:
    QFont titlu_, subtitlu_, zi_;
};
