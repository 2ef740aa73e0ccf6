# The equipment's core: the device command ("comanda": its body and the text of its outcome),
# the device record with its readers and the device list ("echipamente"), the arming of several
# devices ("armare"), the press of a relay button ("buton_apasa") and what the device list
# shows of its devices (groups, card texts, offered buttons).
ostrel_modul(echipamente_comanda SURSE comanda.cpp comanda.h
  LEGAT ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
ostrel_modul(echipamente SURSE
  echipament.cpp echipament.h
  buton_apasa.cpp buton_apasa.h
  lista_echipamente.cpp lista_echipamente.h
  LEGAT ostrel_echipamente_comanda ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
