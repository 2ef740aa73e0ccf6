#pragma once
// A camera setting copied to other cameras, as the user sees it: the choice of cameras, the
// progress while the commands run one after another, and the summary of what each answered.
// The camera settings page copies its image settings with it, the recording schedule its
// weekly blocks; it knows nothing of either setting and forwards `cfg` unchanged.
//
//   co_await echipament::copiazaPeCamere(this, u"img_salveaza"_s, cfg, camera->id(), u"reglajul imaginii"_s);
//
// The targets are the session's cameras that can take the setting (nucleu/echipamente/
// copiere_camere.h); with none it shows "Nu ai alte camere pe care să le poți configura." in the
// error style and ends. Anything but "Aplică" in the choice, or a caller gone meanwhile, ends
// without a message and without sending. The copy belongs to the application: once started it
// runs to its end even when the caller goes, and its progress dialog (not closed by a press
// outside it nor by Escape) closes at its end through its own route, whatever was shown above
// it meanwhile. The summary shows only while the caller is still shown; the task completes when
// it is closed, or at the copy's end when no summary shows. Backend texts are plain text.
#include <QFrame>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Camera;
class CopiereSetare;
class QCheckBox;
class QLabel;
class QPushButton;
struct RezultatCopiere;
using CameraPtr = std::shared_ptr<Camera>;
namespace QCoro { template <typename T> class Task; }
namespace ui { class Incarcare; }

namespace echipament {

// Over the cameras of the session (none without one).
QCoro::Task<void> copiazaPeCamere(QWidget* context, QString actiune, QJsonObject cfg, QString sursa, QString eticheta);
// Over the cameras given, in their order.
QCoro::Task<void> copiazaPeCamere(QWidget* context, QList<CameraPtr> camere, QString actiune, QJsonObject cfg,
                                  QString sursa, QString eticheta);

} // namespace echipament

// The choice: "Copiază " + the label; "Toate", "Niciuna" and the count ("N alese"); one check
// row per target (its name; its place, else its device name); "Renunță" and "Aplică" (disabled
// while nothing is chosen), which closes with the chosen identifiers in target order.
class DialogAlegereCamere : public QFrame {
    Q_OBJECT
public:
    DialogAlegereCamere(const QString& eticheta, QList<CameraPtr> tinte, QWidget* parinte = nullptr);

    QStringList alese() const;
    QPushButton* toate() const { return toate_; }
    QPushButton* niciuna() const { return niciuna_; }
    QPushButton* aplica() const { return aplica_; }
    QLabel* numar() const { return numar_; }
    const QList<QCheckBox*>& randuri() const { return randuri_; }

    static constexpr int latime = 440;
    static constexpr int inaltime = 420;

private:
    void sincronizeaza();

    QList<CameraPtr> tinte_;
    QSet<QString> selectie_;
    QPushButton* toate_ = nullptr;
    QPushButton* niciuna_ = nullptr;
    QPushButton* aplica_ = nullptr;
    QLabel* numar_ = nullptr;
    QList<QCheckBox*> randuri_;
};

// The progress: the spinner and "Se aplică… k / n", following the copy while it runs.
class DialogProgresCopiere : public QFrame {
    Q_OBJECT
public:
    DialogProgresCopiere(CopiereSetare* copiere, int total, QWidget* parinte = nullptr);
    QString text() const;

Q_SIGNALS:
    // The text now shown.
    void textSchimbat(const QString& text);

private:
    QLabel* text_ = nullptr;
};

// The summary: "Copiat pe s din n camere", one row per result (a green check or an amber error
// sign, the camera's name, its message in at most 3 lines), scrolling, and "OK".
class DialogRezumatCopiere : public QFrame {
    Q_OBJECT
public:
    explicit DialogRezumatCopiere(const QList<RezultatCopiere>& rezultate, QWidget* parinte = nullptr);
    QString titlu() const;
    QPushButton* ok() const { return ok_; }

    static constexpr int latime = 440;

private:
    QLabel* titlu_ = nullptr;
    QPushButton* ok_ = nullptr;
};
