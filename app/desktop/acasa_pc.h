#pragma once
// "Acasă", page 0 of the main frame and the first page after signing in: whether the alarm
// system is armed (with arming and disarming of every device at once), the cameras online,
// what is offline, the latest detections, the account's relay buttons and a few other screens
// opened in dialog windows.
//
// The page keeps its own device list (the backend's "echipamente") and latest detections
// ("evenimente" of the four detection classes, at most 8), read when the page is made, every
// 60 s of the injected clock and on F5 (a desktop has no pull-down gesture). The readings are
// not serialised: the last reply to arrive wins. The cameras, relay buttons, profile and map
// option come from the session. The cards stand in two columns when the width left inside the
// 18-pixel margins is at least 1050, else in one column.
//
// UI thread only. Every state change after a request is skipped once the page has gone.
// Cost: two small requests per minute while the page is shown; a rebuild of the cards (a few
// dozen widgets) after a reading that changed either list, else only the detections' time
// lines rewritten. The cameras card (and its players, with their streams) outlives the
// rebuilds while its cameras stay the same.
//
// The frame makes it once the start-up has registered it:
//   PaginiPC::inlocuieste(PaginiPC::acasa, [](AppState& s) -> QWidget* { return new AcasaPC(s); });
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/modele.h"
#include "nucleu/valoare_notificata.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>

class AppState;
class QFrame;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class Temporizator;

class AcasaPC : public QWidget {
    Q_OBJECT
public:
    static constexpr int margine = 18;
    static constexpr int pragDouaColoane = 1050;
    static constexpr int latimeDreapta = 400;
    static constexpr int intreColoane = 14;
    static constexpr int perioadaMs = 60000;
    static inline const QString titlu = QStringLiteral("Acasă");

    explicit AcasaPC(AppState& stare, QWidget* parinte = nullptr);
    ~AcasaPC() override;

    // Reads both lists (see the header comment); failures keep the old lists.
    QCoro::Task<> citeste();
    // Arms (true) or disarms every device; disarming asks first.
    QCoro::Task<> armeaza(bool armat);
    // Opens `ecran` (taken over) in a dialog window titled `titluFereastra`; the live tiles
    // pause until the window closes.
    QCoro::Task<> fereastra(QWidget* ecran, QString titluFereastra);

    // ---- read by tests ----
    const QList<QJsonObject>& echipamente() const { return echipamente_; }
    const QList<EvenimentPtr>& evenimente() const { return evenimente_; }
    bool seCiteste() const { return seCiteste_; }
    bool ocupat() const { return ocupat_; }
    bool douaColoane() const { return douaColoane_; }
    ValoareNotificata<bool>& fereastraDeschisa() { return *fereastraDeschisa_; }
    // The card titled `titluCard` (the arming card is "stare"), if shown.
    QFrame* card(const QString& titluCard) const;
    // The button labelled `text` inside the page, if shown.
    QPushButton* buton(const QString& text) const;
    // The photo shown on the row of event `id` (null: the dark placeholder).
    QPixmap pozaDetectie(qint64 id) const;
    // The last transient message the page showed, and whether in the error style.
    const QString& ultimulMesaj() const { return ultimulMesaj_; }
    bool ultimulMesajEroare() const { return ultimulMesajEroare_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QCoro::Task<> citesteEchipamente();
    QCoro::Task<> citesteEvenimente();
    void programeaza();
    void reconstruieste();
    // The detections' time lines written anew in place.
    void actualizeazaTimpii();
    void mesaj(const QString& text, bool eroare);
    QFrame* card_(QWidget* continut, const QString& titluCard, QWidget* actiune = nullptr);
    QFrame* cardStare();
    QFrame* cardCamere();
    QList<CameraPtr> camerePlaci() const;
    QCoro::Task<> incarcaPoza(QString adresa);
    void marimePlaci();
    QFrame* cardButoane();
    QFrame* cardProbleme();
    QFrame* cardDetectii();
    QFrame* cardScurtaturi();

    AppState& stare_;
    QList<QJsonObject> echipamente_;
    QList<EvenimentPtr> evenimente_;
    // The two lists as the backend last sent them (the devices before any local change): a
    // reading that brings the same keeps the cards.
    QList<QJsonObject> echipamenteCitite_, evenimenteCitite_;
    bool seCiteste_ = true;
    bool ocupat_ = false;
    bool douaColoane_ = false;
    std::shared_ptr<ValoareNotificata<bool>> fereastraDeschisa_;
    std::unique_ptr<Temporizator> temporizator_;
    QScrollArea* derulare_ = nullptr;
    QPointer<QWidget> interior_;
    // The cameras card outlives the rebuilds while its cameras stay the same, so the live
    // tiles keep playing through the minute's refresh.
    QPointer<QFrame> cardCamere_;
    QStringList camereCard_;
    // The detections' photos, cropped, by address; only the present events' are kept. An
    // empty pixmap: the fetch failed or runs.
    QHash<QString, QPixmap> poze_;
    QString ultimulMesaj_;
    bool ultimulMesajEroare_ = false;
};
