"""The demo backend's catalogue of paid service modules ("module", "modul_cere"): five modules,
one in every state the client knows (search by image available, number plates at the gate
active until a date, a virtual perimeter asked for, face recognition unavailable with its
reason, a monitoring centre sold through a call), the account's signed-in user the holder and
an access code's session not. A request marks the module as asked for, for the run."""

import copy
import threading

MODULE = [
    {"cod": "cautare", "nume": "Căutare inteligentă", "stare": "disponibil",
     "scurt": "Găsești o persoană sau un vehicul pe toate camerele, după o poză.",
     "descriere": "Alegi o detecție și aplicația îți arată unde a mai apărut aceeași persoană sau "
                  "același vehicul, pe camerele alese, în ultimele 30 de zile.",
     "pret_text": "15 lei / cameră / lună", "unitati_text": "9 camere", "total": 135,
     "cu_tva": False, "motiv": "", "doar_crm": False},
    {"cod": "anpr_poarta", "nume": "Numere la poartă", "stare": "activ",
     "scurt": "Citește numerele de înmatriculare și deschide poarta pentru cele din listă.",
     "descriere": "Pe camera de la intrare: fiecare număr citit apare în evenimente, iar listele "
                  "albă și neagră hotărăsc ce se întâmplă.",
     "pret_text": "49,90 lei / cameră / lună", "unitati_text": "1 cameră", "total": 49.9,
     "cu_tva": True, "pana": "2026-12-31 23:59:59", "motiv": "", "doar_crm": False},
    {"cod": "perimetru", "nume": "Perimetru virtual", "stare": "cerut",
     "scurt": "Alarmă când cineva trece de o linie trasată pe imagine.",
     "descriere": "Trasezi liniile și zonele pe fiecare cameră; noaptea, trecerea unei persoane "
                  "sau a unui vehicul trimite o notificare imediată.",
     "pret_text": "10 lei / cameră / lună", "unitati_text": "4 camere", "total": 40,
     "cu_tva": False, "motiv": "", "doar_crm": False},
    {"cod": "fete", "nume": "Recunoaștere facială", "stare": "indisponibil",
     "scurt": "Recunoaște persoanele din lista ta la intrare.",
     "descriere": "Compară fețele de la intrare cu pozele persoanelor adăugate de tine.",
     "pret_text": "25 lei / cameră / lună", "unitati_text": "", "total": 0,
     "cu_tva": False, "motiv": "Camerele tale nu au rezoluția necesară (cel puțin 4 MP la intrare).",
     "doar_crm": False},
    {"cod": "dispecerat", "nume": "Dispecerat 24/7", "stare": "disponibil",
     "scurt": "Un operator verifică alarmele și anunță echipajul de intervenție.",
     "descriere": "Alarmele confirmate de AI ajung la dispeceratul nostru, care te sună și, "
                  "la nevoie, trimite echipajul.",
     "pret_text": "de la 120 lei / lună", "unitati_text": "tot obiectivul", "total": 1234.5,
     "cu_tva": False, "motiv": "", "doar_crm": True},
]


class ModuleDemo:
    def __init__(self):
        self.lacat = threading.Lock()
        self.module = copy.deepcopy(MODULE)

    def lista(self, cod):
        """The "module" reply; `cod`: the session was opened with an access code."""
        with self.lacat:
            return {"module": copy.deepcopy(self.module), "titular": not cod}

    def cere(self, corp, cod):
        """The "modul_cere" reply, or (status, text)."""
        if cod:
            return 403, "Doar titularul contului poate cere module."
        with self.lacat:
            m = next((m for m in self.module if m["cod"] == corp.get("cod")), None)
            if m is None:
                return 404, "Modulul nu există."
            if m["stare"] != "disponibil":
                return 409, "Modulul nu se poate cere acum."
            m["stare"] = "cerut"
            mesaj = ("Te sunăm în cel mult o zi lucrătoare pentru ofertă." if m["doar_crm"]
                     else "Am trimis cererea. Modulul pornește după confirmarea noastră.")
        return dict(self.lista(cod), mesaj=mesaj)
