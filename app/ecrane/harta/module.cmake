# The camera map screen: the account's cameras on the map with their fields of view, the
# camera sheet with the live picture; its static check of placed cameras and of the vehicle
# route; the route mode's header, legend, panel and pass list, and the opening of one vehicle
# pass's route; the route's replay, camera after camera.
ostrel_modul(ecrane_harta SURSE harta_screen.cpp harta_screen.h panou_traseu.cpp panou_traseu.h
  deschide_traseu.cpp deschide_traseu.h traseu_live_screen.cpp traseu_live_screen.h
  LEGAT ostrel_harta_stare ostrel_harta_traseu ostrel_ui_harta ostrel_live_player ostrel_etichete_ai ostrel_sesiune ostrel_ui
  ostrel_ui_mesaje Qt6::Widgets Qt6::Core QCoro6::Core)
ostrel_ecrane_publice(harta_screen.h traseu_live_screen.h)
