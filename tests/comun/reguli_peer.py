"""The scripted rules of the Python test peers (backend_test.py, media_test.py): an ordered
list in which the first rule that matches a request and has uses left answers it. A rule's
"ori" limits how many requests it answers; without it, any number."""
import threading


class Reguli:
    def __init__(self):
        self.lacat = threading.Lock()
        self.lista = []  # [rule, uses left or None]

    def goleste(self):
        with self.lacat:
            self.lista = []

    def adauga(self, reguli):
        with self.lacat:
            for r in reguli:
                if not isinstance(r, dict):
                    raise ValueError("o regulă trebuie să fie un obiect")
                self.lista.append([r, r.get("ori")])

    def alege(self, potriveste):
        """The first rule with uses left for which potriveste(rule) is true, one use counted;
        None when there is none."""
        with self.lacat:
            for intrare in self.lista:
                r, ramase = intrare
                if (ramase is None or ramase > 0) and potriveste(r):
                    if ramase is not None:
                        intrare[1] = ramase - 1
                    return r
        return None
