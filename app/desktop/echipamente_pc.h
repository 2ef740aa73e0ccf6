#pragma once
// The "Sisteme" page of the main frame (page 7): the phone-layout systems screen inside the
// desktop frame. Under the desktop page header, a box at most 920 wide, centred, 16 from the
// page's left, right and bottom edges, with rounded corners, holds the phone theme and a
// navigator of its own whose first page is the systems screen, so the pages that screen opens
// stack inside the box. The page and everything opened in it go when another page is chosen;
// coming back starts again on the systems screen.
//
// The frame makes it once the start-up has registered it:
//   PaginiPC::inlocuieste(PaginiPC::sisteme, [](AppState&) -> QWidget* { return new EchipamentePC; });
#include <QRect>
#include <QSize>
#include <QWidget>

namespace ui {
class Navigator;
}

class EchipamentePC : public QWidget {
    Q_OBJECT
public:
    static constexpr int latimeMaxima = 920;
    static constexpr int margine = 16;
    static constexpr int raza = 12;
    static inline const QString titlu = QStringLiteral("Sisteme");
    static inline const QString subtitlu = QStringLiteral("Ce e instalat și cum merge");

    explicit EchipamentePC(QWidget* parinte = nullptr);

    // Where the box stands in a page area (the room under the header) of `zona`.
    static QRect locCutie(QSize zona);

    QWidget* cutie() const { return cutie_; }
    ui::Navigator* navigator() const { return nav_; }

private:
    QWidget* cutie_ = nullptr;
    ui::Navigator* nav_ = nullptr;
};
