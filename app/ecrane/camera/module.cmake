# The camera screen: its state with the playback engine, its unified page and classic layout, its
# openers, and the door action of the phone-layout screens.

# The camera screen (PlaybackScreen) and its openers.
ostrel_modul(camera_ecran SURSE
  playback_screen.cpp playback_screen.h
  navigare_playback.cpp
  setari_playback.cpp
  detectii_camera.cpp
  ecran_complet.cpp ecran_complet.h
  linie_camera.cpp linie_camera.h
  ecran_complet_live.cpp ecran_complet_live.h
  live_pornit.cpp
  controale_camera.cpp controale_camera.h
  pagina_clasica.cpp pagina_clasica.h pictograme_clasic.cpp pictograme_clasic.h
  pagina_unica.cpp pagina_unica.h
  actiuni_camera.cpp actiuni_camera.h
  deschidere_playback.cpp deschidere_playback.h
  LEGAT ostrel_camera_motor ostrel_camera_actiuni ostrel_camera_usa ostrel_echipamente_butoane ostrel_live_player ostrel_live_unelte ostrel_ecrane_echipamente ostrel_live_captura ostrel_live_inregistrare ostrel_ecrane_evenimente ostrel_camera_export ostrel_camera_blocuri ostrel_camera_fragment ostrel_camera_rezultate ostrel_clip_detectie ostrel_camera_cautari ostrel_camera_etichete ostrel_inregistrari_fragment ostrel_ecrane_inregistrari ostrel_camera_jucator ostrel_camera_sesiune ostrel_inregistrari ostrel_evenimente_cereri ostrel_evenimente ostrel_flux_es ostrel_live_vorbire ostrel_ecrane_altele ostrel_camera_text_potrivit ostrel_camera_text_bara ostrel_inregistrari_linie ostrel_camera_filtre_clasice ostrel_live_zoom ostrel_ui_glisare ostrel_camera_insigne ostrel_trafic
        ostrel_live_comun ostrel_sesiune ostrel_api ostrel_store ostrel_ui_mesaje ostrel_ui ostrel_raport Qt6::Widgets QCoro6::Core)
# The interval dialog and the release dialog of the actions on intervals kept on the server,
# opened by the camera screen and the recordings page.
ostrel_modul(camera_fragment SURSE fragment_dialog.cpp fragment_dialog.h
  LEGAT ostrel_inregistrari_fragment ostrel_evenimente_timp ostrel_ui_mesaje ostrel_ui ostrel_api ostrel_modele
        ostrel_raport Qt6::Widgets QCoro6::Core)

# The camera screen's building blocks (round and pill buttons, filter pills, legend items,
# badges) and the sheet that explains the timeline's colours.
ostrel_modul(camera_blocuri SURSE blocuri_camera.cpp blocuri_camera.h legenda_culori.cpp legenda_culori.h
  LEGAT ostrel_camera_etichete ostrel_ui Qt6::Widgets QCoro6::Core)
# The camera screen's results sheet of its plate and face searches, and the menu of a clip
# that the server keeps.
ostrel_modul(camera_rezultate SURSE rezultate_cautare.cpp rezultate_cautare.h meniu_marcaj.cpp meniu_marcaj.h
  LEGAT ostrel_camera_cautari ostrel_poze_randuri ostrel_live_unelte ostrel_ui Qt6::Widgets QCoro6::Core)
# A one-line text that shrinks to fit its width (the day label of the camera screen's rows).
ostrel_modul(camera_text_potrivit SURSE text_potrivit.cpp text_potrivit.h
  LEGAT ostrel_camera_text_bara ostrel_ui Qt6::Widgets)
# The door action of the camera screen and the classic live screen: the door commands' sheet,
# then the command or the access journal (through the screens' table).
ostrel_modul(camera_usa SURSE deschide_usa.cpp deschide_usa.h
  LEGAT ostrel_live_unelte ostrel_ecrane_altele ostrel_sesiune ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)

# The screens that the layers above may include: the camera screen with its openers, and the
# interval and release dialogs.
ostrel_ecrane_publice(playback_screen.h deschidere_playback.h fragment_dialog.h)
