# The legal screens: a document's page and its markup, the data-protection view, what's new
# (the view and the once-per-version notice), and the acceptance gate.
ostrel_modul(ecrane_legal SURSE
  text_legal.cpp text_legal.h
  legal_document.cpp legal_document.h
  gdpr_vedere.cpp gdpr_vedere.h
  noutati_vedere.cpp noutati_vedere.h
  ce_e_nou.cpp ce_e_nou.h
  legal_acceptare.cpp legal_acceptare.h
  LEGAT ostrel_legal ostrel_inventar_date ostrel_sesiune ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
# The screens that the layers above may include: what's new, the data-protection and news
# views, and the acceptance gate.
ostrel_ecrane_publice(ce_e_nou.h gdpr_vedere.h noutati_vedere.h legal_acceptare.h)
