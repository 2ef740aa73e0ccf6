#pragma once
// The estimated speed of a vehicle against the speed limit: a rounded chip "≈ N km/h", followed
// by " · limita L" when not compact, in red 0xFFDC2626 above the limit plus 10, green
// 0xFF16A34A below the limit minus 10, amber 0xFFEAB308 within 10 of it (both ends included):
// its text and outline in the colour, its fill the colour at 16 %. One routine draws it
// (`deseneazaVitezaEst`), for list delegates and for the widget alike. UI thread only.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

QColor culoareVitezaEst(int viteza, int limita);
QString textVitezaEst(int viteza, int limita, bool compact);
QSize marimeVitezaEst(int viteza, int limita, bool compact, const QFont& baza);
void deseneazaVitezaEst(QPainter& p, const QRectF& r, int viteza, int limita, bool compact, const QFont& baza);

class VitezaEst : public QWidget {
public:
    VitezaEst(int viteza, int limita, bool compact, QWidget* parinte = nullptr);
    QColor culoare() const { return culoareVitezaEst(viteza_, limita_); }
    QString text() const { return textVitezaEst(viteza_, limita_, compact_); }
    QSize sizeHint() const override { return marimeVitezaEst(viteza_, limita_, compact_, font()); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int viteza_, limita_;
    bool compact_;
};
