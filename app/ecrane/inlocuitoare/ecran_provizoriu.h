#pragma once
// The stand-in of a screen of another subsystem that is not built yet: the phone-layout page
// titled with what the screen would show, remembering which screen it stands for and the
// arguments it was made with, so that callers can be tested before the screen exists.
//
//   auto* e = qobject_cast<EcranProvizoriu*>(ecraneAltele().tichete(&stare, "feedback", {}));
//   e->nume() == "TicheteScreen"; e->argumente() == {QVariant::fromValue(&stare), "feedback", ""}
#include "ui/blocuri.h"

#include <QVariantList>

class EcranProvizoriu : public ui::Pagina {
    Q_OBJECT
public:
    EcranProvizoriu(const QString& nume, const QString& titlu, QVariantList argumente = {}, QWidget* parinte = nullptr);
    // The name of the screen it stands for ("ProfilScreen", …).
    const QString& nume() const { return nume_; }
    const QVariantList& argumente() const { return argumente_; }

private:
    QString nume_;
    QVariantList argumente_;
};
