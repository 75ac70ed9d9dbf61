#!/usr/bin/env python3
"""orbit_iptv.exe under Wine and Xvfb, with the stand-in engine, plug-ins and dwmapi.dll.

usage: test_host.py --bundle DIR --wine WINE64 --windres WINDRES --prefix WINEPREFIX
                    [--screenshot OUT.png] [unittest options]

The stand-ins record what the host asked of them in a log (see standin_engine.cpp); Wine's own
traces show the shell calls it only pretends to carry out (the taskbar identity, the window's
property store, the non-client DPI scaling).
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

ARGS = None
THEME_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize"
DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
IDENTITY = "OrbitPlayer.IPTV.App.v1"


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Display:
    """A private X server; the display number is the one Xvfb picked."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.name = ":" + pipe.readline().strip()

    def close(self):
        self.process.terminate()
        self.process.wait()


class Wine:
    """One prefix and one persistent wineserver for the whole run (the first start is slow)."""

    def __init__(self, wine, prefix, display):
        self.wine = wine
        self.server = os.path.join(os.path.dirname(wine), "wineserver")
        self.env = dict(os.environ, WINEPREFIX=prefix, DISPLAY=display, LANG="C.UTF-8",
                        WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=;dwmapi=n")
        for name in ("ORBIT_STANDIN_FAIL", "ORBIT_STANDIN_STEPS", "ORBIT_STANDIN_STEP_MS"):
            self.env.pop(name, None)
        os.makedirs(prefix, exist_ok=True)
        subprocess.run([self.server, "-p"], env=self.env, check=True)

    def close(self):
        subprocess.run([self.server, "-k"], env=self.env)

    def set_dword(self, key, name, value):
        if value is None:
            command = ["reg", "delete", key, "/v", name, "/f"]
        else:
            command = ["reg", "add", key, "/v", name, "/t", "REG_DWORD", "/d", str(value), "/f"]
        subprocess.run([self.wine] + command, env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120)

    def start_host(self, log, arguments=(), trace="-all", **standin):
        env = dict(self.env, WINEDEBUG=trace, ORBIT_STANDIN_LOG=windows_path(log))
        env.update({"ORBIT_STANDIN_" + key.upper(): value for key, value in standin.items()})
        return subprocess.Popen([self.wine, "orbit_iptv.exe", *arguments], cwd=ARGS.bundle, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                errors="replace")

    def run_host(self, arguments=(), trace="-all", **standin):
        """Runs the program to its end; returns its exit code, the stand-ins' record and the trace."""
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "standin.log")
            process = self.start_host(log, arguments, trace, **standin)
            _, errors = process.communicate(timeout=120)
            lines = []
            if os.path.exists(log):
                with open(log, encoding="utf-8") as record:
                    lines = record.read().splitlines()
        return process.returncode, lines, errors


def placement(line):
    """The fields of a window record: visible, window, client, view, child, focus, title."""
    fields = dict(re.findall(r"(\w+)=(\S+(?: \d+x\d+)?)", line.split(" title=")[0]))
    fields["title"] = line.split(" title=", 1)[1]
    return fields


class WindowsHostTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = Display()
        cls.wine = Wine(ARGS.wine, ARGS.prefix, cls.display.name)

    @classmethod
    def tearDownClass(cls):
        cls.wine.close()
        cls.display.close()

    def open_and_close(self, dpi, light_theme, **kwargs):
        self.wine.set_dword(DESKTOP_KEY, "LogPixels", dpi)
        self.wine.set_dword(THEME_KEY, "AppsUseLightTheme", light_theme)
        code, lines, trace = self.wine.run_host(**kwargs)
        self.assertEqual(code, 0, "\n".join(lines))
        return lines, trace

    def test_opens_at_96_dpi_shows_after_first_frame_follows_the_theme_and_closes(self):
        lines, trace = self.open_and_close(
            96, 1, arguments=["canal", "ação", "日本 x"],
            trace="-all,fixme+shcore,fixme+shell,fixme+system",
            steps="fontchange,theme:0,theme:none,theme:1,dpi:144,close")

        # The project: paths in "data", the arguments without the program, as UTF-8.
        self.assertIn(r"engine assets=data\assets icu=data\icudtl.dat app=data\app.so", lines[2])
        self.assertEqual([l for l in lines if l.startswith("argument ")],
                         ["argument canal", "argument ação", "argument 日本 x"])
        # Taskbar identity: of the process, and of the window through its property store.
        self.assertIn(f'SetCurrentProcessExplicitAppUserModelID L"{IDENTITY}"', trace)
        self.assertRegex(trace, r"window_prop_store_SetValue .*"
                                r"\{\{9f4c2855-9f79-4b39-a8d0-e1d42de1d5f3\},5\}")
        self.assertIn("window_prop_store_Commit", trace)
        self.assertRegex(trace, r"EnableNonClientDpiScaling \(0+[0-9A-F]+\)")

        # The order of the calls: monitor DPI, light title bar, engine, view, plug-ins in order,
        # the view's icons, next-frame callback, redraw; the first frame; the steps; the end.
        # (The engine is offered the window's messages from the first one after its creation.)
        self.assertIn("offered", lines)
        events = [l for l in lines if not l.startswith("argument ") and l != "offered"]
        self.assertEqual(events[:2], ["dpi 96", "dwm attribute=20 value=0"])
        self.assertRegex(events[3], r"^controller \d+x\d+$")
        self.assertEqual(events[4:10], ["registrar deep_link", "published deep_link",
                                        "registrar video_player", "published video_player",
                                        "registrar url_launcher", "published url_launcher"])
        self.assertEqual(events[10:14], ["view icon big", "view icon small", "next-frame callback",
                                         "redraw"])
        self.assertEqual(events[-2:], ["step close", "destroy"])

        frame = placement(next(l for l in lines if l.startswith("frame ")))
        shown = placement(next(l for l in lines if l.startswith("shown ")))
        self.assertEqual(frame["visible"], "0", "hidden until the first frame")
        self.assertEqual(shown["visible"], "1")
        self.assertEqual(shown["window"], "10,10 1280x720")
        self.assertEqual(shown["title"], "OrbitPlayer")
        # The view fills the client area, which the controller was created with, and has focus.
        self.assertEqual(shown["view"], shown["client"])
        self.assertEqual(events[3], "controller " + shown["client"].split(" ")[1])
        self.assertEqual((shown["child"], shown["focus"]), ("1", "1"))

        # Steps: fonts reload; theme 0 → dark, absent → nothing, 1 → light; DPI change moves the
        # window to the suggested rectangle and the view follows.
        after = lambda step: lines[lines.index("step " + step) + 1]
        self.assertEqual(after("fontchange"), "fonts reloaded")
        self.assertEqual(after("theme:0"), "dwm attribute=20 value=1")
        self.assertEqual(after("theme:none"), "step theme:1")
        self.assertEqual(after("theme:1"), "dwm attribute=20 value=0")
        resized = placement(after("dpi:144"))
        self.assertEqual(resized["window"], "100,100 1920x1080")
        self.assertEqual(resized["view"], resized["client"])

    def test_opens_scaled_at_144_dpi_and_leaves_the_title_bar_without_a_theme_value(self):
        lines, _ = self.open_and_close(144, None, steps="close")
        self.assertEqual(lines[0], "dpi 144")
        self.assertFalse([l for l in lines if l.startswith("dwm ")])
        shown = placement(next(l for l in lines if l.startswith("shown ")))
        self.assertEqual(shown["window"], "15,15 1920x1080")
        self.assertEqual(shown["view"], shown["client"])

    def test_a_failing_engine_ends_with_code_1_and_shows_nothing(self):
        self.wine.set_dword(DESKTOP_KEY, "LogPixels", 96)
        for part, last in (("engine", r"^argument "), ("controller", r"^controller "),
                           ("view", r"^destroy$")):
            with self.subTest(part=part):
                code, lines, _ = self.wine.run_host(arguments=["x"], fail=part, steps="close")
                self.assertEqual(code, 1)
                self.assertRegex(lines[-1], last)
                self.assertFalse([l for l in lines if l.startswith(("frame", "shown", "registrar"))])

    def test_executable_carries_icon_version_and_manifest(self):
        program = os.path.join(ARGS.bundle, "orbit_iptv.exe")
        resources = subprocess.run([ARGS.windres, "-J", "coff", "-i", program, "-O", "rc"],
                                   check=True, capture_output=True, text=True).stdout
        group = resources.split("101 14 /* RT_GROUP_ICON */", 1)[1].split("END", 1)[0]
        # Each entry: "\width\height\000\000", planes 1, 32 bits (0 stands for 256).
        entries = re.findall(r'"\\(\d{3})\\\d{3}\\000\\000", 1, 32,', group)
        sides = [int(side, 8) or 256 for side in entries]
        self.assertEqual(sides, [256, 128, 64, 48, 32, 16])
        for name, value in (("FileVersion", "1.0.0+1"), ("ProductVersion", "1.0.0+1"),
                            ("CompanyName", "OrbitPlayer"), ("ProductName", "OrbitPlayer"),
                            ("FileDescription", "OrbitPlayer"), ("InternalName", "OrbitPlayer"),
                            ("OriginalFilename", "orbit_iptv.exe")):
            self.assertIn(f'VALUE "{name}", "{value}"', resources)
        self.assertIn("FILEVERSION 1, 0, 0, 1", resources)
        manifest = resources.split("1 24 /* RT_MANIFEST */", 1)[1]
        for text in ('level=""asInvoker""', ">PerMonitorV2<",
                     "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"):
            self.assertIn(text, manifest)


def shown(log):
    if not os.path.exists(log):
        return False
    with open(log, encoding="utf-8") as record:
        return "shown " in record.read()


def screenshot(out):
    """The window as the viewer first sees it, for looking at."""
    display = Display()
    wine = Wine(ARGS.wine, ARGS.prefix, display.name)
    try:
        wine.set_dword(DESKTOP_KEY, "LogPixels", 96)
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "standin.log")
            process = wine.start_host(log, steps="close", step_ms="4000")
            deadline = time.time() + 60
            while time.time() < deadline and not shown(log):
                time.sleep(0.2)
            time.sleep(1)
            subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-video_size",
                            "1920x1080", "-i", display.name, "-frames:v", "1", "-vf",
                            "crop=1300:740:0:0", out], check=True)
            process.communicate(timeout=60)
    finally:
        wine.close()
        display.close()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    for option in ("--bundle", "--wine", "--windres", "--prefix"):
        parser.add_argument(option, required=True)
    parser.add_argument("--screenshot")
    ARGS, rest = parser.parse_known_args()
    if ARGS.screenshot:
        screenshot(ARGS.screenshot)
        sys.exit(0)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
