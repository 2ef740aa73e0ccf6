#pragma once
// The account's legal documents and the six data-protection requests, as one scrolling view
// without a title bar (its hosts put it under "Datele mele / GDPR"). The documents are asked
// for once, when the view is made ("legal"); a failed request leaves the list empty and the
// requests still available. A request is sent from a dialog with optional details (at most
// 1500 characters); the backend's confirmation or refusal shows as a transient message.
#include "ui/inv_culori.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

class QVBoxLayout;

class GdprVedere : public QWidget {
    Q_OBJECT
public:
    explicit GdprVedere(const InvCulori& culori, QWidget* parinte = nullptr);

    const QList<QJsonObject>& documente() const { return documente_; }
    // Whether the documents' answer came (tests).
    bool incarcat() const { return incarcat_; }
    // The authority's web address (setting `legal/autoritate`).
    static QString adresaAutoritate();

    // Starts the request of one kind: the dialog, then "gdpr_cerere" (tests call it as a click
    // on the kind's card does).
    QCoro::Task<> cerere(QString tip);
    // Opens a document's page on the nearest navigator.
    void deschideDocument(const QJsonObject& document);

Q_SIGNALS:
    void documenteSchimbate();

private:
    QCoro::Task<> incarca();
    void refaDocumente();

    InvCulori c_;
    QList<QJsonObject> documente_;
    bool incarcat_ = false;
    QVBoxLayout* listaDocumente_ = nullptr;
};
