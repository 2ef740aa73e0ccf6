# The camera map screen: the account's cameras on the map with their fields of view, the
# camera sheet with the live picture; its static check of placed cameras and of the vehicle
# route, and the route's stand-in pages (of a plate, and of one vehicle pass).
ostrel_modul(ecrane_harta SURSE harta_screen.cpp harta_screen.h deschide_traseu.cpp deschide_traseu.h
  LEGAT ostrel_harta_stare ostrel_ui_harta ostrel_live_player ostrel_sesiune ostrel_ui Qt6::Widgets Qt6::Core QCoro6::Core)
