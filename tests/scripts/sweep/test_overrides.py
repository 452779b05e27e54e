"""Variant overrides: the file stays inside the assets folder, the path names one thing, the value
keeps its kind; and what a malformed report is refused with."""

import json
import os

import pytest

from sweeplib import figures, overrides

SCENE = """// a comment
{
  "objects": [
    {"name": "Root", "children": [
      {"name": "Coach", "components": [
        {"type": "StageCoachStation", "fields": {"_name": "Coach // not a comment",
          "_data": {"_unlockPrice": 100}, "_price": {"ref": "label", "component": "Text"}}},
        {"type": "BoxCollider", "fields": {"size": [3, 2, 3], "isTrigger": true}}]},
      {"name": "Twin", "children": [{"name": "Spot"}]},
      {"name": "Other", "children": [{"name": "Spot", "components": [{"type": "UnlockSpot", "fields": {"_cost": 5}}]}]}
    ]}
  ]
}
/* trailing block comment */
"""


@pytest.fixture
def assets(tmp_path):
    root = tmp_path / "assets"
    (root / "scenes").mkdir(parents=True)
    (root / "templates").mkdir()
    (root / "scenes" / "Location0.json").write_text(SCENE)
    (root / "templates" / "Shop.json").write_text('{"objects": [{"name": "Shop"}]}')
    (tmp_path / "outside.json").write_text("{}")
    os.symlink(tmp_path / "outside.json", root / "scenes" / "Escape.json")
    return root


def test_comments_are_stripped_outside_strings_only():
    doc = json.loads(overrides.strip_comments(SCENE))
    coach = doc["objects"][0]["children"][0]
    assert coach["components"][0]["fields"]["_name"] == "Coach // not a comment"


@pytest.mark.parametrize("name, error", [
    ("/etc/passwd", "not an absolute one"),
    ("../outside.json", "'..' would leave"),
    ("scenes/../../outside.json", "'..' would leave"),
    ("Escape.json", "outside the assets folder"),
    ("Missing.json", "no such file"),
])
def test_a_file_outside_the_assets_folder_is_refused(assets, name, error):
    with pytest.raises(overrides.OverrideError, match=error):
        overrides.resolve_inside(assets, name)


def test_a_bare_scene_name_and_a_folder_path_both_resolve(assets):
    assert overrides.resolve_inside(assets, "Location0.json") == "scenes/Location0.json"
    assert overrides.resolve_inside(assets, "templates/Shop.json") == "templates/Shop.json"


@pytest.mark.parametrize("arg, check", [
    ("Location0.json:Coach._data._unlockPrice=150",
     lambda d: d["objects"][0]["children"][0]["components"][0]["fields"]["_data"]["_unlockPrice"] == 150),
    ("Location0.json:Coach.BoxCollider.size.1=4.5",
     lambda d: d["objects"][0]["children"][0]["components"][1]["fields"]["size"] == [3, 4.5, 3]),
    ("Location0.json:Other/Spot._cost=7",
     lambda d: d["objects"][0]["children"][2]["children"][0]["components"][0]["fields"]["_cost"] == 7),
    # A field the scene leaves at its default, on the object's only component.
    ("Location0.json:Other/Spot._refund=2",
     lambda d: d["objects"][0]["children"][2]["children"][0]["components"][0]["fields"]["_refund"] == 2),
])
def test_a_set_changes_exactly_the_named_value(assets, arg, check):
    variant = overrides.build_variant("v", assets, [arg], [])
    assert list(variant.files) == ["scenes/Location0.json"]
    doc = json.loads(variant.files["scenes/Location0.json"])
    assert check(doc)


@pytest.mark.parametrize("arg, error", [
    ("Location0.json:Coach._price=150", r"_price is a reference .* not a number"),
    ("Location0.json:Coach._data._unlockPrice=cheap", "is a number .* not a text"),
    ("Location0.json:Coach.isTrigger=1", "is a true/false value"),
    ("Location0.json:Spot._cost=1", "2 objects are named 'Spot'"),
    ("Location0.json:Nobody._cost=1", "no object named 'Nobody'"),
    ("Location0.json:Coach._data._missing._deeper=1", "has no '_missing'"),
    ("Location0.json:Coach.BoxCollider.size.3=1", "has 3 items; no index 3"),
    ("Location0.json:Coach._typo=1", "has no field '_typo'"),
    ("Location0.json:Coach=1", "must name an object and a field"),
    ("Location0.json=1", "expected FILE:OBJECT.FIELD=VALUE"),
])
def test_a_set_that_names_nothing_or_changes_a_kind_is_refused(assets, arg, error):
    with pytest.raises(overrides.OverrideError, match=error):
        overrides.build_variant("v", assets, [arg], [])


def test_a_replacement_file_is_checked_and_then_copied_in(assets, tmp_path):
    good = tmp_path / "cheap.json"
    good.write_text('// cheaper\n{"objects": []}\n')
    variant = overrides.build_variant("v", assets, [], [f"Location0.json={good}"])
    copy = overrides.materialise(assets, variant.files, tmp_path / "copy")
    assert (copy / "scenes" / "Location0.json").read_text() == good.read_text()
    assert (copy / "templates" / "Shop.json").is_file()
    assert (assets / "scenes" / "Location0.json").read_text() == SCENE  # the original is untouched
    bad = tmp_path / "broken.json"
    bad.write_text('{"objects": [}')
    with pytest.raises(overrides.OverrideError, match="broken.json: not valid JSON"):
        overrides.build_variant("v", assets, [], [f"Location0.json={bad}"])


def test_a_replacement_with_a_path_that_leaves_the_copy_is_refused_on_the_worker(assets, tmp_path):
    with pytest.raises(overrides.OverrideError, match="outside the assets copy"):
        overrides.materialise(assets, {"../evil.json": "{}"}, tmp_path / "copy")
    assert not (tmp_path / "evil.json").exists()


GOOD_LOCATION = {"index": 0, "start": 10.0, "end": 130.0, "minutes": 2.0,
                 "milestones": [{"t": 40.0, "kind": "unlock", "name": "AutoMelter"},
                                {"t": 50.0, "kind": "purchase", "name": "Tier"}],
                 "stalls": [{"start": 20.0, "length": 5.0}], "longest_stall": 5.0}


def test_a_report_gives_times_from_the_location_start():
    s = figures.location_samples({"format": 1, "locations": [GOOD_LOCATION]}, "r.json")[0]
    assert s["finish"] == pytest.approx(2.0)
    assert s["milestones"] == {"unlock AutoMelter": pytest.approx(30.0)}
    assert s["stalls"] == [5.0]


@pytest.mark.parametrize("change, error", [
    ({"start": "soon"}, r"r.json: locations\[0\].start: expected a number"),
    ({"end": True}, r"locations\[0\].end: expected a number"),
    ({"milestones": [{"t": 1, "kind": "bonus"}]}, r"milestones\[0\]: kind 'bonus' is not one of"),
    ({"milestones": [{"t": None, "kind": "unlock", "name": "A"}]}, r"milestones\[0\].t: expected a number"),
    ({"stalls": {"length": 3}}, r"locations\[0\].stalls: expected a list"),
])
def test_a_malformed_report_is_refused_naming_the_field(change, error):
    with pytest.raises(figures.ReportError, match=error):
        figures.location_samples({"format": 1, "locations": [dict(GOOD_LOCATION, **change)]}, "r.json")


def test_the_bootstrap_interval_holds_the_difference_and_repeats():
    base = [10.0, 11.0, 12.0, 13.0, 14.0, 15.0]
    variant = [x - 3.0 for x in base]
    d = figures.bootstrap_median_diff(base, variant)
    assert d["median_diff"] == pytest.approx(-3.0)
    assert d["ci95"][0] <= -3.0 <= d["ci95"][1]
    assert d == figures.bootstrap_median_diff(base, variant)
    assert figures.bootstrap_median_diff([], variant)["ci95"] is None
