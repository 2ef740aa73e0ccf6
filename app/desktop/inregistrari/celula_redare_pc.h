#pragma once
// One camera's cell of the desktop recordings page, on a near-black background, bottom to top:
// the recorded picture at the player's own aspect ratio, centred, once the player is
// initialised; a 24 px spinner (white at 70 %) while the player is not initialised and the
// camera has no error, or while it buffers; the error text, centred.
//
// And where the cells go: 1 column for one camera, 2 for more, 6 px between cells both ways,
// the cells sized so that the rows fill the height exactly.
//
// The picture belongs to the player; the cell only places it. UI thread only.
#include "desktop/inregistrari/redare_pc.h"
#include "media/camera/imagine_jucator.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class QLabel;
namespace ui {
class Incarcare;
}

// The rectangles of `n` cells in an area of `marime`: 1 column for one cell, 2 for more, 6 px
// gaps; width = (W − (columns − 1) × 6) ÷ columns, height = (H − (rows × 6 − 6)) ÷ rows.
QList<QRect> locuriCelule(QSize marime, int n);

// The page's times (the cells' labels, the command bar's position): a monospaced face with
// tabular figures, weight 600.
QFont fontOraPC(qreal marime);

class CelulaRedarePC : public QWidget {
    Q_OBJECT
public:
    explicit CelulaRedarePC(Redare_* redare, QWidget* parinte = nullptr);

    Redare_* redare() const { return redare_; }
    // Takes in the camera's player, error and spinner.
    void reconstruieste();
    // The page's position text ("02.03.2026 10:15:00") and whether this cell is the one heard.
    void seteazaSuprapunere(const QString& ora, bool auzita);
    bool auzita() const { return auzita_; }
    QString textOra() const;
    QString textNume() const;

    // Tests: what is shown.
    bool spinnerVizibil() const;
    QString textEroare() const;
    bool imagineVizibila() const;

Q_SIGNALS:
    void apasata();

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void aseaza();

    QPointer<Redare_> redare_;
    ImagineJucator imagine_;
    ui::Incarcare* spinner_;
    QLabel* eroare_;
    QLabel* ora_;
    QLabel* difuzor_;
    QWidget* jos_;
    QLabel* nume_;
    QWidget* cadru_;
    bool auzita_ = false;
};
