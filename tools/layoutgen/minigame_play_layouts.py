"""The play screens of hit the mouse ("Mini_Game_HitMouse.json") and find the cat
("Mini_Game_FindCat.json") in both mini-game language folders.

Used by layoutgen.py; the helpers come from there and from minigame_layouts.py (the top bar is
the one fishing has). Design 640 x 960, y up. The games stretch the backgrounds and move the top
panel to the window's edges themselves.
"""

import layoutgen as lg
import minigame_layouts as ml

W, H = lg.W, lg.H
ROUND_CAPTION = {"en": "Round", "zh": "回合"}
FIELD_H = 700  # the height of the hit-the-mouse field picture


def top_panel(folder, first):
    """The strip along the top: the first counter, the coins, the goal and the pause button."""
    y = ml.GAME_BAR_H / 2
    return lg.panel("Panel_Top", (0, H - ml.GAME_BAR_H), (W, ml.GAME_BAR_H), z=20, children=[
        lg.image("Img_Bar_Bg", ml.pic(folder, "Common/mini_game_bar.png"), (0, 0), anchor=[0, 0]),
    ] + first(y) + [
        lg.image("Img_Coin", ml.pic(folder, "Common/mini_icon_coins.png"), (258, y), scale=0.6),
        ml.digits(folder, "Label_Coin", "0", (330, y)),
        lg.image("Img_Goal", ml.pic(folder, "Common/mini_icon_target.png"), (420, y), scale=0.6),
        ml.digits(folder, "Label_Target", "0", (480, y), scale=0.8),
        lg.button("Button_Pause", ml.pic(folder, "Common/mini_btn_pause.png"), (W - ml.ROUND_BUTTON[0] / 2, y)),
    ])


def hitmouse(folder):
    pic = lambda name: ml.pic(folder, "HitMouse/hitmouse_" + name)
    clock = lambda y: [lg.image("Img_Time", ml.pic(folder, "Common/mini_ui_info_time.png"), (46, y), scale=0.8),
                       ml.digits(folder, "Label_Time", "2:00", (140, y))]
    return lg.document([
        lg.panel("Panel_Game", (0, 0), (W, H), [
            lg.image("Image_Bg", pic("bg.png"), (0, 0), anchor=[0, 0]),
            lg.image("Image_Board", pic("board.png"), (W / 2, 0), anchor=[0.5, 0]),
            lg.image("Image_House", pic("house.png"), (0, H), anchor=[0, 1]),
            lg.image("Image_Line", pic("line.png"), (0, FIELD_H), anchor=[0, 0.5]),
            top_panel(folder, clock),
        ]),
    ])


def findcat(folder, lang):
    rounds = lambda y: [lg.label("Text_Round", ROUND_CAPTION[lang], (62, y), size=30, color="#FFFFFF"),
                        ml.digits(folder, "Label_Round", "1", (150, y))]
    return lg.document([
        lg.panel("Panel_Game", (0, 0), (W, H), [
            lg.image("Image_Bg", ml.pic(folder, "FindCat/findcat_bg.png"), (W / 2, H / 2)),
            top_panel(folder, rounds),
        ]),
    ])


def layouts():
    files = {}
    for lang, folder in ml.FOLDERS.items():
        files[folder + "Mini_Game_HitMouse.json"] = hitmouse(folder)
        files[folder + "Mini_Game_FindCat.json"] = findcat(folder, lang)
    return files
