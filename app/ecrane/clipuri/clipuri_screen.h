#pragma once
// The user's clips page, "Clipurile mele": three tabs, "În cloud" (the cloud clips, in the
// phone palette's colours), "Descărcări" (the downloads history of this machine) and "Linkuri
// trimise" (temporary links sent from detections). Takes no arguments; each tab reads its own
// data when the page is made. The desktop home and account pages open it in their dialog
// window; the makers' table hands it out (`ecraneAltele().clipuri()`).
#include <QWidget>

class QTabBar;
class ClipuriVedere;
class DescarcariVedere;
class LinkuriVedere;

class ClipuriScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString titluEcran = QStringLiteral("Clipurile mele");
    explicit ClipuriScreen(QWidget* parinte = nullptr);

    QTabBar* taburi() const { return taburi_; }
    ClipuriVedere* cloud() const { return cloud_; }
    DescarcariVedere* descarcari() const { return descarcari_; }
    LinkuriVedere* linkuri() const { return linkuri_; }

private:
    QTabBar* taburi_;
    ClipuriVedere* cloud_;
    DescarcariVedere* descarcari_;
    LinkuriVedere* linkuri_;
};
