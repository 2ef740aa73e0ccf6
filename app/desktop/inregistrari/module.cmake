# The desktop recordings page.

# One camera of the page: its playback session, its player and its day's spans and detection
# intervals, started again at every change of position.
ostrel_modul(redare_pc SURSE redare_pc.cpp redare_pc.h fragment_pc.h
  LEGAT ostrel_camera_jucator ostrel_camera_sesiune ostrel_inregistrari_media ostrel_modele Qt6::Widgets QCoro6::Core)

# The page's timeline strip: rows of spans and detections over a window of the day, its ticks,
# play head and plates, and its tap, drag and wheel gestures.
ostrel_modul(linie_pc SURSE linie_pc.cpp linie_pc.h
  LEGAT ostrel_inregistrari_fereastra ostrel_inregistrari_media ostrel_tema_pc Qt6::Widgets)
# The page itself: the camera column, the header's day and clip actions, the cells and their
# overlays, the command bar, the time model, the starts of every camera in step, the tick, the
# day's data, detection jumps, the class filter, pause and keys.
ostrel_modul(inregistrari_pc SURSE inregistrari_pc.cpp inregistrari_pc.h celula_redare_pc.cpp celula_redare_pc.h
  coloana_camere_pc.cpp coloana_camere_pc.h
  LEGAT ostrel_redare_pc ostrel_linie_pc ostrel_export_pc ostrel_alege_zi_pc ostrel_camera_fragment ostrel_ecrane_clipuri
        ostrel_live_unelte ostrel_inregistrari_fereastra ostrel_inregistrari_media ostrel_inregistrari
        ostrel_cadru_pc ostrel_tema_pc ostrel_sesiune ostrel_live_comun ostrel_baza ostrel_api ostrel_raport ostrel_modele ostrel_ui
        Qt6::Widgets QCoro6::Core)
# The desktop clip export into Downloads/Ostrel Zadeda (or the cloud clip request), with its
# dialogs and its persistent message.
ostrel_modul(export_pc SURSE export_pc.cpp export_pc.h
  LEGAT ostrel_camera_export ostrel_descarcare_fisier ostrel_inregistrari_export ostrel_inregistrari_media ostrel_tema_pc ostrel_live_unelte ostrel_ui_mesaje ostrel_store
        ostrel_ui ostrel_api ostrel_modele Qt6::Widgets QCoro6::Core)
