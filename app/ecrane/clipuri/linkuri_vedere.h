#pragma once
// The temporary public links sent from detections (the clips page's "Linkuri trimise" tab):
// "linkuri" when the view is made and on a refresh, a skeleton of 8 rows until the first
// answer. A failed read keeps what was read before under the error card. An active link with
// an address can be copied ("Clip: …" and "Poză: …" lines) or opened outside the program,
// only through the kit's `deschide` (https only).
#include "nucleu/clipuri/clipuri.h"
#include "ui/inv_culori.h"

#include <QList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class QVBoxLayout;

class LinkuriVedere : public QWidget {
    Q_OBJECT
public:
    explicit LinkuriVedere(const InvCulori& culori, QWidget* parinte = nullptr);

    QCoro::Task<> citeste();
    // Nothing until the first answer.
    const std::optional<QList<LinkTrimis>>& linkuri() const { return linkuri_; }
    const std::optional<QString>& eroare() const { return eroare_; }

Q_SIGNALS:
    void citit();

private:
    void refa();
    QWidget* cardLink(const LinkTrimis& l);

    InvCulori c_;
    quint64 generatie_ = 0;
    std::optional<QList<LinkTrimis>> linkuri_;
    std::optional<QString> eroare_;
    QVBoxLayout* coloana_ = nullptr;
};
