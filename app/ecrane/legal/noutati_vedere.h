#pragma once
// What is new in each published version, as one view without a title bar: asked for once,
// when the view is made ("noutati" with the platform word), a spinner meanwhile, then a card
// per version in the order received; "Nu există încă noutăți publicate." when there is none or
// the request failed.
#include "nucleu/legal/legal.h"
#include "ui/inv_culori.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

class QVBoxLayout;

class NoutatiVedere : public QWidget {
    Q_OBJECT
public:
    NoutatiVedere(const InvCulori& culori, const QString& platforma, QWidget* parinte = nullptr);

    bool seIncarca() const { return incarca_; }
    const QList<legal::Noutate>& versiuni() const { return versiuni_; }
    // The muted line of an entry: its date as day.month.year (empty when it does not read) and
    // " · Windows", " · telefon" or " · Linux" by its platform word.
    static QString linieData(const legal::Noutate& n);

Q_SIGNALS:
    void incarcat();

private:
    QCoro::Task<> cere(QString platforma);
    void refa();

    InvCulori c_;
    bool incarca_ = true;
    QList<legal::Noutate> versiuni_;
    QVBoxLayout* coloana_ = nullptr;
};
