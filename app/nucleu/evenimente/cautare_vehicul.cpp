/*
 * Cleans up typed search text, delays the search while typing goes on, and recognises plates.
 * tastat arms a timer that compares with the search in effect before applying; imediat skips both
 * the wait and the comparison.
 */
#include "nucleu/evenimente/cautare_vehicul.h"

#include "nucleu/ceas.h"

#include <QRegularExpression>

QString normalizeazaCautare(const QString& text) { return text.simplified(); }

std::optional<QString> placutaTraseu(const QString& text)
{
    // "b 123 abc" matches and gives "B 123 ABC"; "B1ABC" has too few digits.
    static const QRegularExpression tipar(QStringLiteral("^[A-Za-z]{1,3}\\s*\\d{2,3}\\s*[A-Za-z]{2,3}$"));
    const QString t = text.trimmed();
    if (!tipar.match(t).hasMatch())
        return std::nullopt;
    return t.toUpper();
}

QString faraSpatii(const QString& text)
{
    QString r;
    r.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            r.append(c);
    return r;
}

CautareVehicul::CautareVehicul(Ceas& ceas, std::function<QString()> inVigoare, std::function<void(const QString&)> aplica)
    : ceas_(ceas), inVigoare_(std::move(inVigoare)), aplica_(std::move(aplica))
{
}

CautareVehicul::~CautareVehicul() = default;

void CautareVehicul::anuleaza() { temporizator_.reset(); }

void CautareVehicul::tastat(const QString& text)
{
    const QString t = normalizeazaCautare(text);
    // The search in effect is read when the wait ends, so text typed and undone within it runs
    // nothing.
    temporizator_ = ceas_.porneste(asteptare, [this, t] {
        // The handle is dropped after the call: this lambda lives in it.
        auto dus = std::move(temporizator_);
        if (t != inVigoare_())
            aplica_(t);
    });
}

void CautareVehicul::imediat(const QString& text)
{
    // Dropped first, so an older pending text cannot be applied after this one.
    temporizator_.reset();
    aplica_(normalizeazaCautare(text));
}
