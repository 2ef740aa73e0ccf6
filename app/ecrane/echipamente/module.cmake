# The equipment screens: the stand-ins of the camera settings page and of the visibility card.
ostrel_modul(ecrane_echipamente SURSE
  setari_camera_screen.cpp setari_camera_screen.h
  vizibilitate_card.cpp vizibilitate_card.h
  LEGAT ostrel_ui_mesaje ostrel_ui ostrel_modele Qt6::Widgets QCoro6::Core)
