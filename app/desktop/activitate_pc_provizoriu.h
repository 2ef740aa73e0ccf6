#pragma once
// "Activitate" (page 3) until the desktop activity page is built: under the page header, one
// "Armare · " action per recorder of the account (from "echipamente"), and a box with the
// phone theme and a navigator of its own whose first page is the phone event list of every
// camera. A row of the list opens the event's detail in the box; an "Armare" action opens that
// recorder's event settings in the box. A failed "echipamente" leaves the row of actions empty.
// Beside the box, the latest detections with their synchronised clip (DetectiiRecentePC).
#include <QWidget>

namespace QCoro { template <typename T> class Task; }
namespace ui { class Navigator; }

class AppState;
class QHBoxLayout;

class ActivitatePCProvizoriu : public QWidget {
    Q_OBJECT
public:
    explicit ActivitatePCProvizoriu(AppState& stare, QWidget* parinte = nullptr);
    ui::Navigator* navigator() const { return nav_; }

private:
    QCoro::Task<void> incarcaEchipamente();

    ui::Navigator* nav_ = nullptr;
    QHBoxLayout* actiuni_ = nullptr;
};
