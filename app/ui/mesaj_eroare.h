#pragma once
// The standard error card and the refreshable container whose retry it offers.
//
//   layout->addWidget(new MesajEroare(eroare)); // friendly wording of a failure
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ui {
class Icon;
}

namespace ui {

// A container whose content can be refreshed: the refresh shows its indicator at the top and
// runs the action. The error card below it offers a retry that does the same.
class TragereReimprospatare : public QWidget {
    Q_OBJECT
public:
    explicit TragereReimprospatare(QWidget* copil, std::function<QCoro::Task<>()> actiune, QWidget* parinte = nullptr);
    // Shows the indicator and runs the action (as a pull would); nothing while one runs.
    void reimprospateaza();
    bool activ() const { return activ_; }
    static TragereReimprospatare* deasupra(const QWidget* w);

Q_SIGNALS:
    void terminat();

private:
    QCoro::Task<> ruleaza();
    std::function<QCoro::Task<>()> actiune_;
    QWidget* indicator_;
    bool activ_ = false;
};

// The error card: the friendly wording of a failure under a title, the raw text in small print
// when it was reworded, and a retry when a refreshable container is above it.
class MesajEroare : public QWidget {
    Q_OBJECT
public:
    explicit MesajEroare(const QString& brut, QWidget* parinte = nullptr);
    QString brut() const { return brut_; }
    QString prietenos() const { return prietenos_; }
    bool deConexiune() const;
    QString titlu() const;
    // The small raw line; null when not shown.
    QLabel* randBrut() const { return randBrut_; }
    // The retry button; null until the card is placed under a refreshable container.
    QPushButton* reincearca() const { return reincearca_; }

protected:
    void showEvent(QShowEvent*) override;

private:
    void cautaContainer();
    QString brut_, prietenos_;
    QLabel* titlu_ = nullptr;
    Icon* icon_ = nullptr;
    QLabel* randBrut_ = nullptr;
    QPushButton* reincearca_ = nullptr;
    QVBoxLayout* coloana_ = nullptr;
    bool anuntat_ = false;
};

} // namespace ui
