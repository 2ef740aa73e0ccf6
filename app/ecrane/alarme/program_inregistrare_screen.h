#pragma once
// "Program de înregistrare": when one camera records onto the disk of its recorder, pushed as a
// page with the camera (nucleu/alarme/program_inregistrare.h has the blocks, their requests and
// the saving). It reads the schedule at once: a spinner meanwhile; a failed or unreadable read
// shows the error card with "Reîncearcă". Then, in a scrolling column: the camera's name and
// what the page is for; "Continuu non-stop" and "Doar la evenimente" for the whole week; the card
// "Ziua continuu, noaptea doar la evenimente" with the day's bounds (the kit's 24-hour picker)
// and "Aplică"; the hour scale; seven day rows (zi_inregistrare.h), each opening its day's
// sheet; the legend; the hint; the save status; "Copiază pe alte camere" (disabled while a
// write runs), which copies {`blocuri`} with "rec_program_salveaza".
//
// There is no save button: each change is written 3 s after the last one, on the clock given,
// one write at a time. Closing the page with a save owed sends it at once, holding nothing of
// the page. Messages show only while the page is there; late read replies are dropped
// (raspuns_actual.h).
#include "nucleu/alarme/program_inregistrare.h"
#include "nucleu/ceas.h"
#include "ui/blocuri.h"

#include <QList>
#include <QTime>

#include <memory>
#include <optional>

class Camera;
class QLabel;
class QPushButton;
class QVBoxLayout;
class RandZiInregistrare;
class SalvareProgram;
namespace QCoro { template <typename T> class Task; }

class ProgramInregistrareScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit ProgramInregistrareScreen(std::shared_ptr<Camera> camera, Ceas& ceas = Ceas::sistem(),
                                       QWidget* parinte = nullptr);
    ~ProgramInregistrareScreen() override;
    const std::shared_ptr<Camera>& camera() const { return camera_; }

    // The blocks shown (absent until a read succeeded), the read's error, the save status.
    const std::optional<program_inregistrare::Blocuri>& blocuri() const { return blocuri_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    QString stareSalvare() const;
    const SalvareProgram& salvare() const { return *salvare_; }
    QTime ziuaDe() const { return ziuaDe_; }
    QTime ziuaPana() const { return ziuaPana_; }
    void seteazaZiua(QTime de, QTime pana);

    QCoro::Task<void> _citeste();
    // The whole week in `mod`.
    void _toataZiua(const QString& mod);
    // The preset: false (and the error message) when the day's end is not after its start.
    bool _ziuaNoaptea();
    // Day `zi` in `mod` ("" : records nothing).
    void _seteazaZiua(int zi, const QString& mod);
    // The day's sheet, then its choice.
    QCoro::Task<void> _ziPersonalizata(int zi);
    // The time picker of the day's start (`deLa`) or end.
    QCoro::Task<void> _alegeOra(bool deLa);
    QCoro::Task<void> copiaza();

    RandZiInregistrare* randZi(int zi) const;
    QPushButton* butonCopiaza() const { return copiaza_; }

Q_SIGNALS:
    // A read ended (applied or failed) and the page was rebuilt.
    void citit();

private:
    void reconstruieste();
    void _modificat(program_inregistrare::Blocuri blocuri);
    void arataStarea();

    std::shared_ptr<Camera> camera_;
    std::optional<program_inregistrare::Blocuri> blocuri_;
    std::optional<QString> eroare_;
    QTime ziuaDe_ {7, 0};
    QTime ziuaPana_ {20, 0};
    quint64 generatie_ = 0;
    SalvareProgram* salvare_ = nullptr;
    QVBoxLayout* corp_ = nullptr;
    QList<RandZiInregistrare*> zile_;
    QLabel* stare_ = nullptr;
    QPushButton* copiaza_ = nullptr;
    QPushButton* de_ = nullptr;
    QPushButton* pana_ = nullptr;
};
