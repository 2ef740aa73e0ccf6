#pragma once
// The gate between a signed-in session and the main frame while the backend says the user has
// not accepted the current version of one or more legal documents (`AppState.stare` is
// `legal`). Every document must be ticked (ticks are kept per document kind, so two documents
// of one kind share one) before "Accept și continui" sends the acceptance; "Nu accept — ieși
// din cont" signs out at any time. A refused acceptance shows the backend's text above the
// buttons and clears every tick; a refusal that names newer documents shows those. The list is
// read from the session on every build.
#include "ui/inv_culori.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class AppState;
class QCheckBox;
class QPushButton;
class QVBoxLayout;

class LegalAcceptare : public QWidget {
    Q_OBJECT
public:
    LegalAcceptare(AppState& stare, const InvCulori& culori, QWidget* parinte = nullptr);

    // The title by the versions: "Am actualizat documentele aplicației" when any document has a
    // version above 1 (a missing one counts as 1), else "Înainte să începi".
    static QString titluPentru(const QList<QJsonObject>& documente);
    // The checkbox label by kind: the privacy policy's for "confidentialitate", the terms of
    // use's for any other kind.
    static QString etichetaBifa(const QString& tip);

    bool ocupat() const { return ocupat_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    QPushButton* butonAccept() const { return accept_; }
    QPushButton* butonIesire() const { return iesire_; }
    QList<QCheckBox*> bife() const;
    // Opens a document's page on the application's navigator (what "Citește documentul" does).
    void citeste(const QJsonObject& document);

private:
    void refa();
    QCoro::Task<> accepta();
    QCoro::Task<> iesi();

    AppState& stare_;
    InvCulori c_;
    QSet<QString> bifate_;
    bool ocupat_ = false;
    std::optional<QString> eroare_;
    QVBoxLayout* coloana_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* iesire_ = nullptr;
};
