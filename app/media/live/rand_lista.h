#pragma once
// A row of a list in the live views' sheets (door commands, saved positions): the icon leading,
// the title in bold with an optional subtitle under it, and an optional small spinner at its
// end. The whole row is the tap target; without an action it is disabled.
#include "media/live/unelte.h"

namespace ui { class Incarcare; }

class RandLista : public ButonLive {
    Q_OBJECT
public:
    RandLista(ui::Pictograma icon, const QString& titlu, const QString& subtitlu, std::function<void()> onTap,
              QWidget* parinte = nullptr);
    QString titlu() const { return text(); }
    QString subtitlu() const { return subtitlu_; }
    // The spinner at the end of the row.
    void seteazaOcupat(bool ocupat);
    bool ocupat() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    ui::Pictograma icon_;
    QString subtitlu_;
    ui::Incarcare* spinner_;
};
