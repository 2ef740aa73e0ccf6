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

# The camera screen's searches and kept clips without widgets: the plate as searched, the
# searches' texts and their request, a result's title, date and destination, the kept clip's
# file name.
ostrel_modul(camera_cautari SURSE cautari_camera.cpp cautari_camera.h
  LEGAT ostrel_evenimente_cereri ostrel_evenimente_timp ostrel_api Qt6::Core QCoro6::Core)
# The camera screen's timeline texts (the span under the bar, its zoom bounds) and the rule that
# fits a one-line text into a width, shared by both designs.
ostrel_modul(camera_text_bara SURSE text_bara.cpp text_bara.h LEGAT ostrel_inregistrari Qt6::Core)

# The class chips and the filter note of the camera screen's classic design.
ostrel_modul(camera_filtre_clasice SURSE filtre_clasice.cpp filtre_clasice.h
  LEGAT ostrel_evenimente Qt6::Core Qt6::Gui)
# The texts of the unified camera screen's header subtitle and of the badges over its picture.
ostrel_modul(camera_insigne SURSE insigne_camera.cpp insigne_camera.h
  LEGAT ostrel_modele Qt6::Core)
# The camera screen's playback engine without widgets and players: its state, the values shared
# by every camera screen of the run, and its decisions (where a start plays from, the failure
# ladder, what a player's report asks for).
ostrel_modul(camera_motor SURSE motor_playback.cpp motor_playback.h
  LEGAT ostrel_inregistrari ostrel_evenimente Qt6::Core)
