/*
 * Builds the colour legend from plain widgets and shows it in a bottom sheet. arataLegenda starts
 * a task that opens the sheet, the sheet asks continutLegenda for its content, and that turns each
 * entry of randuriLegenda into a row: a painted swatch beside a title and, when there is one, a
 * sentence. The sheet's result is not used, so the task merely waits for it to close.
 */
#include "ecrane/camera/legenda_culori.h"

#include "ecrane/camera/blocuri_camera.h"
#include "nucleu/camera/etichete_zi.h"
#include "nucleu/neprinse.h"
#include "ui/foaie_jos.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

class Mostra : public QWidget {
public:
    Mostra(const RandLegenda& r) : r_(r) { setFixedSize(16, 16); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        deseneazaMostra(p, QRectF(rect()), r_.culoare, r_.hasura, 0.25);
    }

private:
    // A copy, so that later paints do not depend on how long the caller's row lives.
    RandLegenda r_;
};

QWidget* rand(const RandLegenda& r)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("randLegenda"));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(new Mostra(r), 0, Qt::AlignTop);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    auto* titlu = ui::etichetaText(r.titlu, ui::stil(14, 700, 0, ui::kTxt()));
    titlu->setObjectName(QStringLiteral("titluLegenda"));
    titlu->setTextFormat(Qt::PlainText);
    texte->addWidget(titlu);
    if (!r.text.isEmpty()) {
        auto* text = ui::etichetaText(r.text, ui::stil(13, 400, 0, ui::kMut()));
        text->setObjectName(QStringLiteral("textLegenda"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        texte->addWidget(text);
    }
    l->addLayout(texte, 1);
    return w;
}

} // namespace

QWidget* continutLegenda(bool istoric)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("legendaCulori"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(20, 8, 20, 24);
    col->setSpacing(14);
    auto* titlu = ui::etichetaText(QStringLiteral("Ce înseamnă culorile"), ui::stil(18, 800, 0, ui::kTxt()));
    titlu->setObjectName(QStringLiteral("titlu"));
    col->addWidget(titlu);
    for (const RandLegenda& r : randuriLegenda(istoric))
        col->addWidget(rand(r));
    return w;
}

void arataLegenda(QWidget* context, bool istoric)
{
    // Both values go in as parameters, which the coroutine copies into its own frame; captures
    // would sit in this temporary closure, gone once the statement ends.
    neasteptat([](QWidget* c, bool i) -> QCoro::Task<> {
        auto foaie = ui::arataFoaieJos<bool>([i] { return continutLegenda(i); }, c);
        co_await foaie;
    }(context, istoric));
}
