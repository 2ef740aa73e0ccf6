# The screens of access control and time attendance (for now the stand-in of the terminal's
# people).
ostrel_modul(ecrane_acces SURSE fete_screen.cpp fete_screen.h LEGAT ostrel_ui Qt6::Widgets)
