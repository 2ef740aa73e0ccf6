# The screens of alarms, schedules and inventory: the week-band view that other screens place
# (the access-hours selector is the kit's, ui/selector_ore.h); the editor of the local notification schedule; the cameras'
# detection schedules with their editor sheet; the access journal with its event list (model, kind filter, delegate); a device's automatic arming schedules with their form sheet; the
# systems screen with the equipment inventory (its tree as a list model and card delegate, its details, its icons; the colour
# set is the kit's, ui/inv_culori.h), whose title bar opens the device list; the inventory's maintenance contract card and its request dialog;
# a camera's recording schedule with its day rows and day sheet.
ostrel_modul(ecrane_alarme SURSE
  saptamana_benzi.cpp saptamana_benzi.h
  editor_program_notificari.cpp editor_program_notificari.h
  program_camere_screen.cpp program_camere_screen.h
  editor_program_camera.cpp editor_program_camera.h
  program_armare_screen.cpp program_armare_screen.h
  form_program_armare.cpp form_program_armare.h
  sisteme_screen.cpp sisteme_screen.h
  inventar_vedere.cpp inventar_vedere.h
  card_mentenanta.cpp card_mentenanta.h
  lista_inventar.cpp lista_inventar.h
  cadru_inventar.cpp cadru_inventar.h
  pictograme_inventar.cpp pictograme_inventar.h
  jurnal_acces_screen.cpp jurnal_acces_screen.h
  lista_jurnal_acces.cpp lista_jurnal_acces.h
  program_inregistrare_screen.cpp program_inregistrare_screen.h
  zi_inregistrare.cpp zi_inregistrare.h
  LEGAT ostrel_ecrane_echipamente ostrel_ecrane_copiaza_pe_camere ostrel_program_inregistrare ostrel_program_armare ostrel_inventar ostrel_live_unelte ostrel_jurnal_acces ostrel_etichete_ai ostrel_saptamana ostrel_program_camere ostrel_notificari ostrel_raport ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
# The alarm panel's screen (partitions, zones, arming and bypass, the 20 s poll): a module of its
# own that the device list links, with the device command's module.
ostrel_modul(ecrane_centrala SURSE
  centrala_screen.cpp centrala_screen.h
  pictograme_centrala.cpp pictograme_centrala.h
  LEGAT ostrel_alarme_centrala ostrel_ecrane_comanda_echipament ostrel_echipamente ostrel_ui_mesaje ostrel_ui
        Qt6::Widgets QCoro6::Core)
# The start-up hands the alarm panel's screen to the device list, and the recording schedule to
# the camera settings.
ostrel_ecrane_publice(centrala_screen.h program_inregistrare_screen.h)
