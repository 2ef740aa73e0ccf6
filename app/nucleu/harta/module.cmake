# What the other screens need of the map before the map itself: whether cameras are placed and
# whether the vehicle route is on; its check starts the tiles' offline prefetch. The map's
# reply read into camera records.
ostrel_modul(harta_stare SURSE stare_harta.cpp stare_harta.h camere_harta.cpp camere_harta.h
  LEGAT ostrel_api ostrel_raport Qt6::Core QCoro6::Core PRIVAT ostrel_harta_cache)
# The map tiles: their sources, the persistent tile store, the providers of the map layers, the
# process-wide cache that start-up touches, and its offline prefetch around the cameras.
ostrel_modul(harta_cache SURSE
  surse_harta.cpp surse_harta.h
  depozit_dale.cpp depozit_dale.h
  furnizor_dale.cpp furnizor_dale.h
  harta_cache.cpp harta_cache.h
  acoperire_dale.cpp acoperire_dale.h
  preincarcare_harta.cpp
  LEGAT ostrel_api ostrel_raport ostrel_baza Qt6::Gui Qt6::Network Qt6::Core QCoro6::Core QCoro6::Network
  PRIVAT Qt6::Sql)
# The route of one vehicle: the reply kept as received behind its readers, the derived values
# (caught cameras, the line, its arrows, the speeds) and its texts; the distances on the Earth;
# the route's request.
ostrel_modul(harta_traseu SURSE
  cerere_traseu.cpp cerere_traseu.h
  geodezie.cpp geodezie.h
  traseu.cpp traseu.h
  texte_traseu.cpp texte_traseu.h
  LEGAT ostrel_evenimente_timp ostrel_api Qt6::Core QCoro6::Core)
