#!/usr/bin/env python3
"""Writes the dress room's layout "dress.csb" (docs/formats.md).

    tools/layoutgen/dress_layouts.py            # into the checkout's res/
    tools/layoutgen/dress_layouts.py --res DIR  # somewhere else

Same frame as the hair room (roomlayouts.py): a tool panel one screen width per page, the page
dots and the sub-menu column. The ten clothing tools stand two to a page on five pages; their
bases are named "Image_" n "_di". Free play's dress room uses the same pages in its own panel.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layoutgen import CX, document, panel, write_layouts  # noqa: E402
from roomlayouts import (PAGE, PANEL_Y, columns, last_page_columns, menu_bg, page_dots,  # noqa: E402
                         submenu_column, tool_slot)

# Tool ids in icon order: Image_n holds the n-th tool of the room's list.
DRESS_PAGES = [
    ("rose", [33, 34]),      # tops, skirts and trousers
    ("lavender", [41, 42]),  # stockings, dresses
    ("mint", [35, 36]),      # shoes, necklaces
    ("sunshine", [37, 38]),  # earrings, bags
    ("sky", [39, 40]),       # glasses, bracelets
]
PAGES = len(DRESS_PAGES)
DOTS_Y = 160


def tool_panel():
    children = []
    n = 0
    for page, (colour, tools) in enumerate(DRESS_PAGES):
        centre = page * PAGE + CX
        if page == PAGES - 1:
            xs = last_page_columns(len(tools), centre)
        else:
            xs = columns(len(tools), centre=centre, gap=180)
        for x, tool in zip(xs, tools):
            n += 1
            children += tool_slot(n, colour, x, tool, base="Image_%d_di")
    return children


def dress():
    width = PAGE * PAGES
    return document([
        menu_bg(),
        panel("Panel_daojulan", (0, PANEL_Y), (width, 140), tool_panel()),
        panel("Panel_daojulan_free", (0, PANEL_Y), (width, 140), tool_panel(), visible=False),
        # The dots sit lower than in the other rooms: the customer stands on the counter's edge.
        page_dots("Panel_star", pages=PAGES, y=DOTS_Y),
        page_dots("Panel_star_free", visible=False, pages=PAGES, y=DOTS_Y),
        submenu_column(),
    ])


def layouts():
    return {"dress.csb": dress()}


if __name__ == "__main__":
    sys.exit(write_layouts(layouts, __doc__))
