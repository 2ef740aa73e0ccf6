/*
 * Loads the published versions once and shows them as cards. The constructor draws the spinner and
 * then starts cere(), which stores the answer, clears incarca_ and has refa() draw the final
 * state. refa() chooses between spinner, empty text and cards from incarca_ and versiuni_ alone,
 * so both must be set before it is called.
 */
#include "ecrane/legal/noutati_vedere.h"

#include "nucleu/alarme/date_inventar.h"
#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/data_ora.h"
#include "nucleu/neprinse.h"
#include "ecrane/legal/text_legal.h"
#include "ui/blocuri.h"
#include "ui/incarcare.h"
#include "ui/sticla.h"
#include "ui/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

// Joins the date and the platform, for example "05.03.2026 · Windows". The time of day is dropped,
// and an unknown platform word adds nothing.
QString NoutatiVedere::linieData(const legal::Noutate& n)
{
    QString t;
    if (const auto d = citesteDataOra(n.data, 0))
        t = invData(QDateTime(d->date(), QTime(0, 0), Qt::UTC));
    if (n.platforma == u"windows")
        t += QStringLiteral(" · Windows");
    else if (n.platforma == u"android")
        t += QStringLiteral(" · telefon");
    else if (n.platforma == u"linux")
        t += QStringLiteral(" · Linux");
    return t;
}

NoutatiVedere::NoutatiVedere(const InvCulori& culori, const QString& platforma, QWidget* parinte)
    : QWidget(parinte), c_(culori)
{
    setObjectName(QStringLiteral("noutatiVedere"));
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* corp = new QWidget;
    coloana_ = new QVBoxLayout(corp);
    coloana_->setContentsMargins(20, 16, 20, 24);
    coloana_->setSpacing(12);
    exterior->addWidget(ui::derulareVerticala(corp));
    refa();
    neasteptat(cere(platforma));
}

QCoro::Task<> NoutatiVedere::cere(QString platforma)
{
    // The view can be closed during the request; the answer is then discarded without touching any
    // member.
    QPointer<NoutatiVedere> eu(this);
    QList<legal::Noutate> lista;
    try {
        auto cerere = legal::noutati(platforma);
        lista = co_await cerere;
    } catch (const ApiError&) {
        // Shown as an empty list.
    }
    if (!eu)
        co_return;
    // The list and the flag change before the redraw, and the signal comes last, so that listeners
    // find the finished view.
    versiuni_ = lista;
    incarca_ = false;
    refa();
    Q_EMIT incarcat();
}

void NoutatiVedere::refa()
{
    // Widgets can be deleted at once here, because refa() runs from the constructor and from
    // cere(), not from a signal of one of these children. The stretch item has no widget, and
    // deleting null does nothing.
    while (QLayoutItem* i = coloana_->takeAt(0)) {
        delete i->widget();
        delete i;
    }
    if (incarca_) {
        auto* s = new ui::Incarcare(28, c_.brand);
        s->setObjectName(QStringLiteral("incarcare"));
        coloana_->addWidget(s, 0, Qt::AlignHCenter);
        coloana_->addStretch();
        return;
    }
    if (versiuni_.isEmpty()) {
        auto* gol = ui::etichetaText(QStringLiteral("Nu există încă noutăți publicate."), ui::stil(14, 400, 0, c_.mut),
                                     Qt::AlignHCenter | Qt::AlignVCenter);
        gol->setObjectName(QStringLiteral("gol"));
        coloana_->addWidget(gol);
        coloana_->addStretch();
        return;
    }
    for (const legal::Noutate& n : std::as_const(versiuni_)) {
        auto* card = new ui::CutieSticla(ui::sticla(16, c_.card, c_.linie));
        card->setObjectName(QStringLiteral("versiune"));
        auto* l = new QVBoxLayout(card);
        l->setContentsMargins(16, 14, 16, 14);
        l->setSpacing(6);
        l->addWidget(ui::etichetaText(QStringLiteral("Versiunea ") + n.versiune, ui::stil(15, 700, 0, c_.text)));
        // An entry with neither a readable date nor a known platform gets no second line, rather
        // than an empty label.
        const QString data = linieData(n);
        if (!data.isEmpty())
            l->addWidget(ui::etichetaText(data, ui::stil(12, 400, 0, c_.mut)));
        for (const QString& t : n.noutati)
            l->addWidget(randPunct(t, ui::stil(14, 400, 0, c_.text), c_.brand));
        coloana_->addWidget(card);
    }
    coloana_->addStretch();
}

#include "moc_noutati_vedere.cpp"
