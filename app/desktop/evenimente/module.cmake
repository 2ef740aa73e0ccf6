# The desktop pages of events and detections.

# The column of the "Activitate" stand-in beside the event list: the latest detections, each with
# its synchronised clip in a dialog window.
ostrel_modul(detectii_recente_pc SURSE detectii_recente_pc.cpp detectii_recente_pc.h
  LEGAT ostrel_ecrane_clip_detectie ostrel_cadru_pc ostrel_fereastra_pc ostrel_tema_pc ostrel_evenimente_clip ostrel_evenimente
        ostrel_sesiune ostrel_api ostrel_raport ostrel_ui Qt6::Widgets QCoro6::Core)
