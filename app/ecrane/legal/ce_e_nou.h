#pragma once
// The one-time notice of what is new in the running version, after an update: the rule is
// `legal::noutatiDeAratat` (silent on the first start, once per version); the dialog "Ce e nou
// în <versiune>" lists the notes of the running version with one action, "Am înțeles". Every
// failure is reported ("legal: afișarea documentelor") and stays invisible. Completes when the
// dialog is closed or nothing is to be shown.
#include <QString>

#include <QCoro/QCoroTask>

class QWidget;

QCoro::Task<> arataCeENou(QWidget* context, QString platforma);
