#pragma once
// The choice between a camera's raw elementary stream and its MP4 (or HLS) address.
//
// Every live or recorded stream address of the form that re() recognises, ending in
// "/stream.mp4", has a raw twin at "/stream.es"; the player opens the twin through the
// loopback Matroska server. A camera whose raw stream failed once plays its MP4 address for
// the rest of the run. All process-wide, on the UI thread.
#include <QRegularExpression>
#include <QSet>
#include <QString>

class FluxEs {
public:
    // An address with a raw twin; the second group is the stream name.
    static const QRegularExpression& re();
    // The camera key: the stream name without a trailing "-c<digits>" or "-c<digits>-m", so the
    // streams of one camera share it; an address that re() does not match is its own key.
    static QString cheie(const QString& adresa);

    // True for a raw-stream address, or a loopback address that carries one.
    static bool este(const QString& adresa);
    // The address to open: the loopback address of the raw twin, or `adresa` unchanged when
    // the server is off, the address has no twin, or its camera's raw stream failed before.
    static QString pentru(const QString& adresa);
    // Records that a raw stream failed (the player could not open or play it) and reports the
    // first failure of each camera. A failure of an MP4 or HLS address changes nothing.
    static void esec(const QString& adresa, const QString& eroare = {});

    // The camera keys whose raw stream failed during this run.
    static QSet<QString> esuate();
    // Tests: forgets the failures.
    static void reseteaza();
};
