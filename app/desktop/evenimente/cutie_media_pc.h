#pragma once
// The 16:9 media box of the activity page's preview: a 2 px frame in the event's class colour
// around what there is to see, in this order of preference: the clip's video (while the
// preview says it is ready), the photo (fetched through the shared row-photo loader: http and
// https only, size cap, decoded off the UI thread whole and fitted within the box, shown
// centred with its proportions kept; a photo that cannot be had shows a crossed-out picture),
// else "Fără imagine". Over it, as the preview asks: the
// 52 px round clip button in the brand red (a spinner, a play or a replay symbol) and a 3 px
// progress bar along the bottom edge in the class colour.
//
// The box keeps no clip state of its own: the preview sets the button, the progress and
// whether the video shows on every rebuild (`seteaza`). UI thread only.
#include "media/camera/imagine_jucator.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

class CutieMediaPC : public QWidget {
    Q_OBJECT
public:
    enum class Continut { video, poza, pozaStricata, seIncarca, faraImagine };
    enum class Buton { niciunul, spinner, reda, reluare };
    static constexpr int latime = 420;
    static constexpr int margine = 2;
    static constexpr int marimeButon = 52;
    static constexpr int inaltimeBara = 3;
    // The photo is asked at the inside of the box.
    static QSize marimePoza();

    // `laSchimbareJucator`: every change of the player whose picture the box shows.
    CutieMediaPC(QColor clasa, const QString& foto, std::function<void()> laSchimbareJucator, QWidget* parinte = nullptr);

    // What the preview wants shown now: the video (its picture followed by `imagine()`), the
    // button and the progress (0 … 1; none: no bar).
    void seteaza(bool video, Buton buton, std::optional<double> progres);
    ImagineJucator& imagine() { return imagine_; }

    Continut continut() const;
    Buton buton() const { return buton_; }
    std::optional<double> progres() const { return progres_; }
    QAbstractButton* butonClip() const { return butonClip_; }
    QWidget* bara() const { return bara_; }

Q_SIGNALS:
    // The round button was pressed (not while it shows the spinner).
    void apasat();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void aseaza();
    void pozaSosita();

    QColor clasa_;
    QString foto_;
    QPixmap poza_;
    bool stricata_ = false;
    bool video_ = false;
    Buton buton_ = Buton::niciunul;
    std::optional<double> progres_;
    QWidget* interior_ = nullptr;
    QAbstractButton* butonClip_ = nullptr;
    QWidget* bara_ = nullptr;
    ImagineJucator imagine_;
};
