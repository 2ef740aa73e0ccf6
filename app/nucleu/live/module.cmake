# What every video screen shares in the core: keeping the screen awake while video plays, and
# the full-screen state of the live screens.
ostrel_modul(live_comun SURSE
  treaz.cpp treaz.h
  ecran_complet.cpp ecran_complet.h
  LEGAT Qt6::Core)
