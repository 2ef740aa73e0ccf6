#include "ui/chipuri_zile.h"

#include "ui/rand_flux.h"
#include "ui/theme.h"

#include <QPushButton>

#include <algorithm>

namespace ui {

namespace {

// The day's full name for screen readers, when the chip carries a known short label.
QString numeIntreg(const QString& eticheta, int numar)
{
    static const QStringList nume {QStringLiteral("luni"), QStringLiteral("marți"), QStringLiteral("miercuri"),
                                   QStringLiteral("joi"), QStringLiteral("vineri"), QStringLiteral("sâmbătă"),
                                   QStringLiteral("duminică")};
    return numar >= 1 && numar <= 7 ? nume.at(numar - 1) : eticheta;
}

} // namespace

QList<ChipuriZile::Zi> ChipuriZile::zileImplicite()
{
    return {{QStringLiteral("L"), 1}, {QStringLiteral("Ma"), 2}, {QStringLiteral("Mi"), 3}, {QStringLiteral("J"), 4},
            {QStringLiteral("V"), 5}, {QStringLiteral("S"), 6}, {QStringLiteral("D"), 7}};
}

ChipuriZile::ChipuriZile(const QSet<int>& alese, bool ultimaFixa, const QList<Zi>& zile, QWidget* parinte)
    : QWidget(parinte), ultimaFixa_(ultimaFixa)
{
    setObjectName(QStringLiteral("chipuriZile"));
    // The chips look the same on a desktop page, whose theme has no chip role.
    setStyleSheet(buildTheme().foaieChipuri());
    auto* rand = new RandFlux(this, 6, 6);
    rand->setContentsMargins(0, 0, 0, 0);
    for (const Zi& z : zile) {
        auto* b = new QPushButton(z.first);
        b->setObjectName(QStringLiteral("zi%1").arg(z.second));
        b->setProperty("rol", QStringLiteral("chip"));
        b->setCheckable(true);
        b->setChecked(alese.contains(z.second));
        b->setCursor(Qt::PointingHandCursor);
        b->setAccessibleName(numeIntreg(z.first, z.second));
        b->setMinimumWidth(44);
        connect(b, &QPushButton::clicked, this, [this, b](bool bifat) { apasat(b, bifat); });
        rand->addWidget(b);
        chipuri_.append({b, z.second});
    }
}

QList<int> ChipuriZile::alese() const
{
    QList<int> r;
    for (const auto& [b, zi] : chipuri_)
        if (b->isChecked() && !r.contains(zi))
            r.append(zi);
    std::sort(r.begin(), r.end());
    return r;
}

void ChipuriZile::seteazaAlese(const QSet<int>& alese)
{
    for (const auto& [b, zi] : chipuri_)
        b->setChecked(alese.contains(zi));
}

QPushButton* ChipuriZile::chip(int numar) const
{
    for (const auto& [b, zi] : chipuri_)
        if (zi == numar)
            return b;
    return nullptr;
}

void ChipuriZile::apasat(QPushButton* b, bool bifat)
{
    if (!bifat && ultimaFixa_ && alese().isEmpty()) {
        // The last day stays: an empty choice would mean "no limit" while the screen still
        // shows one.
        b->setChecked(true);
        return;
    }
    Q_EMIT schimbat(alese());
}

} // namespace ui

#include "moc_chipuri_zile.cpp"
