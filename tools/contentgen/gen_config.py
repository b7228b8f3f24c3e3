#!/usr/bin/env python3
"""Writes the configuration tables under res/Config, the placeholder manifest and a flat
placeholder picture for every referenced picture that is not drawn yet.

Regular tables (hair, levels, animations) are generated; the tools, variants, problems and the
smaller tables are authored below as designer data. Run from anywhere:
    python3 tools/contentgen/gen_config.py
"""
import json
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "res")
CONFIG = os.path.join(RES, "Config")

pictures = set()   # res-relative paths of every picture a table names
other_files = set()  # animation timelines and other non-picture files


def pic(path):
    pictures.add(path)
    return path


def brace(values):
    return "{" + ",".join(str(v) for v in values) + "}"


def write(name, rows):
    with open(os.path.join(CONFIG, name), "w", encoding="utf-8") as f:
        json.dump(rows, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- levels
def levels():
    rows, exp = [], 0
    for level in range(1, 51):
        if level > 1:
            exp += 60 + 20 * (level - 2)  # gap from level L-1 to L
        rows.append({"Level": level, "Experience": exp, "MaxEX": 25 + 10 * level, "MaxGlob": 100 + 10 * level})
    return rows


# ---------------------------------------------------------------- hair
# (style, curl) pairs the hair tools can reach and the level from which a wish may ask for them.
HAIR_STYLES = [((1, 0), 0), ((2, 0), 4), ((2, 1), 4), ((3, 0), 5), ((3, 1), 5), ((4, 0), 6), ((4, 1), 6),
               ((5, 0), 8), ((6, 0), 9), ((6, 1), 9)]
STYLE_NAMES = {1: "straight", 2: "wavy", 3: "ponytail", 4: "braid", 5: "bob", 6: "fluffy"}


def hairs():
    rows, hid = [], 1
    for (style, curl), unlock in HAIR_STYLES:
        for direction in (3, 2, 1):
            for length in (1, 2, 3, 4):
                rows.append({
                    "ID": hid, "name": "%s%s d%d l%d" % (STYLE_NAMES[style], " curled" if curl else "", direction, length),
                    "Image": pic("res/hair/hair_%d.png" % hid), "Direction": direction, "LeveUnlock": unlock,
                    "length": length, "type": style, "UnDabo": curl, "UnColor": 1, "Scence": 0,
                    "SpineID": brace([48 + (0 if direction == 3 else 2 if direction == 2 else 4)]),
                })
                hid += 1
    return rows


# ---------------------------------------------------------------- tools
# id: (scene, english, chinese, unlock level, is multiple, coins, graphics type, brush, process id, state)
TOOLS = {
    0: (0, "Shampoo", "洗发液", 0, 0, 0, -1, 0, 5, 0),
    1: (0, "Shower", "花洒", 0, 0, 0, -1, 0, 6, 1),
    2: (0, "Hair dryer", "吹风机", 0, 0, 0, -1, 0, 10, 1),
    3: (0, "Scissors", "剪刀", 0, 0, 0, 0, 1, -1, 0),
    4: (0, "Curling iron", "卷发棒", 2, 0, 120, 0, 1, -1, 0),
    5: (0, "Hair grower", "增发液", 3, 0, 150, 0, 1, -1, 0),
    6: (0, "Wave comb", "波浪梳", 4, 0, 200, 0, 1, -1, 0),
    7: (0, "Ponytail band", "马尾发圈", 5, 0, 250, 0, 1, -1, 0),
    8: (0, "Braider", "编发器", 6, 0, 300, 0, 1, -1, 0),
    9: (0, "Bob brush", "波波头梳", 8, 0, 350, 0, 1, -1, 0),
    10: (0, "Volume spray", "蓬松喷雾", 9, 0, 400, 0, 1, -1, 0),
    11: (0, "Hair dye", "染发剂", 6, 1, 0, 0, 1, 99, 0),
    12: (0, "Hair accessory", "头饰", 7, 1, 0, -1, 0, -1, 0),
    13: (0, "Foam shampoo", "泡沫洗发液", 0, 0, 0, -1, 0, 5, 0),
    14: (1, "Face wash", "洗面奶", 0, 0, 0, 0, 1, -1, 0),
    15: (1, "Spot cream", "祛痘膏", 0, 0, 0, -1, 0, 2, 1),
    16: (1, "Face mask", "面膜", 0, 0, 0, 0, 1, -1, 1),
    17: (1, "Mask sponge", "海绵", 0, 0, 0, 0, 0, -1, 1),
    18: (1, "Lipstick", "口红", 5, 1, 0, 1, 1, -1, 0),
    19: (1, "Lip wipe", "卸唇妆", 0, 0, 0, 1, 0, -1, 0),
    20: (1, "Blush", "腮红", 5, 1, 0, 1, 1, -1, 0),
    21: (1, "Blush wipe", "卸腮红", 0, 0, 0, 1, 0, -1, 0),
    22: (1, "Eye shadow", "眼影", 6, 1, 0, 1, 1, -1, 0),
    23: (1, "Eye shadow wipe", "卸眼影", 0, 0, 0, 1, 0, -1, 0),
    24: (1, "Eyeliner", "眼线笔", 8, 1, 0, 1, 1, -1, 0),
    25: (1, "Brow pencil", "眉笔", 9, 1, 0, 1, 1, -1, 0),
    26: (1, "Contact lenses", "美瞳", 12, 1, 0, -1, 0, -1, 0),
    27: (1, "Mascara", "睫毛膏", 11, 1, 0, 1, 1, -1, 0),
    28: (1, "Mascara wipe", "卸睫毛膏", 0, 0, 0, 1, 0, -1, 0),
    29: (1, "Face paint", "彩绘", 13, 1, 0, 1, 1, -1, 0),
    30: (1, "Face paint wipe", "卸彩绘", 0, 0, 0, 1, 0, -1, 0),
    31: (1, "Glitter", "亮片", 16, 1, 0, 1, 1, -1, 0),
    32: (1, "Glitter wipe", "卸亮片", 0, 0, 0, 1, 0, -1, 0),
    33: (2, "Tops", "上衣", 10, 1, 0, -1, 0, -1, 0),
    34: (2, "Skirts and trousers", "下装", 10, 1, 0, -1, 0, -1, 0),
    35: (2, "Shoes", "鞋子", 10, 1, 0, -1, 0, -1, 0),
    36: (2, "Necklaces", "项链", 11, 1, 0, -1, 0, -1, 0),
    37: (2, "Earrings", "耳环", 12, 1, 0, -1, 0, -1, 0),
    38: (2, "Bags", "包包", 13, 1, 0, -1, 0, -1, 0),
    39: (2, "Glasses", "眼镜", 14, 1, 0, -1, 0, -1, 0),
    40: (2, "Bracelets", "手链", 16, 1, 0, -1, 0, -1, 0),
    41: (2, "Stockings", "袜子", 17, 1, 0, -1, 0, -1, 0),
    42: (2, "Dresses", "连衣裙", 12, 1, 0, -1, 0, -1, 0),
    43: (4, "Models", "模特", 0, 1, 0, -1, 0, -1, 0),
    44: (1, "Spot tweezers", "祛痘针", 0, 0, 0, -1, 0, 8, 1),
}
# Tools whose hit waits for the end of the hit animation, and the other animated ones.
ANIMATED = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 44, 14, 16, 17]
SOUNDS = {0: (3, 105, -1), 1: (3, 106, -1), 2: (3, 110, -1), 3: (3, 18, -1), 4: (3, 11, -1), 5: (3, 13, -1),
          11: (3, 13, -1), 13: (3, 105, -1), 14: (3, 8, -1), 15: (3, 12, -1), 16: (3, 19, -1), 17: (3, 9, -1),
          44: (3, 12, -1)}
HAIR_TRIGGER = "{10,80,30,30}"   # the tip of the tool: hair tools hit at the trigger origin
PAINT_TRIGGER = "{30,30,40,40}"  # painters paint at the trigger centre
HIT_TRIGGER = "{15,15,70,70}"


def ani_ids(tool):
    base = 100 + 4 * tool
    return [base, base + 1, base + 2, base + 3]


def animations():
    rows = []
    for tool in ANIMATED:
        path = "res/ani/item_%d.csb" % tool
        other_files.add(path)
        for slot, name in enumerate(("touch", "trigger", "hit", "release")):
            rows.append({"ID": ani_ids(tool)[slot], "Spine": 0, "FilePath": path, "FileName": "item_%d.csb" % tool,
                         "AniName": name})
    return rows


# ---------------------------------------------------------------- variants
subs = {}


def sub(sid, tool, lock_level, lock=1, price=None, image=True, item_image="NA", texture=0, spine=(), hide=(),
        spine_type=0, sub_ids=(), flag=0, scale=10, room=None, weight=10, icon=None):
    assert sid not in subs, sid
    if price is None:
        price = 0 if lock == -1 else 50 + 10 * lock_level
    subs[sid] = {
        "ID": sid, "Icon": pic(icon or "res/submenu/icon_%d.png" % sid),
        "Image": pic("res/submenu/image_%d.png" % sid) if image else "NA",
        "ItemImage": pic(item_image) if item_image != "NA" else "NA",
        "MissionIcon": pic("res/submenu/icon_%d.png" % sid) if icon is None else icon,
        "Flag": flag, "Lock": lock, "LockLeve": lock_level, "Price": price, "Scale": scale, "TextureResType": texture,
        "Room": TOOLS[tool][0] if room is None else room, "Weight": weight, "SpineType": spine_type,
        "SpineID": brace(spine), "SpineIDHid": brace(hide) if hide else "{-1}", "SubId": brace(sub_ids),
        "Item_id": tool,
    }
    return sid


# Skeleton slots (Role_spine.json ids) the variants dress.
SLOT = {"top": 60, "bottom": 61, "dress": 62, "shoe_l": 63, "shoe_r": 64, "necklace": 65, "earring_l": 66,
        "earring_r": 67, "bag": 68, "glasses": 69, "bracelet": 70, "stocking_l": 71, "stocking_r": 72,
        "headwear": 73, "lips": 80, "blush": 81, "eyeshadow": 82, "eyeliner": 83, "brow": 84, "lens_l": 85,
        "lens_r": 86, "lashes": 87, "facepaint": 88, "glitter": 89}


def step(start, n, per):
    """Unlock level of the n-th variant: the first two open with the tool, then one every `per` levels."""
    return start + per * max(0, n - 1)


def variants():
    icon_res = {}
    # Dye: the texture type is the hair colour index, in order of rising unlock level; 161 is the start.
    dye_ids = [161, 162, 163, 164, 165, 166, 167, 168, 170]
    for index, (sid, lvl) in enumerate(zip(dye_ids, [0, 6, 8, 12, 16, 19, 24, 30, 36])):
        sub(sid, 11, lvl, lock=-1 if index == 0 else 1, image=False, item_image="res/submenu/tool_%d.png" % sid,
            texture=index)
    icon_res[11] = dye_ids
    # Head accessories; 169 takes them off (also the take-off entry of tools 36 to 40).
    sub(169, 12, 0, lock=-1, image=False, hide=[SLOT["headwear"]], icon="res/submenu/icon_169.png")
    acc = [sub(sid, 12, lvl, lock=-1 if lvl <= 7 else 1, spine=[SLOT["headwear"]])
           for sid, lvl in [(171, 7), (172, 7), (173, 10), (174, 15), (175, 20), (176, 25), (177, 30)]]
    icon_res[12] = [169] + acc
    # Painted makeup: the picture is the layer, the same size as the problem's picture.
    paint = {18: ([1, 2, 3, 4, 5], "lips"), 20: ([6, 7, 8, 9, 10], "blush"), 22: ([11, 12, 13, 14, 15], "eyeshadow"),
             24: ([16, 17, 18, 19], "eyeliner"), 25: ([20, 21, 22, 23], "brow"), 27: ([29, 30, 31, 32], "lashes"),
             29: ([33, 34, 35, 36, 37], "facepaint"), 31: ([38, 39, 40, 41], "glitter")}
    for tool, (ids, slot) in paint.items():
        start = TOOLS[tool][3]
        for n, sid in enumerate(ids):
            sub(sid, tool, start + 3 * n, lock=-1 if n == 0 else 1, item_image="res/submenu/tool_%d.png" % sid,
                spine=[SLOT[slot]])
        icon_res[tool] = ids
    # Contact lenses; 65 is the natural eye (never wished).
    lens = [65, 24, 25, 26, 27, 28]
    for n, sid in enumerate(lens):
        sub(sid, 26, step(12, n, 3), lock=-1 if n == 0 else 1, spine=[SLOT["lens_l"], SLOT["lens_r"]])
    icon_res[26] = lens
    # The three models of the free-play chooser: the texture type is the customer id.
    for role, sid in enumerate([42, 43, 44]):
        sub(sid, 43, 0, lock=-1, image=False, texture=role)
    icon_res[43] = [42, 43, 44]
    # Clothes. 97 and 105 are the everyday top and bottom the figure starts in (never wished).
    tops = [97, 98, 99, 100, 101, 102, 103, 104, 120]
    for n, sid in enumerate(tops):
        sub(sid, 33, step(10, n, 2), lock=-1 if n < 2 else 1, spine=[SLOT["top"]], hide=[SLOT["dress"]])
    icon_res[33] = tops
    bottoms = [105, 106, 107, 119, 121]
    for n, sid in enumerate(bottoms):
        sub(sid, 34, step(10, n, 3), lock=-1 if n < 2 else 1, spine=[SLOT["bottom"]], hide=[SLOT["dress"]])
    icon_res[34] = bottoms
    shoes = [108, 109, 110, 111, 112]
    for n, sid in enumerate(shoes):
        sub(sid, 35, step(10, n, 3), lock=-1 if n < 2 else 1, spine=[SLOT["shoe_l"], SLOT["shoe_r"]])
    icon_res[35] = shoes
    stockings = [113, 114, 115, 116, 117, 118]
    for n, sid in enumerate(stockings):
        sub(sid, 41, step(17, n, 3), lock=-1 if n < 2 else 1, spine=[SLOT["stocking_l"], SLOT["stocking_r"]])
    icon_res[41] = stockings
    accessories = {36: ([122, 123, 124, 125], ["necklace"]), 37: ([126, 127, 128], ["earring_l", "earring_r"]),
                   38: ([129, 130, 131, 132], ["bag"]), 39: ([133, 134, 135], ["glasses"]),
                   40: ([136, 137, 138], ["bracelet"])}
    for tool, (ids, slots) in accessories.items():
        start = TOOLS[tool][3]
        for n, sid in enumerate(ids):
            sub(sid, tool, start + 2 * n, lock=-1 if n == 0 else 1, spine=[SLOT[s] for s in slots])
        icon_res[tool] = [169] + ids
    # One-piece outfits hide the top and the bottom; 146 is a set made of a top and a skirt.
    dresses = [140, 139, 141, 142, 143, 144, 145, 147]
    for n, sid in enumerate(dresses):
        sub(sid, 42, 12 + 3 * n, lock=1 if n else -1, spine=[SLOT["dress"]], hide=[SLOT["top"], SLOT["bottom"]])
    sub(146, 42, 25, spine=(), spine_type=1, sub_ids=[100, 106], image=False)
    sub(148, 42, 30, spine=[SLOT["dress"]], hide=[SLOT["top"], SLOT["bottom"]], spine_type=3, sub_ids=[110])
    icon_res[42] = dresses + [146, 148]
    # The hub's locked-building notes (window of the dialog text) and the studio backdrops.
    for sid, lvl, building in [(230, 5, "makeup"), (231, 10, "dress"), (232, 15, "free")]:
        sub(sid, 33, lvl, lock=-1, image=False, icon="res/hub/building_%s.png" % building, room=-1)
        pictures.add("res/hub/building_%s.png" % building)
        subs[sid]["Item_id"] = -1
    for n, sid in enumerate([240, 241, 242, 243]):
        sub(sid, 33, 15 + 5 * n, lock=-1 if n == 0 else 1, room=3, image=False)
        subs[sid]["Image"] = pic("res/camera/backdrop_%d.png" % n)
        subs[sid]["Item_id"] = -1
    return icon_res


def tools(icon_res):
    rows = []
    for tid in range(45):
        scene, en, zh, lvl, multi, coins, gtype, brush, process, state = TOOLS[tid]
        variants_of = icon_res.get(tid, [])
        if tid in (3, 4, 5, 6, 7, 8, 9, 10, 11):
            trigger = HAIR_TRIGGER
        elif gtype in (0, 1):
            trigger = PAINT_TRIGGER
        else:
            trigger = HIT_TRIGGER
        rows.append({
            "ID": tid, "scene": scene, "Image": pic("res/icon/item_%d.png" % tid), "Name": zh, "Name_En": en,
            "UnlockCoins": brace([coins]), "UnlockLevel": lvl,
            "UnlockItemLevel": brace([subs[s]["LockLeve"] for s in variants_of] or [lvl]),
            "IsMultiple": multi, "IconResID": brace(variants_of), "GraphicsType": gtype, "BrushOrEraser": brush,
            "Trigger": trigger, "SoundID": brace(SOUNDS.get(tid, (3, -1, -1))),
            "AniID": brace(ani_ids(tid)) if tid in ANIMATED else "{}", "ConfigPos": "{0,0}",
            # Closing her eyes while the water, the mask and the face wash are on her face.
            "RoleAniType": 1 if tid in (1, 14, 16) else 0,
            "MoveRange": "{0,0,0,0}" if scene != 1 else "{60,80,520,820}",
            "Coin_DNC": 5, "Coin_C": 10, "ProcessID": process, "State": state,
        })
    return rows


# ---------------------------------------------------------------- problems
def problems():
    rows = []

    def add(room, mtype, mid, items, picture, pos, mode=-1, brush="NA", visible=1, done=1, flag=0, add_type=1,
            z=8, process=(), rotation=0, scale=10, ani=-1):
        rows.append({
            "SceneID": room, "Type": mtype, "ItemType": brace(items), "ID": mid,
            "DefaultPic": pic(picture) if picture != "NA" else "NA", "GraphicsBoardMode": mode,
            "BrushImg": pic(brush) if brush != "NA" else "NA", "ImageID": "{}", "Pos": "{%d,%d}" % pos,
            "Visible": visible, "DoneNum": done, "Flag": flag, "Rotation": rotation, "Scale": scale, "AniID": ani,
            "AddType": add_type, "Zorder": z, "ProcessId": brace(process),
        })

    def wash(room):
        # Foam spots; each appears for the arrival lengths in its list (together 2, 3 and 4).
        foam = [((300, 760), (2, 3, 4)), ((360, 740), (2, 3, 4)), ((250, 700), (3, 4)), ((400, 690), (3, 4)),
                ((230, 620), (4,)), ((420, 610), (4,))]
        for n, (pos, lengths) in enumerate(foam, 1):
            add(room, 0, n, [0, 1], "res/monster/paomo_%d.png" % (1 + n % 3), pos, visible=0, z=12, process=lengths)
        for n, pos in enumerate([(280, 720), (340, 700), (390, 730), (310, 660)], 1):
            add(room, 2, n, [1, 2], "res/monster/shuidi_%d.png" % (1 + n % 2), pos, visible=0, z=11)

    def face(room):
        add(room, 1, 1, [14], "res/monster/face_wash.png", (320, 600), mode=0, brush="res/monster/brush_round.png", z=8)
        for n, pos in enumerate([(280, 640), (360, 645), (300, 575), (350, 570), (320, 610), (265, 590)], 1):
            add(room, 6, n, [44, 15], "res/monster/doudou_%d.png" % (1 + n % 2), pos, done=2, z=9)
        add(room, 7, 1, [16, 17], "res/monster/face_mask.png", (320, 600), mode=0, brush="res/monster/brush_round.png",
            z=10)
        layered = [(8, 1, 18, "lips", (320, 540)), (9, 1, 20, "blush", (320, 590)), (10, 1, 22, "eyeshadow", (320, 650)),
                   (11, 1, 24, "eyeliner", (320, 645)), (13, 1, 25, "brow", (320, 675)), (14, 1, 27, "lashes", (320, 655)),
                   (15, 1, 29, "facepaint", (320, 610)), (13, 2, 31, "glitter", (320, 630))]
        for mtype, mid, tool, part, pos in layered:
            items = [tool, tool + 1] if tool + 1 in (19, 21, 23, 28, 30, 32) else [tool]
            add(room, mtype, mid, items, "res/monster/makeup_%s.png" % part, pos, mode=5,
                brush="res/monster/brush_soft.png", done=-1, z=9)
        add(room, 12, 1, [26], "res/monster/lens_worn.png", (320, 650), done=-1, z=9)

    def dress(room):
        kinds = {33: 16, 34: 17, 35: 18, 36: 19, 37: 20, 38: 21, 39: 22, 40: 23, 41: 24, 42: 25}
        for tool, mtype in kinds.items():
            add(room, mtype, 1, [tool], "res/monster/worn_%d.png" % tool, (320, 300 + 20 * (tool - 33)), done=-1,
                flag=1 if mtype == 20 else 0, z=8)

    wash(0)
    add(0, 3, 1, [12], "res/monster/head_acc.png", (320, 820), done=-1, z=13)
    face(1)
    dress(2)
    wash(4)
    face(4)
    dress(6)
    return rows


# ---------------------------------------------------------------- customers and skeleton slots
BODY_SLOTS = [(1, "head", "head"), (2, "face", "face"), (3, "neck", "neck"), (4, "body", "body"),
              (5, "arm_l", "arm_l"), (6, "arm_r", "arm_r"), (7, "leg_l", "leg_l"), (8, "leg_r", "leg_r"),
              (9, "brow_base", "brow_base"), (10, "mouth", "mouth"), (26, "eye_l", "eye_l"), (27, "eye_r", "eye_r"),
              (28, "lash_base", "lash_base")]


def role_spine():
    rows = []
    for rid, slot, attachment in BODY_SLOTS:
        rows.append({"ID": rid, "Scene": 0, "Name": slot, "BslotName": slot, "attachmentName": attachment,
                     **{"Image_%d" % (r + 1): pic("res/person/spine/role%d_%s.png" % (r, slot)) for r in range(3)}})
    for section in range(5):
        name = "hair%d" % (section + 1)
        rows.append({"ID": 48 + section, "Scene": 1, "Name": name, "BslotName": name, "attachmentName": name,
                     "Image_1": "NA", "Image_2": "NA", "Image_3": "NA"})
    for name, rid in SLOT.items():
        rows.append({"ID": rid, "Scene": 2 if rid < 80 else 3, "Name": name, "BslotName": name,
                     "attachmentName": name, "Image_1": "NA", "Image_2": "NA", "Image_3": "NA"})
    return sorted(rows, key=lambda r: r["ID"])


def roles():
    rows = []
    for rid in range(3):
        r = lambda part: pic("res/person/role%d/%s.png" % (rid, part))
        rows.append({"ID": rid, "Lock": 0, "Body_up": r("body_up"), "Body_down": r("body_down"), "Yanbai": r("yanbai"),
                     "Eyeball": r("eyeball"), "Spa_Toufa": r("spa_toufa"), "Toufa": r("toufa"),
                     "CloseEye": r("close_eye"), "YanbaiLeftPos": "{-38,12}", "YanbaiRightPos": "{38,12}",
                     "EyeBallLeftPos": "{-38,10}", "EyeBallRightPos": "{38,10}", "CloseEyeLeftPos": "{-38,12}",
                     "CloseEyeRightPos": "{38,12}"})
    return rows


MESSAGES = {
    "Item1": ("Your photo is saved in your pictures!", "照片已经保存到相册啦！"),
    "Item2": ("Leave the salon and go home?", "要离开美发店回家吗？"),
    "Item3": ("Not enough coins yet. Play more to earn some!", "金币不够哦，多玩几次就能赚到啦！"),
    "Item4": ("No video right now. Please try again later.", "现在没有视频，请稍后再试。"),
    "Item10": ("You already got this gift. Thank you!", "你已经领过这个礼物啦，谢谢！"),
    "Item11": ("Today", "今天"),
    "Item12": ("No wish cards left, so her wish stays the same.", "没有换愿望卡了，她的愿望不变哦。"),
    "Item13": ("Start this customer again?", "要重新给这位顾客打扮吗？"),
    "Item14": ("Go back to the start screen?", "要回到开始画面吗？"),
    "Item15": ("Watch a short video for one more spin?", "看一段短视频再转一次吗？"),
    "Item18": ("Call the next customer now for 2000 coins?", "花2000金币马上请下一位顾客吗？"),
    # The caption over the price of a redo (the coin row under "Item13").
    "Item19": ("Price", "价格"),
    # The rating card's question (its layout serves both languages).
    "Item20": ("Love our salon? Give us stars!", "喜欢美发店吗？给我们打星吧！"),
    # The home screen's tip about the parents' mail (its layout serves both languages).
    "Item21": ("Ideas? Write to us in Settings!", "有想法？在设置里给我们写信！"),
}


def main():
    os.makedirs(CONFIG, exist_ok=True)
    icon_res = variants()
    write("Item.json", tools(icon_res))
    write("ItemSubMenu.json", [subs[k] for k in sorted(subs)])
    write("Ani.json", animations())
    write("Hair.json", hairs())
    write("Level.json", levels())
    write("Monster0.json", problems())
    write("Role.json", roles())
    write("Role_spine.json", role_spine())
    write("commonData.json", [{"ID": 1, "DefaultValue": 500, "Price": 0}])
    write("Lucky.json", [
        {"ID": 1, "type": 0, "Name": "50 coins", "Price": 50, "probability": "{30}"},
        {"ID": 2, "type": 0, "Name": "100 coins", "Price": 100, "probability": "{25}"},
        {"ID": 3, "type": 1, "Name": "New wish", "Price": 235, "probability": "{10}"},
        {"ID": 4, "type": 0, "Name": "200 coins", "Price": 200, "probability": "{10}"},
        {"ID": 5, "type": 0, "Name": "20 coins", "Price": 20, "probability": "{25}"},
    ])
    write("RandomData.json", [{
        "ID": 0, "Num": 3, "HairChuPool": brace(range(1, 13)), "HairBiaoPool": brace(range(1, 37)),
        "MakeupPool": brace([18, 20, 22, 24, 25, 26, 27, 29, 31]),
        "DressPool": brace([33, 34, 35, 36, 37, 38, 39, 40, 41]),
        "LuckyPool": brace([122, 126, 129, 133, 136]),
        "DressPooltao": brace([42, 35, 36, 37, 38, 39, 40]),
    }])
    write("messageBox.json", [{k: v[0] for k, v in MESSAGES.items()}, {k: v[1] for k, v in MESSAGES.items()}])
    write_placeholders()


# ---------------------------------------------------------------- placeholders
PALETTE = [(0xFF, 0x8F, 0xB1), (0xB8, 0xA1, 0xFF), (0x7E, 0xE0, 0xC3), (0x8F, 0xD3, 0xFF), (0xFF, 0xD6, 0x6B)]


def png_bytes(colour, size=16):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    row = b"\x00" + bytes(colour + (255,)) * size
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    return data + chunk(b"IDAT", zlib.compress(row * size, 9)) + chunk(b"IEND", b"")


FLAT = {png_bytes(c) for c in PALETTE}


def write_placeholders():
    """A referenced picture that is missing gets a flat placeholder; a flat placeholder stays listed
    in the manifest until someone draws the picture."""
    manifest_path = os.path.join(RES, "placeholders.json")
    manifest = set()
    if os.path.exists(manifest_path):
        with open(manifest_path, encoding="utf-8") as f:
            manifest = set(json.load(f))
    for path in sorted(pictures):
        full = os.path.join(ROOT, path)
        if not os.path.exists(full):
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(png_bytes(PALETTE[zlib.crc32(path.encode()) % len(PALETTE)]))
        listed = path[len("res/"):]  # the manifest is relative to res/
        with open(full, "rb") as f:
            if f.read() in FLAT:
                manifest.add(listed)
            else:
                manifest.discard(listed)
    # Only existing pictures belong in the manifest; the animation timelines are made elsewhere.
    manifest = {p for p in manifest if not p.startswith("res/")}
    with open(manifest_path, "w", encoding="utf-8") as f:
        json.dump(sorted(manifest), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
