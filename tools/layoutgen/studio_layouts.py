"""The photo studio ("camera.csb"), the magazine cover ("magazine.csb") and the snapshot card
("photo.csb").

Used by layoutgen.py; the helpers come from there. Design 640 x 960, y up. The picture popups are
language-free files: the magazine loads its Chinese middle banner itself.
"""

import layoutgen as lg

W, H = lg.W, lg.H
CX, CY = lg.CX, lg.CY

# The zoom slider: the scale slides under a pointer that stays at 54 above the window's bottom.
# Shown at the bottom (no zoom) the pointer reads y 54 on the scale; shown at the top, 54 + 145.
SCROLL_POS, SCROLL_SIZE = (15, 60), (60, 200)
SCALE_SIZE = (60, 345)
POINTER_Y = SCROLL_POS[1] + 54

# Both popups: a page of 520 x 840 whose photo frame keeps the window's 2 : 3 shape.
PAGE_POS, PAGE_SIZE = (CX, 470), (520, 840)
FRAME_SIZE = (420, 630)


def camera():
    studio = lg.panel("Panel_zhaoxiangguan", (0, 0), (W, H), children=[
        lg.image("Image_qie", "res/camera/camera_btn_qie.png", (90, 150), touch=True),
        lg.button("Button_danfan", "res/camera/camera_btn_danfan.png", (540, 150)),
        lg.button("Button_house", "res/menu/menu_btn_hub.png", (580, 890)),
    ])
    slider = lg.image("Image_jiaoju", "res/camera/camera_jiaoju.png", (575, 520), children=[
        lg.node("ScrollView", "ScrollView_Scroll", SCROLL_POS, size=list(SCROLL_SIZE), inner=list(SCALE_SIZE),
                bounce=False, scrollBar=False, touch=True, children=[
                    lg.image("Image_kedu", "res/camera/camera_kedu.png", (0, 0), anchor=[0, 0]),
                ]),
        lg.image("Image_zhizhen", "res/camera/camera_zhizhen.png", (52, POINTER_Y), z=2),
    ])
    viewfinder = lg.panel("Panel_paizhao", (0, 0), (W, H), visible=False, children=[
        lg.image("Image_shiye", "res/camera/camera_shiye.png", (CX, CY)),
        lg.image("Image_zhunxin", "res/camera/camera_zhunxin.png", (CX, 540)),
        slider,
        lg.image("Image_hand", "res/lucky/lucky_hand.png", (545, 420), z=3),
        lg.button("Button_paizhao", "res/camera/camera_btn_paizhao.png", (CX, 115)),
        lg.button("Button_return", "res/menu/menu_btn_back.png", (80, 115)),
    ])
    return lg.document([
        studio,
        lg.image("Image_jiaojuan", "res/camera/camera_jiaojuan.png", (540, 270)),
        viewfinder,
        lg.panel("Panel_star", (CX, 500), (0, 0)),  # the well-done skeleton's origin
        lg.panel("Panel_touch", (0, 0), (W, H)),
    ])


def picture_page(picture, extra, frame_y):
    fx = (PAGE_SIZE[0] - FRAME_SIZE[0]) / 2
    children = [lg.panel("Panel_photo", (fx, frame_y), FRAME_SIZE)] + extra + [
        lg.button("Button_photos", "res/camera/camera_btn_photos.png", (150, 75)),
        lg.button("Button_email", "res/setting/setting_btn_parents.png", (370, 75)),
    ]
    return [
        lg.veil("Panel_geceng"),
        lg.image("Image_bg", picture, PAGE_POS, children=children),
        lg.button("Button_close", "res/common/common_btn_close.png", (592, 905)),
    ]


def magazine():
    banners = [
        lg.image("Image_top", "res/camera/camera_zazhi_top.png", (PAGE_SIZE[0] / 2, 832)),
        lg.image("Image_middle", "res/camera/camera_zazhi_zhong.png", (PAGE_SIZE[0] / 2, 245)),
    ]
    return lg.document(picture_page("res/camera/camera_zazhi_di.png", banners, 150))


def photo():
    return lg.document(picture_page("res/camera/camera_photo_di.png", [], 170))


def layouts():
    return {"camera.csb": camera(), "magazine.csb": magazine(), "photo.csb": photo()}
