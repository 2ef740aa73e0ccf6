#pragma once
// The snapshot action that the live views share (the classic live screen's tile and the camera
// screen's action row): one snapshot at a time, saved into the gallery (live::salveazaPoza),
// its outcome shown over the view as a transient message: "Poza a fost salvată în galerie.",
// or the saver's own failure text as an error.
//
//   poza_ = new PozaLive(this);                       // a child of the view
//   connect(poza_, &PozaLive::schimbat, this, &Vedere::reconstruieste);
//   neasteptat(poza_->fa(this, camera_));             // the tile's tap
//   tile disabled while poza_->ocupata()
//
// A second `fa` while one runs does nothing. `schimbat` is emitted when the busy flag is set
// and when it clears; once the object or `context` has gone, nothing more happens (no message,
// no signal). UI thread only.
#include "nucleu/modele.h"

#include <QObject>
#include <QWidget>

#include <QCoroTask>

class PozaLive : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    static const QString textSalvata;

    bool ocupata() const { return ocupata_; }
    QCoro::Task<> fa(QWidget* context, CameraPtr camera);

Q_SIGNALS:
    void schimbat();

private:
    bool ocupata_ = false;
};
