#pragma once
// The media area of the event detail: a 16:9 box on black that shows, as the detail asks,
// - the photo: fetched through the image loader (http and https only, a cap on its body,
//   decoded off the UI thread, fitted whole into a bounded size), drawn fitted inside the
//   box, magnified and moved with the wheel, a drag and a double click (the digital zoom of
//   the live views); a photo that cannot be had shows a crossed-out picture, an event without
//   one a picture crossed out of a frame;
// - the clip: a spinner until its player is initialised, then the player's picture centred at
//   its own aspect ratio; a clip that failed shows a crossed-out film with "Clipul nu a putut
//   fi deschis.".
// The box keeps no clip state: the detail says what to show on every change (`seteazaClip`).
// UI thread only.
#include "media/camera/jucator_inregistrare.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class ImagineJucator;
class ZoomImagine;
namespace ui { class Incarcare; }

class MediaEveniment : public QWidget {
    Q_OBJECT
public:
    enum class Continut { faraImagine, pozaSeIncarca, poza, pozaStricata, clipSeIncarca, video, clipEsuat };
    // The photo is fitted into this size when decoded.
    static QSize marimePoza() { return {1280, 720}; }

    // `laSchimbareJucator`: every change of the followed clip player.
    MediaEveniment(const QString& foto, std::function<void()> laSchimbareJucator, QWidget* parinte = nullptr);
    ~MediaEveniment() override;

    // Photo mode: `j` null. Clip mode: the clip's player (`esuat`: its start failed).
    void seteazaClip(const JucatorInregistrarePtr& j, bool esuat);
    Continut continut() const;
    ZoomImagine* zoom() const { return zoom_; }
    const QImage& poza() const { return poza_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w * 9 / 16; }
    QSize sizeHint() const override { return {640, 360}; }
    QSize minimumSizeHint() const override { return {160, 90}; }

Q_SIGNALS:
    // The photo arrived or could not be had.
    void pozaGata();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void aseaza();
    QCoro::Task<void> incarca();

    QString foto_;
    QImage poza_;
    bool pozaTerminata_ = false;
    JucatorInregistrarePtr clip_;
    bool esuat_ = false;
    std::unique_ptr<ImagineJucator> imagine_;
    ZoomImagine* zoom_ = nullptr;
    ui::Incarcare* spinner_ = nullptr;
};
