#!/usr/bin/python3
"""What the demo's camera list ("camere") says beyond the recorded days: the groups the
account sorted its cameras into, and which camera is offline right now (the warehouse, whose
internet comes and goes in the recorded days and in the status notifications)."""

# id, name, cameras of each group.
GRUPURI = [
    (1, "Exterior", ["cam-1", "cam-2", "cam-3", "cam-8"]),
    (2, "Interior", ["cam-5", "cam-6", "cam-7", "cam-10"]),
    (3, "Vânzări", ["isup_mg01_1"]),
]

OFFLINE = {"cam-4"}

# The shop's camera, whose own internet is down right now (its recorder stays online): the
# camera screen plays its recordings from the cloud.
OFFLINE_CLOUD = "isup_mg01_1"


def imbogateste_camera(cid, camera):
    """Adds to one camera of the "camere" reply whether it is online and its group."""
    camera["on"] = cid not in OFFLINE
    for gid, nume, camere in GRUPURI:
        if cid in camere:
            camera["grup"] = gid
            camera["grup_nume"] = nume
