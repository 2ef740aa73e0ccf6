# The screens of events and detections (for now the stand-in of the event list).
ostrel_modul(ecrane_evenimente SURSE evenimente_screen.cpp evenimente_screen.h
  LEGAT ostrel_ui_mesaje ostrel_ui Qt6::Widgets)
