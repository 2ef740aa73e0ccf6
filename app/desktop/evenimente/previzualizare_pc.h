#pragma once
// The preview of the activity page's selected event (420 px on the right of the table), made
// for one event (its key is the event's `id`): selecting another event makes a new preview,
// and this one, going, releases its clip player.
//
// Top to bottom: the media box (cutie_media_pc.h) with the clip button and progress bar; the
// title line (a dot in the class colour; "Vehicul · " and the plate, else the class label,
// else the description; on the right the date and time); the rows with a 100 px label column
// "Cameră", "Echipament", "Detalii" and, with an AI text, "Ce s-a întâmplat" (followed by
// "  (AI, N%)" when there is a confidence); the AI chips (etichete_ai.h, compact, at most 8
// tags) when there are tags or a verdict; the risk line in its colour; the AI detail rows
// with their icons; "Clip": "se pregătește…" while a clip is being prepared; "Link temporar
// (poliție / asigurator)" with a clip or a photo; "Deschide în înregistrări" (a known camera
// that can play back: the recordings page on it at the event's time minus 10 s) and "Live pe
// cameră" (a known camera: the wall with it enlarged).
//
// The clip (`reda`, in previzualizare_clip.cpp): one start at a time; the player comes from
// the platform's video service, opened on the clip's address (http and https only, checked
// here and again by the player), initialised within a limit and then played; the box follows
// every change of the player. Any failure releases the player and shows the error message
// "Clipul nu poate fi redat acum." without the address; the photo stays. A start overtaken by
// the preview going releases its own player and plays nothing.
//
// Backend texts are shown as plain text. UI thread only. Cost: the widgets of one event and,
// once the clip was started, one player.
#include "desktop/evenimente/cutie_media_pc.h"
#include "media/camera/jucator_inregistrare.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/modele.h"

#include <QDateTime>
#include <QWidget>

#include <chrono>

namespace QCoro { template <typename T> class Task; }
class QLabel;
class QVBoxLayout;

class Previzualizare_ : public QWidget {
    Q_OBJECT
public:
    // `camera`: the event's camera among the page's cameras, null when the account has none.
    Previzualizare_(EvenimentPtr ev, CameraPtr camera, CeasCamera ceas, QWidget* parinte = nullptr);
    ~Previzualizare_() override;

    qint64 cheie() const { return ev_->id(); }
    const EvenimentPtr& eveniment() const { return ev_; }

    // Starts the clip (nothing without one or while a start runs).
    QCoro::Task<void> reda();
    // After a first start: back to the start and play.
    void redaDinNou();
    bool porneste() const { return porneste_; }
    // The clip's player, null until started and after a failure.
    const JucatorInregistrarePtr& jucator() const { return player_; }
    CutieMediaPC* cutie() const { return cutie_; }

    // The title line's texts, for the page and the tests.
    QString titlu() const;
    QString dataOra() const;
    // Where "Deschide în înregistrări" opens the recordings page.
    QDateTime momentRedare() const;
    // The progress bar's fraction for a player's state: position ÷ duration within 0 … 1,
    // while it is initialised and its duration is positive; none otherwise.
    static std::optional<double> progres(const platforma::StareVideo& s);

    // Tests: the wait for the player's initialisation (25 s by default).
    static void seteazaLimitaInitializare(std::chrono::milliseconds limita = std::chrono::seconds(25));

Q_SIGNALS:
    // The preview was brought up to date (a change of the clip's player or of its start).
    void schimbat();

private:
    void construieste();
    void rand(QVBoxLayout* l, const QString& eticheta, const QString& valoare, const QString& nume);
    void reconstruieste();
    void esecClip();

    EvenimentPtr ev_;
    CameraPtr camera_;
    CeasCamera ceas_;
    JucatorInregistrarePtr player_;
    JucatorInregistrarePtr pornire_; // the player of the start under way
    bool porneste_ = false;
    CutieMediaPC* cutie_ = nullptr;
};
