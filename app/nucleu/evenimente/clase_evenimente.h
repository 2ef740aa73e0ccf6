#pragma once
// The table of event classes (the event's `clasa`): the one label table of every event view,
// and the class colours of the phone views. Detections: "persoana", "vehicul", "miscare",
// "fata"; status events: "online", "offline", "eroare", "alarma". Other classes occur ("acces",
// "apel") and have neither label nor colour of their own. The desktop pages colour classes
// with the desktop theme instead and take only the labels from here.
#include <QColor>
#include <QMap>
#include <QString>

// The class's label ("Persoană", "Alarmă", …); "" for a class outside the table.
QString etichetaClasa(const QString& clasa);

// The class-to-colour map, built on first use; "offline" has the palette's muted colour as it
// was at that moment.
const QMap<QString, QColor>& kCuloareClasa();

// The class's colour from kCuloareClasa; for any other class the muted colour at the time of
// the call.
QColor culoareClasa(const QString& clasa);
