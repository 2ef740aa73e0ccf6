#pragma once
// The help dialog of the desktop program's keyboard and mouse shortcuts, grouped by where they
// apply. It only describes them: the program-wide ones are bound by the main frame, those of
// the video wall and the recordings page by those pages, that of the activity page by that
// page. F1 in the main frame and the keyboard button of the top bar open it.
//
// In use:
//   neasteptat(arataScurtaturi(this));   // completes when the dialog closes
//
// The dialog is at most 560 × 620 and only as tall as its content; the four blocks enter one
// after the other (the kit's staggered entrance), at once with reduced motion. While it is
// open a second call does nothing: it cannot stack on itself.
#include "ui/pictograme.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

struct RandScurtatura {
    QString tasta;
    QString descriere;
};

struct SectiuneScurtaturi {
    QString titlu;
    QList<RandScurtatura> randuri;
};

// The four sections of the help, in the order shown.
const QList<SectiuneScurtaturi>& sectiuniScurtaturi();

// Opens the help over the window of `context` (the dialog function of the kit: default
// barrier, dismissed by a press on it or Esc) and completes when it closes. Completes at once
// when the help is already open or there is no navigator to show it on.
QCoro::Task<> arataScurtaturi(QWidget* context);

// A keycap: the key text in the system's fixed-width font (12, tabular figures) on a dark key
// with a 2-pixel lower edge.
class Tasta_ : public QWidget {
    Q_OBJECT
public:
    explicit Tasta_(const QString& text, QWidget* parinte = nullptr);
    QString text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
};

// A keyboard, outlined: the help's header and the top bar's button.
ui::Pictograma pictogramaTastatura();
