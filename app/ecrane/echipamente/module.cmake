# The device command as the user sees it (its outcome message) and the name prompts of the
# device and channel renames: a small module of its own, which the screens of other subsystems
# that drive a device link without the device list.
ostrel_modul(ecrane_comanda_echipament SURSE comanda_echipament.cpp comanda_echipament.h
  LEGAT ostrel_echipamente_comanda ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
# The equipment screens: the stand-ins of the camera settings page and of the visibility card.
ostrel_modul(ecrane_echipamente SURSE
  setari_camera_screen.cpp setari_camera_screen.h
  vizibilitate_card.cpp vizibilitate_card.h
  LEGAT ostrel_ui_mesaje ostrel_ui ostrel_modele Qt6::Widgets QCoro6::Core)
# What the screens of other subsystems and the desktop include: the device command and
# the name prompts.
ostrel_ecrane_publice(comanda_echipament.h)
