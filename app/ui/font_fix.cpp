#include "ui/font_fix.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QStringList>

namespace ui {

QFont fontFix()
{
    // A family that resolves to itself as a fixed-pitch face: a family fontconfig does not
    // know resolves to another one, and one of the usual fixed-width families (Noto Sans
    // Mono) is not fixed-pitch to fontconfig, yet ranks first for "monospace" where installed.
    static const QString familie = [] {
        const auto fixa = [](QFont f) {
            f.setStyleHint(QFont::Monospace);
            const QFontInfo i(f);
            return i.fixedPitch() ? i.family() : QString();
        };
        if (QString f = fixa(QFontDatabase::systemFont(QFontDatabase::FixedFont)); !f.isEmpty())
            return f;
        if (QString f = fixa(QFont(QStringLiteral("DejaVu Sans Mono"))); !f.isEmpty())
            return f;
        for (const QString& nume : QFontDatabase::families())
            if (QFontDatabase::isFixedPitch(nume))
                if (QString f = fixa(QFont(nume)); !f.isEmpty())
                    return f;
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    QFont f(familie);
    f.setStyleHint(QFont::Monospace);
    return f;
}

} // namespace ui
