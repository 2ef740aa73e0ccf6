#include "servicii_linux.h"
#include "stocare_secret.h"
#include "video_mpv.h"
#include "verificare_pam.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QSystemTrayIcon>

namespace platforma {

namespace {

class DialogFisiereLinux final : public DialogFisiere {
public:
    bool disponibil() const override { return true; }
    void alegeFisier(QWidget* parinte, const QString& titlu, const QStringList& extensii,
                     std::function<void(QString)> gata) override
    {
        QStringList modele;
        for (const QString& e : extensii)
            modele << QStringLiteral("*.") + e;
        auto* d = new QFileDialog(parinte, titlu, QString(),
                                  QStringLiteral("Imagini (%1)").arg(modele.join(u' ')));
        d->setFileMode(QFileDialog::ExistingFile);
        d->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(d, &QFileDialog::fileSelected, d, [gata](const QString& f) { gata(f); });
        QObject::connect(d, &QFileDialog::rejected, d, [gata] { gata(QString()); });
        d->open();
    }
};

template <class Baza> class Nedisponibil final : public Baza {
public:
    bool disponibil() const override { return false; }
};

class EcraneLinux final : public Ecrane {
public:
    bool disponibil() const override { return true; }
    QList<QRect> zone() const override
    {
        QList<QRect> r;
        for (QScreen* s : QGuiApplication::screens())
            r << s->availableGeometry();
        return r;
    }
};

class TavaLinux final : public Tava {
public:
    bool disponibil() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
};

class DeschidereAdreseLinux final : public DeschidereAdrese {
public:
    bool disponibil() const override { return true; }
    bool deschide(const QUrl& adresa) override
    {
        return adresaPermisa(adresa) && QDesktopServices::openUrl(adresa);
    }
};

class FereastraLinux final : public Fereastra {
public:
    explicit FereastraLinux(QMainWindow* w) : w_(w) {}
    bool disponibil() const override { return !w_.isNull(); }
    QWidget* fereastra() const override { return w_.data(); }

private:
    QPointer<QMainWindow> w_;
};

} // namespace

bool adresaPermisa(const QUrl& adresa)
{
    const QString s = adresa.scheme().toLower();
    return adresa.isValid()
        && (s == u"https" || s == u"mailto" || s == u"tel" || (s == u"file" && adresa.isLocalFile()));
}

void inregistreazaServiciiLinux(Servicii& s, QMainWindow* fereastra)
{
    s.inregistreaza(std::make_unique<DialogFisiereLinux>());
    s.inregistreaza(std::make_unique<StocareSecretLinux>());
    s.inregistreaza(std::make_unique<VideoMpv>());
    s.inregistreaza(std::make_unique<Nedisponibil<Galerie>>());
    s.inregistreaza(std::make_unique<VerificarePam>());
    s.inregistreaza(std::make_unique<Nedisponibil<CaptareAudio>>());
    s.inregistreaza(std::make_unique<EcraneLinux>());
    s.inregistreaza(std::make_unique<TavaLinux>());
    s.inregistreaza(std::make_unique<DeschidereAdreseLinux>());
    s.inregistreaza(std::make_unique<FereastraLinux>(fereastra));
}

} // namespace platforma
