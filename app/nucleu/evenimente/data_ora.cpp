/*
 * Reads a date-time text from left to right with a small cursor and returns camera-local fields
 * held in Qt::UTC. Each part must match before parsing goes on, and leftover text makes the whole
 * value unreadable. Only a zone designator shifts the fields.
 */
#include "nucleu/evenimente/data_ora.h"

namespace {

// A cursor over the text; every read either consumes what it matched or fails.
class Cititor {
public:
    explicit Cititor(QStringView t) : t_(t) {}

    bool gata() const { return i_ == t_.size(); }

    // `n` ASCII digits as a number.
    std::optional<int> cifre(int n)
    {
        // The length is checked before any character is indexed, and the position moves only after
        // all `n` digits match, so a failed read consumes nothing.
        if (t_.size() - i_ < n)
            return std::nullopt;
        int v = 0;
        for (int k = 0; k < n; ++k) {
            const char16_t c = t_[i_ + k].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            v = v * 10 + (c - u'0');
        }
        i_ += n;
        return v;
    }

    // The run of ASCII digits here (possibly empty), as milliseconds of a fraction.
    int fractieMs(int& cate)
    {
        int ms = 0;
        cate = 0;
        while (i_ < t_.size() && t_[i_].unicode() >= u'0' && t_[i_].unicode() <= u'9') {
            // Later digits are consumed but not added, which truncates the fraction and keeps `ms`
            // below 1000 at any length: "9996" gives 999.
            if (cate < 3)
                ms = ms * 10 + (t_[i_].unicode() - u'0');
            ++cate;
            ++i_;
        }
        // Short fractions are scaled up: "5" becomes 50, then 500 ms.
        for (int k = cate; k < 3; ++k)
            ms *= 10;
        return ms;
    }

    bool este(char16_t c)
    {
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }

private:
    QStringView t_;
    qsizetype i_ = 0;
};

// The zone designator at the end of the text, in seconds east of UTC.
std::optional<int> zona(Cititor& c)
{
    if (c.este(u'Z'))
        return 0;
    int semn = 0;
    if (c.este(u'+'))
        semn = 1;
    else if (c.este(u'-'))
        semn = -1;
    else
        return std::nullopt;
    const auto ore = c.cifre(2);
    // The result is ignored because the colon is optional: "+02:00" and "+0200" both give 7200. A
    // failed hour read is caught after the minutes.
    c.este(u':');
    const auto minute = c.cifre(2);
    if (!ore || !minute || *ore > 23 || *minute > 59)
        return std::nullopt;
    return semn * (*ore * 3600 + *minute * 60);
}

} // namespace

std::optional<QDateTime> citesteDataOra(QStringView text, int tzSecunde)
{
    Cititor c(text.trimmed());

    const auto an = c.cifre(4);
    if (!an || !c.este(u'-'))
        return std::nullopt;
    const auto luna = c.cifre(2);
    if (!luna || !c.este(u'-'))
        return std::nullopt;
    const auto zi = c.cifre(2);
    if (!zi)
        return std::nullopt;
    const QDate data(*an, *luna, *zi);
    // Rejects combinations the digit reads let through, such as 2026-02-30.
    if (!data.isValid())
        return std::nullopt;
    if (c.gata())
        return QDateTime(data, QTime(0, 0), Qt::UTC);

    if (!c.este(u'T') && !c.este(u' '))
        return std::nullopt;
    const auto ore = c.cifre(2);
    if (!ore || !c.este(u':'))
        return std::nullopt;
    const auto minute = c.cifre(2);
    if (!minute)
        return std::nullopt;
    int secunde = 0;
    int ms = 0;
    if (c.este(u':')) {
        const auto s = c.cifre(2);
        if (!s)
            return std::nullopt;
        secunde = *s;
        if (c.este(u'.')) {
            int cate = 0;
            ms = c.fractieMs(cate);
            // A point needs at least one digit after it, so "12:00:05." is unreadable.
            if (cate == 0)
                return std::nullopt;
        }
    }
    const QTime ora(*ore, *minute, secunde, ms);
    if (!ora.isValid())
        return std::nullopt;
    const QDateTime perete(data, ora, Qt::UTC);
    if (c.gata())
        return perete;

    const auto decalaj = zona(c);
    // The cursor must also be at the end here, so "Z" followed by more text is refused.
    if (!decalaj || !c.gata())
        return std::nullopt;
    // Subtracting the text's offset gives UTC and adding the site's gives the camera's clock:
    // 12:00+01:00 with tzSecunde 7200 moves by 3600 s to 13:00.
    return perete.addSecs(qint64(tzSecunde) - *decalaj);
}
