#!/usr/bin/python3
"""Writes the input scripts that play each location through to its win (LocationN.txt).

A walk aims the joystick at a station: the finger lands on the player and keeps moving to the
station's screen point, so the route follows the station wherever the location file puts it.
Run it after moving a station, then check the runs (ctest -R LocationRun).
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent


class Script:
    def __init__(self, location, title):
        self.loc = f"Location{location}"
        self.t = 1.0
        self.lines = [f"# {title}", "# Written by make_location_scripts.py; edit that, not this.",
                      "1.0 click MainMenu/Body/Play"]
        self.t = 1.5

    def emit(self, text, dt=0.0):
        self.t = round(self.t + dt, 2)
        self.lines.append(f"{self.t:g} {text}")

    def note(self, text):
        self.lines.append(f"# {text}")

    def walk(self, target, seconds):
        """Steer towards `target` (an object path) for `seconds`, then lift the finger there."""
        self.emit("down @Player")
        steps = int(round(seconds / 0.1))
        for _ in range(steps):
            self.emit(f"move @{target}", 0.1)
        self.emit("up", 0.05)

    def wait(self, seconds):
        self.t = round(self.t + seconds, 2)

    def drag(self, target, seconds):
        self.emit(f"down @{target}")
        side = 60
        for _ in range(int(round(seconds / 0.1))):
            self.emit(f"move @{target}+{side},0", 0.1)
            side = -side
        self.emit("up", 0.1)

    def river(self, fill=4.6, bank=False):
        # By the start: a straight line from the crucible can cross a station's pay area.
        self.walk(f"{self.loc}/PlayerStart", 1.2)
        if bank:
            self.walk(f"{self.loc}/River/Bank", 2.5)
        self.walk(f"{self.loc}/River/Upstream", 1.0)
        self.walk(f"{self.loc}/River/Downstream", fill)

    def sieve(self):
        self.walk(f"{self.loc}/SievingStation", 3.0)
        self.wait(0.9)
        self.drag(f"{self.loc}/SievingStation/Sieve", 2.1)
        self.emit("click InGame/Body/SievingPanel/Collect", 0.9)
        self.wait(2.5)

    def melt(self):
        self.walk(f"{self.loc}/MeltingStation", 3.0)
        self.wait(0.95)
        self.drag(f"{self.loc}/MeltingStation/Crucible", 2.1)
        self.emit("click InGame/Body/MeltingPanel/Collect", 1.1)
        self.wait(2.5)

    def stand(self, station, seconds, walk=5.0):
        self.walk(f"Stations/{station}", walk)
        self.wait(seconds)

    def write(self, name):
        (HERE / name).write_text("\n".join(self.lines) + "\n")


def chain(s, cycles, bank=False):
    """River, sieve and crucible `cycles` times: a bar each, with a nugget or two left over."""
    for _ in range(cycles):
        s.river(bank=bank)
        s.sieve()
        s.melt()


def play(n, bars, bank=False, coach_walk=2.0):
    """A location the intended way; bars[i] is the length of the i-th stretch of chain."""
    s = Script(n, f"Location {n} the intended way: the gold chain pays the table, the spots and the coach.")
    loc = f"Location{n}"
    suffix = str(n) if n else ""
    st = lambda name, secs, walk=5.0: s.stand(f"{name}{suffix}", secs, walk)
    s.note("The first bars buy the table's first tier.")
    chain(s, bars[0], bank)
    st("TechTable", 5)
    s.note("The craft zone's pile, traded for money, opens the second craft zone and the automated melter.")
    s.walk(f"{loc}/CraftZone", 4)
    st("ConvertNuggetToMoney", 14)
    s.walk(f"{loc}/PlayerStart", 2.5)  # a spot behind the camera is off the screen
    st("UnlockCraft", 5)
    st("UnlockAutomat", 6)
    s.note("More bars, sold, open the jewelry spot.")
    chain(s, bars[1], bank)
    s.walk(f"{loc}/PlayerStart", 2.5)  # round the river's end in location 2, not through it
    st("ConvertGoldToMoney", 8)
    st("UnlockJewelry", 8)
    s.note("Bars and the pile, sold, buy the money tier.")
    chain(s, bars[2], bank)
    s.walk(f"{loc}/CraftZone", 4)
    st("ConvertNuggetToMoney", 10)
    s.walk(f"{loc}/PlayerStart", 2.5)
    st("ConvertGoldToMoney", 8)
    st("TechTable", 12)
    s.note("Bars into jewelry for the jewelry tier.")
    chain(s, bars[3], bank)
    st("UnlockJewelry", 12)  # the jewelry zone stands where its spot was
    s.walk(f"{loc}/CraftZone", 3)  # past the pieces the zone threw, which come along
    st("TechTable", 8)
    s.note("The automated melter works the pile; bars and nuggets, sold, pay the coach.")
    for _ in range(bars[5]):
        s.walk(f"{loc}/CraftZone", 4)
        st("AutoMelter", 20)
        chain(s, bars[4], bank)
        st("ConvertNuggetToMoney", 8)
        s.walk(f"{loc}/PlayerStart", 2.5)
        st("ConvertGoldToMoney", 12)
    s.walk(f"{loc}/PlayerStart", 3)
    st("StageCoach", 40, coach_walk)
    s.write(f"Location{n}.txt")


if __name__ == "__main__":
    play(0, [2, 2, 2, 2, 0, 1])
    play(1, [4, 4, 4, 4, 2, 1])
    play(2, [6, 5, 5, 6, 1, 2], bank=True, coach_walk=3.5)
