#pragma once
// The "Abonament" page of the main frame (page 8): the subscription page in the phone theme
// (a host with its own navigator, as the systems page has), made anew at every visit. Each
// return of the window to the foreground (shown again from the tray, restored from minimised;
// not a focus change) reloads it while it is shown.
//
// The frame makes it once the start-up has registered it:
//   PaginiPC::inlocuieste(PaginiPC::abonament, [](AppState&) -> QWidget* { return paginaAbonamentPC(); });
class QWidget;

QWidget* paginaAbonamentPC();
