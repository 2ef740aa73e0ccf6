# The desktop pages of events and detections.

# The latest detections, each with its synchronised clip in a dialog window (the clip opener
# serves the activity page's row menu).
ostrel_modul(detectii_recente_pc SURSE detectii_recente_pc.cpp detectii_recente_pc.h
  LEGAT ostrel_clip_detectie ostrel_cadru_pc ostrel_fereastra_pc ostrel_tema_pc ostrel_evenimente_clip ostrel_evenimente_cereri ostrel_evenimente
        ostrel_sesiune ostrel_api ostrel_raport ostrel_ui Qt6::Widgets QCoro6::Core)
# "Activitate": the events of one day in a table (its model and how a row is painted), with the
# day, camera, class and search controls, paging by 100, the row menu and the day picker.
ostrel_modul(evenimente_pc SURSE evenimente_pc.cpp evenimente_pc.h model_evenimente_pc.cpp model_evenimente_pc.h
  delegat_evenimente_pc.cpp delegat_evenimente_pc.h
  LEGAT ostrel_previzualizare_pc ostrel_alege_zi_pc ostrel_detectii_recente_pc ostrel_ecrane_evenimente ostrel_fereastra_pc ostrel_tema_pc ostrel_evenimente_activitate ostrel_echipamente ostrel_evenimente_cereri
        ostrel_evenimente_clip ostrel_evenimente ostrel_notificari ostrel_sesiune ostrel_api ostrel_modele ostrel_raport ostrel_ui_mesaje ostrel_ui
        Qt6::Widgets QCoro6::Core)
# The preview of the activity page's selected event: the media box with the clip's player, the
# event's rows, the AI chips and icons, the temporary link and the shortcuts.
ostrel_modul(previzualizare_pc SURSE previzualizare_pc.cpp previzualizare_pc.h previzualizare_clip.cpp
  cutie_media_pc.cpp cutie_media_pc.h
  LEGAT ostrel_camera_jucator ostrel_poze_randuri ostrel_etichete_ai ostrel_link_temporar ostrel_live_unelte ostrel_cadru_pc ostrel_tema_pc
        ostrel_evenimente ostrel_modele ostrel_ui Qt6::Widgets QCoro6::Core)
