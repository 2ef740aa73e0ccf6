#pragma once
// The body of the subscription page's dialogs and bottom sheets, rebuilt on every change of the
// choice it shows: an optional title, a scrolling column and a row of actions, both filled by
// `construieste` at first and again at every `refa()`. The focused control keeps the focus
// through a rebuild (found again by its object name and its "cheie" property) and the column
// keeps its scroll position. In a dialog it is the kit's dialog card, 440 wide; in a sheet it
// fills the sheet, at most the given share of the window high.
#include <QFrame>

#include <functional>

class QLabel;
class QHBoxLayout;
class QVBoxLayout;
class QScrollArea;

class QPushButton;

// The actions: the filled one that closes with yes ("da"), "Renunță" that closes with no.
QPushButton* butonDa(const QString& text);
QPushButton* butonRenunta();
// A compact checkbox row ("camera", its "cheie" the given key): the title, and the subtitle in
// small type under it; `indent` moves it right (a device's cameras).
QWidget* randBifa(const QString& titlu, const QString& subtitlu, bool bifat, const QString& cheie,
                  std::function<void(bool)> laSchimbare, int indent = 0);

class CorpRefacut final : public QFrame {
public:
    using Constructor = std::function<void(CorpRefacut*, QVBoxLayout* coloana, QHBoxLayout* actiuni)>;
    static constexpr int latimeDialog = 440;

    // A dialog titled `titlu`.
    static CorpRefacut* dialog(const QString& titlu, Constructor c);
    // The content of a bottom sheet, at most `parteFereastra` of the window high.
    static CorpRefacut* foaie(double parteFereastra, Constructor c);

    void refa();
    // Rebuilds once the current event is over (the control that asked goes with the rebuild).
    void refaDupa();

private:
    CorpRefacut(bool dialog, double parte, Constructor c);
    class Derulare;
    Constructor constructor_;
    bool dialog_;
    QScrollArea* derulare_ = nullptr;
    QWidget* actiuni_ = nullptr;
};
