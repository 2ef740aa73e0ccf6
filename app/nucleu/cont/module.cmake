# The account's own actions without widgets: its deletion ("cont_sterge"); what the customer
# owes and the online payment of an invoice ("plati", "plata_online", "plata_verifica"), with
# the money and date texts of the payment and document pages and the tolerant reading of their
# replies; everything issued to the customer ("documente").
ostrel_modul(cont SURSE stergere_cont.cpp stergere_cont.h
  LEGAT ostrel_api Qt6::Core QCoro6::Core)
ostrel_modul(cont_plati SURSE plati.cpp plati.h texte_cont.cpp texte_cont.h citire_json.cpp citire_json.h
  LEGAT ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
ostrel_modul(cont_documente SURSE documente.cpp documente.h
  LEGAT ostrel_cont_plati ostrel_api Qt6::Core QCoro6::Core)
