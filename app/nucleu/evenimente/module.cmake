# The camera wall-clock time that every view of recorded or detected moments reads: the one
# date-time reader and the camera-local clock. QtCore only, so the recordings core needs no
# more than that of this folder.
ostrel_modul(evenimente_timp SURSE
  data_ora.cpp data_ora.h
  ceas_camera.cpp ceas_camera.h
  LEGAT ostrel_sesiune Qt6::Core)
# The event record and what every event view reads of it: the record and its list reader, the
# table of event classes, the AI texts and tags, the palette colours that these hand out, which
# icon stands for an event, and what the vehicle block reads of a plate reading.
ostrel_modul(evenimente SURSE
  eveniment.cpp eveniment.h
  vehicul_eveniment.cpp vehicul_eveniment.h
  clase_evenimente.cpp clase_evenimente.h
  texte_ai.cpp texte_ai.h
  paleta_nucleu.cpp paleta_nucleu.h
  icon_eveniment.cpp icon_eveniment.h
  taguri_ai.cpp taguri_ai.h
  LEGAT ostrel_evenimente_timp ostrel_sesiune ostrel_modele Qt6::Gui Qt6::Core)
# The requests of the events: the one "evenimente" builder with its reply reader, the phone
# list's paging, its vehicle search, and the small actions (event settings, arming, make
# naming, temporary link).
ostrel_modul(evenimente_cereri SURSE
  cerere_evenimente.cpp cerere_evenimente.h
  lista_evenimente.cpp lista_evenimente.h
  cautare_vehicul.cpp cautare_vehicul.h
  cerere_activitate.cpp cerere_activitate.h
  actiuni_evenimente.cpp actiuni_evenimente.h
  LEGAT ostrel_evenimente ostrel_api ostrel_baza ostrel_modele Qt6::Core QCoro6::Core)
# Whether a detection clip can be shown for an event, and where it starts.
ostrel_modul(evenimente_clip SURSE clip_posibil.cpp clip_posibil.h
  LEGAT ostrel_evenimente ostrel_modele Qt6::Core)
# The live event panel's feed: its requests, the 15 s poll, the merge of new events.
ostrel_modul(evenimente_flux SURSE stare_flux_evenimente.cpp stare_flux_evenimente.h
  LEGAT ostrel_evenimente_cereri ostrel_raport ostrel_baza ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
# The site reports ("rapoarte": one report read from the reply, and a report's body cut into
# blocks), the detection statistics ("statistici") with the texts and series their screen shows,
# and a camera's people counting (the device command "numarare").
ostrel_modul(evenimente_rapoarte SURSE raport_obiectiv.cpp raport_obiectiv.h statistici.cpp statistici.h
  numarare.cpp numarare.h
  LEGAT ostrel_echipamente_comanda ostrel_evenimente_timp ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
# The video wall's detections: the cameras read, the 10 s poll, the merge, the recent test.
ostrel_modul(evenimente_perete SURSE detectii_perete.cpp detectii_perete.h
  LEGAT ostrel_evenimente_cereri ostrel_raport ostrel_baza ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
# The desktop activity page's list state: its day, filter and camera, the events held, and the
# reads of 100 at a time with their generation and the fresh read that follows a running one.
ostrel_modul(evenimente_activitate SURSE stare_activitate.cpp stare_activitate.h
  LEGAT ostrel_evenimente_cereri ostrel_raport ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
