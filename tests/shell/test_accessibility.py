#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader meets it, through AT-SPI.

Run inside a D-Bus session (ctest uses dbus-run-session). Starts its own X
server, the accessibility bus, the built program in a fresh folder, opens every
tool window through the panel's buttons' press actions, then walks the whole
tree once: every focusable control has a name, spinners report their real
values, the readouts' sentences match the indices revo-calc computes, and the
chart describes its date, lunar date and both people.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi

BIN = os.environ.get("REVO_BIN_DIR", "build/bin")
failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


def wait_for(what, condition, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        try:
            value = condition()
        except Exception:  # the tree changes under us while windows come up
            value = None
        if value:
            return value
        time.sleep(0.2)
    raise SystemExit(f"timed out waiting for {what}")


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def path_of(node):
    parts = []
    while node is not None and node.getRole() != pyatspi.ROLE_APPLICATION:
        parts.append(f"{node.getRoleName()} {node.name!r}")
        node = node.parent
    return " < ".join(parts)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    fail(f"{node.name!r} has no press action")


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return ""


def start_x_server():
    # Xvfb picks a free display itself, so servers of parallel runs never share one.
    read, write = os.pipe()
    # -noreset: a server resets when its last client leaves (the bus launcher's check does), and a
    # program connecting during that reset is refused.
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                               "-noreset"],
                              pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as numbers:
        display = numbers.readline().strip()
    if not display:
        raise SystemExit("Xvfb did not start")
    os.environ["DISPLAY"] = ":" + display
    # Wait until a client is taken.
    for _ in range(100):
        if subprocess.run(["xdpyinfo"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            return server
        time.sleep(0.1)
    raise SystemExit("Xvfb takes no connections")


def find_program(desktop):
    return next((a for a in desktop if a is not None and a.name == "revo"), None)


def start_program(folder, env, seconds=120):
    """Starts revo and waits until it shows on the accessibility bus; returns the process and its application.

    A program that ends before it got there never reached its window: it is started once more, at most twice.
    """
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(3):
        program = subprocess.Popen([os.path.join(BIN, "revo"), "--folder", folder], env=env)
        end = time.time() + seconds
        while time.time() < end and program.poll() is None:
            try:
                app = find_program(desktop)
            except Exception:  # the bus answers half-started applications with errors
                app = None
            if app is not None:
                return program, app
            time.sleep(0.1)
        if program.poll() is None:
            program.kill()
            program.wait(10)
            raise SystemExit(f"revo is running but did not appear on the accessibility bus within {seconds} s "
                             "(is QT_LINUX_ACCESSIBILITY_ALWAYS_ON honoured and the bus launcher running?)")
        print(f"revo ended at start ({program.returncode}); starting it again", file=sys.stderr)
    raise SystemExit("revo does not start: it ended three times before it appeared on the accessibility bus")


def main():
    x_server = start_x_server()
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    folder = tempfile.mkdtemp(prefix="revo-a11y-")
    shutil.copy(os.path.join(BIN, "Calendar.bin"), folder)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program, app = start_program(folder, env)
    try:
        run(app)
    finally:
        program.terminate()
        program.wait(10)
        launcher.terminate()
        launcher.wait(10)
        x_server.terminate()
        x_server.wait(10)
        shutil.rmtree(folder, ignore_errors=True)
    if failures:
        print(f"{len(failures)} failure(s)", file=sys.stderr)
        return 1
    print("accessibility tree: all checks passed")
    return 0


def run(app):
    # Names as the program gives them now, not as a cache took them before.
    app.set_cache_mask(Atspi.Cache.NONE)

    def named(role, pattern):
        return [n for n in walk(app) if n.getRole() == role and re.search(pattern, n.name or "")]

    # Every tool window opened from the panel, as a screen reader user would.
    buttons = wait_for("the panel's buttons", lambda: named(pyatspi.ROLE_PUSH_BUTTON, "增加|查询综合|阴阳|婚姻|找对象|音乐|关于"))
    if len(buttons) != 8:
        fail(f"expected the panel's 8 window buttons, found {[b.name for b in buttons]}")
    for button in buttons:
        press(button)
    wait_for("every tool window", lambda: len(named(pyatspi.ROLE_PUSH_BUTTON, "返回")) >= 8)
    time.sleep(1)

    # The one walk.
    nodes = [n for n in walk(app) if showing(n)]
    texts = {}
    spinners = 0
    for node in nodes:
        role = node.getRole()
        state = node.getState()
        if state.contains(pyatspi.STATE_FOCUSABLE) and not (node.name or "").strip():
            fail(f"a focusable {node.getRoleName()} has no name (in {path_of(node)})")
        if role == pyatspi.ROLE_SPIN_BUTTON:
            spinners += 1
            value = node.queryValue()
            v, low, high = value.currentValue, value.minimumValue, value.maximumValue
            if not (0 <= low <= v <= high):
                fail(f"spinner {node.name!r} reports {v} in {low}..{high}")
            if node.name.endswith("年") and not 1900 <= v <= 2100:
                fail(f"year spinner {node.name!r} reports {v}")
        if role == pyatspi.ROLE_TEXT and node.name:
            texts.setdefault(node.name, text_of(node))

    # The panel's nine, seven in one search, twelve in the other, two in the settings.
    if spinners < 30:
        fail(f"only {spinners} spinners among {len(nodes)} controls")

    # The readouts: one sentence per person, with revo-calc's indices for the chart date.
    chart_date = "-".join(texts.get("当前日期" + p, "") for p in "年月日")
    cycles = ["智力", "情绪", "体力", "平均"]
    for sex in ("男", "女"):
        birth = "-".join(texts.get(sex + "出生" + p, "").strip() for p in "年月日")
        rows = [n.name for n in nodes if re.match(sex + r" .*：", n.name or "")]
        if len(rows) != 1:
            fail(f"expected one readout sentence for {sex}, found {rows}")
            continue
        csv = subprocess.run([os.path.join(BIN, "revo-calc"), "indices", "--birth", birth, "--date", chart_date,
                              "--format", "csv"], capture_output=True, text=True).stdout.splitlines()
        expected = "，".join(f"{c} {v}" for c, v in zip(cycles, csv[1].split(",")[1:])) if len(csv) > 1 else None
        if not expected or not rows[0].endswith("：" + expected):
            fail(f"readout {rows[0]!r} does not give revo-calc's {expected!r} for {birth} on {chart_date}")
        for c, v in zip(cycles, (csv[1].split(",")[1:] if len(csv) > 1 else [])):
            if not any(n.name == f"{sex} {c} {v}" for n in nodes):
                fail(f"no readout named {sex} {c} {v}")

    charts = [n for n in nodes if n.name == "曲线图" and n.getRole() != pyatspi.ROLE_FRAME]
    if len(charts) != 1:
        fail("the chart has no name")
    else:
        description = charts[0].description or ""
        for part in ("当前日期：", "农历", "男 ", "女 ", "智力"):
            if part not in description:
                fail(f"the chart's description {description!r} lacks {part!r}")

    for link in [n for n in nodes if n.getRole() == pyatspi.ROLE_LINK]:
        if not link.getState().contains(pyatspi.STATE_FOCUSABLE):
            fail(f"link {link.name!r} cannot take the focus")

    # A spinner set through its value reaches the field it drives.
    speed = next((n for n in nodes if n.getRole() == pyatspi.ROLE_SPIN_BUTTON and n.name == "画线速度"), None)
    if speed is None:
        fail("no spinner 画线速度")
    else:
        value = speed.queryValue()
        target = value.maximumValue if value.currentValue != value.maximumValue else value.minimumValue
        value.currentValue = target
        field = next(n for n in walk(app) if n.getRole() == pyatspi.ROLE_TEXT and n.name == "画线速度")
        wait_for("the speed field to follow its spinner", lambda: text_of(field).strip() == str(int(target)), 5)


if __name__ == "__main__":
    sys.exit(main())
