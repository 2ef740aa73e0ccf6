# What every video screen shares in the core: keeping the screen awake while video plays, the
# platform's video service of the run, the quality a screen asks of a picture, the full-screen
# state of the live screens and the flag of a magnified picture.
ostrel_modul(live_comun SURSE
  treaz.cpp treaz.h
  serviciu_video.cpp serviciu_video.h
  calitate.h
  ecran_complet.cpp ecran_complet.h
  zoom_activ.cpp zoom_activ.h
  LEGAT Qt6::Core)
# Two-way talk: the microphone halved to 8000 Hz and sent to the camera's media service.
ostrel_modul(live_vorbire SURSE vorbire.cpp vorbire.h
  LEGAT ostrel_modele ostrel_api Qt6::Network QCoro6::Core QCoro6::Network
  PRIVAT ostrel_sesiune ostrel_raport ostrel_incheiere)
# The device commands of the live views: door relay, pan-tilt-zoom and saved positions.
ostrel_modul(live_comenzi SURSE comenzi_live.cpp comenzi_live.h
  LEGAT ostrel_echipamente_comanda ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
# Snapshots into the user's picture gallery, and what both savers into the gallery share.
ostrel_modul(live_captura SURSE captura.cpp captura.h
  LEGAT ostrel_live_poza ostrel_modele ostrel_store ostrel_baza Qt6::Core QCoro6::Core)
# Local recording of a live MP4 stream into the gallery, and where such a stream can end whole.
ostrel_modul(live_inregistrare SURSE inregistrare_locala.cpp inregistrare_locala.h capat_mp4.cpp capat_mp4.h
  LEGAT ostrel_live_captura ostrel_api ostrel_store ostrel_baza Qt6::Network QCoro6::Core QCoro6::Network
  PRIVAT ostrel_incheiere)
# The process-wide bandwidth estimate that lets the live players ask for HD, and a signal for
# coroutines to wait on.
ostrel_modul(live_retea SURSE retea.cpp retea.h semnal.h
  LEGAT ostrel_api ostrel_baza ostrel_raport Qt6::Network QCoro6::Core QCoro6::Network)
# The address a live picture opens (SD or HD, the schemes it refuses) and the cache-buster of a
# restarted HLS address.
ostrel_modul(live_adresa SURSE adresa_live.cpp adresa_live.h
  LEGAT ostrel_modele Qt6::Core)
