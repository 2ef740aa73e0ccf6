# The camera screen's core: the owner of a recorded playback session and the names of its
# stream's control.

# The session of one owner of recorded playback (create with `old`, keep, drop), shared by the
# camera screen, the recordings page and the detection clip; the pid of a session's control.
ostrel_modul(camera_sesiune SURSE
  detinator_sesiune.cpp detinator_sesiune.h
  control_sesiune.cpp control_sesiune.h
  LEGAT ostrel_inregistrari_media ostrel_modele Qt6::Core QCoro6::Core)

# The camera screen's day labels, the division of its action buttons into rows and the rows of
# its timeline colour legend.
ostrel_modul(camera_etichete SURSE etichete_zi.cpp etichete_zi.h
  LEGAT ostrel_evenimente_timp ostrel_evenimente Qt6::Core Qt6::Gui)

# The rules of the camera screen's action buttons, its relay buttons, the filmed stream and the
# swipe's neighbour.
ostrel_modul(camera_actiuni SURSE actiuni_camera.cpp actiuni_camera.h
  LEGAT ostrel_modele Qt6::Core)

# The texts of the unified camera screen's header subtitle and of the badges over its picture.
ostrel_modul(camera_insigne SURSE insigne_camera.cpp insigne_camera.h
  LEGAT ostrel_modele Qt6::Core)
