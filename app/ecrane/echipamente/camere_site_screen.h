#pragma once
// "Zadeda pe site-ul tău": the customer's cameras published on their own web site (and,
// switch by switch, on the vendor's public live page). The state is the backend's reply as
// received (nucleu/echipamente/site_live.h); every action answers with the whole state, which
// replaces the one shown (`_rezultat`).
//
// Before any reply: the spinner, or the error card of the first read (no refresh then: the
// page reads again when opened again). With a reply, in a refreshable column (a pull, F5): the
// introduction, the site script's card, one card per publication (status, the three switches,
// copy, preview, delete), the empty state; the floating "Publică o cameră" button. While a
// request runs the switches, the delete buttons and the floating button are disabled; the copy
// and preview buttons stay usable. A failed change shows its message and the previous state
// (a switch springs back: the page shows only replies).
//
// Names, scripts, codes and addresses are shown and copied as plain text only. The preview is
// handed to the browser only when it is https on the vendor's web host; anything else is
// refused with a message and reported without its query.
#include "ui/blocuri.h"

#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace QCoro { template <typename T> class Task; }
namespace ui { class MesajEroare; class RandComutator; class TragereReimprospatare; }

class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// A read-only code block: the text selectable, monospaced, never read as markup.
class _Cod : public QLabel {
    Q_OBJECT
public:
    explicit _Cod(const QString& text, QWidget* parinte = nullptr);
};

class CamereSiteScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit CamereSiteScreen(QWidget* parinte = nullptr);
    ~CamereSiteScreen() override;

    // Runs one request of the page and shows its reply (see the header comment). Never throws.
    QCoro::Task<void> _rezultat(std::function<QCoro::Task<QJsonObject>()> cerere);
    // Reads the state again.
    QCoro::Task<void> _citeste();
    // One switch of a publication: `cheie` "oprit", "pub_ostrel" or "sunet".
    QCoro::Task<void> _modifica(QJsonObject link, QString cheie, bool valoare);
    // Asks, then deletes a publication.
    QCoro::Task<void> _sterge(QJsonObject link);
    // The publishing dialog, then "site_live_nou".
    QCoro::Task<void> _nou();
    // Copies `text` and says "<eticheta> copiat.".
    void _copiaza(const QString& text, const QString& eticheta);
    // Hands the publication's address to the browser when it is a preview address.
    QCoro::Task<void> _previzualizeaza(QString url);

    const std::optional<QJsonObject>& date() const { return date_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    bool ocupat() const { return ocupat_; }
    QPushButton* butonNou() const { return nou_; }
    ui::TragereReimprospatare* tragere() const { return tragere_; }
    ui::MesajEroare* cardEroare() const { return cardEroare_; }
    // The publication cards, in order (objectName "link").
    QList<QWidget*> carduri() const;

Q_SIGNALS:
    // A request ended (good or failed) and the page shows it.
    void gata();
    // A dialog's flow (publishing, deleting) ended.
    void terminat();

protected:
    bool eventFilter(QObject* o, QEvent* ev) override;

private:
    void aplica();
    void refaContinut();
    QWidget* card(const QJsonObject& link);
    void seteazaOcupat(bool ocupat);
    void aseazaButon();

    std::optional<QJsonObject> date_;
    std::optional<QString> eroare_;
    bool ocupat_ = false;

    QStackedWidget* stiva_ = nullptr;
    QWidget* paginaIncarcare_ = nullptr;
    QWidget* paginaEroare_ = nullptr;
    ui::MesajEroare* cardEroare_ = nullptr;
    ui::TragereReimprospatare* tragere_ = nullptr;
    QScrollArea* derulare_ = nullptr;
    QVBoxLayout* continut_ = nullptr;
    QPushButton* nou_ = nullptr;
};
