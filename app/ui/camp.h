#pragma once
// The standard input field of the phone screens.
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace ui {

// The standard input field: a label, the line edit filled with kCard and outlined in kBorder
// (brand red when focused), an optional trailing widget and a help line below.
class Camp : public QWidget {
    Q_OBJECT
public:
    explicit Camp(const QString& eticheta, QWidget* sufix = nullptr, QWidget* parinte = nullptr);
    QLineEdit* linie() const { return linie_; }
    QLabel* eticheta() const { return eticheta_; }
    // The help line below the field (at most three lines); hidden when empty.
    void seteazaAjutor(const QString& text);

protected:
    bool eventFilter(QObject* o, QEvent* ev) override;

private:
    void aplicaStil();
    QLabel* eticheta_;
    QLineEdit* linie_;
    QLabel* ajutor_;
    QPointer<QWidget> sufix_;
};
Camp* camp(const QString& eticheta, QWidget* sufix = nullptr);

} // namespace ui
