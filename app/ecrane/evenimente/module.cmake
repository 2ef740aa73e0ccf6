# The screens of events and detections (for now the stand-in of the event list).
ostrel_modul(ecrane_evenimente SURSE evenimente_screen.cpp evenimente_screen.h
  LEGAT ostrel_ui_mesaje ostrel_ui Qt6::Widgets)
# The synchronised detection clip: one recorded player and playback session per camera, the
# grid of cells and the layers above it.
ostrel_modul(ecrane_clip_detectie SURSE
  clip_detectie.cpp clip_detectie.h
  clip_camera.cpp clip_camera.h
  celula_clip.cpp celula_clip.h
  grila_clip.cpp grila_clip.h
  LEGAT ostrel_camera_jucator ostrel_camera_sesiune ostrel_inregistrari_media ostrel_evenimente_clip ostrel_evenimente
        ostrel_live_comun ostrel_sesiune ostrel_api ostrel_raport ostrel_ui Qt6::Widgets Qt6::Network QCoro6::Core)
