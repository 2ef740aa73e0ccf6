/*
 * Asks the notes rule whether the running version has something to announce and, if so, shows it
 * in a dialog and waits for that to close. The coroutine suspends twice, at the rule and at the
 * dialog, and checks in between that the calling widget still exists. Failures end in the report
 * and do not reach the caller.
 */
#include "ecrane/legal/ce_e_nou.h"

#include "ecrane/legal/text_legal.h"
#include "nucleu/eroare_api.h"
#include "nucleu/legal/legal.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "ui/dialoguri.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QWidget* dialogNoutati(const QString& versiune, const QStringList& noutati)
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(QStringLiteral("Ce e nou în ") + versiune, c, a);
    f->setObjectName(QStringLiteral("dialogCeENou"));
    f->setFixedWidth(440 + 48);
    for (const QString& t : noutati) {
        c->addWidget(randPunct(t, ui::stil(14, 400, 0, ui::kTxt()), ui::kBrand()));
        c->addSpacing(6);
    }
    auto* ok = ui::butonPlin(QStringLiteral("Am înțeles"));
    ok->setObjectName(QStringLiteral("amInteles"));
    // The dialog closes itself through the navigator, which lets the awaiting coroutine go on.
    QObject::connect(ok, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant(true)); });
    a->addWidget(ok);
    ok->setFocus();
    return f;
}

} // namespace

QCoro::Task<> arataCeENou(QWidget* context, QString platforma)
{
    // The widget may be destroyed while the rule is awaited, so it is held weakly and tested
    // afterwards.
    QPointer<QWidget> ctx(context);
    const QString versiune = Program::versiune().versiune;
    try {
        auto regula = legal::noutatiDeAratat(versiune, platforma);
        const std::optional<QStringList> noutati = co_await regula;
        if (!noutati || !ctx)
            co_return;
        // The builder captures copies, so it does not depend on the caller's variables.
        auto dialog = ui::arataDialogVariant([versiune, n = *noutati] { return dialogNoutati(versiune, n); }, ctx);
        co_await dialog;
    } catch (const ApiError& e) {
        Raport::eroare(e.mesaj, {}, QStringLiteral("legal: afișarea documentelor"));
    } catch (const std::exception& e) {
        Raport::eroare(QString::fromUtf8(e.what()), {}, QStringLiteral("legal: afișarea documentelor"));
    }
}
