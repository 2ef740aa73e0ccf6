#include "nucleu/program.h"
#include "versiune_produs.h"

#include <QDir>
#include <QStandardPaths>

int Versiune::buildNumar() const
{
    bool ok = false;
    const int n = build.toInt(&ok);
    return ok ? n : 0;
}

// The host's own rules (shared with the Windows host), on the UTF-16 that QString holds.
Versiune imparteVersiune(const QString& v)
{
    const auto r = gazda::imparteVersiune(std::u16string_view(reinterpret_cast<const char16_t*>(v.utf16()), size_t(v.size())));
    return {QString::fromStdU16String(r.versiune), QString::fromStdU16String(r.build)};
}

QString numeDosarSigur(const QString& nume)
{
    return QString::fromStdU16String(
        gazda::numeDosarSigur(std::u16string_view(reinterpret_cast<const char16_t*>(nume.utf16()), size_t(nume.size()))));
}

QString dosarUtilizator(const QString& baza, const QString& companie, const QString& produs,
                        const QString& numeFisier)
{
    QString cale = baza;
    const QString c = numeDosarSigur(companie);
    if (!c.isEmpty())
        cale += u'/' + c;
    QString p = numeDosarSigur(produs);
    if (p.isEmpty())
        p = numeDosarSigur(numeFisier);
    if (!p.isEmpty())
        cale += u'/' + p;
    return QDir::cleanPath(cale);
}

namespace {
struct Info {
    Versiune v;
    QString companie, produs, numeFisier;
};
Info& info()
{
    static Info i;
    return i;
}
} // namespace

void Program::seteaza(const QString& versiuneProdus, const QString& companie, const QString& produs,
                      const QString& numeFisier)
{
    info() = {imparteVersiune(versiuneProdus), companie, produs, numeFisier};
}

const Versiune& Program::versiune() { return info().v; }

QString Program::dosar()
{
    const QString baza = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return dosarUtilizator(baza, info().companie, info().produs, info().numeFisier);
}

QString Program::dosarTemporar()
{
    const QString baza = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return dosarUtilizator(baza, info().companie, info().produs, info().numeFisier) + QStringLiteral("/temporar");
}
