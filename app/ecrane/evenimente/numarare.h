#pragma once
// People counting of one camera and one day: how many people entered and left in each hour,
// as counted by the camera itself (nucleu/evenimente/numarare.h: the device command
// "numarare"), drawn as paired bars.
//
// From the top: a row with the cameras' drop-down (names cut with an ellipsis), the day button
// (calendar icon, "d.MM") and "Arată" (disabled while a read runs); the spinner while one
// runs; the message (a refusal's text, the empty day, the device that has not answered, a
// reply that does not read), or the totals "Au intrat X · au ieșit Y", the chart and its
// legend. It starts on the first camera and today; choosing a camera or a day asks nothing and
// the rows shown stay until "Arată". The day picker offers the last 90 days (7,776,000 s)
// up to today. A reply that comes after the component went changes nothing.
#include "nucleu/evenimente/numarare.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>
#include <utility>

class Camera;
class Ceas;
class QComboBox;
class QPainter;
class QPushButton;
class QVBoxLayout;

namespace QCoro { template <typename T> class Task; }

// The chart of a day's counts: 110 pixels high, one slot of equal width per row in the order
// received, in each the entries' bar (green 0xFF22C55E) and the exits' bar (brand red) side by
// side on a common bottom line, each 80 × value ÷ scale + 1 pixels high; under them a 4-pixel
// gap and a 14-pixel strip with the hour in 9.5-point muted text when it is a multiple of 3.
class GraficNumarare : public QWidget {
    Q_OBJECT
public:
    struct Loc {
        QRectF intrari, iesiri;
        QRectF eticheta;
        QString text; // empty when the hour is not labelled
    };
    static constexpr int inaltimeGrafic = 110;
    static constexpr quint32 verde = 0xFF22C55E;

    explicit GraficNumarare(NumarareZi zi, QWidget* parinte = nullptr);
    static QList<Loc> aranjeaza(const NumarareZi& zi, qreal latime);
    static void deseneaza(QPainter& p, const NumarareZi& zi, qreal latime);
    QSize sizeHint() const override { return {320, inaltimeGrafic}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    NumarareZi zi_;
};

class Numarare : public QWidget {
    Q_OBJECT
public:
    // `camere`: not empty. `ceas`: the present (the system clock when none), not owned.
    explicit Numarare(QList<std::shared_ptr<Camera>> camere, Ceas* ceas = nullptr, QWidget* parinte = nullptr);
    ~Numarare() override;

    const std::shared_ptr<Camera>& camera() const { return cam_; }
    QDate zi() const { return zi_; }
    bool ocupat() const { return ocupat_; }
    // The last answer: its rows, or its message.
    const NumarareZi& rezultat() const { return rezultat_; }

    // The first camera with identifier `id`; nothing is asked.
    void alegeCamera(const QString& id);
    // Nothing is asked.
    void alegeZi(QDate zi);
    // "Arată": reads the chosen camera's day.
    QCoro::Task<void> citeste();
    // The day button: the picker over `interval`.
    QCoro::Task<void> alegeZiDinDialog();
    // The days the picker offers at `acum`: from 90 days (7,776,000 s) before it to its day.
    static std::pair<QDate, QDate> interval(const QDateTime& acum);

Q_SIGNALS:
    // A read ended (the component still there) and the rows or message are shown.
    void citit();

private:
    void reconstruieste();

    QList<std::shared_ptr<Camera>> camere_;
    Ceas* ceas_;
    std::shared_ptr<Camera> cam_;
    QDate zi_;
    NumarareZi rezultat_;
    bool ocupat_ = false;
    QComboBox* alegeCamera_ = nullptr;
    QPushButton* ziButon_ = nullptr;
    QPushButton* arata_ = nullptr;
    QVBoxLayout* corp_ = nullptr;
};
