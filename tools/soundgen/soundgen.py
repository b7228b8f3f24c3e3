#!/usr/bin/env python3
"""Makes every sound of the game: the salon's music, effects and spoken lines under
res/Sound/android/ (Mandarin lines under res/Sound/android/cn/) and the mini-games' sounds under
res/Minigames/Sound/. Everything is synthesized with sox; the voices are espeak-ng.

    tools/soundgen/soundgen.py [--res DIR] [--only NAME ...]

All files are mono Ogg Vorbis at 22050 Hz. Music and the looping effects start and end on silence
or on a steady sound so that they loop without a click.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

RATE = "22050"
OGG_QUALITY = "0"  # the lowest Vorbis quality setting that still sounds clean at 22 kHz

work = ""
counter = 0


def sox(*args):
    subprocess.run(["sox", *[str(a) for a in args]], check=True)


def tmp(name="part"):
    global counter
    counter += 1
    return os.path.join(work, f"{name}-{counter}.wav")


def fmt():
    return ["-r", RATE, "-c", "1", "-b", "16"]


def synth(duration, *parts, effects=()):
    """One synthesized part: `parts` is what follows sox's `synth DURATION`."""
    out = tmp()
    sox("-n", *fmt(), out, "synth", duration, *parts, *effects)
    return out


def silence(duration):
    out = tmp("rest")
    sox("-n", *fmt(), out, "trim", "0", duration)
    return out


def concat(parts):
    out = tmp("seq")
    sox(*parts, out)
    return out


def mix(parts):
    if len(parts) == 1:
        return parts[0]
    out = tmp("mix")
    sox("-m", *parts, out)
    return out


def delayed(part, seconds):
    return concat([silence(seconds), part]) if seconds > 0 else part


def process(part, *effects):
    out = tmp("fx")
    sox(part, out, *effects)
    return out


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def write_ogg(part, path, norm="-3"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sox(part, "-r", RATE, "-c", "1", "-C", OGG_QUALITY, path, "norm", norm)


# ---------------------------------------------------------------- music

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C5', 'F#4', 'Bb3' to a MIDI number; '-' is a rest."""
    if name == "-":
        return None
    step = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step, rest = step + 1, rest[1:]
    elif rest.startswith("b"):
        step, rest = step - 1, rest[1:]
    return 12 * (int(rest) + 1) + step


def voice(notes, beat, kind, volume, release):
    """A line of (note, beats) pairs. Each note dies out inside its own length, so the last note
    never spills over the loop point."""
    parts = []
    for name, beats in notes:
        duration = beats * beat
        m = midi(name)
        if m is None:
            parts.append(silence(f"{duration:.4f}"))
            continue
        fade_out = duration * release
        parts.append(synth(f"{duration:.4f}", kind, f"{freq(m):.3f}",
                           effects=("vol", volume, "fade", "q", "0.004", f"{duration:.4f}", f"{fade_out:.4f}")))
    return concat(parts)


def parse(line):
    """'C5:1 E5:0.5 -:0.5' to [('C5', 1.0), ('E5', 0.5), ('-', 0.5)]."""
    out = []
    for token in line.split():
        name, beats = token.split(":")
        out.append((name, float(beats)))
    return out


def bass_line(roots, beats_per_bar):
    """Root on the first beat and the fifth on the third of every bar."""
    notes = []
    for root in roots:
        r = midi(root)
        fifth = r + 7
        half = beats_per_bar / 2
        notes.append((root, half))
        notes.append((name_of(fifth), half))
    return notes


NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def name_of(m):
    return f"{NAMES[m % 12]}{m // 12 - 1}"


def chords(roots, beats_per_bar, beat):
    """Soft triangle chords on beats 2 and 4: the after-beat that makes a tune bounce."""
    parts = []
    for root in roots:
        minor = root.endswith("m")
        r = midi(root.rstrip("m")) + 12
        third = 3 if minor else 4
        for b in range(int(beats_per_bar)):
            if b % 2 == 1:
                tones = [r, r + third, r + 7]
                layers = [synth(f"{beat:.4f}", "triangle", f"{freq(t):.3f}",
                                effects=("vol", "0.09", "fade", "q", "0.01", f"{beat:.4f}", f"{beat * 0.7:.4f}"))
                          for t in tones]
                parts.append(mix(layers))
            else:
                parts.append(silence(f"{beat:.4f}"))
    return concat(parts)


def tune(path, bpm, melody, roots, beats_per_bar=4):
    beat = 60.0 / bpm
    roots_clean = [r.rstrip("m") for r in roots]
    lead = voice(parse(melody), beat, "pluck", "0.55", 0.35)
    bass = voice(bass_line(roots_clean, beats_per_bar), beat, "sine", "0.45", 0.4)
    pad = chords(roots, beats_per_bar, beat)  # "A2m" marks a minor chord
    write_ogg(mix([lead, bass, pad]), path, "-4")


def make_music(res):
    snd = os.path.join(res, "Sound", "android")
    # The logo: a bright four-bar phrase in C.
    tune(os.path.join(snd, "music_logo.ogg"), 112,
         "E5:1 G5:1 C6:1 G5:1  A5:1 G5:0.5 E5:0.5 D5:2  "
         "E5:1 G5:1 A5:1 C6:1  B5:0.5 G5:0.5 E5:1 C5:2",
         ["C3", "A2m", "F2", "G2"])
    # The salon: eight bars, I-V-vi-IV twice with an answering second half.
    tune(os.path.join(snd, "music_game.ogg"), 120,
         "C5:0.5 E5:0.5 G5:1 E5:0.5 G5:0.5  D5:0.5 G5:0.5 B5:1 G5:1  "
         "A5:0.5 C6:0.5 A5:0.5 E5:0.5 A5:1 -:1  F5:0.5 A5:0.5 C6:1 A5:0.5 F5:0.5 G5:1  "
         "E5:1 C5:0.5 E5:0.5 G5:1 C6:1  B5:1 G5:0.5 B5:0.5 D6:1 -:1  "
         "C6:0.5 B5:0.5 A5:1 E5:1 C5:1  F5:0.5 E5:0.5 D5:1 C5:1 -:1",
         ["C3", "G2", "A2m", "F2", "C3", "G2", "A2m", "F2"])


def make_minigame_music(mini):
    tune(os.path.join(mini, "catbg.ogg"), 126,
         "G5:0.5 E5:0.5 G5:0.5 E5:0.5 A5:1 G5:1  F5:0.5 D5:0.5 F5:0.5 D5:0.5 G5:1 -:1  "
         "E5:0.5 G5:0.5 C6:0.5 G5:0.5 A5:1 F5:1  D5:0.5 E5:0.5 F5:0.5 D5:0.5 C5:1 -:1",
         ["C3", "G2", "F2", "G2"])
    tune(os.path.join(mini, "fishbg.ogg"), 100,
         "D5:1.5 F#5:0.5 A5:1 F#5:1  G5:1.5 B5:0.5 A5:2  "
         "F#5:1 A5:1 D6:1 A5:1  E5:1 G5:0.5 F#5:0.5 D5:2",
         ["D3", "G2", "D3", "A2"])
    tune(os.path.join(mini, "mousebg.ogg"), 138,
         "C5:0.5 C5:0.5 G5:0.5 G5:0.5 A5:0.5 A5:0.5 G5:1  F5:0.5 F5:0.5 E5:0.5 E5:0.5 D5:0.5 D5:0.5 C5:1  "
         "G5:0.5 G5:0.5 F5:0.5 F5:0.5 E5:0.5 E5:0.5 D5:1  C6:0.5 B5:0.5 A5:0.5 G5:0.5 E5:0.5 D5:0.5 C5:1",
         ["C3", "F2", "C3", "G2"])


# ---------------------------------------------------------------- effects

def notes(sequence, kind="sine", volume="0.5", gap=0.0, release=0.6):
    """A quick run of (midi, seconds) notes, as used by chimes and jingles."""
    parts = []
    for m, duration in sequence:
        parts.append(synth(f"{duration:.3f}", kind, f"{freq(m):.2f}",
                           effects=("vol", volume, "fade", "q", "0.003", f"{duration:.3f}", f"{duration * release:.3f}")))
        if gap:
            parts.append(silence(f"{gap:.3f}"))
    return concat(parts)


def sparkle(start=84, count=6, step=0.06, volume="0.35"):
    """Rising glassy pings, each ringing on under the next."""
    layers = []
    scale = [0, 4, 7, 12, 16, 19, 24, 28]
    for i in range(count):
        m = start + scale[i % len(scale)]
        ping = synth("0.35", "sine", f"{freq(m):.2f}", effects=("vol", volume, "fade", "q", "0.002", "0.35", "0.33"))
        layers.append(delayed(ping, i * step))
    return process(mix(layers), "reverb", "40", "50", "60")


def noise_burst(duration, color, band, volume="0.6", fade_out=None):
    fade_out = fade_out if fade_out is not None else duration * 0.8
    return synth(f"{duration:.3f}", color,
                 effects=("vol", volume, "sinc", band, "fade", "q", "0.002", f"{duration:.3f}", f"{fade_out:.3f}"))


def whoosh(duration, rising=True, volume="0.7"):
    # Band-passed noise whose band sweeps; the bend moves the band up or down.
    band = "300-3000"
    part = synth(f"{duration:.3f}", "pinknoise", effects=("vol", volume, "sinc", band))
    shift = "+700" if rising else "-700"
    return process(part, "bend", f"0,{shift},{duration * 0.9:.3f}", "fade", "h", f"{duration * 0.4:.3f}",
                   f"{duration:.3f}", f"{duration * 0.5:.3f}")


def click():
    body = synth("0.035", "sine", "1800", effects=("vol", "0.6", "fade", "q", "0", "0.035", "0.03"))
    tick = noise_burst(0.012, "whitenoise", "2000-8000", "0.3")
    return mix([body, tick])


def pop(low=300, high=900, duration=0.09, volume="0.6"):
    return synth(f"{duration:.3f}", "sine", f"{low}:{high}",
                 effects=("vol", volume, "fade", "q", "0.002", f"{duration:.3f}", f"{duration * 0.6:.3f}"))


def bubbles(count=7, spacing=0.07, seed=3):
    layers = []
    for i in range(count):
        low = 250 + ((i * 137 + seed * 61) % 300)
        layers.append(delayed(pop(low, low * 2.5, 0.06, "0.45"), i * spacing))
    return mix(layers)


def snip():
    blade = noise_burst(0.05, "whitenoise", "3000-9000", "0.7", 0.04)
    ring = synth("0.06", "sine", "5200", effects=("vol", "0.15", "fade", "q", "0", "0.06", "0.05"))
    return mix([blade, ring])


def shutter():
    first = noise_burst(0.03, "whitenoise", "1000-7000", "0.8", 0.025)
    second = noise_burst(0.05, "whitenoise", "600-5000", "0.7", 0.04)
    return concat([first, silence("0.06"), second])


def coins(count=5, spacing=0.07):
    layers = []
    for i in range(count):
        m = 88 + (i * 5) % 9
        ding = concat([notes([(m, 0.06)], "square", "0.18"), notes([(m + 5, 0.22)], "sine", "0.4", release=0.9)])
        layers.append(delayed(ding, i * spacing))
    return process(mix(layers), "reverb", "20")


def thud(volume="0.8"):
    return synth("0.18", "sine", "140:45", effects=("vol", volume, "fade", "q", "0.002", "0.18", "0.15"))


def drum_roll(duration=1.2):
    hits = []
    step = 0.045
    t = 0.0
    i = 0
    while t < duration:
        level = 0.25 + 0.45 * (t / duration)
        hits.append(delayed(noise_burst(0.05, "whitenoise", "150-2500", f"{level:.2f}", 0.045), t))
        t += step
        i += 1
    roll = mix(hits)
    crash = noise_burst(0.6, "whitenoise", "2000-10000", "0.5", 0.55)
    return concat([roll, mix([crash, thud("0.9")])])


def boing(start=220, end=520, duration=0.35):
    return synth(f"{duration:.3f}", "sine", f"{start}:{end}",
                 effects=("tremolo", "18", "60", "vol", "0.6", "fade", "q", "0.002", f"{duration:.3f}",
                          f"{duration * 0.6:.3f}"))


def steady(duration, color, band, volume, extra=()):
    """A loopable steady noise: its fades are a few milliseconds so the loop seam stays quiet."""
    return synth(f"{duration:.3f}", color, effects=("vol", volume, "sinc", band, *extra,
                                                    "fade", "q", "0.01", f"{duration:.3f}", "0.01"))


def tick_loop(period=0.12, count=8, pitch=1400):
    parts = []
    for _ in range(count):
        parts.append(synth("0.02", "square", f"{pitch}", effects=("vol", "0.25", "fade", "q", "0", "0.02", "0.018")))
        parts.append(silence(f"{period - 0.02:.3f}"))
    return concat(parts)


def fanfare(sequence, kind="square", volume="0.3"):
    lead = notes(sequence, kind, volume, release=0.4)
    return process(lead, "reverb", "30")


def make_effects(res):
    snd = os.path.join(res, "Sound", "android")

    def put(name, part, norm="-3"):
        write_ogg(part, os.path.join(snd, name + ".ogg"), norm)

    put("effect_beginbutton", concat([notes([(76, 0.08)], "sine", "0.5"),
                                      notes([(83, 0.25)], "sine", "0.5", release=0.9)]))
    put("effect_dianji", click(), "-6")
    put("effect_chooseroom", process(notes([(72, 0.08), (76, 0.08), (79, 0.08), (84, 0.3)], "triangle", "0.5"),
                                     "reverb", "30"))
    put("effect_xifashui", bubbles(9, 0.06), "-4")                       # shampoo lather
    put("effect_chongtian", whoosh(0.4, True), "-5")                     # the page swish
    put("effect_linyu", steady(2.0, "pinknoise", "800-7000", "0.6",      # shower spray, loops
                               ("tremolo", "11", "25")), "-6")
    put("effect_mianqian", concat([noise_burst(0.14, "pinknoise", "1500-6000", "0.5"), silence("0.05"),
                                   noise_burst(0.14, "pinknoise", "1500-6000", "0.5")]), "-8")  # cotton swab rub
    put("effect_camo", whoosh(0.3, False, "0.5"), "-8")                  # wiping
    put("effect_chuifengji", mix([steady(2.0, "brownnoise", "200-5000", "0.8"),  # blow-dryer, loops
                                  synth("2.0", "sawtooth", "118", effects=("vol", "0.08", "lowpass", "400"))]), "-5")
    put("effect_jiashi", steady(0.8, "whitenoise", "4000-10000", "0.4", ("tremolo", "30", "40")), "-9")  # hot iron sizzle
    put("effect_qudou", concat([pop(500, 1300, 0.08), silence("0.02"), pop(700, 1600, 0.06, "0.4")]))  # spot pop
    put("effect_xiannvbang", sparkle(91, 8, 0.05, "0.3"), "-4")          # fairy wand
    put("effect_camera", shutter(), "-3")
    put("effect_jiesuo", sparkle(84, 6, 0.06), "-3")                     # unlock sparkle
    put("effect_fadai", boing(260, 480, 0.3), "-5")                      # headband stretch
    put("effect_niujingtou", mix([synth("1.0", "sawtooth", "180", effects=("vol", "0.3", "lowpass", "900", "tremolo", "9", "30",  # lens zoom whirr, loops
                                                                           "fade", "q", "0.01", "1.0", "0.01")),
                                  steady(1.0, "whitenoise", "2000-6000", "0.05")]), "-8")
    put("effect_jiandao", concat([snip(), silence("0.12"), snip()]), "-3")  # scissors
    put("effect_tiepian", concat([thud("0.5"), sparkle(96, 3, 0.04, "0.2")]), "-5")  # sticker pat
    put("effect_diaoluo", concat([synth("0.35", "sine", "1400:500", effects=("vol", "0.35", "fade", "q", "0.01", "0.35", "0.05")),
                                  thud()]), "-4")                         # something drops
    put("effect_kuangtanchu", mix([pop(300, 900, 0.14), whoosh(0.2, True, "0.4")]), "-5")  # panel pops up
    put("effect_kuangshouhui", mix([pop(900, 300, 0.14), whoosh(0.2, False, "0.4")]), "-5")  # panel closes
    put("effect_huazhuang", concat([noise_burst(0.18, "pinknoise", "2500-9000", "0.4"),
                                    noise_burst(0.22, "pinknoise", "2000-8000", "0.4")]), "-9")  # makeup brush
    put("effect_tumo", whoosh(0.35, True, "0.4"), "-9")                  # smearing on
    put("effect_bkbchuxian", mix([sparkle(79, 5, 0.05), whoosh(0.3, True, "0.3")]), "-4")  # something appears
    put("effect_bkbfeiru", mix([whoosh(0.3, False, "0.4"), delayed(coins(3, 0.06), 0.2)]), "-4")  # coins fly in
    put("effect_bkbzengjia", notes([(84, 0.06), (88, 0.06), (91, 0.06), (96, 0.2)], "square", "0.25"), "-5")
    put("effect_jizhe", concat([shutter(), silence("0.15"), shutter(), silence("0.1"), shutter()]), "-4")  # press cameras
    put("effect_housechange", mix([whoosh(0.5, True, "0.4"), delayed(sparkle(84, 4, 0.06), 0.25)]), "-4")
    put("effect_roomjiesuo", mix([drum_roll(0.8), delayed(fanfare([(72, 0.12), (76, 0.12), (79, 0.12), (84, 0.45)]), 0.9)]), "-3")
    put("effect_kaibaoxiangdaoju", concat([synth("0.3", "sawtooth", "90:160", effects=("vol", "0.4", "lowpass", "700",  # lid creaks open
                                                                                      "fade", "q", "0.01", "0.3", "0.1")),
                                           sparkle(86, 7, 0.05)]), "-3")
    put("effect_kaibaoxiangjinbi", concat([synth("0.3", "sawtooth", "90:160", effects=("vol", "0.4", "lowpass", "700",
                                                                                      "fade", "q", "0.01", "0.3", "0.1")),
                                           coins(8, 0.06)]), "-3")
    put("effect_xuanzejuese", notes([(79, 0.1), (84, 0.3)], "triangle", "0.5", release=0.8))
    put("effect_liwudiaoluo", concat([synth("0.3", "sine", "1200:400", effects=("vol", "0.3", "fade", "q", "0.01", "0.3", "0.05")),
                                      thud(), silence("0.05"), thud("0.4")]), "-4")  # gift lands and bounces
    put("jianzi", synth("0.05", "square", "900", effects=("vol", "0.5", "lowpass", "2500", "fade", "q", "0", "0.05", "0.045")), "-6")
    put("zhuanpan", tick_loop(0.1, 10, 1300), "-6")                      # the lucky wheel turning, loops
    put("effect_buyitem", concat([notes([(84, 0.07)], "square", "0.25"), coins(4, 0.05)]), "-3")


def make_minigame_effects(res):
    mini = os.path.join(res, "Minigames", "Sound")

    def put(name, part, norm="-3"):
        write_ogg(part, os.path.join(mini, name + ".ogg"), norm)

    meow = synth("0.55", "sawtooth", "620:880", effects=("vol", "0.4", "lowpass", "1800", "bend", "0.25,+300,0.2",
                                                          "tremolo", "6", "20",
                                                          "fade", "h", "0.08", "0.55", "0.3"))
    put("catmiaomiao", meow, "-4")
    put("coin1", concat([notes([(88, 0.05)], "square", "0.25"), notes([(95, 0.2)], "sine", "0.4", release=0.9)]), "-5")
    put("coin2", concat([notes([(91, 0.05)], "square", "0.25"), notes([(98, 0.25)], "sine", "0.4", release=0.9)]), "-5")
    put("decreasetime", notes([(72, 0.1), (67, 0.1), (60, 0.25)], "square", "0.25"), "-5")
    put("increasetime", notes([(72, 0.08), (79, 0.08), (84, 0.2)], "triangle", "0.5"), "-4")
    put("escape", whoosh(0.4, False, "0.6"), "-4")
    for lane, pitch in enumerate([180, 220, 260, 310], start=1):
        put(f"hit{lane}", mix([synth("0.12", "sine", f"{pitch * 2}:{pitch}",
                                     effects=("vol", "0.6", "fade", "q", "0", "0.12", "0.1")),
                               noise_burst(0.04, "pinknoise", "500-4000", "0.3")]), "-5")
    put("hitmouse", concat([mix([thud("0.9"), noise_burst(0.06, "whitenoise", "800-6000", "0.5")]),
                            synth("0.15", "sine", "1800:2600", effects=("vol", "0.3", "fade", "q", "0", "0.15", "0.1"))]), "-3")
    put("rope", tick_loop(0.08, 12, 900), "-8")                          # the reel, loops
    put("button", click(), "-6")
    put("321", notes([(81, 0.18)], "sine", "0.6", release=0.5), "-4")
    put("go", notes([(93, 0.45)], "sine", "0.6", release=0.6), "-3")
    put("damage", synth("0.35", "square", "110", effects=("vol", "0.4", "tremolo", "20", "80", "lowpass", "1500",
                                                        "fade", "q", "0.005", "0.35", "0.1")), "-4")
    put("junk", concat([thud("0.8"), noise_burst(0.12, "brownnoise", "100-1500", "0.5")]), "-4")
    put("gamewin", fanfare([(72, 0.12), (76, 0.12), (79, 0.12), (84, 0.24), (79, 0.12), (84, 0.6)]), "-3")
    put("gameover", notes([(67, 0.3), (66, 0.3), (65, 0.3), (64, 0.8)], "triangle", "0.5", release=0.3), "-4")
    make_minigame_music(mini)


# ---------------------------------------------------------------- voices

# espeak-ng's Mandarin voice reads characters as pinyin and then the tone digits in English, so the
# Mandarin lines are given to its pinyin voice as pinyin with tone numbers (tone sandhi written out).
LINES = {
    # file name: (English, Mandarin, its pinyin)
    "todressroom": ("Let's go to the dress room!", "我们去换衣间吧！", "wo3 men5 qu4 huan4 yi1 jian1 ba5"),
    "hi": ("Hi!", "你好！", "ni2 hao3"),
    "hahaha": ("Ha ha ha!", "哈哈哈！", "ha1 ha1 ha1"),
    "Looking_good": ("Looking good!", "真好看！", "zhen1 hao3 kan4"),
    "How_do_I_look": ("How do I look?", "我看起来怎么样？", "wo3 kan4 qi3 lai5 zen3 me5 yang4"),
    "Great": ("Great!", "太棒了！", "tai4 bang4 le5"),
    "I_love_it": ("I love it!", "我好喜欢！", "wo3 hao2 xi3 huan5"),
    "cool": ("Cool!", "真酷！", "zhen1 ku4"),
    "good": ("Good!", "很好！", "hen2 hao3"),
    "Its_great": ("It's great!", "真不错！", "zhen1 bu2 cuo4"),
    "Its_perfect": ("It's perfect!", "太完美了！", "tai4 wan2 mei3 le5"),
    "well_done": ("Well done!", "做得好！", "zuo4 de5 hao3"),
}


def speak(text, voice_name, path, pitch, speed):
    raw = tmp("voice")
    subprocess.run(["espeak-ng", "-v", voice_name, "-p", str(pitch), "-s", str(speed), "-w", raw, text], check=True)
    trimmed = tmp("voice")
    # trim the leading and trailing silence, then a short tail so the line never ends abruptly
    sox(raw, "-r", RATE, "-c", "1", trimmed, "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%",
        "reverse", "pad", "0", "0.08")
    write_ogg(trimmed, path, "-2")


def make_voices(res):
    snd = os.path.join(res, "Sound", "android")
    for name, (english, _, pinyin) in LINES.items():
        speak(english, "en+f3", os.path.join(snd, name + ".ogg"), 75, 150)
        speak(pinyin, "cmn-latn-pinyin+f3", os.path.join(snd, "cn", name + ".ogg"), 75, 150)


STEPS = {
    "music": make_music,
    "effects": make_effects,
    "voices": make_voices,
    "minigames": make_minigame_effects,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--res", default=os.path.normpath(os.path.join(here, "..", "..", "res")))
    parser.add_argument("--only", nargs="*", choices=sorted(STEPS), help="make only these groups")
    args = parser.parse_args()
    for tool in ("sox", "espeak-ng"):
        if not shutil.which(tool):
            sys.exit(f"soundgen: {tool} is missing (apt-get install sox libsox-fmt-all espeak-ng)")
    global work
    with tempfile.TemporaryDirectory(prefix="soundgen-") as folder:
        work = folder
        for name in args.only or list(STEPS):
            print(f"soundgen: {name}", flush=True)
            STEPS[name](args.res)


if __name__ == "__main__":
    main()
