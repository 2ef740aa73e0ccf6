#pragma once
// The wall view of the Monitor page: `cols` × `cols` cells, row-major, 6 px apart, filling the
// area exactly (each cell (W − 6·(cols − 1)) / cols wide and as high, following resizes). The
// page hands it one widget per cell (a tile, or null for an empty cell, which shows the empty
// cell look); the view lays them out and runs the drag and drop:
//
// - every cell accepts a dragged camera (the private MIME type `mimeCamera`, the camera's
//   identifier in UTF-8) and reports the drop through `laPunere(index, id)`, after the drop
//   has ended; a text dragged from another program is not a camera and is refused;
// - an empty cell is highlighted while a camera is dragged over it; an occupied one gets a
//   red outline (0xFFD71920) drawn over its tile;
// - a tile is dragged with the left button: the drag carries its camera, the pointer carries
//   a label with the camera's name, and meanwhile the cell shows the empty cell at 35 %.
//
// Keyboard: the cells (tiles and empty cells) are one stop of the Tab chain, the current cell
// (the last one focused; the first at start); the arrows move the focus between cells as they
// lie on the grid, and stop at its edges. A tile takes Enter itself (it enlarges).
//
// UI thread only. Cost: laying out is linear in the cells (at most 49); a drag move finds its
// cell by arithmetic.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QMimeData;
class LocGol_;

class PeretePC : public QWidget {
    Q_OBJECT
public:
    static inline const QString mimeCamera = QStringLiteral("application/x-ostrel-camera");
    static constexpr int spatiu = 6;
    // The data of a dragged camera; the identifier in a MIME data, or "" when it holds none.
    static QMimeData* dateCamera(const QString& id);
    static QString camera(const QMimeData* date);
    // The rectangle of cell `index` in an area of `marime` with `cols` columns.
    static QRect celula(QSize marime, int cols, int index);

    explicit PeretePC(QWidget* parinte = nullptr);

    struct Celula {
        QPointer<QWidget> dala; // null: the empty cell
        QString id;              // the tile's camera
        QString nume;            // its name, for the drag label
    };
    // The page's build: the cells in order (their number is cols × cols). The tiles become
    // children of the view; the view does not delete tiles that leave it.
    void seteaza(int cols, QList<Celula> celule);
    int cols() const { return cols_; }

    // A camera was dropped on a cell.
    std::function<void(int index, const QString& id)> laPunere;

    // The current cell (the keyboard's), and the focus put on it (`tastatura`: as the keyboard
    // does, with the focus ring).
    int celulaCurenta() const { return curent_; }
    void focalizeaza(int index, bool tastatura = true);
    // The widget that shows cell `index` now: its tile, else its empty cell (null: none).
    QWidget* widgetCelula(int index) const;

    // For tests: the cell under a drag now (-1: none), the empty cells' widgets by index.
    int tintaTragere() const { return tinta_; }
    LocGol_* gol(int index) const;
    int indexLa(QPoint p) const;

protected:
    void resizeEvent(QResizeEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dragLeaveEvent(QDragLeaveEvent*) override;
    void dropEvent(QDropEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aseaza();
    void seteazaTinta(int index);
    void trage(int index);
    void actualizeazaTab();
    bool tasta(int index, QKeyEvent* e);

    int cols_ = 1;
    int curent_ = 0;
    QList<Celula> celule_;
    QList<QPointer<LocGol_>> goluri_;
    QPointer<QWidget> contur_; // the red outline over an occupied cell
    int tinta_ = -1;
    QPoint apasat_;
    int apasatIndex_ = -1;
};
