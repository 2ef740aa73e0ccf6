#pragma once
// "Partajează <device>": gives another account access to the device's cameras, lists who has
// access, loads a share back into the form to change it, and withdraws it. The form's state and
// what it sends are the core's (nucleu/partajare/partajare.h); this page lays them out:
// the contact, one check row per channel, in the extended mode the chips of the extended rights
// the sharer holds, the switches of the base rights it may hand on, the hours selector
// (ui/selector_ore.h, made anew for each loaded share), the end date, "Dă acces",
// the single-use code, and "Au acces" with one row per share.
//
// While "partajeaza" or "partajare_qr" runs the page is busy and both send buttons are
// disabled; a withdrawal has no busy state. Each change ends with the list read again. Every
// step after a dialog or a reply checks that the page is still there; a read overtaken by a
// newer one is dropped. "Now" (the end date's limits, expired dates) is the clock given.
#include "nucleu/echipamente/echipament.h"
#include "nucleu/partajare/partajare.h"
#include "ui/blocuri.h"

#include <QJsonObject>
#include <QList>
#include <QMap>

class Ceas;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SelectorOre;
namespace QCoro { template <typename T> class Task; }
namespace ui {
class RandComutator;
}

class PartajareScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit PartajareScreen(EchipamentPtr echipament, const Ceas* ceas = nullptr, QWidget* parinte = nullptr);
    ~PartajareScreen() override;

    // Reads the share list again. Never throws.
    QCoro::Task<void> _citeste();
    // "Dă acces".
    QCoro::Task<void> _trimite();
    // "Arată un cod QR (fără email / telefon)".
    QCoro::Task<void> _codQr();
    // Loads a share into the form (a tap on its row).
    void _modifica(const QJsonObject& partajare);
    // Withdraws a share after its confirmation.
    QCoro::Task<void> _retrage(QJsonObject partajare);
    // Chooses the end date: the day, then the hour.
    QCoro::Task<void> _alegeTermen();

    const partajare::FormularPartajare& formular() const { return f_; }
    const QList<QJsonObject>& partajari() const { return partajari_; }
    bool ocupat() const { return ocupat_; }
    int generatieOre() const { return generatieOre_; }
    QLineEdit* contact() const { return contact_; }
    QCheckBox* canal(int id) const { return canale_.value(id); }
    QPushButton* chip(const QString& drept) const { return chipuri_.value(drept); }
    ui::RandComutator* comutator(const QString& drept) const { return comutatoare_.value(drept); }
    ui::RandComutator* termen() const { return termen_; }
    QPushButton* schimbaTermen() const { return schimbaTermen_; }
    QPushButton* daAcces() const { return daAcces_; }
    QPushButton* butonQr() const { return qr_; }
    SelectorOre* selectorOre() const { return selector_; }
    // The share rows, in the list's order.
    QList<QWidget*> randuri() const;

Q_SIGNALS:
    // A read of the share list ended (successful or not).
    void citit();
    // A give, a code's flow or a withdrawal ended.
    void terminat();

private:
    void construiesteFormular(QVBoxLayout* col);
    void sincronizeaza();
    void refaSelector();
    void refaLista();
    QWidget* rand(const QJsonObject& p);
    void seteazaOcupat(bool ocupat);

    EchipamentPtr echipament_;
    const Ceas* ceas_;
    partajare::FormularPartajare f_;
    QList<QJsonObject> partajari_;
    bool ocupat_ = false;
    int generatieOre_ = 0;
    quint64 generatieCitire_ = 0;

    QLineEdit* contact_ = nullptr;
    QMap<int, QCheckBox*> canale_;
    QMap<QString, QPushButton*> chipuri_;
    QMap<QString, ui::RandComutator*> comutatoare_;
    QWidget* locSelector_ = nullptr;
    SelectorOre* selector_ = nullptr;
    ui::RandComutator* termen_ = nullptr;
    QPushButton* schimbaTermen_ = nullptr;
    QPushButton* daAcces_ = nullptr;
    QPushButton* qr_ = nullptr;
    QWidget* lista_ = nullptr;
};
