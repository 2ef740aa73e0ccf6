#pragma once
// Whether the latest backend call received an HTTP reply (true) or none (false: no
// connection, a time-out); false until the first call ends. Api sets it after every call;
// the desktop status bar shows it beside Api::ms().
#include "nucleu/valoare_notificata.h"

ValoareNotificata<bool>& raspunsApi();
