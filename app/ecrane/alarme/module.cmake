# The screens of alarms, schedules and inventory: the stand-ins of the arming schedules page and
# of the systems screen (their colour set is the kit's, ui/inv_culori.h).
ostrel_modul(ecrane_alarme SURSE
  program_armare_screen.cpp program_armare_screen.h
  sisteme_screen.cpp sisteme_screen.h
  LEGAT ostrel_ui_mesaje ostrel_ui Qt6::Widgets)
