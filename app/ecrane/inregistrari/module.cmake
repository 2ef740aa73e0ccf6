# The recorded playback's phone-layout screens.

# The recordings calendar: the month grid with its layout and cell rules, and the column in a
# bottom sheet that asks the media service for the recorded days of each month it shows.
ostrel_modul(ecrane_inregistrari SURSE
  grila_zile.cpp grila_zile.h
  calendar_inregistrari.cpp calendar_inregistrari.h
  LEGAT ostrel_inregistrari_media ostrel_modele ostrel_raport ostrel_ui_mesaje ostrel_ui ostrel_baza Qt6::Widgets QCoro6::Core)

# The timeline bar of a recorded day, with its time scale.
ostrel_modul(inregistrari_linie SURSE
  linie_timp.cpp linie_timp.h
  scala_timp.cpp scala_timp.h
  LEGAT ostrel_inregistrari ostrel_evenimente ostrel_ui Qt6::Widgets)
