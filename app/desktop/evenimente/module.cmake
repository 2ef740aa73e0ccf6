# The desktop pages of events and detections.

# Stand-in of the "Activitate" page until the activity page is built: the latest detections,
# each with its synchronised clip in a dialog window.
ostrel_modul(activitate_provizorie_pc SURSE activitate_provizorie_pc.cpp activitate_provizorie_pc.h
  LEGAT ostrel_ecrane_clip_detectie ostrel_cadru_pc ostrel_fereastra_pc ostrel_tema_pc ostrel_evenimente_clip ostrel_evenimente
        ostrel_sesiune ostrel_api ostrel_raport ostrel_ui Qt6::Widgets QCoro6::Core)
