# The event record and what every event view reads of it: the record and its list reader, the
# date-time reader and the camera-local clock, the table of event classes, the AI texts, and
# the palette colours that these hand out.
ostrel_modul(evenimente SURSE
  nucleu/evenimente/eveniment.cpp nucleu/evenimente/eveniment.h
  nucleu/evenimente/data_ora.cpp nucleu/evenimente/data_ora.h
  nucleu/evenimente/ceas_camera.cpp nucleu/evenimente/ceas_camera.h
  nucleu/evenimente/clase_evenimente.cpp nucleu/evenimente/clase_evenimente.h
  nucleu/evenimente/texte_ai.cpp nucleu/evenimente/texte_ai.h
  nucleu/evenimente/paleta_nucleu.cpp nucleu/evenimente/paleta_nucleu.h
  LEGAT ostrel_stare Qt6::Gui Qt6::Core)
