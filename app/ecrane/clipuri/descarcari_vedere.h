#pragma once
// The downloads history of this machine as a list (the clips page's "Descărcări" tab): read
// when the view is made and on a refresh, a skeleton of 8 rows until then; newest first, as
// the history keeps them. "Deschide galeria" opens the gallery album's folder through the
// address opener; "Golește lista" empties the history at once, without asking.
#include "ui/inv_culori.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class QVBoxLayout;

class DescarcariVedere : public QWidget {
    Q_OBJECT
public:
    explicit DescarcariVedere(const InvCulori& culori, QWidget* parinte = nullptr);

    QCoro::Task<> citeste();
    // Nothing until the first reading.
    const std::optional<QList<QVariantMap>>& intrari() const { return intrari_; }

Q_SIGNALS:
    void citit();

private:
    void refa();
    QCoro::Task<> goleste();
    void deschideGaleria();

    InvCulori c_;
    quint64 generatie_ = 0;
    std::optional<QList<QVariantMap>> intrari_;
    QVBoxLayout* coloana_ = nullptr;
};
