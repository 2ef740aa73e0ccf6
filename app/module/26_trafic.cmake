# The byte-counting relay of the live players (on the loopback server) and the bit-rate texts.
ostrel_modul(trafic SURSE trafic.cpp trafic.h
  LEGAT ostrel_flux_sus ostrel_server_local ostrel_api ostrel_baza Qt6::Network QCoro6::Core)
