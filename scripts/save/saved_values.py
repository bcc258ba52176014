"""What the probes of the save share: starting the game on a data folder,
and reading the values its store file holds without changing the file."""
import os
import sqlite3
import subprocess


def read_store(folder):
    """The entries of the store file in `folder`, read as the game would
    (the log played back), through a read-only connection that copies
    nothing into the file."""
    path = os.path.join(folder, "store.sqlite3")
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        return dict(db.execute("SELECT key, value FROM entries"))
    finally:
        db.close()


def start_game(binary, folder, seconds, seed, report=None, debug=False):
    args = [binary, "--headless", "--autoplay", "--seconds", str(seconds), "--seed", str(seed),
            "--data-dir", folder]
    if report:
        args += ["--report", report]
    if debug:
        args += ["--log-level", "debug"]
    return subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)


def asked(log_text, key):
    """The sum of what a run asked its store to add to `key`, from its
    "add KEY N" debug lines (written before anything is saved)."""
    total = 0
    for line in log_text.splitlines():
        at = line.find("add %s " % key)
        if at >= 0:
            total += int(line[at + len(key) + 5:].split()[0])
    return total
