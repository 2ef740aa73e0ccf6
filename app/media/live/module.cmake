# The live video's pieces that the phone-layout screens and the desktop pages share.

# The stored picture of a camera, shown before a live view's first frame and while it is paused.
ostrel_modul(live_miniatura SURSE imagine_miniatura.cpp imagine_miniatura.h
  LEGAT ostrel_sesiune Qt6::Widgets QCoro6::Core)
# Digital zoom of a live or recorded picture, cropped by the player itself for a player's picture.
ostrel_modul(live_zoom SURSE zoom_imagine.cpp zoom_imagine.h
  LEGAT ostrel_live_comun ostrel_ui ostrel_video Qt6::Widgets)
# The live views' tools: action tiles, tool bar, pill and shortcut, their icons, the list row of
# their sheets, the door commands' rows, sheet and sending, the pan-tilt-zoom pad, the saved
# positions' sheet and the snapshot action.
ostrel_modul(live_unelte SURSE
  pictograme_live.cpp pictograme_live.h
  unelte.cpp unelte.h
  rand_lista.cpp rand_lista.h
  comanda_usa.cpp comanda_usa.h
  ptz_panou.cpp ptz_panou.h
  pozitii_salvate.cpp pozitii_salvate.h
  poza_live.cpp poza_live.h
  LEGAT ostrel_live_comenzi ostrel_live_captura ostrel_sesiune ostrel_ui_mesaje ostrel_ui ostrel_api ostrel_modele
        ostrel_raport Qt6::Widgets QCoro6::Core)
# The live picture of one camera: its start with retries, stop and resume, its quality (SD, HD
# or automatic, the HD trial and banner), its layers and the screen kept awake while it plays.
ostrel_modul(live_player SURSE
  live_player.cpp live_player.h
  live_player_afisaj.cpp
  live_player_calitate.cpp
  pictograme_player.cpp pictograme_player.h
  LEGAT ostrel_live_adresa ostrel_live_retea ostrel_ui_mesaje ostrel_live_miniatura ostrel_live_zoom ostrel_live_comun ostrel_flux_es ostrel_trafic ostrel_sesiune
  ostrel_modele ostrel_raport ostrel_ui ostrel_video Qt6::Widgets QCoro6::Core)
