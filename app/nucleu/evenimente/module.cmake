# The event record and what every event view reads of it: the record and its list reader, the
# date-time reader and the camera-local clock, the table of event classes, the AI texts, and
# the palette colours that these hand out.
ostrel_modul(evenimente SURSE
  eveniment.cpp eveniment.h
  data_ora.cpp data_ora.h
  ceas_camera.cpp ceas_camera.h
  clase_evenimente.cpp clase_evenimente.h
  texte_ai.cpp texte_ai.h
  paleta_nucleu.cpp paleta_nucleu.h
  LEGAT ostrel_sesiune ostrel_modele Qt6::Gui Qt6::Core)
