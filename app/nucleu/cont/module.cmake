# The account's own actions without widgets: its deletion ("cont_sterge").
ostrel_modul(cont SURSE stergere_cont.cpp stergere_cont.h
  LEGAT ostrel_api Qt6::Core QCoro6::Core)
# The catalogue of paid service modules without widgets: "module", "modul_cere", the module
# record and the texts written from it.
ostrel_modul(cont_module SURSE module.cpp module.h
  LEGAT ostrel_api Qt6::Core QCoro6::Core)
# The devices on which the account is signed in: "sesiuni", "sesiune_inchide", the device
# record and the texts written from it.
ostrel_modul(cont_telefoane SURSE telefoane.cpp telefoane.h
  LEGAT ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
