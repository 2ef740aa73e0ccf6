# The device command as the user sees it (its outcome message) and the name prompts of the
# device and channel renames: a small module of its own, which the screens of other subsystems
# that drive a device link without the device list.
ostrel_modul(ecrane_comanda_echipament SURSE comanda_echipament.cpp comanda_echipament.h
  LEGAT ostrel_echipamente_comanda ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
# A camera setting copied to other cameras (the choice, the progress, the summary): a module of
# its own, which the camera settings and the recording schedule link without the device list.
ostrel_modul(ecrane_copiaza_pe_camere SURSE copiaza_pe_camere.cpp copiaza_pe_camere.h
  LEGAT ostrel_echipamente_copiere ostrel_sesiune ostrel_ui_mesaje ostrel_ui ostrel_modele Qt6::Widgets QCoro6::Core)
# The equipment screens: the device list ("Echipamentele mele") with its cards and its device
# actions (rename, private mode, arming, the channel's options, a disk's format with its
# progress dialog, the add-device request) and its configuration page, the sharing page with
# its single-use code dialog, the camera settings page (its rows, switches and image settings),
# the visibility card and the cameras on the customer's web site; the customer's own camera groups ("Grupurile mele") with
# their element list as a model and a view.
ostrel_modul(ecrane_echipamente SURSE
  echipamente_screen.cpp echipamente_screen.h
  actiuni_echipament.cpp
  configurare_echipament.cpp configurare_echipament.h
  formatare_dialog.cpp formatare_dialog.h
  cerere_echipament_dialog.cpp cerere_echipament_dialog.h
  card_echipament.cpp card_echipament.h
  pictograme_echipamente.cpp pictograme_echipamente.h
  setari_camera_screen.cpp setari_camera_screen.h
  meniu_echip.cpp meniu_echip.h  # the device's action menu, which the camera settings' row opens
  vizibilitate_card.cpp vizibilitate_card.h
  camere_site_screen.cpp camere_site_screen.h
  partajare_screen.cpp partajare_screen.h
  cod_partajare_dialog.cpp cod_partajare_dialog.h
  pictograme_partajare.cpp pictograme_partajare.h
  grupurile_mele_screen.cpp grupurile_mele_screen.h
  lista_elemente_grup.cpp lista_elemente_grup.h
  pictograme_grupuri.cpp pictograme_grupuri.h
  LEGAT ostrel_ecrane_comanda_echipament ostrel_ecrane_copiaza_pe_camere ostrel_echipamente ostrel_echipamente_copiere ostrel_echipamente_casete ostrel_partajare ostrel_ui_selector_ore ostrel_saptamana ostrel_ui_cod_qr ostrel_ecrane_evenimente ostrel_live_unelte ostrel_live_player ostrel_sesiune
        ostrel_ui_mesaje ostrel_ui ostrel_modele Qt6::Widgets QCoro6::Core)
# What the screens of other subsystems and the desktop include: the device command and
# the name prompts, the copy of a setting to other cameras, the device list, and the camera
# settings, whose recording schedule and service requests the start-up sets.
ostrel_ecrane_publice(comanda_echipament.h copiaza_pe_camere.h echipamente_screen.h camere_site_screen.h setari_camera_screen.h)
