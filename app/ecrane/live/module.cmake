# The live video's components shared by the live screens.

# The stored picture of a camera, shown before a live view's first frame and while it is paused.
ostrel_modul(live_miniatura SURSE imagine_miniatura.cpp imagine_miniatura.h
  LEGAT ostrel_sesiune Qt6::Widgets QCoro6::Core)
# Digital zoom of a live or recorded picture, cropped by the player itself for a player's picture.
ostrel_modul(live_zoom SURSE zoom_imagine.cpp zoom_imagine.h
  LEGAT ostrel_live_comun ostrel_ui ostrel_video Qt6::Widgets)
# The live picture of one camera: its start with retries, stop and resume, its layers and the
# screen kept awake while it plays.
ostrel_modul(live_player SURSE
  live_player.cpp live_player.h
  live_player_afisaj.cpp
  pictograme_live.cpp pictograme_live.h
  LEGAT ostrel_live_miniatura ostrel_live_zoom ostrel_live_comun ostrel_flux_es ostrel_trafic ostrel_sesiune
  ostrel_modele ostrel_raport ostrel_ui ostrel_video Qt6::Widgets QCoro6::Core)
