# The phone event list's rows: the model of headings and events, the delegate that paints
# them, and the icons of the list's controls (apart, so the benchmark links only these).
ostrel_modul(lista_evenimente SURSE
  model_lista_evenimente.cpp model_lista_evenimente.h
  delegat_lista_evenimente.cpp delegat_lista_evenimente.h
  pictograme_lista.cpp pictograme_lista.h
  LEGAT ostrel_poze_randuri ostrel_etichete_ai ostrel_evenimente ostrel_ui Qt6::Widgets)
# The screens of events and detections: the event list, the event detail (also
# opened by an event's identifier, with its make naming and temporary link, and its vehicle
# block) and a device's event settings; the AI verdict control, the site reports, the detection
# statistics with their bar charts and the people counting.
ostrel_modul(ecrane_evenimente SURSE
  evenimente_screen.cpp evenimente_screen.h
  eveniment_screen.cpp eveniment_screen.h
  vehicul_ev.cpp vehicul_ev.h
  pictograme_vehicul.cpp pictograme_vehicul.h
  setari_evenimente_screen.cpp setari_evenimente_screen.h
  flux_evenimente.cpp flux_evenimente.h
  rand_flux_evenimente.cpp rand_flux_evenimente.h
  pictograme_flux.cpp pictograme_flux.h
  mesaje_eveniment.cpp mesaje_eveniment.h
  marcaj_ai.cpp marcaj_ai.h
  media_eveniment.cpp media_eveniment.h
  cutie_ai.cpp cutie_ai.h
  pictograme_detaliu.cpp pictograme_detaliu.h
  rapoarte_screen.cpp rapoarte_screen.h
  raport_screen.cpp raport_screen.h
  statistici_screen.cpp statistici_screen.h
  bare.cpp bare.h
  numarare.cpp numarare.h
  LEGAT ostrel_lista_evenimente ostrel_camera_jucator ostrel_live_zoom ostrel_alege_zi_pc ostrel_ecrane_cauta_imagine ostrel_poze_randuri ostrel_link_temporar ostrel_evenimente_rapoarte ostrel_echipamente ostrel_evenimente_flux ostrel_evenimente_cereri ostrel_evenimente ostrel_ecrane_harta ostrel_ecrane_cont ostrel_ecrane_acces ostrel_etichete_ai
        ostrel_live_poza ostrel_notificari ostrel_sesiune ostrel_api ostrel_raport ostrel_ui_mesaje ostrel_ui
        Qt6::Widgets QCoro6::Core)
# The screens that the layers above may include: the event list, the event detail and a
# device's event settings.
ostrel_ecrane_publice(evenimente_screen.h eveniment_screen.h setari_evenimente_screen.h)
