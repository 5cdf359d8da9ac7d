#!/usr/bin/env python3
"""The desktop entry and the software-centre metainfo name each other and the pictures."""
import configparser
import os
import unittest
import xml.etree.ElementTree as ElementTree

CHECKOUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DESKTOP = os.path.join(CHECKOUT, "resources", "desktop")
# Where the metainfo's picture links point inside the repository's published files.
SCREENSHOTS_IN_REPOSITORY = "/main/docs/screenshots/"


def metainfo():
    names = [name for name in os.listdir(DESKTOP) if name.endswith(".metainfo.xml")]
    assert len(names) == 1, names
    return names[0], ElementTree.parse(os.path.join(DESKTOP, names[0])).getroot()


class DesktopFilesTest(unittest.TestCase):
    def test_one_lower_case_reverse_dns_id_names_both_files(self):
        file_name, component = metainfo()
        component_id = component.findtext("id")
        self.assertRegex(component_id, r"^[a-z0-9]+(\.[a-z0-9_]+){2,}$")
        self.assertEqual(file_name, component_id + ".metainfo.xml")
        launchable = component.findtext("launchable")
        self.assertEqual(launchable, component_id + ".desktop")
        entry = configparser.ConfigParser(interpolation=None)
        entry.read(os.path.join(DESKTOP, launchable), encoding="utf-8")
        self.assertEqual(entry["Desktop Entry"]["Icon"], "tarnwick")
        # The project has no home page; none is made up.
        self.assertEqual(component.findall("url"), [])

    def test_every_screenshot_is_a_picture_of_the_repository_with_a_caption(self):
        _, component = metainfo()
        shots = component.findall("screenshots/screenshot")
        self.assertTrue(shots, "the metainfo shows no screenshot")
        self.assertEqual([shot.get("type") for shot in shots].count("default"), 1)
        for shot in shots:
            url = shot.findtext("image")
            self.assertTrue(url.startswith("https://"), url)
            self.assertIn(SCREENSHOTS_IN_REPOSITORY, url)
            picture = url.split(SCREENSHOTS_IN_REPOSITORY, 1)[1]
            self.assertTrue(os.path.isfile(os.path.join(CHECKOUT, "docs", "screenshots", picture)), url)
            self.assertTrue(shot.findtext("caption"), url)


if __name__ == "__main__":
    unittest.main()
