# Error and timing reports.
ostrel_modul(raport SURSE raport.cpp raport.h LEGAT ostrel_baza Qt6::Core)
