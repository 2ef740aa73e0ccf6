# Shared account records, the session state and the small services it calls.
ostrel_modul(stare SURSE
  modele.cpp modele.h
  state.cpp state.h
  buton.cpp buton.h
  harta_cache.cpp harta_cache.h
  semnale_video.cpp semnale_video.h
  miniaturi.cpp miniaturi.h
  temporizare.cpp temporizare.h
  LEGAT ostrel_api ostrel_store ostrel_raport ostrel_blocare ostrel_baza Qt6::Core QCoro6::Core)
