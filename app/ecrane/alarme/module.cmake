# The screens of alarms, schedules and inventory: the inventory's colour set, and the stand-ins
# of the arming schedules page and of the systems screen.
ostrel_modul(ecrane_alarme SURSE
  inv_culori.cpp inv_culori.h
  program_armare_screen.cpp program_armare_screen.h
  sisteme_screen.cpp sisteme_screen.h
  LEGAT ostrel_ui_mesaje ostrel_ui Qt6::Widgets)
