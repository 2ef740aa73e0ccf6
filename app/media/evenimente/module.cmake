# The pieces of events and detections that the phone-layout screens and the desktop pages share.

# The small photos of list rows, fetched, decoded and cached once for every list of the run;
# the fetch and off-thread decoding of an event's photo at the size it is shown; a face cut out
# of a photo.
ostrel_modul(poze_randuri SURSE poze_randuri.cpp poze_randuri.h poza_decodata.cpp poza_decodata.h
  fata_decupata.cpp fata_decupata.h
  LEGAT ostrel_live_poza ostrel_raport ostrel_ui Qt6::Widgets QCoro6::Core)
# The synchronised detection clip: one recorded player and playback session per camera, the
# grid of cells and the layers above it.
ostrel_modul(clip_detectie SURSE
  clip_detectie.cpp clip_detectie.h
  clip_camera.cpp clip_camera.h
  celula_clip.cpp celula_clip.h
  grila_clip.cpp grila_clip.h
  LEGAT ostrel_camera_jucator ostrel_camera_sesiune ostrel_inregistrari_media ostrel_evenimente_clip ostrel_evenimente
        ostrel_live_comun ostrel_sesiune ostrel_api ostrel_raport ostrel_ui Qt6::Widgets Qt6::Network QCoro6::Core)
# The temporary public link to an event (the event detail's and the desktop preview's).
ostrel_modul(link_temporar SURSE link_temporar.cpp link_temporar.h
  LEGAT ostrel_evenimente_cereri ostrel_evenimente ostrel_api ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
# The AI chips of an event, its AI text and speed estimate, the icons of the AI's answers
# and the icon of an event.
ostrel_modul(etichete_ai SURSE etichete_ai.cpp etichete_ai.h pictograme_ai.cpp pictograme_ai.h
  text_ai.cpp text_ai.h viteza_est.cpp viteza_est.h
  pictograme_eveniment.cpp pictograme_eveniment.h
  LEGAT ostrel_evenimente ostrel_ui Qt6::Widgets)
