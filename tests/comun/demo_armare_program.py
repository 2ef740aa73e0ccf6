"""The demo account's automatic arming schedules per device ("armare_program"): the headquarters'
recorder arms every night, disarms alone on weekend mornings and keeps a weekday schedule switched
off; the shop's recorder and the headquarters' alarm panel have one schedule each; the other
devices none. "armare_program_salveaza" adds or changes one and "armare_program_sterge" deletes
one, kept for the run. An access code may read the schedules of the devices it sees, never change
them; a device the account does not own has none it may change."""

import re
import threading

_INCEPUT = {
    "nvr-sediu": [
        {"ora_armare": "22:00", "ora_dezarmare": "07:00", "zile": [1, 2, 3, 4, 5, 6, 7], "activ": True},
        {"ora_armare": "", "ora_dezarmare": "09:30", "zile": [6, 7], "activ": True},
        {"ora_armare": "19:00", "ora_dezarmare": "06:30", "zile": [1, 2, 3, 4, 5], "activ": False},
    ],
    "nvr-magazin": [
        {"ora_armare": "21:30", "ora_dezarmare": "08:00", "zile": [1, 2, 3, 4, 5, 6], "activ": True},
    ],
    "centrala-sediu": [
        {"ora_armare": "20:00", "ora_dezarmare": "", "zile": [1, 2, 3, 4, 5], "activ": True},
    ],
}
_ORA = re.compile(r"^([01][0-9]|2[0-3]):[0-5][0-9]$")


class ArmareProgramDemo:
    def __init__(self):
        self.lacat = threading.Lock()
        self.urmatorul = 1
        self.programe = {}  # device id -> its schedules, in order
        for dev, lista in _INCEPUT.items():
            self.programe[dev] = []
            for p in lista:
                self.programe[dev].append(dict(p, id=self.urmatorul))
                self.urmatorul += 1

    def lista(self, corp, vazute):
        dev = str(corp.get("echipament", ""))
        if dev not in vazute:
            return 404, "Echipamentul nu există."
        with self.lacat:
            return {"programe": [dict(p) for p in self.programe.get(dev, [])]}

    def salveaza(self, corp, proprii, cod):
        if cod:
            return 403, "Codul de acces nu poate schimba programul de armare."
        dev = str(corp.get("echipament", ""))
        if dev not in proprii:
            return 403, "Nu ai dreptul să schimbi programul acestui echipament."
        arm, dez, zile, activ = (corp.get(k) for k in ("ora_armare", "ora_dezarmare", "zile", "activ"))
        if not all(isinstance(o, str) and (o == "" or _ORA.match(o)) for o in (arm, dez)) or not (arm or dez):
            return 400, "Alege cel puțin o oră de armare sau de dezarmare."
        if not isinstance(zile, list) or not zile or \
                not all(isinstance(z, int) and not isinstance(z, bool) and 1 <= z <= 7 for z in zile):
            return 400, "Alege cel puțin o zi."
        if not isinstance(activ, bool):
            return 400, "Programul trimis nu este valid."
        valori = {"ora_armare": arm, "ora_dezarmare": dez, "zile": sorted(set(zile)), "activ": activ}
        with self.lacat:
            lista = self.programe.setdefault(dev, [])
            if "id" in corp:
                p = next((p for p in lista if p["id"] == corp["id"]), None)
                if p is None:
                    return 404, "Programul nu mai există."
                p.update(valori)
                return {"mesaj": "Programul a fost salvat."}
            lista.append(dict(valori, id=self.urmatorul))
            self.urmatorul += 1
        return {"mesaj": "Programul a fost adăugat."}

    def sterge(self, corp, proprii, cod):
        if cod:
            return 403, "Codul de acces nu poate schimba programul de armare."
        with self.lacat:
            for dev, lista in self.programe.items():
                for p in lista:
                    if p["id"] == corp.get("id"):
                        if dev not in proprii:
                            return 403, "Nu ai dreptul să schimbi programul acestui echipament."
                        lista.remove(p)
                        return {"mesaj": "Programul a fost șters."}
        return 404, "Programul nu mai există."
