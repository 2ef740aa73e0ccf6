#pragma once
// The thumbnail cache: one recent still picture per camera on disk, shown before a live
// view's first frame. Sign-out empties it. The fetching and the picture component grow here
// with the live video.
#include <QObject>
#include <QString>

namespace QCoro { template <typename T> class Task; }

class Miniaturi : public QObject {
    Q_OBJECT
public:
    static Miniaturi& i();

    // Raised by one after every picture written and after every clearing.
    int generatie() const { return generatie_; }

    // The folder of the pictures: the per-user folder followed by "/miniaturi".
    static QString director();

    // Forgets every fetch time, deletes the folder with everything in it and raises
    // `generatie`. Never fails.
    QCoro::Task<void> sterge();

Q_SIGNALS:
    void generatieSchimbata(int generatie);

private:
    Miniaturi() = default;
    int generatie_ = 0;
};
