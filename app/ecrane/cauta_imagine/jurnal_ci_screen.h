#pragma once
// "Jurnalul căutărilor": the account's searches by image ("ci_jurnal"), read once when opened
// (no refresh). The centred error card (an ApiError's text, or "Jurnalul nu s-a putut citi."
// for any other failure, such as a `jurnal` that is not a list), a spinner while reading,
// "Nicio căutare încă.", or one row per entry with a thin divider between rows: the person or
// car icon, the title and the subtitle (texte_ci.h). A reply after the page went is dropped.
#include "ui/blocuri.h"

#include <QJsonObject>
#include <QList>

#include <optional>

namespace QCoro { template <typename T> class Task; }

class QVBoxLayout;

class CautaImagineJurnalScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit CautaImagineJurnalScreen(QWidget* parinte = nullptr);

    const std::optional<QList<QJsonObject>>& intrari() const { return intrari_; }
    const std::optional<QString>& eroare() const { return eroare_; }

Q_SIGNALS:
    void citit();

private:
    QCoro::Task<void> incarca();
    void construieste();

    std::optional<QList<QJsonObject>> intrari_;
    std::optional<QString> eroare_;
    QVBoxLayout* corp_ = nullptr;
};
