#pragma once
// The stored picture of a camera (the thumbnail cache, nucleu/miniaturi.h), or a placeholder
// while there is none: shown by a live view before its first frame and while it is paused.
//
// The picture covers the widget (scaled with its proportions kept, the overflow cut off
// evenly), is hidden from accessibility tools, and with `gri` (an offline camera) is drawn in
// grey at 60 % opacity: red, green and blue each become 0.33 × (red + green + blue), alpha
// unchanged. It is looked up again whenever the cache's `generatie` moves; until a lookup
// answers, and while a new picture decodes, the previous one stays. No file, a file that
// cannot be decoded or any failure shows the placeholder.
//
// Decoding runs on a worker thread, at the size the widget needs (QImageReader's scaled
// decoding: a JPEG is decoded at a fraction of its size in a fraction of the time). The
// decoded pictures are kept by path, modification time, size and greyness in one cache
// shared by every ImagineMiniatura (32 MB at most; the entry of a rewritten file is dropped),
// so a `generatie` raised by one camera decodes that camera's file only, and two views of one
// camera at one size decode it once.
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace QCoro { template <typename T> class Task; }

class ImagineMiniatura : public QWidget {
    Q_OBJECT
public:
    // A decoded picture.
    struct Decodat {
        QImage poza;
        bool intreaga = false; // decoded at its full size: a larger widget gains nothing from another
    };

    // `inlocuitor` (may be null) becomes a child shown in place of the picture.
    ImagineMiniatura(const QString& idCamera, QWidget* inlocuitor, bool gri, QWidget* parinte = nullptr);

    const QString& idCamera() const { return id_; }
    bool gri() const { return gri_; }
    QWidget* inlocuitor() const { return inlocuitor_; }
    // Whether a picture is shown (else the placeholder).
    bool arataPoza() const { return !poza_.isNull(); }

    // The grey of an offline camera's picture (its 60 % opacity is applied when drawing).
    static QImage griDin(const QImage& img);
    // Tests: the pictures decoded since the start of the run.
    static int decodari();

Q_SIGNALS:
    // A lookup has ended: the picture or the placeholder shows what the cache holds now.
    void incarcata();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void programeaza();
    QCoro::Task<void> incarca();
    void arata(const Decodat& d);
    // The size in device pixels that the picture must cover.
    QSize tinta() const;

    QString id_;
    QPointer<QWidget> inlocuitor_;
    bool gri_;
    QImage poza_;
    bool intreaga_ = false;
    quint64 cerere_ = 0; // each lookup's number: an answer to an older one is dropped
    bool programat_ = false;
    bool deIncarcat_ = true;
};
