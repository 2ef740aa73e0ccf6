#pragma once
/* The UI engine's Windows embedding, as the host program reaches it: a small C interface that
 * the application library (data\app.dll beside the program) exports under one name,
 * OSTREL_MOTOR_INTRARE. Called with the interface version the host speaks, that function gives
 * a table of functions, or null when the library does not speak that version. The Windows
 * build of the application implements it with its UI toolkit; the host's tests use a small
 * stand-in library (teste/biblioteca_test.cpp).
 *
 * Everything here runs on the host's UI thread, the thread that runs the message loop.
 *
 * A view controller owns the engine and its view. The host asks for one of the size of its
 * main window's client area, registers the ten native plug-ins with its engine, makes the
 * view's native window (a WS_CHILD window) the content of the main window, asks to be called
 * back once at the engine's next frame and asks for a redraw so that a first frame comes at
 * once; from then on it offers every message of the main window to the controller first. It
 * releases the controller when the main window is destroyed.
 */
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#define OSTREL_MOTOR_VERSIUNE 1u
#define OSTREL_MOTOR_INTRARE "ostrel_motor"

/* What the engine is started from. Every path is absolute (the host resolves them against the
 * program's own folder, never against the working folder). The strings and the argument array
 * live only during the call that receives them: the embedding copies what it keeps. */
typedef struct OstrelProiect {
    const wchar_t* dosarResurse;        /* the engine's asset folder, <program>\data\active */
    const wchar_t* fisierIcu;           /* the ICU data file, <program>\data\icudtl.dat */
    const wchar_t* bibliotecaAplicatie; /* the application library, <program>\data\app.dll */
    const char* punctIntrare;           /* UTF-8; "" runs the application's default entry point */
    const char* const* argumente;       /* the program's command-line arguments, UTF-8, in order */
    int numarArgumente;
    /* The engine's options are all left at the embedding's defaults. */
} OstrelProiect;

/* A view controller: the engine and its view. Opaque to the host. */
typedef struct OstrelControlor OstrelControlor;

/* Called once at the engine's next frame, with the context it was asked with. */
typedef void (*OstrelApelCadru)(void* context);

typedef struct OstrelMotor {
    unsigned versiune; /* OSTREL_MOTOR_VERSIUNE */

    /* A view controller whose view is latime x inaltime physical pixels, its engine started
     * from the project. Null when nothing could be made; otherwise it must be released with
     * `elibereaza`, even when it has no engine or no view. */
    OstrelControlor* (*creeaza)(const OstrelProiect* proiect, int latime, int inaltime);
    /* Non-zero when the controller's engine runs. */
    int (*areMotor)(const OstrelControlor* controlor);
    /* The native window of the controller's view; null when it has none. */
    HWND (*vedere)(const OstrelControlor* controlor);
    /* Registers the native plug-in of kind `tip` (the platform service kinds, in their order:
     * 0 file-open dialogs ... 9 window management) under its name `nume` (ASCII), with the
     * registrar that the engine gives for that name. */
    void (*inregistreazaServiciu)(OstrelControlor* controlor, int tip, const char* nume);
    /* Calls `apel(context)` once, at the engine's next frame. A release cancels a call that
     * has not come yet. */
    void (*laUrmatorulCadru)(OstrelControlor* controlor, OstrelApelCadru apel, void* context);
    /* Asks the view to draw a frame now. */
    void (*redeseneaza)(OstrelControlor* controlor);
    /* The top-level message hook: a message of the main window, offered to the engine before
     * the window handles it. Non-zero when the engine took it; then *rezultat is the message's
     * result and the window does nothing more with it. */
    int (*mesajFereastra)(OstrelControlor* controlor, HWND fereastra, UINT mesaj, WPARAM w, LPARAM l, LRESULT* rezultat);
    /* The system's fonts changed: the engine reloads them. */
    void (*reincarcaFonturi)(OstrelControlor* controlor);
    /* Ends the view and the engine and frees the controller. */
    void (*elibereaza)(OstrelControlor* controlor);
} OstrelMotor;

/* The one function the application library exports, named OSTREL_MOTOR_INTRARE. */
typedef const OstrelMotor* (*OstrelMotorIntrare)(unsigned versiune);

#ifdef __cplusplus
}
#endif
