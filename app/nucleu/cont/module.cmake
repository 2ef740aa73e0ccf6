# The account's own actions without widgets: its deletion ("cont_sterge").
ostrel_modul(cont SURSE stergere_cont.cpp stergere_cont.h
  LEGAT ostrel_api Qt6::Core QCoro6::Core)
