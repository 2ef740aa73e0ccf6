#include "nucleu/program.h"

#include <QDir>
#include <QStandardPaths>

int Versiune::buildNumar() const
{
    bool ok = false;
    const int n = build.toInt(&ok);
    return ok ? n : 0;
}

Versiune imparteVersiune(const QString& v)
{
    const qsizetype plus = v.indexOf(u'+');
    if (plus < 0)
        return {v, {}};
    const qsizetype alDoilea = v.indexOf(u'+', plus + 1);
    return {v.left(plus), v.mid(plus + 1, alDoilea < 0 ? -1 : alDoilea - plus - 1)};
}

QString numeDosarSigur(const QString& nume)
{
    QString s = nume;
    for (QChar& c : s) {
        switch (c.unicode()) {
        case '<': case '>': case ':': case '"': case '/': case '\\': case '|': case '?': case '*':
            c = u'_';
            break;
        default:
            break;
        }
    }
    qsizetype n = s.size();
    while (n > 0 && (s.at(n - 1).isSpace() || s.at(n - 1) == u'.'))
        --n;
    s.truncate(n);
    // Cut at 255 characters without splitting a surrogate pair.
    qsizetype taie = 0;
    for (int caractere = 0; taie < s.size() && caractere < 255; ++caractere)
        taie += (s.at(taie).isHighSurrogate() && taie + 1 < s.size()) ? 2 : 1;
    s.truncate(taie);
    return s;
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
