#pragma once
// The search field with a busy streak, a done state and an optional search button. The
// streak runs only while a search runs and the field is visible.
#include "ui/pictograme.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QTimer;
class QVariantAnimation;

namespace ui {

// The search field with a busy streak, a done state and an optional search button.
class CautareAnimata : public QWidget {
    Q_OBJECT
public:
    struct Optiuni {
        QString indiciu;
        std::function<void(const QString&)> laSchimbare;
        std::function<void(const QString&)> laTrimitere;
        bool cautare = false;
        Pictograma icon;
        std::function<void()> laStergere;
        bool cuButon = false;
        bool compact = false;
    };
    // `controler` holds the query and stays with the caller (a new one when null).
    explicit CautareAnimata(Optiuni o, QLineEdit* controler = nullptr, QWidget* parinte = nullptr);
    ~CautareAnimata() override;

    // The caller's search started (true) or ended (false).
    void seteazaCautare(bool cautare);
    QLineEdit* controler() const { return camp_; }

    bool areText() const;
    bool cauta() const;
    bool gata() const { return gata_; }
    bool dungaActiva() const;
    bool butonStergereVizibil() const;
    QString textButon() const;
    // The search button, only with `cuButon`.
    QWidget* butonCautare() const;
    QWidget* butonStergere() const;
    static constexpr int durataGata = 1600;
    static constexpr int durataDunga = 1100;

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* ev) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    class Buton;
    class Dunga;
    void reimprospateaza();
    void trimite();
    void sterge();
    void pornesteDunga(bool da);

    Optiuni o_;
    QPointer<QLineEdit> camp_;
    bool campPropriu_ = false;
    bool gata_ = false;
    bool cautarePornita_ = false;
    Icon* iconStanga_ = nullptr;
    QVariantAnimation* animIcon_ = nullptr;
    QWidget* sterge_ = nullptr;
    Buton* buton_ = nullptr;
    Dunga* dunga_ = nullptr;
    QTimer* ceasGata_ = nullptr;
};

} // namespace ui
