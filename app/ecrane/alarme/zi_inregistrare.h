#pragma once
// One day of a recording schedule as its page shows it, and the sheet that changes it.
//
// `RandZiInregistrare`: the day's full name in a column 74 wide, then the day's bar, 18 high
// with corners of 4 on `kSoft`, each of the day's blocks in list order a rectangle over the full
// height with corners of 3 in its mode's colour ("CMR" 0xFF2F7CF6, "AllEvent" 0xFFD97706, any
// other `kMut`), placed and sized as nucleu/alarme/program_inregistrare.h says (at least 1 px
// wide); a block whose times do not read is left out. The whole row is one button: a click,
// Space or Enter opens the day's sheet; its accessible description tells the day's blocks.
//
// `alegeModZi`: the modal bottom sheet of one day (a drag handle, the day's name as title):
// "Continuu toată ziua" → "CMR", "Doar la evenimente toată ziua" → "AllEvent", "Nu înregistrează"
// → "" (an empty mode); dismissed, nothing.
#include "nucleu/alarme/program_inregistrare.h"
#include "ui/pictograme.h"

#include <QAbstractButton>
#include <QColor>

#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace zi_inregistrare {

// The colour of a block's mode.
QColor culoareMod(const QString& mod);
inline constexpr QRgb kContinuu = 0xFF2F7CF6;
inline constexpr QRgb kEvenimente = 0xFFD97706;

// A filled circle (continuous recording) and a lightning (recording on events).
ui::Pictograma cercPlin();
ui::Pictograma fulger();

// The sheet of day `zi` over `context`: the mode chosen ("" for "Nu înregistrează"), nothing
// when it was dismissed.
QCoro::Task<std::optional<QString>> alegeModZi(QWidget* context, int zi);

} // namespace zi_inregistrare

class RandZiInregistrare : public QAbstractButton {
    Q_OBJECT
public:
    RandZiInregistrare(int zi, QWidget* parinte = nullptr);
    int zi() const { return zi_; }
    // The day's blocks (all the schedule's: the row keeps its own day's).
    void seteaza(const program_inregistrare::Blocuri& blocuri);
    const program_inregistrare::Blocuri& blocuri() const { return blocuri_; }
    // Where the bar is drawn, in the row.
    QRect bara() const;

    QSize sizeHint() const override;

    static constexpr int latimeNume = 74;
    static constexpr int inaltimeBara = 18;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    int zi_;
    program_inregistrare::Blocuri blocuri_;
};
