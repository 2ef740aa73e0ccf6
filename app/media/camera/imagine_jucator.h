#pragma once
// The picture of a recording's player inside a cell: the cell follows whichever player its
// camera holds now; the picture moves into the cell when the player changes, is placed at the
// player's own aspect ratio, centred, and is given back when the cell goes or the player
// changes (the player deletes its picture itself when it goes: deleting it here would free
// its drawing context under the player's own thread).
//
//   ImagineJucator imagine_(this, [this] { reconstruieste(); });
//   platforma::JucatorVideo* j = imagine_.urmareste(camera->player()); // in reconstruieste()
//   imagine_.seteazaVizibila(gata);  imagine_.aseaza(QSizeF(16, 9));    // in the layout
//
// UI thread only; the host owns this object.
#include "media/camera/jucator_inregistrare.h"

#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <memory>

class ImagineJucator {
public:
    // `gazda` shows the picture; `laSchimbare` runs on every change of the followed player.
    ImagineJucator(QWidget* gazda, std::function<void()> laSchimbare);
    // Gives the picture back.
    ~ImagineJucator();
    ImagineJucator(const ImagineJucator&) = delete;
    ImagineJucator& operator=(const ImagineJucator&) = delete;

    // Follows `j` (null: none): takes its picture in, below the host's other children, and
    // listens to its changes. The platform player, or null.
    platforma::JucatorVideo* urmareste(const JucatorInregistrarePtr& j);
    void seteazaVizibila(bool vizibila);
    bool vizibila() const;
    // The picture's place in the host: the player's own aspect ratio (`implicit` until it
    // reports a size), as large as fits, centred.
    QRect loc(QSizeF implicit) const;
    // Puts the picture at loc(implicit).
    void aseaza(QSizeF implicit);

private:
    void lasa();

    QWidget* gazda_;
    std::function<void()> laSchimbare_;
    QPointer<QWidget> imagine_;
    std::weak_ptr<JucatorInregistrare> urmarit_;
    JucatorInregistrare* ascultat_ = nullptr;
};
