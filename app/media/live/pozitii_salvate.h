#pragma once
// The saved positions of a pan-tilt-zoom camera, in a bottom sheet opened by the pad: the user
// sends the camera to a position stored in it, or stores the present one under a name.
//
// On opening, and again after a save, the list is asked of the camera ("ptz_presete"). Until
// it comes a spinner shows; then one row per position, or the empty-state text, or the error
// (the backend's text, or "Nu am putut citi pozițiile camerei." for a list that cannot be
// read). A row sends the camera there ("ptz_preset") and closes the sheet; "Salvează poziția
// de acum" asks for a name (at most 20 characters) and stores it ("ptz_preset_salveaza").
// While a recall or a save runs, the rows and the save button cannot be pressed, and the
// recalled row shows a spinner. Replies that arrive after the sheet closed change nothing.
//
// The column is at most 60 % of its window's height; a longer list scrolls.
#include "nucleu/live/comenzi_live.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

class Camera;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class RandLista;
namespace ui { class TextSpatiat; }

class PozitiiSalvate_ : public QWidget {
    Q_OBJECT
public:
    explicit PozitiiSalvate_(std::shared_ptr<Camera> camera, QWidget* parinte = nullptr);

    // Loads the list (replacing what an older load would bring).
    QCoro::Task<> incarca();
    // Recalls the position at `index` of the list.
    QCoro::Task<> mergi(int index);
    // Asks for a name and saves the present position under it.
    QCoro::Task<> salveaza();

    // The state: the list (nothing while loading), the error, and what is in progress (the
    // index of the position being recalled, −1 while saving, nothing when idle).
    const std::optional<QList<PozitiePtz>>& pozitii() const { return pozitii_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    std::optional<int> inLucru() const { return inLucru_; }
    QList<RandLista*> randuri() const;
    QPushButton* butonSalveaza() const { return salveaza_; }

    static const QString textGol;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

private:
    void refa();             // the body, after the list or the error changed
    void actualizeazaStare(); // the rows and the button, after `inLucru_` changed
    int plafon() const;

    std::shared_ptr<Camera> camera_;
    Dispozitiv dispozitiv_;
    std::optional<QList<PozitiePtz>> pozitii_;
    std::optional<QString> eroare_;
    std::optional<int> inLucru_;
    int incarcare_ = 0; // the generation of the loads

    QWidget* titlu_;
    QScrollArea* derulare_;
    QPointer<QWidget> corp_;
    QList<QPointer<RandLista>> randuri_;
    QPushButton* salveaza_;
};

// Opens the sheet for `camera` above `context`; completes when it closes.
QCoro::Task<> arataPozitiiSalvate(QWidget* context, std::shared_ptr<Camera> camera);
