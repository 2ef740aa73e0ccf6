/*
 * Shows live frames in a dialog and ends it with one still image. A SursaCadre emits frames,
 * stills and errors; the dialog connects to all three before it starts the source, paints each
 * frame in its preview and asks for a still when the button is clicked. A usable still is stored
 * and accepts the dialog, while an empty one or an error leaves it open for another try.
 * SursaWebcam feeds these signals from Qt Multimedia and lets the camera's own signals through
 * only between porneste() and opreste().
 */
#include "captura_webcam.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoFrame>

namespace platforma {

SursaWebcam::SursaWebcam(const QCameraDevice& dispozitiv, QObject* parinte) : SursaCadre(parinte), camera_(dispozitiv)
{
    sesiune_.setCamera(&camera_);
    sesiune_.setVideoSink(&iesire_);
    sesiune_.setImageCapture(&captura_);
    connect(&iesire_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) {
        if (pornita_ && f.isValid())
            Q_EMIT cadru(f.toImage());
    });
    connect(&captura_, &QImageCapture::imageCaptured, this, [this](int, const QImage& img) {
        if (pornita_)
            Q_EMIT poza(img);
    });
    connect(&captura_, &QImageCapture::errorOccurred, this, [this](int, QImageCapture::Error, const QString& motiv) {
        if (pornita_)
            Q_EMIT eroare(motiv);
    });
    connect(&camera_, &QCamera::errorOccurred, this, [this](QCamera::Error e, const QString& motiv) {
        if (pornita_ && e != QCamera::NoError)
            Q_EMIT eroare(motiv);
    });
}

SursaWebcam::~SursaWebcam() { opreste(); }

void SursaWebcam::porneste()
{
    // Set before start(), so that an error raised while the camera starts still passes the
    // pornita_ checks.
    pornita_ = true;
    camera_.start();
}

void SursaWebcam::opreste()
{
    // Clearing the flag before stop() drops whatever the camera still emits while stopping, and
    // makes a second call return here.
    if (!std::exchange(pornita_, false))
        return;
    camera_.stop();
}

void SursaWebcam::captureaza()
{
    // This eroare is emitted inside the call itself, so the dialog's click handler must disable
    // its button before calling captureaza(); the error handler then enables it again.
    if (!captura_.isReadyForCapture()) {
        Q_EMIT eroare(QStringLiteral("camera nu e gata de poză"));
        return;
    }
    captura_.capture();
}

std::optional<QCameraDevice> SursaWebcam::alege(bool fata)
{
    const QList<QCameraDevice> toate = QMediaDevices::videoInputs();
    if (toate.isEmpty())
        return std::nullopt;
    if (fata)
        for (const QCameraDevice& d : toate)
            if (d.position() == QCameraDevice::FrontFace)
                return d;
    const QCameraDevice implicita = QMediaDevices::defaultVideoInput();
    // The system may name no default although inputs exist; the list was checked above, so first()
    // has an element.
    return implicita.isNull() ? toate.first() : implicita;
}

// The latest frame, fitted with its ratio kept on black.
class DialogCaptura::Previzualizare final : public QWidget {
public:
    explicit Previzualizare(QWidget* parinte) : QWidget(parinte)
    {
        setMinimumSize(320, 240);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void arata(const QImage& img)
    {
        cadru_ = img;
        update();
    }
    bool areCadru() const { return !cadru_.isNull(); }
    QSize sizeHint() const override { return {480, 360}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (cadru_.isNull()) {
            p.setPen(Qt::white);
            p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Se pornește camera…"));
            return;
        }
        // A 1280x720 frame in a 480x360 widget scales to 480x270 and is drawn at (0, 45), leaving
        // black bars of 45 pixels above and below.
        QSize s = cadru_.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect r(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(r, cadru_);
    }

private:
    QImage cadru_;
};

DialogCaptura::DialogCaptura(std::unique_ptr<SursaCadre> sursa, QWidget* parinte)
    : QDialog(parinte), sursa_(std::move(sursa))
{
    setWindowTitle(QStringLiteral("Fă o poză"));
    setObjectName(QStringLiteral("dialogCaptura"));
    auto* l = new QVBoxLayout(this);
    imagine_ = new Previzualizare(this);
    imagine_->setObjectName(QStringLiteral("previzualizare"));
    l->addWidget(imagine_, 1);
    stare_ = new QLabel(this);
    stare_->setObjectName(QStringLiteral("stareCaptura"));
    stare_->setWordWrap(true);
    stare_->hide();
    l->addWidget(stare_);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    auto* renunta = new QPushButton(QStringLiteral("Renunță"), this);
    renunta->setObjectName(QStringLiteral("renunta"));
    fa_ = new QPushButton(QStringLiteral("Fă poza"), this);
    fa_->setObjectName(QStringLiteral("faPoza"));
    fa_->setDefault(true);
    // Stays disabled until the first frame arrives, so no still is asked for before there is a
    // live picture.
    fa_->setEnabled(false);
    b->addWidget(renunta);
    b->addWidget(fa_);
    l->addLayout(b);

    connect(renunta, &QPushButton::clicked, this, &QDialog::reject);
    connect(fa_, &QPushButton::clicked, this, [this] {
        // One still at a time: the button comes back only with an empty still or an error.
        fa_->setEnabled(false);
        sursa_->captureaza();
    });
    connect(sursa_.get(), &SursaCadre::cadru, this, [this](const QImage& img) {
        // Read before arata() stores the image, since afterwards areCadru() would no longer tell
        // the first frame from later ones.
        const bool primul = !imagine_->areCadru();
        imagine_->arata(img);
        if (primul) {
            fa_->setEnabled(true);
            fa_->setFocus();
        }
    });
    connect(sursa_.get(), &SursaCadre::poza, this, [this](const QImage& img) {
        if (img.isNull()) {
            fa_->setEnabled(imagine_->areCadru());
            return;
        }
        // Stored before accept(), because the handlers of finished read poza() while accept()
        // runs.
        poza_ = img;
        accept();
    });
    connect(sursa_.get(), &SursaCadre::eroare, this, [this](const QString&) {
        // A frame already shown means the camera did start, so the failure is put down to the
        // still; without one it is put down to the start.
        stare_->setText(imagine_->areCadru() ? QStringLiteral("Nu am putut face poza. Încearcă din nou.")
                                             : QStringLiteral("Nu am putut porni camera."));
        stare_->show();
        fa_->setEnabled(imagine_->areCadru());
    });
    sursa_->porneste();
}

DialogCaptura::~DialogCaptura()
{
    // Covers a dialog deleted without passing through done(), for instance along with its parent;
    // after done() this second stop does nothing.
    if (sursa_)
        sursa_->opreste();
}

// Accepting, "Renunță", Esc and closing the window all end here, so the source is stopped before
// finished is emitted.
void DialogCaptura::done(int r)
{
    sursa_->opreste();
    QDialog::done(r);
}

} // namespace platforma

#include "moc_captura_webcam.cpp"
