#pragma once
// A still from a webcam: the frame source and the small dialog that shows its live picture
// with "Fă poza" and "Renunță".
//
// The dialog works with any SursaCadre: the webcam through Qt Multimedia (SursaWebcam), or
// frames that a test feeds. It accepts once the source delivers the still (`poza()`), and is
// rejected by "Renunță", Esc or closing; it stops the source either way.
#include <QCamera>
#include <QCameraDevice>
#include <QDialog>
#include <QImage>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QObject>
#include <QVideoSink>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace platforma {

// Frames for the capture dialog. Signals come on the UI thread.
class SursaCadre : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts the live picture (frames through `cadru`); a failure comes through `eroare`.
    virtual void porneste() = 0;
    // Stops; no signal after it returns. Idempotent.
    virtual void opreste() = 0;
    // Asks for a still, which comes through `poza` (or a failure through `eroare`).
    virtual void captureaza() = 0;

Q_SIGNALS:
    void cadru(const QImage& imagine);
    void poza(const QImage& imagine);
    void eroare(const QString& motiv);
};

// The webcam through Qt Multimedia: the live picture from a video sink, the still from
// QImageCapture.
class SursaWebcam final : public SursaCadre {
    Q_OBJECT
public:
    explicit SursaWebcam(const QCameraDevice& dispozitiv, QObject* parinte = nullptr);
    ~SursaWebcam() override;
    void porneste() override;
    void opreste() override;
    void captureaza() override;

    // The video input to use: with `fata`, the first that says it faces the user; else (or
    // when none says so) the system's default one first. None without a video input.
    static std::optional<QCameraDevice> alege(bool fata);

private:
    QCamera camera_;
    QMediaCaptureSession sesiune_;
    QVideoSink iesire_;
    QImageCapture captura_;
    bool pornita_ = false;
};

class DialogCaptura final : public QDialog {
    Q_OBJECT
public:
    // Takes `sursa` over and starts it.
    DialogCaptura(std::unique_ptr<SursaCadre> sursa, QWidget* parinte = nullptr);
    ~DialogCaptura() override;
    // The still, once accepted.
    QImage poza() const { return poza_; }

    void done(int r) override;

private:
    class Previzualizare;
    std::unique_ptr<SursaCadre> sursa_;
    Previzualizare* imagine_ = nullptr;
    QLabel* stare_ = nullptr;
    QPushButton* fa_ = nullptr;
    QImage poza_;
};

} // namespace platforma
