"""python3-dbusmock template: a desktop's tray host as the programs see it on the session bus,
the StatusNotifierWatcher with a host registered. Items that register are only recorded (the
mock's method calls); the test reads their menus and presses them itself.

Usage: python3 -m dbusmock --template tests/comun/tava_watcher.py
"""
import dbus

BUS_NAME = 'org.kde.StatusNotifierWatcher'
MAIN_OBJ = '/StatusNotifierWatcher'
MAIN_IFACE = 'org.kde.StatusNotifierWatcher'
SYSTEM_BUS = False


def load(mock, parameters):
    mock.AddProperties(MAIN_IFACE, dbus.Dictionary({
        'IsStatusNotifierHostRegistered': dbus.Boolean(True),
        'ProtocolVersion': dbus.Int32(0),
        'RegisteredStatusNotifierItems': dbus.Array([], signature='s'),
    }, signature='sv'))
    mock.AddMethods(MAIN_IFACE, [
        ('RegisterStatusNotifierItem', 's', '',
         "self.Set('%s', 'RegisteredStatusNotifierItems', "
         "dbus.Array(list(self.Get('%s', 'RegisteredStatusNotifierItems')) + [args[0]], signature='s'))\n"
         "self.EmitSignal('%s', 'StatusNotifierItemRegistered', 's', [args[0]])" % (MAIN_IFACE, MAIN_IFACE, MAIN_IFACE)),
        ('RegisterStatusNotifierHost', 's', '', ''),
    ])
