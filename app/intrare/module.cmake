# The application's start-up order (the library's entry itself, intrare.cpp, is libapp.so's own
# source).
ostrel_modul(pornire SURSE pornire_aplicatie.cpp pornire_aplicatie.h
  LEGAT ostrel_app_pc ostrel_ecrane_centrala ostrel_evenimente ostrel_flux_es ostrel_sesiune ostrel_harta_cache ostrel_api ostrel_ui ostrel_raport Qt6::Widgets QCoro6::Core)
