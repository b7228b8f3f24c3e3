"""The play screens of hit the mouse ("Mini_Game_HitMouse.json") and find the cat
("Mini_Game_FindCat.json") in both mini-game language folders.

Used by layoutgen.py; the helpers come from there. Design 640 x 960, y up. The games stretch the
backgrounds and move the top panel to the window's edges themselves.
"""

import layoutgen as lg

W, H = lg.W, lg.H
FOLDERS = {"en": "Minigames_en", "zh": "Minigames_ch"}
CAPTIONS = {
    "en": {"time": "Time", "coins": "Coins", "goal": "Goal", "round": "Round"},
    "zh": {"time": "时间", "coins": "金币", "goal": "目标", "round": "回合"},
}
FIELD_H = 700  # the height of the hit-the-mouse field picture
BAR_H = 100


def top_panel(game, folder, c, first):
    """The strip along the top: two counters and the goal, and the pause button at the right."""
    pic = "res/%s/%s/%s_" % (folder, game, game.lower())
    key, label = first

    def counter(x, caption, name, text):
        return [lg.label("Text_%s" % name, caption, (x, 70), size=22),
                lg.label(name, text, (x, 36), size=34)]

    children = [lg.image("Img_Bar_Bg", pic + "bar.png", (0, 0), anchor=[0, 0])]
    children += counter(90, c[key], label, "0")
    children += counter(250, c["coins"], "Label_Coin", "0")
    children += counter(410, c["goal"], "Label_Target", "0")
    children.append(lg.button("Button_Pause", pic + "btn_pause.png", (W - 42, 48)))
    return lg.panel("Panel_Top", (0, H - BAR_H), (W, BAR_H), children)


def hitmouse(lang):
    folder, c = FOLDERS[lang], CAPTIONS[lang]
    pic = "res/%s/HitMouse/hitmouse_" % folder
    return lg.document([
        lg.panel("Panel_Game", (0, 0), (W, H), [
            lg.image("Image_Bg", pic + "bg.png", (0, 0), anchor=[0, 0]),
            lg.image("Image_Board", pic + "board.png", (W / 2, 0), anchor=[0.5, 0]),
            lg.image("Image_House", pic + "house.png", (0, H), anchor=[0, 1]),
            lg.image("Image_Line", pic + "line.png", (0, FIELD_H), anchor=[0, 0.5]),
            top_panel("HitMouse", folder, c, ("time", "Label_Time")),
        ]),
    ])


def findcat(lang):
    folder, c = FOLDERS[lang], CAPTIONS[lang]
    return lg.document([
        lg.panel("Panel_Game", (0, 0), (W, H), [
            lg.image("Image_Bg", "res/%s/FindCat/findcat_bg.png" % folder, (W / 2, H / 2)),
            top_panel("FindCat", folder, c, ("round", "Label_Round")),
        ]),
    ])


def layouts():
    files = {}
    for lang, folder in FOLDERS.items():
        files["%s/Mini_Game_HitMouse.json" % folder] = hitmouse(lang)
        files["%s/Mini_Game_FindCat.json" % folder] = findcat(lang)
    return files
