"""The local demo's state file: what a user changed in the demo (the tokens it handed out, a
new password), kept between runs in one JSON file of the user's cache.

Every new user runs the demo, so the file and its folder are handled as hostile ground:
  - the folder (normally ~/.cache/ostrel-demo) is made 0700; an existing one of this user that
    others may enter is tightened to 0700; a link, a folder of another user or anything that is
    not a folder is not used at all, and the demo then keeps nothing;
  - the file is opened without following a link and without waiting (a FIFO planted there
    neither hangs the demo nor is read), and only a regular file of at most 1 MiB is read;
  - a file that is not the demo's state is set aside under "<name>.stricat-<time>", never
    overwritten, and the demo starts afresh;
  - the state is written atomically (a new file, mode 0600, renamed over the old name, which
    replaces a link there instead of writing through it).
"""
import datetime
import json
import os
import stat
import sys
import tempfile

MARIME_MAXIMA = 1 << 20


def _spune(text):
    print("demo_backend: " + text, file=sys.stderr)


def pregateste_dosar(dosar):
    """The folder of the state, made or tightened as above; False when it is not to be used."""
    parinte = os.path.dirname(os.path.abspath(dosar))
    try:
        os.makedirs(parinte, exist_ok=True)
        os.mkdir(dosar, 0o700)
    except FileExistsError:
        pass
    except OSError as e:
        _spune("dosarul %s nu poate fi făcut (%s); nu păstrez starea" % (dosar, e))
        return False
    try:
        st = os.lstat(dosar)
    except OSError as e:
        _spune("dosarul %s nu poate fi citit (%s); nu păstrez starea" % (dosar, e))
        return False
    if stat.S_ISLNK(st.st_mode):
        _spune("%s este o legătură; nu păstrez starea prin ea" % dosar)
        return False
    if not stat.S_ISDIR(st.st_mode) or st.st_uid != os.getuid():
        _spune("%s nu este un dosar al tău; nu păstrez starea" % dosar)
        return False
    if stat.S_IMODE(st.st_mode) & 0o077:
        try:
            os.chmod(dosar, 0o700, follow_symlinks=False)
        except (OSError, NotImplementedError) as e:
            _spune("dosarul %s nu poate fi închis celorlalți (%s); nu păstrez starea" % (dosar, e))
            return False
    return True


def _pune_deoparte(cale, motiv):
    """Renames what stands at `cale` aside, so that nothing of it is lost or read again."""
    nou = "%s.stricat-%s" % (cale, datetime.datetime.now().strftime("%Y%m%d-%H%M%S-%f"))
    try:
        os.rename(cale, nou)
        _spune("starea din %s %s; am pus-o deoparte în %s și pornesc de la zero" % (cale, motiv, nou))
    except OSError as e:
        _spune("starea din %s %s și nu poate fi pusă deoparte (%s); pornesc de la zero" % (cale, motiv, e))


def _citeste_octeti(cale):
    """The bytes of the regular file at `cale`; None when there is none; raises ValueError
    with the reason for anything else."""
    try:
        fd = os.open(cale, os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_CLOEXEC)
    except FileNotFoundError:
        return None
    except OSError as e:
        raise ValueError("nu se poate deschide (%s)" % e)
    with os.fdopen(fd, "rb") as f:
        st = os.fstat(f.fileno())
        if not stat.S_ISREG(st.st_mode):
            raise ValueError("nu este un fișier obișnuit")
        date = f.read(MARIME_MAXIMA + 1)
    if len(date) > MARIME_MAXIMA:
        raise ValueError("este prea mare")
    return date


def citeste_stare(cale):
    """The state kept in `cale`: {"tokenuri": {token: bool}, "parola": text}; None when there is
    none, or when what is there is not exactly that (it is then set aside)."""
    try:
        date = _citeste_octeti(cale)
    except ValueError as e:
        _pune_deoparte(cale, str(e))
        return None
    if date is None:
        return None
    try:
        d = json.loads(date.decode("utf-8"))
    except ValueError as e:
        _pune_deoparte(cale, "nu se poate citi (%s)" % e)
        return None
    tokenuri = d.get("tokenuri") if isinstance(d, dict) else None
    parola = d.get("parola") if isinstance(d, dict) else None
    if not isinstance(tokenuri, dict) or not isinstance(parola, str) or not parola \
            or not all(isinstance(k, str) and isinstance(v, bool) for k, v in tokenuri.items()):
        _pune_deoparte(cale, "nu are forma așteptată")
        return None
    return {"tokenuri": tokenuri, "parola": parola}


def scrie_stare(cale, stare):
    """Writes `stare` to `cale` atomically, mode 0600, never following a link at `cale`."""
    dosar = os.path.dirname(os.path.abspath(cale))
    fd, temp = tempfile.mkstemp(prefix=".stare-", dir=dosar)  # created 0600
    try:
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            json.dump(stare, f, ensure_ascii=False)
            f.flush()
            os.fsync(f.fileno())
        os.replace(temp, cale)  # replaces a link itself, never writes through it
    except BaseException:
        try:
            os.unlink(temp)
        except OSError:
            pass
        raise
