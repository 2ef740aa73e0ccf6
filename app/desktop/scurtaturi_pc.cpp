/*
 * Shows the help window with the shortcuts. arataScurtaturi is the way in: it returns at once
 * while a help is up, and otherwise has the dialog function build a DialogScurtaturi_ and waits
 * for it to close. The dialog turns the constant table of sectiuniScurtaturi into one block per
 * section and one row per shortcut, each key drawn as a Tasta_. The guarded pointer behind
 * deschis() is the state that calls share, so whoever opens or closes a help must leave it
 * pointing at the newest one.
 */
#include "desktop/scurtaturi_pc.h"

#include "desktop/tema_pc.h"
#include "ui/miscare.h"
#include "ui/navigator.h"
#include "ui/font_fix.h"
#include "ui/text.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kLatimeMax = 560, kInaltimeMax = 620;
constexpr int kColoanaTaste = 170;

// The one help dialog that may be open.
QPointer<QWidget>& deschis()
{
    // A QPointer turns null by itself when the widget is deleted, so a help destroyed along with
    // its window leaves no stale address here.
    static QPointer<QWidget> d;
    return d;
}

// Whether that dialog is still on its navigator. Once closed it leaves the navigator at once,
// while the task that showed it resumes a turn of the event loop later: a new request in
// between is a new opening.
bool eDeschis()
{
    const ui::Ruta* r = deschis() ? ui::Navigator::rutaLui(deschis()) : nullptr;
    return r && r->navigator();
}

// A scroll area as tall as all it holds: the dialog is only as tall as needed, and the list
// scrolls only once the dialog reaches its maximum height.
class ListaDerulanta_ final : public QScrollArea {
public:
    ListaDerulanta_()
    {
        setObjectName(QStringLiteral("listaScurtaturi"));
        setFrameShape(QFrame::NoFrame);
        // The content follows the viewport's width, so long descriptions wrap; with the horizontal
        // bar off there is no other way to reach text that is too wide.
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::NoFocus);
        setStyleSheet(QStringLiteral("QScrollArea#listaScurtaturi { background: transparent; border: none; }"));
        viewport()->setAutoFillBackground(false);
    }
    QSize sizeHint() const override
    {
        // QScrollArea caps its own hint at a few dozen text heights, which would make the dialog
        // scroll too early. The content's full height is reported instead, with room beside it for
        // the scroll bar.
        const QSize s = widget() ? widget()->sizeHint() : QSize();
        return {s.width() + verticalScrollBar()->sizeHint().width(), s.height()};
    }
    // A zero minimum lets the layout squeeze the list once the dialog hits its height limit.
    QSize minimumSizeHint() const override { return {0, 0}; }
};

// The row is returned without a parent; the layout it is added to gives it one. The fixed key
// column makes the descriptions of all rows start at the same x, 170.
QWidget* randScurtatura(const RandScurtatura& r)
{
    auto* rand = new QWidget;
    auto* l = new QHBoxLayout(rand);
    l->setContentsMargins(0, 4, 0, 4);
    l->setSpacing(0);
    auto* coloana = new QWidget;
    coloana->setFixedWidth(kColoanaTaste);
    auto* lc = new QHBoxLayout(coloana);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(new Tasta_(r.tasta), 0, Qt::AlignLeft | Qt::AlignVCenter);
    lc->addStretch(1);
    l->addWidget(coloana);
    QLabel* d = ui::etichetaText(r.descriere, ui::stil(13, 400, 0, P::c(P::text)));
    d->setObjectName(QStringLiteral("descriereScurtatura"));
    d->setWordWrap(true);
    l->addWidget(d, 1);
    return rand;
}

QWidget* blocSectiune(const SectiuneScurtaturi& s)
{
    auto* bloc = new QWidget;
    auto* l = new QVBoxLayout(bloc);
    l->setContentsMargins(0, 12, 0, 0);
    l->setSpacing(0);
    QLabel* titlu = ui::etichetaText(s.titlu.toUpper(), ui::stil(11, 700, 0.8, P::c(P::textStins)));
    titlu->setObjectName(QStringLiteral("titluSectiune"));
    l->addWidget(titlu);
    l->addSpacing(6);
    for (const RandScurtatura& r : s.randuri)
        l->addWidget(randScurtatura(r));
    return bloc;
}

class DialogScurtaturi_ final : public QFrame {
public:
    DialogScurtaturi_()
    {
        setObjectName(QStringLiteral("dialogScurtaturi"));
        // Matches the rol="dialog" rules in TemaPC::foaieStil, which give the ground and the
        // rounded corners. Set here, before the widget is first styled, because a later change
        // would not restyle it by itself.
        setProperty("rol", QStringLiteral("dialog"));
        setAttribute(Qt::WA_StyledBackground, true);
        setMaximumSize(kLatimeMax, kInaltimeMax);

        auto* col = new QVBoxLayout(this);
        // The right margin is 14 and not 22 because the list's content adds 8 of its own, leaving
        // those 8 pixels between the text and the scroll bar.
        col->setContentsMargins(22, 14, 14, 18);
        col->setSpacing(0);

        auto* antet = new QHBoxLayout;
        antet->setContentsMargins(0, 0, 0, 2);
        antet->setSpacing(10);
        antet->addWidget(new ui::Icon(pictogramaTastatura(), P::c(P::text), 22));
        QLabel* titlu = ui::etichetaText(QStringLiteral("Scurtături de tastatură"), ui::stil(17, 700, 0, P::c(P::text)));
        titlu->setObjectName(QStringLiteral("titluScurtaturi"));
        antet->addWidget(titlu, 1);
        // Closing goes through the navigator, which is what lets the task waiting in
        // arataScurtaturi resume.
        auto* inchide = new IconPC(ui::iconDin(ui::pictograme::inchide(), Qt::white, 17), QStringLiteral("Închide (Esc)"),
                                   [this] { ui::Navigator::inchide(this); });
        inchide->setObjectName(QStringLiteral("inchideScurtaturi"));
        antet->addWidget(inchide);
        col->addLayout(antet);

        auto* continut = new QWidget;
        auto* lc = new QVBoxLayout(continut);
        lc->setContentsMargins(0, 0, 8, 0);
        lc->setSpacing(0);
        const QList<SectiuneScurtaturi>& sectiuni = sectiuniScurtaturi();
        for (int i = 0; i < sectiuni.size(); ++i) {
            // The index sets the block's place in the staggered entrance and also its object name,
            // bloc0 to bloc3 for the four sections.
            auto* a = new ui::Aparitie(blocSectiune(sectiuni[i]), i, 12);
            a->setObjectName(QStringLiteral("bloc%1").arg(i));
            lc->addWidget(a);
        }
        lc->addStretch(1);
        auto* lista = new ListaDerulanta_;
        lista->setWidget(continut);
        continut->setAutoFillBackground(false); // setWidget turns it on
        col->addWidget(lista, 1);
    }
    // The width always comes out as 560 and the height as the content's, up to 620: a hint of 480
    // × 700 is widened to 560 × 700, then cut to 560 × 620.
    QSize sizeHint() const override { return QFrame::sizeHint().expandedTo(QSize(kLatimeMax, 0)).boundedTo(maximumSize()); }
};

} // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for callers that hold on to it.
const QList<SectiuneScurtaturi>& sectiuniScurtaturi()
{
    static const QList<SectiuneScurtaturi> s {
        {QStringLiteral("Oriunde"),
         {
             {QStringLiteral("F1"), QStringLiteral("Această listă")},
             {QStringLiteral("F11"), QStringLiteral("Ecran complet")},
             {QStringLiteral("Esc"), QStringLiteral("Ieși din ecran complet / închide")},
             {QStringLiteral("Ctrl + 1"), QStringLiteral("Acasă")},
             {QStringLiteral("Ctrl + 2"), QStringLiteral("Monitorizare")},
             {QStringLiteral("Ctrl + 3"), QStringLiteral("Înregistrări")},
             {QStringLiteral("Ctrl + 4"), QStringLiteral("Activitate")},
         }},
        {QStringLiteral("Monitorizare (grila live)"),
         {
             {QStringLiteral("1 … 7"), QStringLiteral("Câte camere pe rând")},
             {QStringLiteral("Spațiu"), QStringLiteral("Pauză / pornește toate")},
             {QStringLiteral("Dublu-clic"), QStringLiteral("Camera mare")},
             {QStringLiteral("← ↑ → ↓"), QStringLiteral("Mută între camerele grilei sau ale listei")},
             {QStringLiteral("Enter"), QStringLiteral("Camera mare / pune camera din listă în celula aleasă")},
             {QStringLiteral("Clic dreapta"), QStringLiteral("Meniul camerei: mare / înapoi la grilă, ușa")},
             {QStringLiteral("Esc"), QStringLiteral("Înapoi la grilă")},
         }},
        {QStringLiteral("Înregistrări"),
         {
             {QStringLiteral("Spațiu"), QStringLiteral("Pauză / redă")},
             {QStringLiteral("← / →"), QStringLiteral("10 secunde înapoi / înainte")},
             {QStringLiteral("Ctrl + ← / →"), QStringLiteral("Detecția anterioară / următoare")},
         }},
        {QStringLiteral("Activitate"),
         {
             {QStringLiteral("Clic dreapta"), QStringLiteral("Copiază ora, camera, numărul")},
         }},
    };
    return s;
}

QCoro::Task<> arataScurtaturi(QWidget* context)
{
    if (eDeschis())
        co_return;
    // Remembers which dialog this call built. It is shared with the builder so that the task can
    // compare it after the wait, and it is a QPointer because the widget may be gone by then.
    auto acesta = std::make_shared<QPointer<QWidget>>();
    auto dialog = ui::arataDialogVariant(
        [acesta] {
            auto* d = new DialogScurtaturi_;
            *acesta = d;
            deschis() = d;
            return d;
        },
        context);
    // A newer help may have been registered before the task resumes here; the comparison below
    // keeps this call from erasing that one's entry.
    co_await dialog;
    // Closed: another may open, even before this one's widget is deleted.
    if (deschis() == *acesta)
        deschis() = nullptr;
}

// ---------------------------------------------------------------------------------------
// Tasta_.

namespace {

// A fixed-width family, at the keycap's size, with tabular figures.
QFont fontTasta()
{
    const QFont f = ui::fontFix();
    ui::StilText s = ui::stil(12, 400);
    s.trasaturi.insert(QStringLiteral("tnum"), 1);
    return s.font(f);
}

} // namespace

Tasta_::Tasta_(const QString& text, QWidget* parinte) : QWidget(parinte), text_(text)
{
    // Kept as the widget's own font so that sizeHint measures with the same font paintEvent draws
    // with.
    setFont(fontTasta());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Tasta_::sizeHint() const
{
    const QFontMetrics fm(font());
    // 7 pixels on each side, 3 above and below the text, 2 for the lower edge: a text of 20 × 15
    // needs a key of 34 × 23.
    return {fm.horizontalAdvance(text_) + 2 * 7, fm.height() + 2 * 3 + 2};
}

void Tasta_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, width(), height());
    // The lower edge shows under the key's face: the whole key in the edge's colour, the face
    // over it 2 pixels shorter.
    p.setPen(Qt::NoPen);
    p.setBrush(P::c(P::linie));
    p.drawRoundedRect(r, 5, 5);
    p.setBrush(P::c(P::butonContur));
    p.drawRoundedRect(r.adjusted(0, 0, 0, -2), 5, 5);
    p.setPen(P::c(P::text));
    p.setFont(font());
    // Centred on the face, not on the whole key: at a height of 23 the text gets 15 pixels from y
    // = 3, which leaves 3 below it within the 21 of the face.
    p.drawText(QRectF(7, 3, width() - 14, height() - 8), Qt::AlignCenter, text_);
}

ui::Pictograma pictogramaTastatura()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 5.5, 19, 13), 2, 2);
        // Two rows of keys as dots, and the space bar.
        for (int rand = 0; rand < 2; ++rand)
            for (int i = 0; i < 5; ++i) {
                // The centres fall on x = 6, 9, 12, 15 and 18, in rows at y = 9 and 12, which
                // leaves y = 15 for the space bar.
                const QPointF c(6 + 3 * i, 9 + 3 * rand);
                p.drawLine(c, c + QPointF(0.01, 0));
            }
        p.drawLine(QPointF(8, 15), QPointF(16, 15));
    });
}

#include "moc_scurtaturi_pc.cpp"
