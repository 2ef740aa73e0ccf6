#include "media/echipamente/butoane_acasa.h"

#include "media/echipamente/apasa_buton.h"
#include "media/echipamente/icon_buton.h"
#include "nucleu/neprinse.h"
#include "ui/pictograme.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QPointer>
#include <QPushButton>

namespace {

QCoro::Task<> apasa(QPointer<QPushButton> b, Buton buton)
{
    b->setEnabled(false);
    co_await apasaButon(b, buton);
    if (b)
        b->setEnabled(true);
}

} // namespace

ButoaneAcasa::ButoaneAcasa(QList<Buton> lista, QWidget* parinte) : QWidget(parinte), lista_(std::move(lista))
{
    setObjectName(QStringLiteral("ButoaneAcasa"));
    if (lista_.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(8);
    for (int i = 0; i < lista_.size(); ++i) {
        const Buton& buton = lista_.at(i);
        auto* b = new QPushButton(buton.nume);
        b->setObjectName(QStringLiteral("buton %1").arg(buton.id));
        b->setIcon(ui::iconDin(iconButon(buton.nume), ui::kTxt(), 18));
        b->setCursor(Qt::PointingHandCursor);
        b->setProperty("online", buton.online);
        connect(b, &QPushButton::clicked, this, [b, buton] { neasteptat(apasa(QPointer<QPushButton>(b), buton)); });
        g->addWidget(b, i / peRand, i % peRand);
    }
}

#include "moc_butoane_acasa.cpp"
