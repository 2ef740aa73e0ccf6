# The camera screen's core: the owner of a recorded playback session and the names of its
# stream's control.

# The recorded day's interfaces (app/nucleu/inregistrari/) with the part of their
# implementation that the playback engine uses, until the recorded day's own module is in place.
ostrel_modul(inregistrari SURSE
  ../inregistrari/adrese_media.h ../inregistrari/client_media.h ../inregistrari/fragment.h
  ../inregistrari/marcaje.h ../inregistrari/model_zi.h ../inregistrari/timp_zi.h ../inregistrari/tipuri_zi.h
  inregistrari_provizoriu.cpp
  LEGAT ostrel_evenimente ostrel_sesiune ostrel_modele ostrel_api ostrel_raport ostrel_baza
        Qt6::Network QCoro6::Core QCoro6::Network)
# The session of one owner of recorded playback (create with `old`, keep, drop), shared by the
# camera screen, the recordings page and the detection clip; the pid of a session's control;
# the lookups of the day that the engine reads.
ostrel_modul(camera_sesiune SURSE
  detinator_sesiune.cpp detinator_sesiune.h
  control_sesiune.cpp control_sesiune.h
  cautari_zi.cpp cautari_zi.h
  LEGAT ostrel_inregistrari ostrel_modele Qt6::Core QCoro6::Core)
