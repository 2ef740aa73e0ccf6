#pragma once
// A scrolling column of rows of any height that makes a row's widget only while the row is
// near the viewport, so a list of thousands of rows costs a few widgets. The rows come from
// a source: how many, how to make row i, and an estimate of its height before it was made.
// A made row is measured (height for the column's width) and keeps its measure; one whose
// layout changes (a section opened) is measured again and the rows below it move. When
// measures above the viewport replace estimates, the first visible row keeps its place.
//
//   lista->seteazaSursa({.numar = [&] { return n; },
//                        .fa = [&](int i) { return new Card(date[i]); },
//                        .estimare = [&](int i, int latime) { return 180; }});
//   lista->reincarca();              // after the data changed: every row anew
//
// The column is at most `latimeMaxima` wide, centred, inside `margine` on every side, with
// `spatiere` under every row. A focused
// control inside a row is scrolled into view, so the keyboard walks the list; Page Up/Down,
// Home, End and the wheel scroll it. Rows are deleted when they leave the neighbourhood of the
// viewport (the row that holds the focus stays). UI thread only.
#include <QAbstractScrollArea>
#include <QHash>

#include <functional>
#include <vector>

namespace ui {

class ListaVirtuala : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct Sursa {
        std::function<int()> numar;
        std::function<QWidget*(int)> fa;
        std::function<int(int, int)> estimare; // row, column width
    };

    explicit ListaVirtuala(QWidget* parinte = nullptr);
    void seteazaSursa(Sursa s);
    void seteazaMargini(int margine, int latimeMaxima, int spatiere = 0);
    // Forgets every row and its measure and builds what is visible again.
    void reincarca();
    // Makes row i anew when it is made (its data changed).
    void refaRand(int i);
    // Row i's widget while it is made, else null.
    QWidget* rand(int i) const { return construite_.value(i); }
    int numarConstruite() const { return int(construite_.size()); }
    int numarRanduri() const { return int(inaltimi_.size()); }
    // Scrolls so that row i stands at the top (or as far as the list goes).
    void mergiLa(int i);
    // The rows made and laid out now (the estimate of the others replaced where seen).
    void aranjeazaAcum() { aranjeaza(); }

protected:
    void resizeEvent(QResizeEvent* ev) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* o, QEvent* ev) override;
    bool viewportEvent(QEvent* ev) override;

private:
    void aranjeaza();
    void refaSusuri();
    void actualizeazaBara();
    int latimeColoana() const;
    int randLa(int y) const;
    int randulLui(const QWidget* w) const;
    void laFocus(QWidget* w);

    Sursa sursa_;
    int margine_ = 16, latimeMaxima_ = 560, spatiere_ = 0;
    std::vector<int> inaltimi_;
    std::vector<char> masurat_;
    std::vector<int> sus_; // top of each row in content coordinates, plus the end
    int latimeMasurata_ = -1;
    QHash<int, QWidget*> construite_;
    bool inAranjare_ = false;
    bool cerut_ = false;
};

} // namespace ui
