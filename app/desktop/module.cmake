# The desktop shell: its theme and page blocks, the window, the main frame, the application
# root, sign-in.

# The desktop theme, its page blocks and the compact-rows setting, and how the desktop shell
# reaches the encrypted store.
ostrel_modul(tema_pc SURSE tema_pc.cpp tema_pc.h depozit_pc.cpp depozit_pc.h
  LEGAT ostrel_ui ostrel_raport ostrel_store Qt6::Widgets QCoro6::Core)
# The desktop start-up, the window's placement, the foreground and background.
ostrel_modul(app_pc SURSE app_pc.cpp app_pc.h plasare_pc.cpp plasare_pc.h
  LEGAT ostrel_tema_pc ostrel_sesiune ostrel_api ostrel_ui ostrel_raport Qt6::Widgets QCoro6::Core)
# The main frame of the desktop program: its pages, the navigation bus, the side menu, the
# keyboard shortcuts and the routing of tapped notifications.
ostrel_modul(cadru_pc SURSE cadru_pc.cpp cadru_pc.h nav_pc.cpp nav_pc.h meniu_pc.cpp meniu_pc.h pagini_pc.cpp pagini_pc.h
  LEGAT ostrel_notificari ostrel_sesiune ostrel_ui ostrel_tema_pc ostrel_raport Qt6::Widgets QCoro6::Core)
# The desktop sign-in screen (account or access code) and the password-recovery dialog.
ostrel_modul(login_pc SURSE login_pc.cpp login_pc.h
  LEGAT ostrel_sesiune ostrel_ui_mesaje ostrel_cod ostrel_tema_pc ostrel_api ostrel_raport Qt6::Widgets QCoro6::Core)
# The desktop application root: the session of the run, the screen its state names, the start
# and lock screens, and the root navigator.
ostrel_modul(radacina_pc SURSE radacina_pc.cpp radacina_pc.h ecran_lacat_pc.cpp ecran_lacat_pc.h
  LEGAT ostrel_app_pc ostrel_cadru_pc ostrel_login_pc ostrel_ecrane_legal ostrel_lacat ostrel_sesiune ostrel_ui_conexiune ostrel_ui_mesaje ostrel_ui ostrel_tema_pc ostrel_baza
  Qt6::Widgets QCoro6::Core)
# The dialog window in which a phone-layout screen opens over the main frame.
ostrel_modul(fereastra_pc SURSE fereastra_pc.cpp fereastra_pc.h
  LEGAT ostrel_tema_pc ostrel_ui Qt6::Widgets QCoro6::Core)
# The "Sisteme" page: the systems screen under the desktop page header.
ostrel_modul(echipamente_pc SURSE echipamente_pc.cpp echipamente_pc.h
  LEGAT ostrel_ecrane_altele ostrel_tema_pc ostrel_ui Qt6::Widgets)
# The help of the keyboard and mouse shortcuts.
ostrel_modul(scurtaturi_pc SURSE scurtaturi_pc.cpp scurtaturi_pc.h
  LEGAT ostrel_tema_pc ostrel_ui Qt6::Widgets QCoro6::Core)
# The top bar of the main frame, with the camera search.
ostrel_modul(bara_sus_pc SURSE bara_sus_pc.cpp bara_sus_pc.h cautare_pc.cpp cautare_pc.h
  LEGAT ostrel_cadru_pc ostrel_scurtaturi_pc ostrel_sesiune ostrel_tema_pc ostrel_raport ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
# The tray icon, close-to-tray and the orderly exit.
ostrel_modul(tava_pc SURSE tava_pc.cpp tava_pc.h
  LEGAT ostrel_notificari ostrel_incheiere ostrel_sesiune ostrel_raport Qt6::Widgets QCoro6::Core)
# The "Cont" page: the account, sign-out, and the door to the account's other screens.
ostrel_modul(cont_pc SURSE cont_pc.cpp cont_pc.h
  LEGAT ostrel_fereastra_pc ostrel_ecrane_altele ostrel_ecrane_cont ostrel_ecrane_legal ostrel_sesiune ostrel_tema_pc ostrel_ui
        Qt6::Widgets QCoro6::Core)
# The "Acasă" page: arming, the cameras online, what is offline, the latest detections, the
# relay buttons and the doors to a few other screens; its computations apart, without widgets.
ostrel_modul(acasa_calcul SURSE acasa_calcul.cpp acasa_calcul.h
  LEGAT ostrel_echipamente ostrel_evenimente ostrel_evenimente_timp ostrel_modele Qt6::Core)
ostrel_modul(acasa_pc SURSE acasa_pc.cpp acasa_pc.h
  LEGAT ostrel_acasa_calcul ostrel_poze_randuri ostrel_fereastra_pc ostrel_ecrane_altele ostrel_echipamente_butoane ostrel_live_player ostrel_live_poza ostrel_cadru_pc ostrel_tema_pc ostrel_echipamente ostrel_evenimente_cereri ostrel_api ostrel_raport ostrel_ui
        Qt6::Widgets QCoro6::Core)
