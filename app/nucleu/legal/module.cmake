# The legal documents, what's new and the data-protection requests: requests, replies, the
# document markup and the once-per-version what's-new rule.
ostrel_modul(legal SURSE legal.cpp legal.h
  LEGAT ostrel_api ostrel_store ostrel_evenimente ostrel_modele Qt6::Core QCoro6::Core)
