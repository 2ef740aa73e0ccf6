"""python3-dbusmock template: the freedesktop screen-saver service, enough of it to be
inhibited. Inhibit grants a new cookie per call; the cookies granted are kept for the test
(method Acordate of the test interface), the calls themselves through dbusmock's own log.

  python3 -m dbusmock --template screensaver_mock.py
"""

BUS_NAME = "org.freedesktop.ScreenSaver"
MAIN_OBJ = "/org/freedesktop/ScreenSaver"
MAIN_IFACE = "org.freedesktop.ScreenSaver"
SYSTEM_BUS = False


def load(mock, _parameters):
    mock.ultimul = 4100
    mock.acordate = []
    mock.AddMethods(MAIN_IFACE, [
        ("Inhibit", "ss", "u", "self.ultimul += 7; self.acordate.append(self.ultimul); ret = self.ultimul"),
        ("UnInhibit", "u", "", ""),
    ])
    mock.AddMethods("org.ostrel.Test", [
        ("Acordate", "", "au", "ret = self.acordate"),
    ])
