# The equipment's core: the device command ("comanda": its body and the text of its outcome),
# the device record with its readers and the device list ("echipamente"), the arming of several
# devices ("armare"), the press of a relay button ("buton_apasa"), what the device list
# shows of its devices (groups, card texts, offered buttons), a disk's format followed to its
# end ("formatare", "stare_formatare"), the add-device request ("cerere_echipament") and the
# customer's own camera groups ("grupuri", "grup_salveaza", "grup_atribuie", "grup_sterge"), and a
# camera's public visibility ("vizibilitate") and the cameras on the customer's web site
# ("site_live", "site_live_nou", "site_live_mod", "site_live_sterge").
ostrel_modul(echipamente_comanda SURSE comanda.cpp comanda.h
  LEGAT ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
# A camera setting copied to other cameras: the targets and the copy, one command after another;
# the image settings of a camera, read and made ready to send, and saved by themselves one write
# at a time; whether the camera records ("rec_stare", "rec_pornit").
ostrel_modul(echipamente_copiere SURSE copiere_camere.cpp copiere_camere.h reglaj_imagine.cpp reglaj_imagine.h
  salvare_comanda.cpp salvare_comanda.h inregistrare_camera.cpp inregistrare_camera.h
  LEGAT ostrel_echipamente_comanda ostrel_lucru_fundal ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
# The per-device detection-box preference, kept in the store ("casete_detectie").
ostrel_modul(echipamente_casete SURSE casete.cpp casete.h
  LEGAT ostrel_store ostrel_baza Qt6::Core QCoro6::Core)
ostrel_modul(echipamente SURSE
  echipament.cpp echipament.h
  buton_apasa.cpp buton_apasa.h
  lista_echipamente.cpp lista_echipamente.h
  formatare.cpp formatare.h
  cerere_echipament.cpp cerere_echipament.h
  grupuri_proprii.cpp grupuri_proprii.h
  vizibilitate.cpp vizibilitate.h
  site_live.cpp site_live.h
  LEGAT ostrel_echipamente_comanda ostrel_lucru_fundal ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
