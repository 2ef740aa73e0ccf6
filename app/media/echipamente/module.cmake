# The relay buttons that the phone-layout screens and the desktop pages share: their icon, the
# one press routine and the home pages' grid of them.
ostrel_modul(echipamente_butoane SURSE
  icon_buton.cpp icon_buton.h
  apasa_buton.cpp apasa_buton.h
  butoane_acasa.cpp butoane_acasa.h
  LEGAT ostrel_ui_mesaje ostrel_ui ostrel_echipamente ostrel_api ostrel_modele Qt6::Widgets QCoro6::Core)
