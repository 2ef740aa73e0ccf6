# The user's clips page: the cloud clips list (also shown alone by the recordings page), the
# downloads history and the sent links, in three tabs.
ostrel_modul(ecrane_clipuri SURSE
  clipuri_screen.cpp clipuri_screen.h
  clipuri_vedere.cpp clipuri_vedere.h
  descarcari_vedere.cpp descarcari_vedere.h
  linkuri_vedere.cpp linkuri_vedere.h
  piese_clipuri.cpp piese_clipuri.h
  LEGAT ostrel_clipuri ostrel_live_captura ostrel_store ostrel_api ostrel_ui_mesaje ostrel_ui
        Qt6::Widgets QCoro6::Core)
# The screens that the layers above may include: the clips page and the cloud clips list.
ostrel_ecrane_publice(clipuri_screen.h clipuri_vedere.h)
