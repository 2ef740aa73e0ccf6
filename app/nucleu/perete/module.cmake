# The video wall's data: one layout of the wall and the JSON form in which the wall and the
# named layouts are stored.
ostrel_modul(perete SURSE grila_pc.cpp grila_pc.h LEGAT ostrel_modele Qt6::Core)
