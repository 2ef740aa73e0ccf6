# The recorded playback's screen parts.
# The timeline bar of a recorded day, with its time scale.
ostrel_modul(inregistrari_linie SURSE
  linie_timp.cpp linie_timp.h
  scala_timp.cpp scala_timp.h
  LEGAT ostrel_inregistrari ostrel_evenimente ostrel_ui Qt6::Widgets)
