# The screens of alarms, schedules and inventory: the week-band view and the access-hours
# selector that other screens place; the editor of the local notification schedule; the cameras'
# detection schedules with their editor sheet; the stand-ins of the arming schedules page and of the
# systems screen (their colour set is the kit's, ui/inv_culori.h).
ostrel_modul(ecrane_alarme SURSE
  saptamana_benzi.cpp saptamana_benzi.h
  selector_ore.cpp selector_ore.h
  editor_program_notificari.cpp editor_program_notificari.h
  program_camere_screen.cpp program_camere_screen.h
  editor_program_camera.cpp editor_program_camera.h
  program_armare_screen.cpp program_armare_screen.h
  sisteme_screen.cpp sisteme_screen.h
  LEGAT ostrel_saptamana ostrel_program_camere ostrel_notificari ostrel_raport ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
