#pragma once
// "Module": the catalogue of the paid service modules (nucleu/cont/module.h), opened from the
// desktop account page with no module named, or on one module (`cod`: "cautare" from the
// image-search settings, "anpr_poarta" from a vehicle card), whose card is then marked with a
// brand border and scrolled to the list's top after every successful load (over 300 ms, at
// once under reduced motion; as far as the list allows).
//
// Before the first successful load a spinner; a failed load puts the error card alone in place
// of everything (outside the pullable list, so without a retry: the screen loads again when it
// is opened again). Otherwise a list that a pull reloads: the introduction, the holder notice
// while the holder flag is false, and one card per module with its state chip, texts, price
// line, "active until", note and, for an available module while the user is the holder, the
// request button.
//
// A request ("modul_cere") is confirmed first; from the confirmation to its end every request
// button is disabled. Its reply replaces the list (no second "module") and its `mesaj` (or "Am
// primit cererea.") is shown; a refusal is shown as an error message and the list stays.
// The holder flag changes only with a reply that has `titular`. Every step after a dialog or
// a reply drops its result when the screen is gone; an overtaken load is dropped too.
#include "nucleu/cont/module.h"
#include "ui/blocuri.h"

#include <QHash>
#include <QPointer>
#include <QVariant>

#include <QCoroTask>

#include <memory>
#include <optional>

class QScrollArea;
class QVariantAnimation;
class CorpLista;

class ModuleScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit ModuleScreen(const QString& cod = {}, QWidget* parinte = nullptr);
    ~ModuleScreen() override;
    const QString& cod() const { return cod_; }

    // Pushes the catalogue, opened on module `cod`, as a page on the navigator of `context`;
    // completes when the page closes, with its result. Empty at once without a navigator.
    static QCoro::Task<QVariant> deschide(QWidget* context, QString cod = {});

    // Reads the catalogue again (the pull does).
    QCoro::Task<> incarca();

    // State, for tests and the screens' table.
    const std::optional<QList<Modul>>& module() const { return module_; }
    bool titular() const { return titular_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    const std::optional<QString>& codCerere() const { return codCerere_; }
    // The card of module `cod` in the list shown; null when none.
    QWidget* ancora(const QString& cod) const { return ancore_.value(cod); }
    QScrollArea* derulare() const;
    // The scroll to the marked card is running (or waits for the screen to show).
    bool seDeruleaza() const;

Q_SIGNALS:
    // A load ended (applied, failed or dropped while the screen stays).
    void incarcat();
    // A request ended (or was given up at its confirmation).
    void cerereTerminata();

protected:
    void showEvent(QShowEvent* ev) override;

private:
    void pune(const RaspunsModule& r);
    void reconstruieste();
    QWidget* card(const Modul& m);
    void actualizeazaButoane();
    void aduceInVedere();
    QCoro::Task<> cere(Modul m);

    QString cod_;
    std::optional<QList<Modul>> module_;
    bool titular_ = false;
    std::optional<QString> eroare_;
    std::optional<QString> codCerere_;
    QHash<QString, QPointer<QWidget>> ancore_;
    quint64 generatie_ = 0;
    bool derulareAmanata_ = false;
    std::unique_ptr<CorpLista> corp_;
    QVariantAnimation* anim_ = nullptr;
};
