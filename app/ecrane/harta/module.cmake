# The camera map screen (for now its check of placed cameras and of the vehicle route).
ostrel_modul(ecrane_harta SURSE harta_screen.cpp harta_screen.h
  LEGAT ostrel_harta_stare Qt6::Core QCoro6::Core)
