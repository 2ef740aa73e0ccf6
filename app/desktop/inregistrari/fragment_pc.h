#pragma once
// One detection interval of the day shown on the desktop recordings page, as the page builds
// it from the backend's day description and the timeline paints it: [de, pana] in seconds of
// the camera-local day, the detection class and the number plates read in it.
#include <QString>
#include <QStringList>

#include <algorithm>

struct FragmentPC {
    int de = 0;
    int pana = 0;        // never before `de` (see fa)
    QString clasa;       // "persoana", "vehicul", "miscare", "fata", or any class the backend sends
    QStringList placute; // may be empty

    // An interval whose end is never before its start: an end before it is taken as the start.
    static FragmentPC fa(int de, int pana, QString clasa, QStringList placute = {})
    {
        return {de, std::max(de, pana), std::move(clasa), std::move(placute)};
    }

    friend bool operator==(const FragmentPC&, const FragmentPC&) = default;
};
