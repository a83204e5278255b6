#!/usr/bin/python3
"""Runs VantorraAds natively under a Wayland compositor (run by tests/wayland-check.sh inside
a D-Bus session of its own, with WAYLAND_DISPLAY set): starts the program, waits for its main
window on the accessibility bus, takes a screenshot with weston-screenshooter, checks that the
company picture the media holds is on the screen, and ends the program with File > Exit
through its accessible action, as a person using a screen reader would, so that the program
stores its settings.

    wayland-check.py WORK_DIR

The screenshot is WORK_DIR/shot-NAME.png (NAME from VANTORRA_SHOT_NAME). Exit 0 when all went
as expected, 1 on a failure, 77 when the accessibility bus cannot be reached at all."""

import glob
import os
import re
import shutil
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402
from PIL import Image  # noqa: E402

TITLE = "Vantorra Ads of the 50's & 60's"
# The picture area of the layout (443 x 563 pixels), of which the window shows at least the
# upper part on the smallest screen.
PICTURE_AREA = 443 * 400
failures = []


def fail(message):
    print("wayland-check: FAIL: " + message)
    failures.append(message)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(seconds, probe):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        try:
            result = probe()
        except GLib.Error:
            result = None
        if result:
            return result
        time.sleep(0.1)
    return None


def nodes(acc, depth=0):
    yield acc
    if depth > 25:
        return
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child, depth + 1)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def find(root, role, name, only_showing=True):
    for acc in nodes(root):
        if acc.getRole() == role and acc.name == name and (not only_showing or showing(acc)):
            return acc
    return None


def press(acc):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click", "activate"):
            return action.doAction(i)
    return False


# ---- the pixels ---------------------------------------------------------------------------

def bucket(pixel):
    # Colours that differ only in the last bits of each channel count as one.
    r, g, b = pixel[:3]
    return (r >> 4, g >> 4, b >> 4)


def histogram(image):
    counts = {}
    for pixel in image.convert("RGB").getdata():
        key = bucket(pixel)
        counts[key] = counts.get(key, 0) + 1
    return counts


def picture_colours(picture_path):
    """The colours of the company picture that make up at least 2 % of it, with their share."""
    picture = Image.open(picture_path)
    counts = histogram(picture)
    total = picture.width * picture.height
    return {key: n / total for key, n in counts.items() if n / total >= 0.02}


def picture_on_screen(shot_path, before_path, colours, area):
    """How much of the picture's colours the screenshot shows beyond the empty desktop, as a
    share of what a picture of the given area would show."""
    shot = histogram(Image.open(shot_path))
    before = histogram(Image.open(before_path))
    expected = sum(share * area for share in colours.values())
    seen = sum(max(0, shot.get(key, 0) - before.get(key, 0)) for key in colours)
    return seen / expected if expected else 0.0


def screenshot(work, name):
    """weston-screenshooter writes wayland-screenshot-*.png into the current folder."""
    folder = os.path.join(work, "shots-" + name)
    os.makedirs(folder, exist_ok=True)
    for old in glob.glob(os.path.join(folder, "wayland-screenshot-*.png")):
        os.remove(old)
    done = subprocess.run(["weston-screenshooter"], cwd=folder, capture_output=True, text=True, timeout=30)
    shots = sorted(glob.glob(os.path.join(folder, "wayland-screenshot-*.png")))
    if done.returncode != 0 or not shots:
        fail("weston-screenshooter took no screenshot: %s" % (done.stderr.strip() or done.returncode))
        return None
    path = os.path.join(work, "shot-%s.png" % name)
    shutil.move(shots[-1], path)
    return path


def panel_share(shot_path, before_path, rows):
    """The share of the pixels in the top rows that are as in the screenshot before."""
    shot = Image.open(shot_path).convert("RGB")
    before = Image.open(before_path).convert("RGB")
    box = (0, 0, shot.width, rows)
    same = sum(1 for a, b in zip(shot.crop(box).getdata(), before.crop(box).getdata())
               if max(abs(x - y) for x, y in zip(a, b)) <= 8)
    return same / (shot.width * rows)


def full_screen_both_ways(window, work, name, before):
    # weston's desktop shell has a panel 32 pixels high at the top of the output, above the
    # maximised window of the screenshot before (the empty desktop's may still be fading in).
    rows = 32
    for caption, covered in (("HideStatusBar", True), ("ShowStatusBar", False)):
        item = wait_for(10, lambda: find(window, pyatspi.ROLE_MENU_ITEM, caption, only_showing=False))
        if not item:
            fail("no menu item %r on the accessibility bus" % caption)
            return False
        press(item)
        share = 0.0
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            shot = screenshot(work, "%s-%s" % (name, caption))
            if not shot:
                return False
            share = panel_share(shot, before, rows)
            # Covered: almost nothing of the panel is left; shown: almost all of it (its
            # clock may have moved on a minute).
            if (covered and share < 0.1) or (not covered and share > 0.8):
                break
            time.sleep(0.2)
        print("wayland-check: after %s, %.0f %% of the desktop's panel is as before (%s)"
              % (caption, 100 * share, os.path.basename(shot)))
        if covered and share >= 0.1:
            fail("%s did not cover the whole screen: the desktop's panel still shows" % caption)
        if not covered and share <= 0.8:
            fail("%s did not bring the desktop's panel back" % caption)
    return not failures


def main():
    work = sys.argv[1]
    name = os.environ.get("VANTORRA_SHOT_NAME", "run")
    try:
        Atspi.get_desktop(0)
    except GLib.Error as error:
        print("wayland-check: no accessibility bus: %s" % error)
        return 77

    # The desktop before the program, to tell its pixels from the program's.
    before = screenshot(work, name + "-desktop")
    if not before:
        return 1

    log = open(os.path.join(work, "program-%s.log" % name), "w")
    program = subprocess.Popen(
        [os.environ["VANTORRA_PROGRAM"], "--media", os.environ["VANTORRA_MEDIA"],
         "--library", os.environ["VANTORRA_LIBRARY"]],
        stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    try:
        shot, colours = check(program, work, name, before)
        if not shot:
            return 1
        if program.wait(30) != 0:
            fail("the program ended with %s after File > Exit" % program.returncode)
        # The verdict on the picture, against the desktop as the program left it (a desktop
        # shell that drew its background late cannot pass for the picture).
        # The compositor takes the window away at its next repaint after the program ended.
        share = 0.0
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            after = screenshot(work, name + "-after")
            if not after:
                return 1
            share = picture_on_screen(shot, after, colours, PICTURE_AREA)
            if share >= 0.5:
                break
            time.sleep(0.2)
        print("wayland-check: against the desktop after the run: %.0f %% of a picture area" % (100 * share))
        if share < 0.5:
            fail("the screenshot does not show the company picture (%.0f %% of its colours)" % (100 * share))
        return 1 if failures else 0
    except subprocess.TimeoutExpired:
        fail("the program did not end within 30 s of File > Exit")
        return 1
    finally:
        if program.poll() is None:
            program.terminate()
            try:
                program.wait(10)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait(10)


def check(program, work, name, before):
    desktop = pyatspi.Registry.getDesktop(0)

    def main_window():
        if program.poll() is not None:
            raise SystemExit("wayland-check: the program ended early (exit %s)" % program.returncode)
        for app in desktop:
            if app is None:
                continue
            for i in range(app.childCount):
                window = app.getChildAtIndex(i)
                # The splash window has the same title; the main window is the one with the makes.
                if window is not None and window.name == TITLE and showing(window) \
                        and find(window, pyatspi.ROLE_RADIO_BUTTON, "Solenne"):
                    return window
        return None

    # The splash window stays six seconds before the main window comes.
    window = wait_for(90, main_window)
    if not window:
        fail("the main window %r did not come up on the accessibility bus" % TITLE)
        return None, None
    print("wayland-check: the main window is on show (%s)" % name)

    # The company picture, drawn by the program into the picture area: the screenshot is
    # taken once its colours are there (the compositor shows the window a frame later).
    # The program finds /Graphics/VACORP00.bmp whatever the case of the name on the disk.
    graphics = os.path.join(os.environ["VANTORRA_MEDIA"], "Graphics")
    company = [f for f in os.listdir(graphics) if f.lower() == "vacorp00.bmp"]
    if not company:
        fail("the media has no Graphics/VACORP00.bmp")
        return None, None
    colours = picture_colours(os.path.join(graphics, company[0]))
    shot = None
    share = 0.0
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        shot = screenshot(work, name)
        if not shot:
            return None, None
        share = picture_on_screen(shot, before, colours, PICTURE_AREA)
        if share >= 0.5:
            break
        time.sleep(0.5)
    print("wayland-check: screenshot %s: the company picture's colours cover %.0f %% of a picture area"
          % (os.path.basename(shot), 100 * share))
    if share < 0.5:
        fail("the screenshot does not show the company picture (%.0f %% of its colours)" % (100 * share))

    # On the design's screen: "HideStatusBar" puts the window in the window system's full
    # screen (the desktop's panel at the top goes), the second use brings the panel back.
    if os.environ.get("VANTORRA_FULL_SCREEN"):
        if not full_screen_both_ways(window, work, name, shot):
            return None, None

    # File > Exit, by its accessible action: the menu need not be open.
    exit_item = find(window, pyatspi.ROLE_MENU_ITEM, "Exit", only_showing=False)
    if not exit_item:
        fail("no menu item 'Exit' on the accessibility bus")
        return None, None
    press(exit_item)
    return shot, colours


if __name__ == "__main__":
    sys.exit(main())
