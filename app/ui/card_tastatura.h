#pragma once
// A card reached by the keyboard: Tab gives the card the focus (the kit's ring drawn over it
// while the keyboard moved the focus), Enter or Space runs its action as a click does. It sits
// on the card as a child that takes no mouse input.
//
//   auto* card = new ui::CardV2(rand, 14, deschide);
//   new ui::CardTastatura(card, deschide);
#include <QWidget>

#include <functional>

namespace ui {

class CardTastatura : public QWidget {
public:
    CardTastatura(QWidget* card, std::function<void()> actiune);

protected:
    bool eventFilter(QObject* o, QEvent* ev) override;
    void paintEvent(QPaintEvent*) override;

private:
    std::function<void()> actiune_;
};

} // namespace ui
