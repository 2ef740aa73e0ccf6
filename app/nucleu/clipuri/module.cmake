# The user's clips page without widgets: the cloud clips, their deletion and the sent links
# ("clipuri", "clip_sterge", "linkuri"), and the texts their cards show.
ostrel_modul(clipuri SURSE clipuri.cpp clipuri.h
  LEGAT ostrel_evenimente_timp ostrel_inventar_date ostrel_api ostrel_baza Qt6::Core QCoro6::Core)
