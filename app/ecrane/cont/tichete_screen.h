#pragma once
// "Cereri și intervenții": the service requests of the account (nucleu/cont/tichete.h) and the
// way to send a new one (form_tichet.h). Opened by the camera settings page with no type, and by
// the desktop account page in the window "Feedback general" with the type "feedback": after the
// first load, whatever its outcome, a given type opens the form once by itself.
//
// While loading, a skeleton of 8 rows; then, swapped in through `Schimbare`, a list that a pull
// (F5) reloads, keeping what it shows meanwhile: the error card (its retry reloads), the type
// tiles under "CE AI NEVOIE?" (each opens the form with its type), "CERERILE MELE" and one card
// per request, entering one after the other; with no request and no error, the empty text. The
// floating "Cerere nouă" opens the form with no type. A sent request reloads the list behind the
// skeleton. Every step after a reply or a sheet drops its result when the screen is gone.
#include "nucleu/cont/tichete.h"
#include "ui/blocuri.h"
#include "ui/mesaj_eroare.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class AppState;
class QPushButton;
class QVBoxLayout;
namespace QCoro { template <typename T> class Task; }
namespace ui {
class Schimbare;
}

class TicheteScreen : public ui::Pagina {
    Q_OBJECT
public:
    TicheteScreen(AppState* stare, const QString& tip = {}, const QString& echipament = {}, QWidget* parinte = nullptr);
    ~TicheteScreen() override;

    // "tichete" again; the list stays shown meanwhile.
    QCoro::Task<> citeste();
    // Opens the form with `tip` ("" for none); reloads the list behind the skeleton when sent.
    QCoro::Task<> nou(QString tip);

    const QList<Tichet>& tichete() const { return tichete_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    bool incarcare() const { return incarcare_; }
    // How many times the form opened by itself (at most once).
    int deschideriSingure() const { return deschideriSingure_; }
    ui::TragereReimprospatare* tragere() const { return tragere_; }

Q_SIGNALS:
    void citit();
    // The form opened (by itself or asked for) and closed.
    void formInchis(bool trimisa);

protected:
    void resizeEvent(QResizeEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void reconstruieste();
    QWidget* card(const Tichet& t, int index);
    void aseazaButonul();

    AppState* stare_;
    QString tip_;
    QString echipament_;
    QList<Tichet> tichete_;
    std::optional<QString> eroare_;
    bool incarcare_ = true;
    bool primaGata_ = false;
    int deschideriSingure_ = 0;
    quint64 generatie_ = 0;
    ui::Schimbare* schimbare_ = nullptr;
    QPointer<ui::TragereReimprospatare> tragere_;
    QVBoxLayout* lista_ = nullptr;
    QPushButton* nou_ = nullptr;
};
