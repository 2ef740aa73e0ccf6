# The live screen of one camera: the routing to the camera screen and the classic live screen
# with its badges, tools, tiles, talk, detection clip and panel.
ostrel_modul(live_ecran SURSE live_screen.cpp live_screen.h
  LEGAT ostrel_live_player ostrel_live_unelte ostrel_camera_usa ostrel_camera_ecran ostrel_ecrane_altele ostrel_live_captura
        ostrel_ecrane_evenimente ostrel_clip_detectie ostrel_ecrane_echipamente ostrel_evenimente_clip ostrel_live_vorbire
        ostrel_live_inregistrare ostrel_ui_glisare ostrel_trafic ostrel_camera_insigne ostrel_sesiune ostrel_raport ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
# The screens that the layers above may include.
ostrel_ecrane_publice(live_screen.h)
