# The camera screen: its state with the playback engine, its plain presentation, its openers,
# and the player of a recorded playback that the recordings page and the detection clip share.

# The player of one start of a recorded playback: made without the live low-latency set,
# opened with the recording's options, initialised within a limit, released once.
ostrel_modul(camera_jucator SURSE jucator_inregistrare.cpp jucator_inregistrare.h
  LEGAT ostrel_live_comun ostrel_video Qt6::Widgets QCoro6::Core)
# The camera screen (PlaybackScreen) and its openers.
ostrel_modul(camera_ecran SURSE
  playback_screen.cpp playback_screen.h
  prezentare_redare.cpp prezentare_redare.h
  deschidere_playback.cpp deschidere_playback.h
  LEGAT ostrel_camera_jucator ostrel_camera_sesiune ostrel_inregistrari ostrel_evenimente ostrel_flux_es ostrel_live_vorbire
        ostrel_live_comun ostrel_sesiune ostrel_api ostrel_store ostrel_ui_mesaje ostrel_ui ostrel_raport Qt6::Widgets QCoro6::Core)
