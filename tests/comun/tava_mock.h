#pragma once
// Test helper: a tray host on the test's own session bus (python3-dbusmock with the template
// tava_watcher.py), and what a tray host does with a program's icon: finds its item (the bus
// name it registered with the host), reads its tooltip and its menu through the
// item's dbusmenu object, activates it (a left click) and clicks a menu item.
//
//   GazdaTava g;
//   QVERIFY(g.porneste());                 // before the program first asks for a tray
//   QString s; QTRY_VERIFY(!(s = g.element()).isEmpty());
//   g.meniu(s);                            // {{id, "Deschide Ostrel Zadeda"}, {id, "-"}, ...}
//   g.clic(s, id); g.activeaza(s);
//
// The calls wait with the event loop running: the item may be the test's own process. Run the
// test under keyring_privat.sh so that the bus is the test's own.
#include "dbusmock_proces.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDateTime>
#include <QProcess>
#include <QTest>

struct ElementMeniu {
    int id = 0;
    QString eticheta; // "-" for a separator
};

class GazdaTava {
public:
    static inline const QString nume = QStringLiteral("org.kde.StatusNotifierWatcher");

    GazdaTava() = default;
    GazdaTava(const GazdaTava&) = delete;
    GazdaTava& operator=(const GazdaTava&) = delete;

    bool porneste() { return p_.porneste({QStringLiteral("--template"), QStringLiteral(OSTREL_TESTE_DIR "/comun/tava_watcher.py")}); }
    void opreste() { p_.opreste(); }

    // The bus name of the latest item registered with the host whose icon is still there
    // (its object answers), "" when none is.
    static QString element()
    {
        QDBusMessage m = QDBusMessage::createMethodCall(nume, QStringLiteral("/StatusNotifierWatcher"),
                                                        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        m << nume << QStringLiteral("RegisteredStatusNotifierItems");
        const QDBusMessage r = QDBusConnection::sessionBus().call(m, QDBus::BlockWithGui);
        if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty())
            return {};
        const QStringList elemente = r.arguments().first().value<QDBusVariant>().variant().toStringList();
        for (auto i = elemente.crbegin(); i != elemente.crend(); ++i) {
            const QString serviciu = i->section(u'/', 0, 0);
            QDBusMessage id = QDBusMessage::createMethodCall(serviciu, QStringLiteral("/StatusNotifierItem"),
                                                             QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
            id << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Id");
            if (QDBusConnection::sessionBus().call(id, QDBus::BlockWithGui, 5000).type() == QDBusMessage::ReplyMessage)
                return serviciu;
        }
        return {};
    }

    // The item's tooltip: its title and text joined by "|".
    static QString indiciu(const QString& element)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(element, QStringLiteral("/StatusNotifierItem"),
                                                        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        m << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("ToolTip");
        const QDBusMessage r = QDBusConnection::sessionBus().call(m, QDBus::BlockWithGui);
        if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty())
            return {};
        const QDBusArgument a = r.arguments().first().value<QDBusVariant>().variant().value<QDBusArgument>();
        QString icon, titlu, text;
        a.beginStructure();
        a >> icon;
        a.beginArray();
        while (!a.atEnd()) {
            int w = 0, h = 0;
            QByteArray date;
            a.beginStructure();
            a >> w >> h >> date;
            a.endStructure();
        }
        a.endArray();
        a >> titlu >> text;
        a.endStructure();
        return titlu + u'|' + text;
    }

    // The top level of the item's menu, in order.
    static QList<ElementMeniu> meniu(const QString& element)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(element, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                                                        QStringLiteral("GetLayout"));
        m << 0 << -1 << QStringList();
        const QDBusMessage r = QDBusConnection::sessionBus().call(m, QDBus::BlockWithGui);
        QList<ElementMeniu> rezultat;
        if (r.type() != QDBusMessage::ReplyMessage || r.arguments().size() < 2)
            return rezultat;
        const QDBusArgument a = r.arguments().at(1).value<QDBusArgument>();
        int id = 0;
        QVariantMap proprietati;
        a.beginStructure();
        a >> id >> proprietati;
        a.beginArray();
        while (!a.atEnd()) {
            QDBusVariant v;
            a >> v;
            const QDBusArgument c = v.variant().value<QDBusArgument>();
            ElementMeniu e;
            QVariantMap p;
            c.beginStructure();
            c >> e.id >> p;
            c.endStructure();
            e.eticheta = p.value(QStringLiteral("type")).toString() == u"separator" ? QStringLiteral("-")
                                                                                    : p.value(QStringLiteral("label")).toString();
            if (p.value(QStringLiteral("visible"), true).toBool())
                rezultat << e;
        }
        a.endArray();
        a.endStructure();
        return rezultat;
    }

    // A click on menu item `id`, as the tray host sends it.
    static bool clic(const QString& element, int id)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(element, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                                                        QStringLiteral("Event"));
        m << id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << uint(QDateTime::currentSecsSinceEpoch());
        return QDBusConnection::sessionBus().call(m, QDBus::BlockWithGui).type() == QDBusMessage::ReplyMessage;
    }

    // A left click on the icon.
    static bool activeaza(const QString& element)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(element, QStringLiteral("/StatusNotifierItem"),
                                                        QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
        m << 10 << 10;
        return QDBusConnection::sessionBus().call(m, QDBus::BlockWithGui).type() == QDBusMessage::ReplyMessage;
    }

private:
    ProcesDbusmock p_ {nume, QStringLiteral("/StatusNotifierWatcher")};
};
