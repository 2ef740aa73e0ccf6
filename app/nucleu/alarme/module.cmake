# The core of alarms, schedules and inventory: the inventory's date texts, and the alarm
# panel's status ("cp_stare") with what its screen shows and sends.
ostrel_modul(inventar_date SURSE date_inventar.cpp date_inventar.h LEGAT ostrel_baza Qt6::Core)
ostrel_modul(alarme_centrala SURSE centrala.cpp centrala.h
  LEGAT ostrel_echipamente_comanda ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
