# The session and backend core. No widgets: every module here builds and is tested with
# QtCore, QtNetwork and QCoro only.

# Settings, what the application knows about the running program, the time source of its
# schedules, the redaction of secrets before anything is reported or logged, the value
# notifiers that long-lived services publish through, and the safe naming and private folders
# of the files the program writes.
ostrel_modul(baza SURSE setari.cpp setari.h program.cpp program.h redactare.cpp redactare.h ceas.cpp ceas.h
  valoare_notificata.h nume_sigur.cpp nume_sigur.h dosar_privat.cpp dosar_privat.h
  LEGAT Qt6::Core)
# Error and timing reports, and where errors that nobody caught end up.
ostrel_modul(raport SURSE raport.cpp raport.h neprinse.cpp neprinse.h raspuns_actual.h
  LEGAT ostrel_baza Qt6::Core QCoro6::Core)
# Backend client, its error model and the trust policy of every HTTP client of the program
# (Qt's client, and the libcurl handles of the streams).
ostrel_modul(api SURSE api.cpp api.h json_ordine.cpp json_ordine.h eroare_api.cpp eroare_api.h raspuns_api.h pin_ostrel.cpp pin_ostrel.h curl_la_cerere.cpp curl_la_cerere.h
  LEGAT ostrel_baza ostrel_raport ostrel_antete_curl Qt6::Network QCoro6::Core QCoro6::Network)
# The app lock's PIN rules.
ostrel_modul(reguli_pin SURSE reguli_pin.cpp reguli_pin.h LEGAT Qt6::Core PRIVAT OpenSSL::Crypto)
# The encrypted local store and the downloads history kept in it.
ostrel_modul(store SURSE store.cpp store.h descarcari.cpp descarcari.h citire_unica.cpp citire_unica.h
  LEGAT ostrel_baza ostrel_raport Qt6::Core QCoro6::Core PRIVAT OpenSSL::Crypto)
# The things to finish before the program ends (talks, recordings, the store's writes).
ostrel_modul(incheiere SURSE incheiere.cpp incheiere.h
  LEGAT ostrel_store ostrel_raport Qt6::Core QCoro6::Core)
# Work that outlives the screen that started it (a followed disk format, a copy to other
# cameras, saves still owed): owned by the application, freeing itself at its end.
ostrel_modul(lucru_fundal SURSE lucru_fundal.cpp lucru_fundal.h
  LEGAT ostrel_incheiere ostrel_raport ostrel_baza Qt6::Core QCoro6::Core)
# The account records shared by every screen: cameras, profile, relay buttons.
ostrel_modul(modele SURSE modele.cpp modele.h buton.cpp buton.h grupuri_camere.cpp grupuri_camere.h LEGAT Qt6::Core)
# The backend's sign-in protocol: account, access code, password recovery.
ostrel_modul(autentificare SURSE autentificare.cpp autentificare.h LEGAT ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
# The snapshot request of a camera's media service (the thumbnail cache's, the saved photos'):
# here beside the cache, which the live subsystem's core uses too.
ostrel_modul(live_poza SURSE poza_camera.cpp poza_camera.h
  LEGAT ostrel_api Qt6::Network QCoro6::Core QCoro6::Network)
# The session of the run (AppState) and the small services it calls: the players' stop and
# resume signals, the thumbnail cache.
ostrel_modul(sesiune SURSE
  state.cpp state.h
  semnale_video.cpp semnale_video.h
  miniaturi.cpp miniaturi.h
  LEGAT ostrel_autentificare ostrel_modele ostrel_api ostrel_store ostrel_raport ostrel_reguli_pin ostrel_baza Qt6::Core QCoro6::Core
  PRIVAT ostrel_live_poza)
# The app lock: PIN and the operating system's verification of the user.
ostrel_modul(lacat SURSE lacat_aplicatie.cpp lacat_aplicatie.h
  LEGAT ostrel_sesiune ostrel_reguli_pin ostrel_store Qt6::Core QCoro6::Core)
# The check that an update announcement was signed with the update-signing key.
ostrel_modul(semnatura SURSE semnatura_actualizare.cpp semnatura_actualizare.h
  LEGAT ostrel_baza Qt6::Core QCoro6::Core PRIVAT OpenSSL::Crypto)
