# The map view of the kit: the Web-Mercator geometry, the tile layers over the tile providers
# of the core, the overlay layers (polygons, lines, markers) and the marker pictures the map
# screens share, the view with its gestures, and the controller the screens move it with.
ostrel_modul(ui_harta SURSE
  proiectie_harta.cpp proiectie_harta.h
  strat_dale.cpp strat_dale.h
  suprapuneri_harta.h
  strat_suprapus.cpp strat_suprapus.h
  marcaje_harta.cpp marcaje_harta.h
  vedere_harta.cpp vedere_harta.h
  controlor_harta.cpp controlor_harta.h
  LEGAT ostrel_ui ostrel_harta_cache Qt6::Widgets)
