#pragma once
// The top bar of the main frame, across its whole width above the side menu and the page:
// the logo, the camera search (cautare_pc.h), a pill that tells how many cameras are online,
// four buttons (list density, the shortcuts help, a reload of the camera list, full screen)
// and the account's avatar, which opens "Cont". 48 high, on 0xFF0D121B with a 1-pixel line
// at its bottom.
//
// The bar keeps nothing of the session: it reads the cameras and the profile again at every
// `AppState::schimbat`, and the density button follows `DensitatePC::compact`.
//
// In use (the start-up hands it to the frame):
//   CadruPC::legaturi().baraSus = [](AppState& s) { return new BaraSus_(s); };
#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class AppState;
class Cautare_;
class IconPC;

// The online pill: "N din M camere online", green when every camera is online (also with
// none), amber otherwise.
class PastilaOnline_ : public QWidget {
    Q_OBJECT
public:
    static constexpr quint32 punctVerde = 0xFF22C55E, textVerde = 0xFF4ADE80;
    static constexpr quint32 punctGalben = 0xFFF59E0B, textGalben = 0xFFFBBF24;

    explicit PastilaOnline_(QWidget* parinte = nullptr);
    void seteaza(int online, int total);
    QString text() const;
    bool verde() const { return online_ == total_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont fontText() const;
    int online_ = 0, total_ = 0;
};

// The avatar: the profile's initials in a circle; its tooltip is the profile's name.
class Avatar_ : public QAbstractButton {
    Q_OBJECT
public:
    explicit Avatar_(QWidget* parinte = nullptr);
    QSize sizeHint() const override { return {30, 30}; }

protected:
    void paintEvent(QPaintEvent*) override;
};

class BaraSus_ : public QWidget {
    Q_OBJECT
public:
    static constexpr int inaltime = 48;
    static constexpr quint32 fundal = 0xFF0D121B;

    explicit BaraSus_(AppState& stare, QWidget* parinte = nullptr);

    // The initials of a name: the first character of its first word and, when it has two or
    // more, of its last, in upper case; "?" when it has no word.
    static QString _initiale(const QString& nume);

    Cautare_* cautare() const { return cautare_; }
    PastilaOnline_* pastila() const { return pastila_; }
    IconPC* butonDensitate() const { return densitate_; }
    IconPC* butonScurtaturi() const { return scurtaturi_; }
    IconPC* butonReincarcare() const { return reincarcare_; }
    IconPC* butonEcranComplet() const { return ecranComplet_; }
    Avatar_* avatar() const { return avatar_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void schimbat();
    void densitateSchimbata();
    void reincarca();

    AppState& stare_;
    Cautare_* cautare_;
    PastilaOnline_* pastila_;
    IconPC* densitate_;
    IconPC* scurtaturi_;
    IconPC* reincarcare_;
    IconPC* ecranComplet_;
    Avatar_* avatar_;
};
