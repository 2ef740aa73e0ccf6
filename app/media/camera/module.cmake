# The recorded playback's pieces that the phone-layout screens and the desktop pages share.

# The player of one start of a recorded playback: made without the live low-latency set,
# opened with the recording's options, initialised within a limit, released once; and where its
# picture sits in a cell.
ostrel_modul(camera_jucator SURSE jucator_inregistrare.cpp jucator_inregistrare.h imagine_jucator.cpp imagine_jucator.h
  LEGAT ostrel_live_comun ostrel_video Qt6::Widgets QCoro6::Core)
# The phone-style clip routes, whose pieces the desktop export shares: the export into the
# gallery with its sheets and dialogs, the exact interval, the cloud clip request and the
# download of a server file.
ostrel_modul(camera_export SURSE export_clip.cpp export_clip.h
  LEGAT ostrel_descarcare_fisier ostrel_inregistrari_export ostrel_live_captura ostrel_live_unelte ostrel_store ostrel_ui_mesaje ostrel_ui ostrel_api
        ostrel_modele ostrel_baza Qt6::Widgets QCoro6::Core)

