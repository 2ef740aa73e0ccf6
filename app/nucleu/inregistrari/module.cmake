# The recordings of a camera. The media service's recording calls (recorded days and months,
# playback sessions and their control, cloud recordings) with the addresses of its files and
# the texts of camera-local time, used by every owner of recorded playback, the calendar and
# the exports;
ostrel_modul(inregistrari_media SURSE
  client_media.cpp client_media.h
  adrese_media.cpp adrese_media.h
  tipuri_zi.cpp tipuri_zi.h
  timp_zi.cpp timp_zi.h
  LEGAT ostrel_api ostrel_modele Qt6::Network Qt6::Core QCoro6::Core QCoro6::Network)
# and the recorded day of the camera screen: the readers of the backend's day descriptions,
# the day model with its loaders and time functions, its derived views and the alignment onto
# recorded time, and the rules of moving on the day (drag ends, zoom, filter, day steps).
ostrel_modul(inregistrari SURSE
  fragment.cpp fragment.h
  marcaje.cpp marcaje.h
  taiere.cpp taiere.h
  vederi_zi.cpp vederi_zi.h
  aliniere.cpp aliniere.h
  navigare_zi.cpp navigare_zi.h
  model_zi.cpp model_zi.h
  incarcare_zi.cpp
  LEGAT ostrel_inregistrari_media ostrel_evenimente_timp ostrel_notificari ostrel_sesiune ostrel_api ostrel_raport
    ostrel_modele ostrel_baza Qt6::Core QCoro6::Core)
# The actions on an interval kept on the server (keep, lock, delete, release): their rules,
# texts, request bodies and calls.
ostrel_modul(inregistrari_fragment SURSE
  fragment_actiune.cpp fragment_actiune.h
  LEGAT ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
# The window of the day shown by the desktop recordings page's timeline strip and its rules.
ostrel_modul(inregistrari_fereastra SURSE
  fereastra_timp.cpp fereastra_timp.h
  LEGAT Qt6::Core)
# The export of a recorded clip on the media service: the job's start and polling, the finished
# file's address, the streaming of a file, the progress holder and the texts of the routes; the
# exact interval's rules; safe file names, the target folder and the whole-or-nothing download.
ostrel_modul(inregistrari_export SURSE
  export_clip.cpp export_clip.h interval_exact.cpp interval_exact.h salvare_clip.cpp salvare_clip.h
  LEGAT ostrel_inregistrari_media ostrel_api ostrel_modele ostrel_baza Qt6::Network Qt6::Core QCoro6::Core QCoro6::Network)
