# The screens of events and detections, plain for now: the event list, the event detail (also
# opened by an event's identifier, with its make naming and temporary link) and a device's
# event settings; the AI verdict control, the site reports and the detection statistics.
# The small photos of list rows, fetched, decoded and cached once for every list of the run.
ostrel_modul(ecrane_poze_randuri SURSE poze_randuri.cpp poze_randuri.h
  LEGAT ostrel_live_poza ostrel_raport Qt6::Gui QCoro6::Core)
ostrel_modul(ecrane_evenimente SURSE
  evenimente_screen.cpp evenimente_screen.h
  eveniment_screen.cpp eveniment_screen.h
  link_temporar.cpp link_temporar.h
  setari_evenimente_screen.cpp setari_evenimente_screen.h
  flux_evenimente.cpp flux_evenimente.h
  mesaje_eveniment.cpp mesaje_eveniment.h
  coloana.h
  marcaj_ai.cpp marcaj_ai.h
  rapoarte_screen.cpp rapoarte_screen.h
  raport_screen.cpp raport_screen.h
  statistici_screen.cpp statistici_screen.h
  bare_ore.cpp bare_ore.h
  LEGAT ostrel_ecrane_cauta_imagine ostrel_ecrane_poze_randuri ostrel_evenimente_rapoarte ostrel_evenimente_flux ostrel_evenimente_cereri ostrel_evenimente ostrel_camera_ecran ostrel_ecrane_harta ostrel_ecrane_alarme
        ostrel_live_poza ostrel_notificari ostrel_sesiune ostrel_api ostrel_raport ostrel_ui_mesaje ostrel_ui
        Qt6::Widgets QCoro6::Core)
# The synchronised detection clip: one recorded player and playback session per camera, the
# grid of cells and the layers above it.
ostrel_modul(ecrane_clip_detectie SURSE
  clip_detectie.cpp clip_detectie.h
  clip_camera.cpp clip_camera.h
  celula_clip.cpp celula_clip.h
  grila_clip.cpp grila_clip.h
  LEGAT ostrel_camera_jucator ostrel_camera_sesiune ostrel_inregistrari_media ostrel_evenimente_clip ostrel_evenimente
        ostrel_live_comun ostrel_sesiune ostrel_api ostrel_raport ostrel_ui Qt6::Widgets Qt6::Network QCoro6::Core)
