# The device command as the user sees it (its outcome message) and the name prompts of the
# device and channel renames: a small module of its own, which the screens of other subsystems
# that drive a device link without the device list.
ostrel_modul(ecrane_comanda_echipament SURSE comanda_echipament.cpp comanda_echipament.h
  LEGAT ostrel_echipamente_comanda ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
# The equipment screens: the device list ("Echipamentele mele") with its cards and its device
# actions (rename, private mode, arming, the channel's options), and the
# stand-ins of the camera settings page (whose row opens the list on the camera's device) and
# of the visibility card.
ostrel_modul(ecrane_echipamente SURSE
  echipamente_screen.cpp echipamente_screen.h
  actiuni_echipament.cpp
  card_echipament.cpp card_echipament.h
  pictograme_echipamente.cpp pictograme_echipamente.h
  setari_camera_screen.cpp setari_camera_screen.h
  vizibilitate_card.cpp vizibilitate_card.h
  LEGAT ostrel_ecrane_comanda_echipament ostrel_echipamente ostrel_ecrane_evenimente ostrel_live_unelte ostrel_live_player ostrel_sesiune
        ostrel_ui_mesaje ostrel_ui ostrel_modele Qt6::Widgets QCoro6::Core)
# What the screens of other subsystems and the desktop include: the device command and
# the name prompts, and the device list.
ostrel_ecrane_publice(comanda_echipament.h echipamente_screen.h)
