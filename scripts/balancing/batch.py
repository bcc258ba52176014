"""Runs the game headless once per seed, several at a time, and reads back
the run reports. A run that fails is told and counted; the others go on."""

import concurrent.futures
import json
import os
import subprocess
import sys
import time


def parse_seeds(text):
    """"1..200" (both ends included), "7" (one seed) or "1,5,9"."""
    seeds = []
    for part in text.split(","):
        part = part.strip()
        if ".." in part:
            low, high = part.split("..", 1)
            low, high = int(low), int(high)
            if high < low:
                raise ValueError(f"seed range {part} runs backwards")
            seeds.extend(range(low, high + 1))
        else:
            seeds.append(int(part))
    if not seeds or any(s < 0 for s in seeds):
        raise ValueError(f"no seeds in '{text}': give A..B, N or a comma list")
    return seeds


def run_command(program, seed, seconds, mode, extra, report_path):
    command = [program, "--headless", "--autoplay", "--seconds", f"{seconds:g}", "--seed",
               str(seed), "--report", report_path]
    if mode:
        command += ["--mode", mode]
    return command + list(extra)


def why_it_failed(text, program):
    """The line of the program's output that says what went wrong: its own
    "name: ..." line when there is one (a refused option is followed by the
    whole option list), else the last line."""
    lines = [line.strip() for line in text.splitlines() if line.strip()]
    own = os.path.basename(program) + ":"
    for line in lines:
        if line.startswith(own):
            return line
    return lines[-1] if lines else ""


def read_report(path):
    """The report at `path`, or (None, why it cannot be used)."""
    try:
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
    except FileNotFoundError:
        return None, "no report was written"
    except (OSError, ValueError) as e:
        return None, f"the report cannot be read: {e}"
    if not isinstance(report, dict) or not isinstance(report.get("matches"), list):
        return None, "the report has no match records"
    return report, None


def run_one(command, report_path, timeout):
    try:
        os.remove(report_path)
    except FileNotFoundError:
        pass
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    except FileNotFoundError:
        return None, f"the program {command[0]} was not found"
    except OSError as e:
        return None, f"the program {command[0]} cannot be run: {e.strerror}"
    except subprocess.TimeoutExpired:
        return None, f"no end after {timeout:.0f} s of wall time"
    if done.returncode != 0:
        why = (why_it_failed(done.stderr, command[0]) or why_it_failed(done.stdout, command[0])
               or "no message")
        return None, f"exit status {done.returncode}: {why}"
    return read_report(report_path)


class Progress:
    """A bar on the terminal; on anything else, a line at every tenth."""

    def __init__(self, total, stream=sys.stderr):
        self.total, self.stream = total, stream
        self.done = self.failed = 0
        self.start = time.monotonic()
        self.tty = stream.isatty()
        self.shown_tenth = -1

    def step(self, failed):
        self.done += 1
        self.failed += failed
        elapsed = time.monotonic() - self.start
        left = elapsed / self.done * (self.total - self.done)
        text = (f"{self.done}/{self.total} runs, {self.failed} failed, "
                f"{elapsed:.0f} s, about {left:.0f} s left")
        if self.tty:
            width = 30
            full = width * self.done // self.total
            self.stream.write(f"\r[{'#' * full}{'.' * (width - full)}] {text}  ")
            if self.done == self.total:
                self.stream.write("\n")
        else:
            tenth = 10 * self.done // self.total
            if tenth != self.shown_tenth:
                self.shown_tenth = tenth
                self.stream.write(text + "\n")
        self.stream.flush()

    def say(self, line):
        """A line above the bar (the bar is drawn again at the next step)."""
        self.stream.write(("\r" if self.tty else "") + line + (" " * 20 if self.tty else "")
                          + "\n")
        self.stream.flush()


def run_batch(program, seeds, seconds, mode, extra, folder, jobs, timeout=None):
    """Runs every seed, `jobs` at a time, each writing folder/runs/seed-N.json.
    Returns (reports, failures, wall seconds); a failure is {"seed", "reason"}."""
    runs = os.path.join(folder, "runs")
    os.makedirs(runs, exist_ok=True)
    # A run of S game seconds takes well under S/10 of wall time on one
    # core; far beyond that it has hung.
    timeout = timeout or max(60.0, seconds * 2)
    progress = Progress(len(seeds))
    reports, failures = {}, []
    start = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {}
        for seed in seeds:
            path = os.path.join(runs, f"seed-{seed}.json")
            command = run_command(program, seed, seconds, mode, extra, path)
            futures[pool.submit(run_one, command, path, timeout)] = seed
        for future in concurrent.futures.as_completed(futures):
            seed = futures[future]
            report, why = future.result()
            if report is None:
                failures.append({"seed": seed, "reason": why})
                progress.say(f"balance: run with seed {seed} failed: {why}")
            else:
                reports[seed] = report
            progress.step(report is None)
    wall = time.monotonic() - start
    failures.sort(key=lambda f: f["seed"])
    return [reports[s] for s in sorted(reports)], failures, wall


def read_folder(folder):
    """The reports (*.json) of a folder, as run_batch gives them, with the
    files that could not be used as failures."""
    if not os.path.isdir(folder):
        raise FileNotFoundError(f"{folder} is not a folder")
    reports, failures = [], []
    names = sorted(n for n in os.listdir(folder) if n.endswith(".json"))
    for name in names:
        report, why = read_report(os.path.join(folder, name))
        if report is None:
            failures.append({"file": name, "reason": why})
        else:
            reports.append(report)
    return reports, failures
