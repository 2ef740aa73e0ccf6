/*
 * Builds the recordings page's camera list once, in the constructor, and afterwards changes only
 * its ticks. A click on a row or its box goes out through `comuta`, and the tick moves when the
 * page calls `seteazaBifate`, so the page holds the real selection and the boxes mirror it.
 * `bife_` and `randuri_` pair camera ids with widgets for lookup; the widgets themselves belong to
 * the column's parent tree.
 */
#include "desktop/inregistrari/coloana_camere_pc.h"

#include "desktop/tema_pc.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

const QString ColoanaCamerePC::textTitlu = QStringLiteral("CAMERE ÎN REDARE");
const QString ColoanaCamerePC::textNota = QStringLiteral("Până la 4, sincrone, de la aceeași oră.");
const QString ColoanaCamerePC::textGol = QStringLiteral("Contul nu are acces la înregistrări.");

namespace {

QFont fontPx(const QFont& baza, int px, int greutate)
{
    QFont f = baza;
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(greutate));
    return f;
}

// One camera's row: a click anywhere on it toggles the camera, the box included.
class RandCamera : public QWidget {
public:
    RandCamera(const CameraPtr& c, std::function<void()> comuta, QWidget* parinte)
        : QWidget(parinte), comuta_(std::move(comuta))
    {
        setCursor(Qt::PointingHandCursor);
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(6, 3, 6, 3);
        l->setSpacing(8);
        bifa = new QCheckBox(this);
        // A click on the box leaves the keyboard focus where it was.
        bifa->setFocusPolicy(Qt::NoFocus);
        // The box reports a click of its own; the page decides the tick (seteazaBifate).
        connect(bifa, &QCheckBox::clicked, this, [this] {
            // Qt has already flipped the box when `clicked` arrives, so this flips it back: an
            // unticked box stays unticked until the page accepts the camera. `setChecked` does not
            // emit `clicked`, so the handler does not call itself.
            bifa->setChecked(!bifa->isChecked());
            comuta_();
        });
        l->addWidget(bifa);
        auto* nume = new EtichetaTaiata(c->nume(), fontPx(font(), 13, 500), P::text, this);
        l->addWidget(nume, 1);
    }
    QCheckBox* bifa;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The box takes its own mouse releases, so a click on it does not arrive here as well and
        // the camera is toggled once.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            comuta_();
    }

private:
    std::function<void()> comuta_;
};

} // namespace

ColoanaCamerePC::ColoanaCamerePC(const QList<CameraPtr>& camere, std::function<void(const CameraPtr&)> comuta,
                                 QWidget* parinte)
    : QWidget(parinte)
{
    setFixedWidth(latime);
    setObjectName(QStringLiteral("coloanaCamere"));
    // A QWidget subclass does not paint its style sheet's background and border without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The column, its scroll area and what scrolls share the surface colour.
    setStyleSheet(QStringLiteral("#coloanaCamere, #coloanaCamere QScrollArea, #interiorColoana { background: %1; }"
                                 " #coloanaCamere { border-right: 1px solid %2; }")
                      .arg(ui::culoareCss(QColor::fromRgba(P::suprafata)), ui::culoareCss(QColor::fromRgba(P::linie))));

    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* zona = new QScrollArea(this);
    zona->setFrameShape(QFrame::NoFrame);
    // The inner widget follows the width of the visible area, so the note wraps and long names are
    // cut. With the horizontal bar off, anything wider could not be reached.
    zona->setWidgetResizable(true);
    zona->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The arrows belong to the page (seeks), never to the column's scrolling.
    zona->setFocusPolicy(Qt::NoFocus);
    exterior->addWidget(zona);
    auto* interior = new QWidget(zona);
    interior->setObjectName(QStringLiteral("interiorColoana"));
    zona->setWidget(interior);

    auto* l = new QVBoxLayout(interior);
    l->setContentsMargins(12, 16, 12, 16);
    l->setSpacing(2);
    auto* titlu = new QLabel(textTitlu, interior);
    titlu->setFont(fontPx(font(), 11, 700));
    titlu->setStyleSheet(QStringLiteral("color: %1; letter-spacing: 1px;").arg(ui::culoareCss(QColor::fromRgba(P::textStins))));
    l->addWidget(titlu);
    auto* nota = new QLabel(textNota, interior);
    nota->setWordWrap(true);
    nota->setFont(fontPx(font(), 12, 400));
    nota->setStyleSheet(QStringLiteral("color: %1;").arg(ui::culoareCss(QColor::fromRgba(P::textStins))));
    l->addWidget(nota);
    l->addSpacing(10);

    const auto grupe = grupeazaCamere(camere);
    // With no groups the loop below adds nothing, and this text takes the place of the rows.
    if (grupe.isEmpty()) {
        auto* gol = new QLabel(textGol, interior);
        gol->setObjectName(QStringLiteral("faraCamere"));
        gol->setWordWrap(true);
        gol->setTextFormat(Qt::PlainText);
        gol->setFont(fontPx(font(), 13, 400));
        gol->setStyleSheet(QStringLiteral("color: %1;").arg(ui::culoareCss(QColor::fromRgba(P::textSecundar))));
        l->addWidget(gol);
    }
    for (const auto& [grup, lista] : grupe) {
        auto* g = new EtichetaTaiata(grup, fontPx(font(), 12, 600), P::textSecundar, interior);
        g->setContentsMargins(0, 8, 0, 2);
        l->addWidget(g);
        for (const CameraPtr& c : lista) {
            // `comuta` and `c` are captured by copy, because the row is clicked long after the
            // constructor's arguments and the loop variable are gone.
            auto* r = new RandCamera(c, [comuta, c] { comuta(c); }, interior);
            r->setObjectName(QStringLiteral("rand_") + c->id());
            l->addWidget(r);
            // Both lists are filled together, so an id found in one is also in the other. The
            // pointers are not owned and stay valid as long as the column's widgets do.
            bife_.append({c->id(), r->bifa});
            randuri_.append({c->id(), r});
        }
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    l->addStretch(1);
}

void ColoanaCamerePC::seteazaBifate(const QSet<QString>& iduri)
{
    // Ids without a row are ignored. Setting a tick from code does not emit `clicked`, so this
    // never calls `comuta` back.
    for (const auto& [id, b] : bife_)
        b->setChecked(iduri.contains(id));
}

QWidget* ColoanaCamerePC::rand(const QString& id) const
{
    // A linear search that returns the first match.
    for (const auto& [i, r] : randuri_)
        if (i == id)
            return r;
    return nullptr;
}

QCheckBox* ColoanaCamerePC::bifa(const QString& id) const
{
    for (const auto& [i, b] : bife_)
        if (i == id)
            return b;
    return nullptr;
}

#include "moc_coloana_camere_pc.cpp"
