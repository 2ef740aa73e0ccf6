#pragma once
// The people stored on an access terminal or video intercom, opened as a page from the live
// screen and the camera screen. Stand-in until access control is built: the page with its
// title only.
#include "ui/blocuri.h"

class FeteScreen : public ui::Pagina {
    Q_OBJECT
public:
    // `usaDev`: the terminal's device identifier; `numeCamera`: used in the title only.
    FeteScreen(const QString& usaDev, const QString& numeCamera, QWidget* parinte = nullptr);
    const QString& usaDev() const { return usaDev_; }

private:
    QString usaDev_;
};
