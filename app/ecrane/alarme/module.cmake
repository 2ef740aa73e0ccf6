# The screens of alarms, schedules and inventory: the inventory's colour set, and the stand-in
# of the arming schedules page.
ostrel_modul(ecrane_alarme SURSE
  inv_culori.cpp inv_culori.h
  program_armare_screen.cpp program_armare_screen.h
  LEGAT ostrel_ui Qt6::Widgets)
