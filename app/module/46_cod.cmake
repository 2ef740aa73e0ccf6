# Six-digit code entry, its phase controller and the code dialog.
ostrel_modul(cod SURSE cod.cpp cod.h
  LEGAT ostrel_ui ostrel_api Qt6::Widgets QCoro6::Core)
