# The camera screen: its state with the playback engine, its plain presentation, its openers,
# and the player of a recorded playback that the recordings page and the detection clip share.

# The player of one start of a recorded playback: made without the live low-latency set,
# opened with the recording's options, initialised within a limit, released once.
ostrel_modul(camera_jucator SURSE jucator_inregistrare.cpp jucator_inregistrare.h
  LEGAT ostrel_live_comun ostrel_video Qt6::Widgets QCoro6::Core)
# The camera screen (PlaybackScreen) and its openers.
ostrel_modul(camera_ecran SURSE
  playback_screen.cpp playback_screen.h
  navigare_playback.cpp
  prezentare_redare.cpp prezentare_redare.h
  deschidere_playback.cpp deschidere_playback.h
  LEGAT ostrel_camera_fragment ostrel_ecrane_inregistrari ostrel_camera_jucator ostrel_camera_sesiune ostrel_inregistrari ostrel_evenimente_cereri ostrel_evenimente ostrel_flux_es ostrel_live_vorbire
        ostrel_live_comun ostrel_sesiune ostrel_api ostrel_store ostrel_ui_mesaje ostrel_ui ostrel_raport Qt6::Widgets QCoro6::Core)
# The interval dialog and the release dialog of the actions on intervals kept on the server,
# opened by the camera screen and the recordings page.
ostrel_modul(camera_fragment SURSE fragment_dialog.cpp fragment_dialog.h
  LEGAT ostrel_inregistrari_fragment ostrel_evenimente_timp ostrel_ui_mesaje ostrel_ui ostrel_api ostrel_modele
        ostrel_raport Qt6::Widgets QCoro6::Core)
