#pragma once
// The camera sidebar of the Monitor page (`Locatii_`, 240 px, in the page's left slot), one
// list scrolling as one: the layouts ("GRILE SALVATE": the implicit layout of all cameras,
// then the named layouts, each to apply or delete) and the account's cameras ("CAMERE")
// grouped by place, with a text filter and groups that collapse.
//
// Groups: a camera's group is its group name, else its device name, else its place, else
// "Zadeda". Groups keep the order in which their first camera is met, cameras the account's
// order. The filter is the typed text trimmed and lower-cased (QString::toLower; diacritics
// are not folded) and a camera passes when the lower-cased "nume echip grup_nume loc"
// contains it. Collapsed groups are remembered by name, so a group collapsed under one filter
// stays collapsed under another; the filter and the collapsed groups live with the page.
//
// A camera row drags the camera onto a wall cell (the wall's private MIME type, the drag
// label of the wall as its picture), enlarges it on a double click, does nothing on a single
// click and shows "Trage în grilă · dublu-clic: mare" after 900 ms under the pointer.
//
// Keyboard: the camera rows are one stop of the Tab chain (the row focused last; the first at
// start, and again when that row's camera is filtered out); ↑/↓ move between the rows, across
// groups, and Enter places the row's camera in the wall's current cell (`laPunere`).
//
// The layouts part follows the layout model (`StareGrilaPC::schimbat`); the cameras part is
// rebuilt at every filter or collapse change, the filter field itself stays (it keeps its
// focus and its keys: digits and Space typed there never reach the page's shortcuts). A
// click that rebuilds a part lets the clicked row finish its event first (deleteLater).
//
// UI thread only. Cost: a rebuild is linear in the cameras and the named layouts.
#include "nucleu/grupuri_camere.h"
#include "nucleu/modele.h"
#include "ui/pictograme.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class StareGrilaPC;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace locatii {

// The filter as kept: trimmed and lower-cased.
QString filtru(const QString& tastat);
// Whether `c` passes the kept filter `f` ("" lets every camera pass).
bool trece(const Camera& c, const QString& f);
// The passing cameras of `camere` in their place groups (grupeazaCamere).
QList<std::pair<QString, QList<CameraPtr>>> grupeaza(const QList<CameraPtr>& camere, const QString& f);

} // namespace locatii

// A section heading: small bold grey letters, wide spacing.
class Titlu_ : public QWidget {
    Q_OBJECT
public:
    explicit Titlu_(const QString& text, QWidget* parinte = nullptr);
    QString text() const;
};

// One entry of the layouts list: 34 px, its icon, its text (13 px, one line) and a trailing
// widget (may be null). Active: red icon, white text, dark ground. A click runs `actiune`.
class ElementLista_ : public QWidget {
    Q_OBJECT
public:
    static constexpr quint32 iconActiv = 0xFFFF6B71, fundalActiv = 0xFF161D2A;
    ElementLista_(const ui::Pictograma& icon, const QString& text, bool activ, std::function<void()> actiune,
                  QWidget* trailing, QWidget* parinte = nullptr);
    QString text() const { return text_; }
    bool activ() const { return activ_; }

protected:
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QString text_;
    bool activ_;
    std::function<void()> actiune_;
};

// A camera row: the state dot and the name; the drag source.
class RandCamera_ : public QWidget {
    Q_OBJECT
public:
    static constexpr quint32 punctOn = 0xFF22C55E, punctOff = 0xFF94A3B8;
    static constexpr int intarziereIndiciu = 900;
    static inline const QString indiciu = QStringLiteral("Trage în grilă · dublu-clic: mare");
    RandCamera_(CameraPtr camera, std::function<void(CameraPtr)> mare, QWidget* parinte = nullptr);
    const CameraPtr& camera() const { return camera_; }
    // The drag's data and picture, as a drag would carry them (tests).
    QPixmap imagineTragere() const;

protected:
    bool event(QEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    CameraPtr camera_;
    std::function<void(CameraPtr)> mare_;
    QTimer indiciuTimer_;
    QPoint apasat_;
    bool apasatStang_ = false;
};

class Locatii_ : public QWidget {
    Q_OBJECT
public:
    static constexpr int latime = 240;
    static inline const QString nicio = QStringLiteral("Nicio cameră.");

    // `camere`: the account's cameras in its order, read at every build; `mare`: the page's
    // enlarge action.
    Locatii_(std::function<QList<CameraPtr>()> camere, StareGrilaPC& grila, std::function<void(CameraPtr)> mare,
             QWidget* parinte = nullptr);

    // ---- state ----
    const QSet<QString>& restranse() const { return _restranse; }
    const QString& filtruCurent() const { return _filtru; }
    QLineEdit* campFiltru() const { return filtruW_; }

    // ---- actions ----
    void seteazaFiltru(const QString& tastat);
    void comuta(const QString& grup);
    // Rebuilds both parts (the account's cameras changed).
    void reconstruieste();

    // Enter on a camera row: the page places the camera in the wall's current cell.
    std::function<void(CameraPtr)> laPunere;
    // The camera rows as shown, in order.
    QList<RandCamera_*> randuri() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void construiesteGrile();
    void construiesteCamere();

    std::function<QList<CameraPtr>()> camere_;
    StareGrilaPC& grila_;
    std::function<void(CameraPtr)> mare_;
    QSet<QString> _restranse;
    QString _filtru;

    void actualizeazaTab();

    QVBoxLayout* lista_ = nullptr;
    QLineEdit* filtruW_ = nullptr;
    QScrollArea* sus_ = nullptr;
    QList<QPointer<RandCamera_>> randuri_;
    QString curent_; // the camera of the row in the Tab chain
    QPointer<QWidget> grileW_, camereW_;
};
