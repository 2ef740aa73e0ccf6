# The event record and what every event view reads of it: the date-time reader and the
# camera-local clock.
ostrel_modul(evenimente SURSE
  nucleu/evenimente/data_ora.cpp nucleu/evenimente/data_ora.h
  nucleu/evenimente/ceas_camera.cpp nucleu/evenimente/ceas_camera.h
  LEGAT ostrel_stare Qt6::Core)
