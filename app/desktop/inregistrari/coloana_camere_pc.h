#pragma once
// The camera column of the desktop recordings page: the heading, the note, and the account's
// cameras with recordings in groups, each a row with a check box (ticked while the camera
// plays on the page) and its name on one line, cut with an ellipsis. A click on the row or a
// change of its box asks the page to toggle the camera; the page answers with seteazaBifate.
// Without cameras the column says that the account has no access to recordings.
//
// A camera's group is its group name when set, else its device's name, else its place, else
// "Zadeda"; groups come in the order of their first camera. Names are plain text. Cost: one
// row widget per camera, built once; a tick change touches only the boxes. UI thread only.
#include "nucleu/grupuri_camere.h"
#include "nucleu/modele.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class QCheckBox;


class ColoanaCamerePC : public QWidget {
    Q_OBJECT
public:
    static constexpr int latime = 240;
    static const QString textTitlu;  // "CAMERE ÎN REDARE"
    static const QString textNota;   // "Până la 4, sincrone, de la aceeași oră."
    static const QString textGol;    // "Contul nu are acces la înregistrări."

    ColoanaCamerePC(const QList<CameraPtr>& camere, std::function<void(const CameraPtr&)> comuta,
                    QWidget* parinte = nullptr);

    // Ticks the rows of these camera ids, clears the others.
    void seteazaBifate(const QSet<QString>& iduri);
    // The row of a camera (tests); null when it has none.
    QWidget* rand(const QString& id) const;
    QCheckBox* bifa(const QString& id) const;

private:
    QList<std::pair<QString, QCheckBox*>> bife_;
    QList<std::pair<QString, QWidget*>> randuri_;
};
