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
# The snapshot request of a camera's media service (thumbnails, saved photos).
ostrel_modul(live_poza SURSE poza_camera.cpp poza_camera.h
  LEGAT ostrel_api Qt6::Network QCoro6::Core QCoro6::Network)
