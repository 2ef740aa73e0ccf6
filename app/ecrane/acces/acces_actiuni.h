#pragma once
// The action under an access event of an access terminal, placed by the event views with the
// event's whole map and its camera: "Pune nume" for a person the terminal let in but has no
// name for, "Adaugă pentru deschidere" for a face it refused (with a photo). What it offers is
// decided from the event (acces::actiuneEveniment) at every build; once the action has
// succeeded the widget shows nothing for as long as it lives, while a failed or cancelled one
// stays offered. An event whose camera names no terminal, or that offers nothing, gives an
// empty, hidden widget; lists ask `areActiuni` first and make the widget only where it shows.
#include <QJsonObject>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QPushButton;

class AccesActiuni : public QWidget {
    Q_OBJECT
public:
    // `compact`: every caller passes true; the action always has its small form.
    AccesActiuni(QJsonObject eveniment, QString camera, bool compact, QWidget* parinte = nullptr);

    static bool areActiuni(const QJsonObject& eveniment, const QString& camera);

    bool gata() const { return gata_; }
    // The button shown, or null.
    QPushButton* buton() const { return buton_; }

Q_SIGNALS:
    // An action ended (done or not).
    void terminat(bool reusit);

private:
    void construieste();

    QJsonObject eveniment_;
    QString camera_;
    bool gata_ = false;
    QHBoxLayout* rand_ = nullptr;
    QPushButton* buton_ = nullptr;
};
