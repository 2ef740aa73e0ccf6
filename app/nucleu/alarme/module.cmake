# The core of alarms, schedules and inventory: the inventory's date texts, its read and rules; the alarm panel's
# status ("cp_stare") with what its screen shows and sends and the order of its reads; the weekly windows as the week bands
# draw them and the hours limit of a shared access; the cameras' detection schedules and their
# requests.
ostrel_modul(inventar_date SURSE date_inventar.cpp date_inventar.h LEGAT ostrel_baza Qt6::Core)
# The equipment inventory: its read ("inventar"), the tree, the routers' links, the warranty,
# the health summary and the count line; the maintenance contract's card texts and the request for an offer.
ostrel_modul(inventar SURSE inventar.cpp inventar.h mentenanta.cpp mentenanta.h
  LEGAT ostrel_inventar_date ostrel_evenimente_timp ostrel_api ostrel_modele ostrel_baza Qt6::Core QCoro6::Core)
ostrel_modul(alarme_centrala SURSE centrala.cpp centrala.h citiri_centrala.cpp citiri_centrala.h
  LEGAT ostrel_echipamente_comanda ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
ostrel_modul(saptamana SURSE saptamana.cpp saptamana.h ore_acces.cpp ore_acces.h LEGAT ostrel_baza Qt6::Core)
ostrel_modul(program_camere SURSE program_camere.cpp program_camere.h
  LEGAT ostrel_api ostrel_modele ostrel_baza Qt6::Core QCoro6::Core)
# A camera's recording schedule on its recorder ("rec_program", "rec_program_salveaza"): the
# blocks as read, drawn and changed, and their saving, one write at a time.
ostrel_modul(program_inregistrare SURSE program_inregistrare.cpp program_inregistrare.h
  LEGAT ostrel_echipamente_comanda ostrel_echipamente_copiere ostrel_lucru_fundal ostrel_raport ostrel_api ostrel_modele ostrel_baza Qt6::Core QCoro6::Core)
# The automatic arming schedules of a device: their requests, the texts of their cards, the week
# band's rules and the form's state with the body it saves.
ostrel_modul(program_armare SURSE program_armare.cpp program_armare.h
  LEGAT ostrel_saptamana ostrel_api ostrel_baza Qt6::Core QCoro6::Core)
# The access journal: its read ("jurnal_acces"), the kind filters and periods, and the texts of its rows.
ostrel_modul(jurnal_acces SURSE jurnal_acces.cpp jurnal_acces.h
  LEGAT ostrel_evenimente_timp ostrel_api ostrel_baza Qt6::Core QCoro6::Core)
