# Error and timing reports.
ostrel_modul(raport SURSE raport.cpp raport.h LEGAT ostrel_baza ostrel_api Qt6::Core QCoro6::Core)
