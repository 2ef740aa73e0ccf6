# The screens of the account services (for now the stand-in of the modules catalogue).
ostrel_modul(ecrane_cont SURSE module_screen.cpp module_screen.h LEGAT ostrel_ui Qt6::Widgets QCoro6::Core)
