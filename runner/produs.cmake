# What the host's version resource says about the program. Both hosts are built from these:
# the Linux one hands them to the application, the Windows one writes them into its version
# resource.
set(OSTREL_VERSIUNE "2.50.2+159")
set(OSTREL_COMPANIE "Ostrel")
set(OSTREL_PRODUS "Ostrel Zadeda")
set(OSTREL_DREPTURI "© Ostrel. Toate drepturile rezervate.")
