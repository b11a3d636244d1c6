#!/usr/bin/env python3
"""Makes the dress-up screens from one table per property: the option pictures (and their
frames), the option icons, each screen's template, the "TileEvents" root, the decoration under
each board space and the trophy displays. Standard library only; run from the repository root:

    python3 tools/customisation/gen_customisation.py

Every picture of a property is drawn on one 200 x 200 canvas, so its parts stack exactly on the
preview, the board and the trophy shelf. The drawings themselves live in food.py, places.py and
shops.py."""
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
import food  # noqa: E402
import places  # noqa: E402
import shops  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
SPRITES = "Sprites/UIElements/CustomizationEvents/"
OPTIONS = SPRITES + "Customization/"
ICONS = SPRITES + "Icons/"
BASES = SPRITES + "Bases/"
SCREENS = "Prefabs/Screens/TileEvents/"

PROPERTIES = [
    ("TacoTruck", food.taco), ("PizzaHouse", food.pizza), ("Bakery", food.cupcake), ("IceCream", food.icecream),
    ("Museum", places.museum), ("Library", places.library), ("GOKarts", places.gokarts), ("SwimmingPool", places.pool),
    ("FerrisWheel", places.ferris), ("RollerCoaster", places.coaster), ("ToyShop", None), ("PetShop", shops.petshop),
    ("Aquarium", shops.aquarium), ("TheZoo", shops.thezoo), ("ParkPlace", shops.parkplace), ("Boardwalk", shops.boardwalk),
]
TOYS = [("Wrestler", shops.wrestler, "WRESTLER"), ("Doll", shops.doll, "DOLL")]

# Colour of each property's tabs: its colour group on the board.
GROUP = {"TacoTruck": "#8B510E", "PizzaHouse": "#8B510E", "Bakery": "#3E9CC0", "IceCream": "#3E9CC0",
         "Museum": "#A53FC4", "Library": "#A53FC4", "GOKarts": "#E8643A", "SwimmingPool": "#E8643A",
         "FerrisWheel": "#E0302A", "RollerCoaster": "#E0302A", "ToyShop": "#D9A400", "PetShop": "#D9A400",
         "Aquarium": "#3FA52A", "TheZoo": "#3FA52A", "ParkPlace": "#3A78D6", "Boardwalk": "#3A78D6"}


def write(rel, text):
    full = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def write_json(rel, node):
    write(rel, json.dumps(node, indent=1, ensure_ascii=False) + "\n")


def rect(size=None, pos=None, anchor=None, pivot=None):
    r = {}
    if anchor:
        r["anchor"] = anchor
    if pivot:
        r["pivot"] = pivot
    if size:
        r["size"] = size
    if pos:
        r["pos"] = pos
    return r


def image(sprite, **kw):
    c = {"type": "Image", "sprite": sprite}
    c.update(kw)
    return c


def label(key, size, font, colour="#FFFFFF", outline=None, pos=None):
    comps = [{"type": "Label", "text": "", "fontSize": font, "color": colour, "bold": True, "autoSize": True,
              "minFontSize": 12, "wrap": True}, {"type": "Localization", "id": key}]
    if outline:
        comps[0]["outlineColor"] = outline
    return {"name": "Label", "rect": rect(size, pos), "components": comps, "note": None}


def clean(node):
    if isinstance(node, dict):
        return {k: clean(v) for k, v in node.items() if v is not None}
    if isinstance(node, list):
        return [clean(v) for v in node]
    return node


# ---------------------------------------------------------------- pictures
def write_pictures(prop, table, toy=None):
    """Writes the option pictures and icons; returns the default sprite of every layer."""
    where = prop + "/" + (toy + "/" if toy else "")
    defaults = {}
    # A table drawn for the square canvas may be shrunk into the round frame ("fit").
    scale = table.get("fit", 1)
    fit = (lambda body: art.fitted(body, scale)) if scale != 1 else (lambda body: body)
    # An option that only makes sense on something (a shirt's trim) gets that under its icon.
    under = table.get("icon_under", {})
    for name, body in table["bases"].items():
        write(BASES + where + name + ".svg", art.svg(fit(body)))
        defaults[name] = BASES + where + name
    for cat, key, crop, options in table["cats"]:
        assert len(options) >= 4, (prop, cat)
        for i, (opt, body) in enumerate(options):
            base = OPTIONS + where + cat + "/" + opt
            if isinstance(body, list):
                assert i > 0, "the first option of %s/%s is its default and must be one picture" % (prop, cat)
                for k, frame in enumerate(body):
                    write(base + "/%s%02d.svg" % (opt, k + 1), art.svg(fit(frame)))
                last = body[-1]
            else:
                write(base + ".svg", art.svg(fit(body)))
                last = body
            pad = 6
            view = (crop[0] - pad, crop[1] - pad, crop[2] + 2 * pad, crop[3] + 2 * pad)
            write(ICONS + where + cat + "/" + opt + ".svg", art.svg(under.get(cat, "") + last, view))
            if i == 0:
                defaults[cat] = base
    return defaults


def parts(table, defaults, size, name="Subject", active=True, extra_first=None):
    children = []
    if extra_first:
        children.append(extra_first)
    for layer in table["layers"]:
        children.append({"name": layer, "rect": {"anchor": "stretch"},
                         "components": [image(defaults[layer], raycastTarget=False)]})
    node = {"name": name, "rect": rect(size[0:2], size[2:4]), "children": children}
    if not active:
        node["active"] = False
    return node


# ---------------------------------------------------------------- screens
TAB_W, TAB_H = 220, 74
# The option panel keeps to the right edge and the tabs to the left one, so a 4:3 screen (a
# narrower canvas) squeezes the space between them; the preview sits in the middle of that space.
PANEL_X = -231
LIST_POS = [PANEL_X, -20]
PREVIEW_X = -93


def tabs(prop, table):
    cats = table["cats"]
    step = min(90, 600 / max(1, len(cats)))
    top = step * (len(cats) - 1) / 2
    children = []
    for i, (cat, key, crop, options) in enumerate(cats):
        # "Selected" is the selected tab's look (a gold frame and a pointer towards the preview),
        # shown on the tab that sticks out and hidden on the others.
        children.append({"name": "BTN" + cat, "rect": rect([TAB_W, TAB_H], [-12, round(top - i * step)]),
                         "components": [image(SPRITES + "Tab", color=GROUP[prop]), {"type": "Button"}],
                         "children": [{"name": "Selected", "active": False, "rect": rect([TAB_W + 44, TAB_H + 20], [4, 0]),
                                       "components": [image(SPRITES + "TabSelected", raycastTarget=False)]},
                                      label(key, [TAB_W - 60, TAB_H - 18], 30, outline="#2B2340", pos=[-8, 2])]})
    return {"name": "Buttons", "rect": rect([TAB_W + 40, 640], [150, -20], anchor="left"), "children": children}


def option_lists(prop, table, toy=None):
    where = prop + "/" + (toy + "/" if toy else "")
    lists = []
    for cat, key, crop, options in table["cats"]:
        rows = (len(options) + 1) // 2
        cell_h = min(128, 520 / rows)
        top = cell_h * (rows - 1) / 2
        buttons = []
        for i, (opt, body) in enumerate(options):
            col, row = i % 2, i // 2
            buttons.append({"name": opt, "rect": rect([186, round(cell_h - 10)], [-98 + col * 196, round(top - row * cell_h)]),
                            "components": [image(SPRITES + "OptionCard"), {"type": "Button"}],
                            "children": [{"name": "Icon", "rect": rect([160, round(cell_h - 30)]),
                                          "components": [image(ICONS + where + cat + "/" + opt, preserveAspect=True, raycastTarget=False)]}]})
        lists.append({"name": cat, "rect": rect([400, 520], LIST_POS, anchor="right"), "children": buttons})
    return lists


def screen_body(prop, table, defaults, toy=None):
    stage = {"name": "PreviewStage", "rect": rect([420, 420], [PREVIEW_X, -20]),
             "components": [image(SPRITES + "Stage", raycastTarget=False)]}
    return [tabs(prop, table), stage, parts(table, defaults, [380, 380, PREVIEW_X, -12])] + option_lists(prop, table, toy)


def toy_screen():
    subtrees, portraits, decorations = [], {}, {}
    for toy, fn, key in TOYS:
        table = fn()
        defaults = write_pictures("ToyShop", table, toy)
        subtrees.append({"name": toy, "active": False, "rect": {"anchor": "stretch"}, "children": screen_body("ToyShop", table, defaults, toy)})
        portraits[toy] = (table, defaults)
    pre = {"name": "PreSelect", "rect": {"anchor": "stretch"}, "children": [
        {"name": "ChooseCard", "rect": rect([900, 520], [0, -40]), "components": [image("Sprites/UI/Panels/CardWide", raycastTarget=False)]},
        # The question sits on the title ribbon while the title itself is still transparent.
        {"name": "ChooseLabel", "rect": rect([560, 70], [0, -46], anchor="top"),
         "components": [{"type": "Label", "text": "", "fontSize": 44, "color": "#FFFFFF", "bold": True, "autoSize": True,
                         "minFontSize": 18, "wrap": False, "outlineColor": "#7A1F18"}, {"type": "Localization", "id": "CHOOSE-A-TOY"}]},
    ]}
    for i, (toy, fn, key) in enumerate(TOYS):
        table, defaults = portraits[toy]
        pre["children"].append({"name": toy + "BTN", "rect": rect([330, 400], [-190 + i * 380, -40]),
                                "components": [image(SPRITES + "OptionCard"), {"type": "Button"}],
                                "children": [parts(table, defaults, [280, 280, 0, 30], name=toy + "Portrait"),
                                             dict(label(key, [280, 60], 40, "#FFFFFF", "#2B2340", pos=[0, -148]), name=toy + "Label")]})
    write_json(SCREENS + "ToyShop.json", clean({"name": "ToyShop", "active": False, "rect": {"anchor": "stretch"},
                                                 "note": "the toy shop: first the toy choice, then that toy's dress-up screen",
                                                 "children": [pre] + subtrees}))
    return portraits


def tile_events_root():
    children = [
        {"name": "Backdrop", "rect": {"anchor": "stretch"}, "components": [image(SPRITES + "Backdrop")]},
        {"name": "Skyline", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 170], "pos": [0, 0]},
         "components": [{"type": "TextureImage", "texture": SPRITES + "Skyline", "uvRect": [0, 0, 1, 1], "raycastTarget": False}]},
        {"name": "TitleRibbon", "rect": rect([660, 92], [0, -50], anchor="top"), "components": [image(SPRITES + "Ribbon", raycastTarget=False)]},
        {"name": "BuildingNameText", "rect": rect([540, 70], [0, -46], anchor="top"),
         "components": [{"type": "Label", "text": "", "fontSize": 46, "color": "#FFBE00", "bold": True, "autoSize": True,
                         "minFontSize": 20, "wrap": False, "outlineColor": "#5A3A00"}]},
        {"name": "MainOptionPanel", "rect": rect([440, 560], [PANEL_X, -20], anchor="right"), "components": [image("Sprites/UI/Panels/CardTall", raycastTarget=False)]},
    ]
    for prop, fn in PROPERTIES:
        children.append({"template": SCREENS + prop})
    children.append({"name": "Confirm", "rect": rect([260, 84], [PANEL_X, -326], anchor="right"),
                     "components": [image("Sprites/UI/Buttons/GreenButton", raycastTarget=False)],
                     "children": [dict(label("CONFIRM", [210, 60], 40, "#FFFFFF", "#2E7A3A"), name="ConfirmLabel"),
                                  {"name": "ConfirmTap", "note": "the confirming button: must stay the last object of TileEvents",
                                   "rect": {"anchor": "stretch"}, "components": [image("", alpha=0), {"type": "Button"}]}]})
    write_json("Prefabs/Screens/TileEvents.json", clean({"name": "TileEvents", "active": False, "rect": {"anchor": "stretch"},
                                                         "note": "the dress-up screens, one per property, and what they share",
                                                         "children": children}))


# ---------------------------------------------------------------- board and trophies
BADGE = {"name": "SubjectBadge", "rect": {"anchor": "stretch"}, "components": [image(SPRITES + "Badge", raycastTarget=False)]}
# The decoration floats above the building, big enough that what the child chose reads from
# across the board.
BOARD_RECT = [176, 176, 40, 150]


def patch_space(prop, subject):
    rel = "Prefabs/Board/Spaces/%s.json" % prop
    with open(os.path.join(ASSETS, rel), encoding="utf-8") as f:
        node = json.load(f)
    kids = [c for c in node["children"] if c.get("name") != "Subject"]
    marker = [i for i, c in enumerate(kids) if c.get("name") == "Marker"]
    at = marker[0] if marker else len(kids)
    kids.insert(at, subject)
    node["children"] = kids
    write_json(rel, node)


def patch_trophies(decorated):
    rel = "Prefabs/Screens/TrophyRoom.json"
    with open(os.path.join(ASSETS, rel), encoding="utf-8") as f:
        room = json.load(f)

    def walk(n):
        name = n.get("name", "")
        if name.startswith("Display") and name[7:] in decorated:
            kids = n["children"]
            for i, c in enumerate(kids):
                if c.get("name") == "Subject":
                    kids[i] = decorated[name[7:]]
        for c in n.get("children", []):
            walk(c)
    walk(room)
    write_json(rel, room)


def shared_pictures():
    write(SPRITES + "Tab.svg", art.svg(art.rr(6, 6, 208, 62, 24, "#FFFFFF", 0) + art.rr(6, 6, 208, 62, 24, "none", 5, stroke="#FFFFFF") +
                                       art.shine(20, 12, 150, 12), (0, 0, 220, 74)).replace('fill="#FFFFFF"', 'fill="#FFFFFF"'))
    # The selected tab's frame: drawn round the tab, a little wider and taller, with a pointer
    # on the right towards the preview.
    write(SPRITES + "TabSelected.svg", art.svg(
        art.path("M40 6 L216 6 Q240 6 240 30 L240 36 L260 47 L240 58 L240 64 Q240 88 216 88 L40 88 Q16 88 16 64 L16 30 Q16 6 40 6 Z",
                 "none", 12, "#B07A12") +
        art.path("M40 6 L216 6 Q240 6 240 30 L240 36 L260 47 L240 58 L240 64 Q240 88 216 88 L40 88 Q16 88 16 64 L16 30 Q16 6 40 6 Z",
                 "none", 6, "#FFD23F"), (0, 0, 264, 94)))
    write(SPRITES + "OptionCard.svg", art.svg(art.rr(6, 10, 176, 104, 22, "#1F2D4A", 0).replace("<rect", '<rect fill-opacity="0.14"') +
                                              art.rr(4, 4, 176, 104, 22, "#FFFFFF", 5, stroke="#BFD3EA") + art.shine(18, 10, 120, 10), (0, 0, 186, 118)))
    write(SPRITES + "Stage.svg", art.svg(art.circ(100, 104, 92, "#1F2D4A", 0).replace("<circle", '<circle fill-opacity="0.12"') +
                                         art.circ(100, 100, 92, "#FFFBF0", 6, "#F2C94C") + art.circ(100, 100, 80, "none", 3, "#FBE7A8")))
    write(SPRITES + "Badge.svg", art.svg(art.circ(100, 104, 92, "#1F2D4A", 0).replace("<circle", '<circle fill-opacity="0.16"') +
                                         art.circ(100, 100, 92, "#FFFFFF", 8, "#F2C94C")))
    write(SPRITES + "Ribbon.svg", art.svg(art.path("M40 14 L620 14 L600 46 L620 78 L40 78 L60 46 Z", "#E8473B", 6, "#A8322B") +
                                          art.rr(70, 18, 520, 56, 12, "#F25A4C", 0) + art.shine(90, 22, 400, 10), (0, 0, 660, 92)))
    sky = '<rect width="1334" height="750" fill="#BFE6FF"/><rect y="420" width="1334" height="330" fill="#D6F0FF"/>' + \
        "".join(art.circ(x, y, r, "#FFFFFF", 0) for x, y, r in ((160, 140, 46), (210, 130, 56), (260, 148, 40), (1080, 190, 44), (1130, 176, 56), (1180, 196, 38)))
    write(SPRITES + "Backdrop.svg", art.svg(sky, (0, 0, 1334, 750)))
    # One seamless repeat of town roofs; its ends meet at the same height.
    blocks = []
    x = 0
    colours = ["#9CC7E8", "#8DB8DD", "#A8D0EE", "#93BFE2"]
    widths = [70, 54, 90, 62, 80, 58, 74, 66, 88, 60, 72, 66]
    heights = [90, 130, 70, 150, 100, 120, 84, 140, 96, 110, 76, 124]
    for i, (w, h) in enumerate(zip(widths, heights)):
        blocks.append('<rect x="%d" y="%d" width="%d" height="%d" rx="6" fill="%s"/>' % (x, 170 - h, w, h + 10, colours[i % 4]))
        for wy in range(170 - h + 14, 160, 26):
            for wx in range(x + 10, x + w - 14, 20):
                blocks.append('<rect x="%d" y="%d" width="10" height="12" rx="2" fill="#D9EEFB"/>' % (wx, wy))
        x += w
    write(SPRITES + "Skyline.svg", art.svg("".join(blocks), (0, 0, x, 170)))


def main():
    for sub in ("Customization", "Icons", "Bases"):
        shutil.rmtree(os.path.join(ASSETS, SPRITES, sub), ignore_errors=True)
    shutil.rmtree(os.path.join(ASSETS, SCREENS), ignore_errors=True)
    shared_pictures()
    trophies = {}
    for prop, fn in PROPERTIES:
        if fn is None:
            portraits = toy_screen()
            board = {"name": "Subject", "active": False, "rect": rect(BOARD_RECT[:2], BOARD_RECT[2:]), "children": [
                parts(t, d, [0, 0, 0, 0], name=toy, active=False, extra_first=BADGE) for toy, (t, d) in portraits.items()]}
            for c in board["children"]:
                c["rect"] = {"anchor": "stretch"}
            trophy = {"name": "Subject", "active": False, "rect": rect([112, 112], [0, 16]), "children": [
                dict(parts(t, d, [0, 0, 0, 0], name=toy, active=False), rect={"anchor": "stretch"}) for toy, (t, d) in portraits.items()]}
        else:
            table = fn()
            defaults = write_pictures(prop, table)
            write_json(SCREENS + prop + ".json", clean({"name": prop, "active": False, "rect": {"anchor": "stretch"},
                                                        "children": screen_body(prop, table, defaults)}))
            board = parts(table, defaults, BOARD_RECT, active=False, extra_first=BADGE)
            trophy = parts(table, defaults, [112, 112, 0, 16], active=False)
        patch_space(prop, board)
        trophies[prop] = trophy
    patch_trophies(trophies)
    tile_events_root()


if __name__ == "__main__":
    main()
