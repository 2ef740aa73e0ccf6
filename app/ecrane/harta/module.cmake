# The camera map screen (for now its check of placed cameras and of the vehicle route, and the
# route's stand-in page).
ostrel_modul(ecrane_harta SURSE harta_screen.cpp harta_screen.h
  LEGAT ostrel_harta_stare ostrel_ui Qt6::Widgets Qt6::Core QCoro6::Core)
