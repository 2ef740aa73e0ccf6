#include "ecrane/evenimente/raport_screen.h"

#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* eticheta(const QString& text, const char* nume, qreal marime, int greutate, QColor c = ui::kTxt())
{
    QLabel* l = ui::etichetaText(text, ui::stil(marime, greutate, 0, c));
    l->setObjectName(QString::fromLatin1(nume));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

RaportScreen::RaportScreen(RaportObiectiv raport, QWidget* parinte)
    : ui::Pagina(raport.titlu.isEmpty() ? QStringLiteral("Raport") : raport.titlu, {}, parinte)
    , raport_(std::move(raport))
{
    setObjectName(QStringLiteral("RaportScreen"));
    QStringList sub;
    for (const QString& s : {raport_.perioada, raport_.creat})
        if (!s.isEmpty())
            sub << s;
    if (!sub.isEmpty())
        adauga(eticheta(sub.join(QStringLiteral(" · ")), "perioada", 13, 400, ui::kMut()));
    auto* corp = new QWidget;
    corp->setObjectName(QStringLiteral("corp"));
    auto* col = new QVBoxLayout(corp);
    col->setContentsMargins(0, 8, 0, 0);
    col->setSpacing(6);
    for (const BlocRaport& b : blocuriRaport(raport_.text)) {
        switch (b.tip) {
        case BlocRaport::Titlu:
            col->addSpacing(6);
            col->addWidget(eticheta(b.text, "titluBloc", 16, 700));
            break;
        case BlocRaport::Punct: {
            auto* r = new QWidget;
            r->setObjectName(QStringLiteral("punct"));
            auto* l = new QHBoxLayout(r);
            l->setContentsMargins(4, 0, 0, 0);
            l->addWidget(eticheta(QStringLiteral("•"), "semn", 14, 700, ui::kBrand()), 0, Qt::AlignTop);
            l->addWidget(eticheta(b.text, "textPunct", 14, 400), 1);
            col->addWidget(r);
            break;
        }
        case BlocRaport::Paragraf:
            col->addWidget(eticheta(b.text, "paragraf", 14, 400));
            break;
        }
    }
    adauga(corp);
}

#include "moc_raport_screen.cpp"
