#!/usr/bin/env python3
# The tests that a change touches, for scripts/teste_atinse.sh: reads the changed files (paths
# from the source folder, one a line) and prints a CTest pattern of the touched tests' names
# (empty when none is). The rules are those of scripts/teste_atinse.sh.
#
#   teste_atinse.py BUILD_FOLDER < changed_files
import json, os, re, subprocess, sys
sursa = os.getcwd()
build = os.path.join(sursa, sys.argv[1])
schimbate = {os.path.join(sursa, l.strip()) for l in sys.stdin if l.strip()}

def ninja(*a):
    return subprocess.run(["ninja", "-C", build, *a], capture_output=True, text=True, check=True).stdout

teste = json.loads(subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                                  capture_output=True, text=True).stdout)
nume = [t["name"] for t in teste["tests"]]
if any(re.search(r"(CMakeLists\.txt|\.cmake|CMakePresets\.json)$", f) for f in schimbate):
    print("^(" + "|".join(re.escape(n) for n in nume) + ")$")
    sys.exit()

# A changed Python helper also changes the helpers that import it.
comun = os.path.join(sursa, "tests", "comun")
py = {f[:-3]: os.path.join(comun, f) for f in os.listdir(comun) if f.endswith(".py")}
adaugat = True
while adaugat:
    adaugat = False
    for mod, cale in py.items():
        if cale in schimbate:
            continue
        text = open(cale, encoding="utf-8").read()
        for f in list(schimbate):
            m = os.path.basename(f)
            if m.endswith(".py") and re.search(r"^\s*(from|import)\s+" + re.escape(m[:-3]) + r"\b", text, re.M):
                schimbate.add(cale)
                adaugat = True
                break

# Each object of the build and the files it read (its source and headers), and the build's
# graph: what each file is an input of (order-only inputs too: a test that starts the program
# depends on it).
obiect_citite = {}
curent = None
for l in ninja("-t", "deps").splitlines():
    if l and not l.startswith(" "):
        curent = os.path.normpath(os.path.join(build, l.split(":")[0]))
        obiect_citite[curent] = []
    elif l.strip() and curent:
        obiect_citite[curent].append(os.path.normpath(os.path.join(build, l.strip())))
eticheta, inainte = {}, {}
for l in ninja("-t", "graph", "all").splitlines():
    m = re.match(r'"(0x[0-9a-f]+)" \[label="([^"]*)"(, shape=ellipse)?\]', l)
    if m:
        if not m.group(3):
            eticheta[m.group(1)] = os.path.normpath(os.path.join(build, m.group(2)))
        continue
    m = re.match(r'"(0x[0-9a-f]+)" -> "(0x[0-9a-f]+)"', l)
    if m:
        inainte.setdefault(m.group(1), []).append(m.group(2))
nod = {c: n for n, c in eticheta.items()}

def inchidere(porniri, muchii):
    vazute, coada = set(porniri), list(porniri)
    while coada:
        for u in muchii.get(coada.pop(), []):
            if u not in vazute:
                vazute.add(u)
                coada.append(u)
    return {eticheta[n] for n in vazute if n in eticheta}

# Helpers run at test time (Python peers, scripts, data) are in no object: the files of the
# build that name one count as changed with it.
citite = {c for cs in obiect_citite.values() for c in cs}
negasite = {f for f in schimbate if f not in nod and f not in citite}
numite = set()
if negasite:
    nume_fisiere = {os.path.basename(f) for f in negasite}
    for x in {c for c in citite if c.startswith(sursa + "/")}:
        try:
            text = open(x, encoding="utf-8", errors="replace").read()
        except OSError:
            continue
        if any(n in text for n in nume_fisiere):
            numite.add(x)

porniri = {nod[f] for f in schimbate | numite if f in nod}
porniri.update(nod[o] for o, c in obiect_citite.items() if o in nod and (schimbate | numite).intersection(c))
atinse = inchidere(porniri, inainte)

def cale_in_sursa(a):
    a = a.split("=", 1)[1] if "=" in a else a
    return os.path.normpath(a) if a.startswith(sursa + "/") else None

def atins(t):
    prop = {p["name"]: p["value"] for p in t.get("properties", [])}
    for a in t.get("command", []) + prop.get("ENVIRONMENT", []):
        c = cale_in_sursa(a)
        if c and any(f == c or f.startswith(c + "/") for f in schimbate):
            return True
    programe = [os.path.normpath(a) for a in t.get("command", []) if os.path.normpath(a) in nod]
    if not programe:
        # Built elsewhere (the Windows project) or no program: a change in the project that
        # adds it (the root of where it was added from).
        graf = teste["backtraceGraph"]
        n = graf["nodes"][t["backtrace"]]
        while "parent" in n:
            n = graf["nodes"][n["parent"]]
        dosar = os.path.dirname(graf["files"][n["file"]])
        return any(f.startswith(dosar + "/") for f in schimbate)
    return bool(atinse.intersection(programe))

alese = [t["name"] for t in teste["tests"] if atins(t)]
print("^(" + "|".join(re.escape(n) for n in alese) + ")$" if alese else "")
