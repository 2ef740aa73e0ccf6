#pragma once
// The holder of the session through which the security screen reaches the account.
class AppState;

struct ContTab {
    AppState* stare = nullptr;
};
