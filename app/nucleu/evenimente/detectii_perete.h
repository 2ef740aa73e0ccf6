#pragma once
// The detections of the video wall, without widgets: which cameras are read, what "evenimente"
// is asked for, how an answer is merged, when an answer is dropped, and which tiles light up.
// The Monitor page holds one, tells it its cameras (`camere`) and whether it is still shown
// (`arata`), starts the 10 s poll, and redraws its tiles and panel on `schimbat`.
//
//   DetectiiPerete d(stare.ceas());
//   d.camere = [this] { return DetectiiPerete::camereEvenimente(camera(_mare), grila().cameras()); };
//   d.porneste();            // an incremental read every 10 s
//   d.citeste();             // a full read (the page's loading, a layout applied, refresh)
//
// Rules:
// - Cameras: the enlarged camera alone (whatever its device); else the wall's cameras in cell
//   order that have a device identifier. No camera: the list empties and nothing is sent.
// - A read while one runs only notes `iarasi`; when the running one ends the list empties and
//   one full read follows. At most one request is in flight.
// - An answer is applied only when the camera list is still the one that was sent; otherwise
//   it is dropped and one full read follows. An incremental answer over a held list goes on
//   top, its ids are marked new, and the list is cut to 120; any other answer replaces the
//   list (the new marks stay). A failed read (ApiError, a reply of the wrong shape) leaves the
//   list as it was and shows nothing.
// - A tile lights while its camera's newest held detection is at most 20 s from the
//   camera-local present, either way; an event whose time cannot be read never lights.
//
// Timer through the injected `Ceas`. All on the UI thread. Cost: one request per read; a merge
// is linear in the list (at most 120 events); `recenta` is one hash lookup (the map of each
// camera's newest event is rebuilt once per list change).
#include "nucleu/evenimente/cerere_evenimente.h"
#include "nucleu/modele.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Ceas;
class Temporizator;

class DetectiiPerete : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds interval {10};
    static constexpr int limita = 60;
    static constexpr int pastrate = 120;
    static constexpr int secundeRecenta = 20;

    explicit DetectiiPerete(Ceas& ceas, QObject* parinte = nullptr);
    ~DetectiiPerete() override;

    // The cameras read: `mare` (the enlarged camera of the account, may be null) alone, else
    // the ids of `inGrila` (cell order) that have a device identifier.
    static QStringList camereEvenimente(const Camera* mare, const QList<CameraPtr>& inGrila);
    // The classes asked for under a filter.
    static QStringList claseFiltru(const QString& clasa);

    // The page's cameras, asked at every read and every answer; unset: none.
    std::function<QStringList()> camere;
    // Whether the page is still shown; unset: always.
    std::function<bool()> arata;

    // The 10 s incremental poll, until `opreste` or the end of the object.
    void porneste();
    void opreste();
    // One read; `noi`: only what is newer than the newest held.
    void citeste(bool noi = false);
    // The class filter: "toate", "persoana", "vehicul", "miscare" or "fata"; empties the list
    // (the new marks stay) and reads in full.
    void alegeFiltru(const QString& clasa);
    // The enlarged camera changed: the list and the new marks empty, then a full read.
    void schimbaMare();
    // A detection was opened: no longer new.
    void deschis(qint64 id);

    // The request of a read over `camere`.
    CerereEvenimente cerere(const QStringList& camere, bool noi) const;
    // The class of camera `id`'s newest held detection when it is at most 20 s from `acum`
    // (camera-local), possibly empty; none otherwise.
    std::optional<QString> recenta(const QString& id, const QDateTime& acum, int tz) const;

    const QList<EvenimentPtr>& evenimente() const { return evenimente_; }
    const QSet<qint64>& idNoi() const { return idNoi_; }
    const QString& clasa() const { return clasa_; }
    bool seCiteste() const { return seCiteste_; }

Q_SIGNALS:
    void schimbat();

private:
    void tic();
    void seteaza(QList<EvenimentPtr> lista);
    QStringList camereAcum() const;
    bool seArata() const { return !arata || arata(); }

    Ceas& ceas_;
    std::unique_ptr<Temporizator> temporizator_;
    QList<EvenimentPtr> evenimente_;
    QHash<QString, EvenimentPtr> celMaiNou_;
    QSet<qint64> idNoi_;
    QString clasa_ = QStringLiteral("toate");
    bool seCiteste_ = false;
    bool iarasi_ = false;
};
