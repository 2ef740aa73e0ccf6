# The equipment screens: the relay buttons' icon and press routine, and the stand-ins of the
# camera settings page and of the visibility card.
ostrel_modul(ecrane_echipamente SURSE
  icon_buton.cpp icon_buton.h
  apasa_buton.cpp apasa_buton.h
  butoane_acasa.cpp butoane_acasa.h
  setari_camera_screen.cpp setari_camera_screen.h
  vizibilitate_card.cpp vizibilitate_card.h
  LEGAT ostrel_ui_mesaje ostrel_ui ostrel_api ostrel_modele Qt6::Widgets QCoro6::Core)
