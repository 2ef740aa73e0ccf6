# The account's own actions without widgets: its deletion ("sterge_cere", "cont_sterge"), the
# password change and the contact change with its code ("parola_schimba", "contact_cere",
# "contact_confirma").
ostrel_modul(cont SURSE stergere_cont.cpp stergere_cont.h schimbari_cont.cpp schimbari_cont.h
  LEGAT ostrel_api Qt6::Core QCoro6::Core)
# The catalogue of paid service modules without widgets: "module", "modul_cere", the module
# record and the texts written from it.
ostrel_modul(cont_module SURSE module.cpp module.h
  LEGAT ostrel_api Qt6::Core QCoro6::Core)
# The devices on which the account is signed in: "sesiuni", "sesiune_inchide", the device
# record and the texts written from it.
ostrel_modul(cont_telefoane SURSE telefoane.cpp telefoane.h
  LEGAT ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
# What the customer owes and the online payment of an invoice, with the money and date texts and
# the tolerant reading of the account pages' replies.
ostrel_modul(cont_plati SURSE plati.cpp plati.h texte_cont.cpp texte_cont.h citire_json.cpp citire_json.h
  LEGAT ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
# Everything issued to the customer.
ostrel_modul(cont_documente SURSE documente.cpp documente.h
  LEGAT ostrel_cont_plati ostrel_api Qt6::Core QCoro6::Core)
# The profile form's rules: the schema shown, the blank required field, "profil_salveaza".
ostrel_modul(cont_profil SURSE profil.cpp profil.h
  LEGAT ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
# The cloud contract without widgets: "cloud_info" and its readers, the page's money and date
# texts, the status card of a subscription, its cancellation or reactivation, and the plans:
# their cards, a purchase, a change and the payment method; the cloud seats and the non-stop
# add-on.
ostrel_modul(cont_abonament SURSE abonament.cpp abonament.h texte_abonament.cpp texte_abonament.h planuri.cpp planuri.h
  locuri_cloud.cpp locuri_cloud.h
  LEGAT ostrel_cont_plati ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
# The number-plate lists of the cameras that read plates: "numere" and its entries.
ostrel_modul(cont_numere SURSE numere_lpr.cpp numere_lpr.h
  LEGAT ostrel_cont_plati ostrel_api Qt6::Core QCoro6::Core)
# Service requests: the types, "tichete" and its record with the texts written from it, and a
# new request, "tichet_nou", with its keys, its preferred time and its growing deadline.
ostrel_modul(cont_tichete SURSE tichete.cpp tichete.h
  LEGAT ostrel_cont_plati ostrel_api ostrel_baza Qt6::Core QCoro6::Core)
