#pragma once
// One video player: opens an http(s) address, plays it and draws its picture in a widget.
// The application gets players from the platform's Video service and sees only this
// interface; the implementation (libmpv on Linux) stays in the platform.
#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QUrl>

#include <chrono>

class QWidget;

namespace platforma {

// What a player reports; every change of it emits JucatorVideo::schimbat.
struct StareVideo {
    bool initializat = false;   // the address was opened and its streams are known
    bool reda = false;          // playback is wanted: play was asked and not paused, not ended
    bool bufferizeaza = false;  // waiting for data, or the picture stopped moving while playing
    bool terminat = false;      // the end of the media was reached (never while looping)
    qint64 pozitieMs = 0;
    qint64 durataMs = 0;        // 0 while unknown (live streams)
    QSize marime;               // displayed size of the video; empty until it is known
    qint64 inainteMs = 0;       // media received ahead of the position, in steps of 100 ms
    QString eroare;             // the error text, "" when there is none

    bool operator==(const StareVideo&) const = default;
};

// How one address is opened. The defaults suit a live stream.
struct OptiuniDeschidere {
    // The container of the stream when the address does not tell it (a recorded session's
    // playlist path without its extension); Automat lets the player find out by itself.
    enum class Format { Automat, Hls };
    Format format = Format::Automat;
    // Where playback starts, from the start of the stream; 0 is its start.
    qint64 startMs = 0;

    bool operator==(const OptiuniDeschidere&) const = default;
};

class JucatorVideo : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~JucatorVideo() override;

    virtual const StareVideo& stare() const = 0;

    // Opens an address. Only http and https are accepted; anything else ends in an error
    // state without touching the network. The player starts paused: call reda(). The options
    // hold for this address only; the next deschide() starts from the defaults again.
    virtual void deschide(const QUrl& adresa, const OptiuniDeschidere& optiuni) = 0;
    void deschide(const QUrl& adresa) { deschide(adresa, OptiuniDeschidere {}); }
    virtual QUrl adresa() const = 0;
    virtual void reda() = 0;
    virtual void pauza() = 0;
    virtual void cauta(qint64 pozitieMs) = 0;
    virtual void setVolum(double volum) = 0;      // 0 … 1
    virtual void setViteza(double viteza) = 0;    // 1 = normal speed
    virtual void setBucla(bool bucla) = 0;

    // The picture. Owned by the player and deleted with it; put it in any layout. It can be
    // scaled, clipped and grabbed like any other widget.
    virtual QWidget* imagine() = 0;
    // Digital zoom drawn by the player itself: the picture shows only `parte` of the frame
    // (fractions of the frame; (0, 0, 1, 1), the start, is all of it), magnified into the
    // place of the whole frame. Magnifying the picture widget instead would cost a drawing
    // surface as many times larger. The magnification is uniform, 1 / parte.width(); the part
    // should have the frame's proportions (equal fractions). Kept across deschide().
    virtual void arataParte(const QRectF& parte) = 0;
    // The last picture drawn, at the widget's size; null before the first frame.
    virtual QImage cadru() = 0;
    // How many video frames were drawn since the last deschide().
    virtual qint64 cadreDesenate() const = 0;
    // "opengl" or "software": how the picture is drawn.
    virtual QString randare() const = 0;
    // The decoder in use: the hardware interface's name, or "software".
    virtual QString decodor() const = 0;
    // The most bytes of its stream the player keeps, ahead of the position and behind it, as
    // the back end holds it; -1 when it cannot tell.
    virtual qint64 memorieMaxima() const { return -1; }
    // Whether the player asks for its stream's sound track, and so opens a sound output when
    // the stream has sound and the machine a way to play it. A player at volume 0 asks for
    // none: a muted tile of a wall opens no sound device at all (nor prints the failures of
    // opening one where there is none).
    virtual bool sunetAles() const { return false; }
    // The rate at which the player reads its stream from the network, in bytes per second, as
    // the back end measures it over about the last second; -1 when it cannot tell (nothing
    // opened, or a source it does not meter).
    virtual double debitIntrare() const { return -1; }

    // Waits until the opened address is initialised (true), or an error is reported or
    // `limita` passes (false). Safe when the player is deleted meanwhile (false).
    QCoro::Task<bool> initializeaza(std::chrono::milliseconds limita);

Q_SIGNALS:
    void schimbat();
};

} // namespace platforma
