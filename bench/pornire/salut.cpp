// The reference of the start-up benchmark: a Qt widgets program that shows one empty main
// window and nothing else. Built twice, once as it is and once linked to libmpv as well, to
// show what the dynamic loader alone costs.
#include <QApplication>
#include <QMainWindow>

#ifdef OSTREL_CU_MPV
#include <mpv/client.h>
#endif

int main(int argc, char** argv)
{
    QApplication a(argc, argv);
#ifdef OSTREL_CU_MPV
    // Keeps the library a real dependency of the program.
    if (argc > 99)
        return int(mpv_client_api_version());
#endif
    QMainWindow w;
    w.resize(1280, 800);
    w.show();
    return a.exec();
}
