# What the other screens need of the map before the map itself: whether cameras are placed and
# whether the vehicle route is on.
ostrel_modul(harta_stare SURSE stare_harta.cpp stare_harta.h
  LEGAT ostrel_api ostrel_raport Qt6::Core QCoro6::Core)
