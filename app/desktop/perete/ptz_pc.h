#pragma once
// The pan-tilt-zoom overlay of the wall's enlarged camera: eight direction buttons in a 3 × 3
// block around a centre button that folds the panel, and a zoom column beside the block
// ("Apropie" on top, "Depărtează" at the bottom). The tile of a camera with "ptz" lays it over
// the picture near its lower right corner; the overlay keeps that corner where it is when it
// folds or unfolds.
//
// While a direction or zoom button is held, the camera moves: "comanda" / "ptz" to the
// camera's recorder device and channel, each a 700 ms movement at the fixed speed 55 (no speed
// setting here), the first at once and each next one as soon as the previous one is answered
// (comenziLive::ptzCatTimp). A hold loop belongs to one press: every press, release, cancel and
// the panel going away (hidden, folded or destroyed) advance the press counter `_apasari`, and a
// loop goes on only while the counter still holds its press's number, so it ends after the
// request in flight and a newer press is the only one that keeps sending. The buttons are
// ui::ButonTinut: a press is also cancelled by the focus taken away (a popup or another widget
// grabbing the input), the window deactivated or the button hidden. The first ApiError of a
// hold shows its text once (mesajPC, error style) while the panel exists and ends that hold.
//
// Folding is the panel's own state: it starts unfolded and is forgotten when the tile builds a
// new overlay.
//
// Cost: one request in flight per hold; nothing runs while no button is held.
#include "nucleu/modele.h"
#include "ui/buton_tinut.h"
#include "ui/pictograme.h"

#include <QList>
#include <QString>
#include <QWidget>

class IconPC;

// A square button of the overlay that holds while pressed: the icon in light grey, white on
// the brand red while held, the hover shade and the keyboard focus ring.
class ButonPtzPC_ : public ui::ButonTinut {
    Q_OBJECT
public:
    ButonPtzPC_(ui::Pictograma icon, const QString& indiciu, std::function<void()> laApasare,
                std::function<void()> laEliberare, QWidget* parinte = nullptr);
    QSize sizeHint() const override { return {latura, latura}; }
    static constexpr int latura = 34;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    ui::Pictograma icon_;
};

class PtzPC : public QWidget {
    Q_OBJECT
public:
    // The speed of every movement, and what each request asks for.
    static constexpr int viteza = 55;

    // One button of the panel: its place in the 3 × 3 block (column 3 is the zoom column), its
    // direction (each −1, 0 or 1, times `viteza` when sent) and its tooltip.
    struct Buton {
        int rand, coloana;
        int pan, tilt, zoom;
        QString indiciu;
    };
    // The ten moving buttons, in reading order (block, then zoom column).
    static const QList<Buton>& butoane();
    static inline const QString indiciuAscunde = QStringLiteral("Ascunde PTZ");
    static inline const QString indiciuComenzi = QStringLiteral("Comenzi PTZ");

    explicit PtzPC(CameraPtr camera, QWidget* parinte = nullptr);
    // The panel going away ends the hold.
    ~PtzPC() override;

    // A press of direction (pan, tilt, zoom), each −1, 0 or 1, and the end of a press.
    void _apasat(int pan, int tilt, int zoom);
    void _eliberat();

    bool deschis() const { return _deschis; }
    // Folds the panel to the one "Comenzi PTZ" button (false) or opens it again (true).
    void seteazaDeschis(bool deschis);
    int apasari() const { return _apasari; }
    const CameraPtr& camera() const { return camera_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void hideEvent(QHideEvent* ev) override;

private:
    void potriveste(QPoint colt); // the new size, with the lower right corner at `colt`

    CameraPtr camera_;
    int _apasari = 0;
    bool _deschis = true;
    QWidget* panou_ = nullptr;
    IconPC* ascunde_ = nullptr;
    IconPC* pliat_ = nullptr;
};
