# The account's desktop pages.

# What the payment and document pages share: the date text, the safe opener of their
# documents and payment pages, the section heading, and their icons.
ostrel_modul(blocuri_cont_pc SURSE blocuri_cont_pc.cpp blocuri_cont_pc.h pictograme_cont_pc.cpp pictograme_cont_pc.h
  LEGAT ostrel_cont_plati ostrel_tema_pc ostrel_raport ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
# "Plăți": the totals, the unpaid invoices with their online payment and its check, the bank
# transfer details and the instalment plans.
ostrel_modul(plati_pc SURSE plati_pc.cpp plati_pc.h
  LEGAT ostrel_blocuri_cont_pc ostrel_cont_plati ostrel_tema_pc ostrel_raport ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
# "Documente": the invoices table with their PDF chips, the contracts and the other documents,
# and the reload of a list whose links are too old.
ostrel_modul(documente_pc SURSE documente_pc.cpp documente_pc.h
  LEGAT ostrel_blocuri_cont_pc ostrel_cont_documente ostrel_tema_pc ostrel_raport ostrel_ui Qt6::Widgets QCoro6::Core)
# "Abonament": the subscription page in the phone theme, reloaded at each return to the
# foreground.
ostrel_modul(abonament_pc SURSE abonament_pc.cpp abonament_pc.h
  LEGAT ostrel_ecrane_cont ostrel_app_pc ostrel_ui Qt6::Widgets)
# "Cereri": the account's service requests in expanding cards and the form of a new one.
ostrel_modul(tichete_pc SURSE tichete_pc.cpp tichete_pc.h
  LEGAT ostrel_blocuri_cont_pc ostrel_cont_tichete ostrel_ecrane_cont ostrel_tema_pc ostrel_raport ostrel_ui Qt6::Widgets QCoro6::Core)
