# The widget kit of every screen.

# The foundations: phone palette and theme, the navigator of pages and overlay dialogs with its
# routes and the bottom sheet, painting helpers, icons, text and the fixed-width face, the glass
# decoration, loading and motion components, the logo, the animated search field, the aurora,
# the focus look, the one-line label that shortens its text to its width, the one line of text
# that shrinks to fit, the rounded corners of a box of live widgets, the body of a desktop host of a phone screen, the
# whole display for a page's full-screen layout, the
# layout that wraps its items in rows, the scrolling column that makes only the rows near its
# viewport, the card rows that list views paint, the rebuild of a screen's column and the colour set that hosts give the inventory,
# clips, legal and news views; the on/off switch and its row, the row of day chips; the count of
# appearance changes.
ostrel_modul(ui SURSE
  theme.cpp theme.h
  gazda_flotanta.cpp gazda_flotanta.h
  curbe.cpp curbe.h
  navigator.cpp navigator.h
  foaie_jos.cpp foaie_jos.h
  desen.cpp desen.h
  pictograme.cpp pictograme.h
  text.cpp text.h
  text_potrivit.cpp text_potrivit.h
  font_fix.cpp font_fix.h
  sticla.cpp sticla.h
  incarcare.cpp incarcare.h
  miscare.cpp miscare.h
  sigla.cpp sigla.h
  cautare_animata.cpp cautare_animata.h
  aurora.cpp aurora.h
  focus.cpp focus.h
  card_tastatura.cpp card_tastatura.h
  pictograme_armare.cpp pictograme_armare.h
  tasta_enter.cpp tasta_enter.h
  eticheta_scurtata.cpp eticheta_scurtata.h
  buton_tinut.cpp buton_tinut.h
  colturi.cpp colturi.h
  gazda_ecran.cpp gazda_ecran.h
  ecran_intreg.cpp ecran_intreg.h
  rand_flux.cpp rand_flux.h
  lista_virtuala.cpp lista_virtuala.h
  rand_card.cpp rand_card.h
  comutator.cpp comutator.h
  chipuri_zile.cpp chipuri_zile.h
  coloana.h
  inv_culori.cpp inv_culori.h
  tema_schimbata.cpp tema_schimbata.h
  LEGAT ostrel_baza Qt6::Widgets Qt6::DBus QCoro6::Core QCoro6::DBus)
# The everyday jobs: friendly errors and the error card, transient messages, confirmations and
# prompts and the pieces of dialogs, the input field, links and the support call, picking a
# picture, the small building blocks; the non-modal panel dragged up and down over the bottom of
# a view.
ostrel_modul(ui_mesaje SURSE
  alege_poza.cpp alege_poza.h
  mesaj_prietenos.cpp mesaj_prietenos.h
  mesaje.cpp mesaje.h
  dialoguri.cpp dialoguri.h
  unelte_dialog.cpp unelte_dialog.h
  alege_ora.cpp alege_ora.h
  camp.cpp camp.h
  legaturi.cpp legaturi.h
  blocuri.cpp blocuri.h
  mesaj_eroare.cpp mesaj_eroare.h
  eticheta_taiata.cpp eticheta_taiata.h
  panou_tras.cpp panou_tras.h
  LEGAT ostrel_ui ostrel_api ostrel_raport ostrel_baza Qt6::Widgets QCoro6::Core)
# The connection check of the start screen.
ostrel_modul(ui_conexiune SURSE verificare_conexiune.cpp verificare_conexiune.h
  LEGAT ostrel_ui_mesaje ostrel_ui ostrel_api Qt6::Widgets)
# Six-digit code entry, its phase controller and the code dialog.
ostrel_modul(cod SURSE cod.cpp cod.h LEGAT ostrel_ui ostrel_api Qt6::Widgets QCoro6::Core)
# The swipe between neighbouring cameras: its gesture (no widgets), the component around a
# picture with the neighbour's label, and the camera-name label of the screen it opens.
ostrel_modul(ui_glisare SURSE
  gest_glisare.cpp gest_glisare.h
  glisare.cpp glisare.h
  eticheta_camera.cpp eticheta_camera.h
  LEGAT ostrel_ui ostrel_live_comun ostrel_baza Qt6::Widgets)
# The day picker with a range (the calendar dialog and the icons of its button row).
ostrel_modul(alege_zi_pc SURSE alege_zi_pc.cpp alege_zi_pc.h LEGAT ostrel_ui Qt6::Widgets QCoro6::Core)
# The QR code of a text (libqrencode) and the clipboard copy of a secret that clears itself.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET GLOBAL libqrencode)
ostrel_modul(ui_cod_qr SURSE cod_qr.cpp cod_qr.h copiere_secreta.cpp copiere_secreta.h
  LEGAT ostrel_baza Qt6::Gui PRIVAT PkgConfig::QRENCODE)
# The access-hours selector of a share (a switch, the day chips, the two times), over the hours
# limit's rules of the alarms' core.
ostrel_modul(ui_selector_ore SURSE selector_ore.cpp selector_ore.h
  LEGAT ostrel_saptamana ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
