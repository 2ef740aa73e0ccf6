#pragma once
// The actions under an access event of an access terminal ("Pune nume" for a granted access
// of an employee without a name, "Adaugă pentru deschidere" for a face refused, with a photo).
// The access-control screens that these actions open are not part of the client yet, so for
// now no event has actions: `areActiuni` answers false and the widget is empty and hidden.
// Lists ask `areActiuni` first and make the widget only for the rows that have some.
#include <QJsonObject>
#include <QString>
#include <QWidget>

class AccesActiuni : public QWidget {
    Q_OBJECT
public:
    AccesActiuni(QJsonObject eveniment, QString camera, bool compact, QWidget* parinte = nullptr);

    // Whether an event (its map) of camera `camera` shows any action.
    static bool areActiuni(const QJsonObject& eveniment, const QString& camera);

private:
    QJsonObject eveniment_;
    QString camera_;
    bool compact_;
};
