"""Two-way talk in the local demo: which demo cameras talk, and their talking tokens. The demo
backend (demo_backend.py) gives these cameras the capability "talk" and the token; the fake
media service (media_vorbire.py) accepts the token and drops the sound."""

# The door intercom of the main entrance.
CAMERE = ("cam-1",)


def token(cam):
    return "demotalk" + "".join(c for c in cam if c.isalnum())


def tokenuri():
    return {token(c) for c in CAMERE}
