# The desktop video wall.

# The wall's layout: the current layout, the named layouts, the operations that change them,
# how they are stored, and the dialog that names a layout.
ostrel_modul(perete_pc SURSE stare_grila_pc.cpp stare_grila_pc.h
  LEGAT ostrel_perete ostrel_modele ostrel_tema_pc ostrel_ui_mesaje ostrel_raport Qt6::Widgets QCoro6::Core)
# The pan-tilt-zoom overlay of the enlarged camera with its hold loop, and the door dialog.
ostrel_modul(ptz_pc SURSE ptz_pc.cpp ptz_pc.h usa_pc.cpp usa_pc.h
  LEGAT ostrel_live_unelte ostrel_live_comenzi ostrel_tema_pc ostrel_ui_mesaje ostrel_ui ostrel_api ostrel_modele
        ostrel_raport Qt6::Widgets QCoro6::Core)
# One tile of the wall and the enlarged camera (badges, controls, talk, snapshot), the empty
# cell and the drag label.
ostrel_modul(dala_pc SURSE dala_pc.cpp dala_pc.h jucatori_perete.cpp jucatori_perete.h
  LEGAT ostrel_ptz_pc ostrel_live_player ostrel_echipamente_butoane ostrel_live_vorbire ostrel_live_captura
        ostrel_evenimente ostrel_trafic ostrel_cadru_pc ostrel_tema_pc ostrel_sesiune ostrel_modele ostrel_raport ostrel_ui
        Qt6::Widgets QCoro6::Core)
# The "Monitor" page: the wall view with its drag and drop, the enlarged camera, the clip view,
# the toolbar, the status bar, the keys, and the camera sidebar (layouts, grouped cameras,
# filter, drag sources).
ostrel_modul(live_pc SURSE live_pc.cpp live_pc.h antet_live_pc.cpp antet_live_pc.h perete_pc.cpp perete_pc.h
  panou_detectii.cpp panou_detectii.h locatii_pc.cpp locatii_pc.h
  LEGAT ostrel_evenimente_perete ostrel_evenimente_clip ostrel_poze_randuri ostrel_dala_pc ostrel_perete_pc ostrel_clip_detectie ostrel_app_pc ostrel_cadru_pc ostrel_trafic
        ostrel_tema_pc ostrel_live_player ostrel_api ostrel_sesiune ostrel_modele ostrel_ui Qt6::Widgets QCoro6::Core)
