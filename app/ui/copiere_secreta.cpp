/*
 * Puts the secret on the clipboard and starts the timer that clears it. The pending timer sits in
 * a single static slot, so storing a new one drops the one before.
 */
#include "ui/copiere_secreta.h"

#include "nucleu/ceas.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace ui {

namespace {
std::unique_ptr<Temporizator>& golire()
{
    static std::unique_ptr<Temporizator> t;
    static const bool inregistrat = [] {
        // Cancelled while the application still runs its event loop's machinery.
        qAddPostRoutine([] { golire().reset(); });
        return true;
    }();
    Q_UNUSED(inregistrat);
    return t;
}
} // namespace

bool copiazaSecret(const QString& text, Ceas* ceas)
{
    QClipboard* c = QGuiApplication::clipboard();
    if (!c)
        return false;
    // The clipboard takes ownership of the data, so it is not deleted here.
    auto* date = new QMimeData;
    date->setText(text);
    date->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    c->setMimeData(date);
    Ceas& ceasul = ceas ? *ceas : Ceas::sistem();
    // The text is captured by value because the callback runs after the caller's string may be
    // gone; the comparison needs it then.
    golire() = ceasul.porneste(durataSecretInClipboard, [text] {
        QClipboard* c = QGuiApplication::clipboard();
        if (c && c->text() == text)
            c->clear();
    });
    return true;
}

} // namespace ui
