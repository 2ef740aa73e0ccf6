# The core of alarms, schedules and inventory: the inventory's date texts.
ostrel_modul(inventar_date SURSE date_inventar.cpp date_inventar.h LEGAT ostrel_baza Qt6::Core)
