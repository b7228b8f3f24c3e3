"""The mini-games' frame and fishing layouts, in both language folders.

Used by layoutgen.py; the helpers come from there. Written to "Minigames_en/" and "Minigames_ch/"
with the same trees; only the pictures with words in them differ, and those live in each folder
under the same names. Design 640 x 960, y up. The game code places the top panels, stretches the
backgrounds and moves the buttons that follow the window's edges, so the positions below are
those of a 640 x 960 window.
"""

import layoutgen as lg

W, H = lg.W, lg.H
CX, CY = lg.CX, lg.CY

FOLDERS = {"en": "Minigames_en/", "zh": "Minigames_ch/"}

# Picture sizes (drawn by tools/artgen/MiniArt.cpp).
TOP_H = 120
BAR = (640, 120)
BG = (640, 1140)
ROUND_BUTTON = (96, 96)
START_BUTTON = (240, 104)
LIST_ICON = (176, 220)
PREVIEW_FRAME = (500, 600)
PREVIEW_PICTURE = (460, 560)
BOARD_INSETS = [40, 40, 40, 40]  # the board picture is 120 x 120
DIGITS = (30, 42)  # cells of "Common/mini_digits.png": 0 to 9 and ':'
GAME_BAR_H = 100


# The games in list order (the game code loads the same pictures by game index).
LIST_ICONS = ("HitMouse/mini_game_hitmouse.png", "FindCat/mini_game_findcat.png", "Fishing/mini_game_fishingt.png")


def pic(folder, name):
    return "res/" + folder + name


def digits(folder, name, text, pos, scale=1.0, **keys):
    extra = {"scale": scale} if scale != 1.0 else {}
    return lg.node("TextAtlas", name, pos, text=text, atlas=pic(folder, "Common/mini_digits.png"),
                   itemSize=list(DIGITS), startChar="0", **extra, **keys)


def background(folder):
    return lg.image("Image_Bg", pic(folder, "Common/mini_bg.png"), (0, 0), anchor=[0, 0])


def top_bar(folder):
    return lg.image("Image_Bar", pic(folder, "Common/mini_top_bar.png"), (0, H - BAR[1]), anchor=[0, 0])


def loading(folder):
    dots = [lg.image("Image_Loading_Dot%d" % (i + 1), pic(folder, "Common/mini_loading_dot.png"),
                     (262 + 26 * i, 38)) for i in range(3)]
    return lg.document([
        background(folder),
        lg.image("Image_Loading", pic(folder, "Common/mini_loading.png"), (CX, CY), children=dots),
    ])


def game_list(folder):
    items = [lg.image("Item_%d" % (k + 1), pic(folder, icon), (W * x, 150), touch=True)
             for k, (icon, x) in enumerate(zip(LIST_ICONS, (0.2, 0.5, 0.8)))]
    row = lg.panel("Panel_Row", (0, 0), (W, 300), children=items)
    return lg.document([
        background(folder),
        top_bar(folder),
        lg.panel("Panel_Top", (0, H - TOP_H), (W, TOP_H), children=[
            lg.image("Img_Title", pic(folder, "Common/mini_list_title.png"), (CX, 60)),
            lg.image("Image_CoinBg", pic(folder, "Common/mini_coin_bg.png"), (110, 60)),
            lg.button("Button_Close", pic(folder, "Common/mini_btn_close.png"), (W - 58, 60)),
        ]),
        lg.node("ListView", "ListView_Items", (0, 0), size=[W, H - TOP_H], bounce=False,
                scrollBar=False, spacing=10, children=[row]),
    ])


def preview(folder):
    return lg.document([
        background(folder),
        top_bar(folder),
        lg.panel("Panel_Top", (0, H - TOP_H), (W, TOP_H), children=[
            lg.button("Button_Back", pic(folder, "Common/mini_btn_back.png"), (58, 60)),
            lg.image("Image_Name_Title", pic(folder, "Fishing/ui_name_fishing.png"), (CX, 60)),
        ]),
        lg.image("Image_Preview", pic(folder, "Common/mini_preview_frame.png"), (CX, (H - TOP_H) / 2),
                 children=[lg.image("Image_Game", pic(folder, "Fishing/mini_preview_fishing.png"),
                                    (PREVIEW_FRAME[0] / 2, PREVIEW_FRAME[1] / 2))]),
        lg.button("Button_Start", pic(folder, "Common/mini_btn_start.png"), (W - START_BUTTON[0] / 2 - 10, 66)),
    ])


def veil():
    # Larger than any window (wide desktop windows included), so that nothing behind a panel
    # takes a touch.
    return lg.panel("Panel_Veil", (-1600, -600), (W + 3200, H + 1200), touch=True, **lg.VEIL)


def board(folder, size, children):
    # Panel_Board_Top and _Bottom share the board; with a native advert the game moves them
    # apart (top to the board's height, bottom below it) to make room between them.
    w, h = size
    return lg.panel("Panel_Board", (-w / 2, -h / 2), size, children=[
        lg.node("Scale9", "Img_Board_Bg", (w / 2, h / 2), image=pic(folder, "Common/mini_board.png"),
                capInsets=BOARD_INSETS, size=[w, h]),
    ] + children)


def pause(folder):
    w, h = 500, 460
    return lg.document([
        veil(),
        lg.node("Node", "Img_Center", (CX, CY), children=[
            board(folder, (w, h), [
                lg.panel("Panel_Board_Top", (0, h / 2), (w, h / 2), children=[
                    lg.image("Img_Title", pic(folder, "Common/mini_pause_title.png"), (w / 2, 110)),
                ]),
                lg.panel("Panel_Board_Bottom", (0, 0), (w, h / 2), children=[
                    lg.button("Button_Restart", pic(folder, "Common/mini_btn_restart.png"), (w / 2 - 110, 120)),
                    lg.button("Button_Quit", pic(folder, "Common/mini_btn_quit.png"), (w / 2 + 110, 120)),
                ]),
            ]),
            lg.button("Button_Close", pic(folder, "Common/mini_btn_resume.png"), (0, -300)),
        ]),
    ])


def game_over(folder):
    w, h = 520, 560
    return lg.document([
        veil(),
        lg.node("Node", "Img_Center", (CX, CY), children=[
            board(folder, (w, h), [
                lg.panel("Panel_Board_Top", (0, h / 2), (w, h / 2), children=[
                    lg.image("Img_Success_Title", pic(folder, "Common/mini_success_title.png"), (w / 2, 200)),
                    lg.image("Img_Fail_Title", pic(folder, "Common/mini_fail_title.png"), (w / 2, 200),
                             visible=False),
                    lg.image("Img_Bonus", pic(folder, "Common/mini_icon_coins.png"), (150, 70)),
                    digits(folder, "Label_Ticket_1", "0", (310, 70), scale=1.8),
                    digits(folder, "Label_Ticket_2", "0", (310, 70), scale=1.8, visible=False),
                ]),
                lg.panel("Panel_Board_Bottom", (0, 0), (w, h / 2), children=[
                    lg.image("Img_Target", pic(folder, "Common/mini_icon_target.png"), (150, 210)),
                    digits(folder, "Label_Ticket_3", "0", (310, 210), scale=1.4),
                    lg.button("Button_Retry", pic(folder, "Common/mini_btn_retry.png"), (w / 2 - 120, 80)),
                    lg.button("Button_Quit", pic(folder, "Common/mini_btn_quit_wide.png"), (w / 2 + 120, 80)),
                ]),
            ]),
        ]),
    ])


def fishing(folder):
    bar_y = GAME_BAR_H / 2
    return lg.document([
        lg.image("Image_Sky", pic(folder, "Fishing/fishing_sky.png"), (0, H), anchor=[0, 1]),
        lg.image("Image_Sea", pic(folder, "Fishing/fishing_sea.png"), (0, 0), anchor=[0, 0]),
        lg.panel("Panel_Top", (0, H - GAME_BAR_H), (W, GAME_BAR_H), z=20, children=[
            lg.image("Img_Bar_Bg", pic(folder, "Common/mini_game_bar.png"), (0, 0), anchor=[0, 0]),
            lg.image("Img_Time", pic(folder, "Common/mini_ui_info_time.png"), (46, bar_y), scale=0.8),
            digits(folder, "Label_Time", "2:00", (140, bar_y)),
            lg.image("Img_Coin", pic(folder, "Common/mini_icon_coins.png"), (258, bar_y), scale=0.6),
            digits(folder, "Label_Coin", "0", (330, bar_y)),
            lg.image("Img_Goal", pic(folder, "Common/mini_icon_target.png"), (420, bar_y), scale=0.6),
            digits(folder, "Label_Target", "35", (480, bar_y), scale=0.8),
            lg.button("Button_Pause", pic(folder, "Common/mini_btn_pause.png"), (W - ROUND_BUTTON[0] / 2, bar_y)),
        ]),
    ])


def layouts():
    files = {}
    for folder in FOLDERS.values():
        files[folder + "Mini_UI_Loading.json"] = loading(folder)
        files[folder + "Mini_UI_List.json"] = game_list(folder)
        files[folder + "Mini_UI_Select.json"] = preview(folder)
        files[folder + "Mini_Game_Pause.json"] = pause(folder)
        files[folder + "Mini_Game_GameOver.json"] = game_over(folder)
        files[folder + "Mini_Game_Fishing.json"] = fishing(folder)
    return files
